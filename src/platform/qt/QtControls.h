// SPDX-License-Identifier: MIT
// The platform's controls bound to Qt widgets. A control's name is the
// widget's objectName and its Tag the widget's "Tag" property.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "platform/Controls.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace pellmore::platform::qt {

// Gives a widget its name and Tag; controls() finds widgets by the Tag.
void markControl(QWidget* widget, const char* name, const char* tag = "");

class QtControl : public virtual Control {
public:
    explicit QtControl(QWidget* widget) : widget_(widget) {}
    std::string name() const override;
    std::string tag() const override;
    bool enabled() const override;
    void setEnabled(bool on) override;
    // Qt sends a focus-in only when the focus really moves inside the active
    // window; when it cannot (the window is inactive, the control already has
    // the focus) the focus handler is run here instead, so that moving the
    // focus from code always runs it once.
    void setFocus() override;
    void setFocusHandler(std::function<void()> handler) { focusHandler_ = std::move(handler); }
    QWidget* widget() const { return widget_; }

private:
    QPointer<QWidget> widget_;
    std::function<void()> focusHandler_;
};

class QtLineBox : public QtControl, public TextBox {
public:
    explicit QtLineBox(QLineEdit* edit);
    std::string text() const override;
    void setText(const std::string& text) override;
    int selStart() const override;
    int selLength() const override;
    void setSelStart(int start) override;
    void setSelLength(int length) override;
    std::string selText() const override;

private:
    QLineEdit* edit_;
};

class QtMultiLineBox : public QtControl, public TextBox {
public:
    explicit QtMultiLineBox(QPlainTextEdit* edit);
    std::string text() const override;
    void setText(const std::string& text) override;
    int selStart() const override;
    int selLength() const override;
    void setSelStart(int start) override;
    void setSelLength(int length) override;
    std::string selText() const override;

private:
    QPlainTextEdit* edit_;
};

class QtLabel : public QtControl, public Label {
public:
    explicit QtLabel(QLabel* label);
    std::string caption() const override;
    void setCaption(const std::string& caption) override;

private:
    QLabel* label_;
};

class QtOption : public QtControl, public OptionButton {
public:
    explicit QtOption(QRadioButton* button);
    bool value() const override;
    void select() override;

private:
    QRadioButton* button_;
};

// A top-level widget as a platform window. Its controls are the widgets
// given a name and Tag by markControl(), frames and their members included.
class QtWindow : public Window {
public:
    explicit QtWindow(QWidget* window) : window_(window) {}
    void repaintNow() override;
    // In creation order; a widget bound to no adapter gets a plain one.
    std::vector<Control*> controls() override;

    // Makes the adapter of a marked widget; the window owns it.
    template <class Adapter, class W>
    Adapter& bind(W* widget) {
        auto adapter = std::make_unique<Adapter>(widget);
        Adapter& bound = *adapter;
        adapters_[widget] = std::move(adapter);
        return bound;
    }

private:
    QWidget* window_;
    std::map<QWidget*, std::unique_ptr<Control>> adapters_;
};

}  // namespace pellmore::platform::qt
