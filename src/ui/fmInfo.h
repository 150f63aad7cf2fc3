// SPDX-License-Identifier: MIT
// The information window: the name, line count and variables of the chosen
// sort, printed onto the window's own surface, and a Close button. A
// top-level window of its own, deleted when it is closed.
#pragma once

#include <string_view>

#include <QTimer>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/Services.h"

class QPushButton;

namespace pellmore::ui {

class fmInfo : public QWidget {
    Q_OBJECT

public:
    // The loaded window, or null when none is.
    static fmInfo* loaded();
    // The loaded window; when none is, a new one is created and its
    // Form_Load runs.
    static fmInfo& Load(platform::Services& services);

    // Prints on surface, or on a surface of its own when none is given. The
    // window deletes itself when closed, so create it with new.
    explicit fmInfo(platform::Services& services, platform::PrintSurface* surface = nullptr);

    // Size, place, the Close button's left edge, and a clear surface with the
    // print position where the first line goes.
    void Form_Load();
    // Prints the four lines about one algorithm below what is there.
    void PrintInfo(std::string_view sn, std::string_view ncl, std::string_view nv);

    platform::PrintSurface& surface() { return *surface_; }

    // The outer (frame) geometry in twips, as the window system has it now.
    // The window lies on whole pixels;
    // a value the code set reads back as set while the pixels still match.
    float outerLeft() const;
    float outerTop() const;
    float outerWidth() const;
    float outerHeight() const;
    // True while, after it is first shown, it still fits itself to the
    // window manager's frame; from then on it is the user's to move.
    bool placing() const { return placing_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void btnClose_Click();
    void setOuterWidth(float twips);
    void setOuterHeight(float twips);
    void setOuterLeft(float twips);
    void setOuterTop(float twips);
    // The frame's outer rectangle, and what it adds to the client area, in
    // pixels.
    QRect outerRect() const;
    QSize frameExtra() const;
    void fitToFrame();

    platform::Services& services_;
    platform::PrintSurface* surface_;
    QPushButton* btnClose = nullptr;
    struct {
        float left, top, width, height;
    } outerSet_{};
    // Fitting the window to its frame, for a short while after it is first
    // shown; see event().
    bool placing_ = false;
    QTimer placingTimer_;
    int placingLooks_ = 0;
};

}  // namespace pellmore::ui
