// SPDX-License-Identifier: MIT
#include "ui/fmInfo.h"

#include <algorithm>

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "platform/qt/QtPrintSurface.h"
#include "platform/qt/Twips.h"
#include "run/InfoRules.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/EnterClicks.h"
#include "ui/widgets/WindowFrame.h"

namespace pellmore::ui {

using platform::qt::logicalDpi;
using platform::qt::pixelsToTwips;
using platform::qt::twipsRect;
using platform::qt::twipsToPixels;
using run::centredEdge;
using run::closeButtonLeft;
using run::kInfoOuterHeight;
using run::kInfoOuterWidth;
using run::printInfoLines;
using run::startInfoSurface;

namespace {

QPointer<fmInfo> loadedInfo;

constexpr float kCloseWidth = 1095;

// The window icon: a white "i" on a navy disc, 16 x 16 in two colours.
QIcon infoIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawEllipse(0, 0, 16, 16);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(6.5, 2.5, 3, 3));
    painter.drawRect(QRectF(6.5, 6.5, 3, 7));
    return QIcon(pixmap);
}

int toPixels(float twips) { return twipsToPixels(twips, logicalDpi()); }

// What the code set, while the window still lies on the pixels it maps to.
float readBack(float set, int pixels) {
    return toPixels(set) == pixels ? set : static_cast<float>(pixelsToTwips(pixels, logicalDpi()));
}

}  // namespace

fmInfo* fmInfo::loaded() { return loadedInfo; }

fmInfo& fmInfo::Load(platform::Services& services) {
    if (!loadedInfo) {
        auto* window = new fmInfo(services);
        try {
            window->Form_Load();
        } catch (...) {
            delete window;  // a window whose load failed is not loaded
            throw;
        }
        loadedInfo = window;
    }
    return *loadedInfo;
}

fmInfo::fmInfo(platform::Services& services, platform::PrintSurface* surface)
    : QWidget(nullptr), services_(services), surface_(surface) {
    // A dialog, whose text a screen reader reads out when it is activated.
    setAccessibleRole(this, QAccessible::Dialog);
    setObjectName(QStringLiteral("fmInfo"));
    setWindowTitle(QStringLiteral("Information about the algorithm"));
    setWindowIcon(infoIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    if (!surface_)
        surface_ = new platform::qt::QtPrintSurface(this);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setDefault(false);
    widgets::clickOnEnter(btnClose);
    btnClose->setGeometry(twipsRect(0, 120, kCloseWidth, 375));
    connect(btnClose, &QPushButton::clicked, this, &fmInfo::btnClose_Click);

    // Ten looks a second, for the first second and a half on screen.
    placingTimer_.setInterval(100);
    connect(&placingTimer_, &QTimer::timeout, this, [this] {
        fitToFrame();
        if (++placingLooks_ == 15) {
            placingTimer_.stop();
            placing_ = false;
        }
    });
}

void fmInfo::Form_Load() {
    // The native window is made first so that the platform can tell the
    // frame it adds; where it adds none, the outer size is the client size.
    winId();
    setOuterWidth(kInfoOuterWidth);
    setOuterHeight(kInfoOuterHeight);
    setOuterLeft(centredEdge(services_.screenWidthTwips(), kInfoOuterWidth));
    setOuterTop(centredEdge(services_.screenHeightTwips(), kInfoOuterHeight));

    const float buttonWidth = readBack(kCloseWidth, btnClose->width());
    btnClose->move(toPixels(closeButtonLeft(outerWidth(), buttonWidth)), btnClose->y());

    startInfoSurface(*surface_);
    placing_ = true;
}

// Under a window manager on X11 the frame is known only once the window is
// mapped: until then the window system took the edges Form_Load set for the
// client area's, and the frame grew around it, a title bar higher. So for a
// short while after the window is first shown, on each move, resize and
// activation and on a few looks of a timer, the window is fitted to its
// frame: the client area so that the outer size is the one Form_Load set,
// and placed so that the frame lies at the outer edges it set. Once it is
// found in place, or after a second and a half, it is left alone.
bool fmInfo::event(QEvent* event) {
    const auto type = event->type();
    if (placing_) {
        if (type == QEvent::Show && !placingTimer_.isActive())
            placingTimer_.start();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)
            fitToFrame();
    }
    return QWidget::event(event);
}

void fmInfo::fitToFrame() {
    const std::optional<QMargins> frame = widgets::frameMargins(this);
    if (!frame)
        return;
    const QSize client(std::max(1, toPixels(outerSet_.width) - frame->left() - frame->right()),
                       std::max(1, toPixels(outerSet_.height) - frame->top() - frame->bottom()));
    const QRect placed(QPoint(toPixels(outerSet_.left) + frame->left(), toPixels(outerSet_.top) + frame->top()),
                       client);
    if (geometry() != placed) {
        setGeometry(placed);
        return;
    }
    // In place: from now on the window is the user's to move.
    placing_ = false;
    placingTimer_.stop();
}

void fmInfo::PrintInfo(std::string_view sn, std::string_view ncl, std::string_view nv) {
    // A screen reader reads these four lines when the window comes to the
    // front, not again the earlier ones above them.
    if (auto* shown = dynamic_cast<platform::qt::QtPrintSurface*>(surface_))
        shown->beginPart();
    printInfoLines(*surface_, sn, ncl, nv);
}

void fmInfo::btnClose_Click() { close(); }

// Unloaded as soon as it closes: the next Load makes a fresh window even
// before this one is deleted.
void fmInfo::closeEvent(QCloseEvent* event) {
    if (loadedInfo == this)
        loadedInfo = nullptr;
    QWidget::closeEvent(event);
}

QRect fmInfo::outerRect() const {
    const std::optional<QMargins> frame = widgets::frameMargins(this);
    return frame ? geometry().marginsAdded(*frame) : frameGeometry();
}

QSize fmInfo::frameExtra() const { return outerRect().size() - size(); }

void fmInfo::setOuterWidth(float twips) {
    outerSet_.width = twips;
    resize(std::max(1, toPixels(twips) - frameExtra().width()), height());
}

void fmInfo::setOuterHeight(float twips) {
    outerSet_.height = twips;
    resize(width(), std::max(1, toPixels(twips) - frameExtra().height()));
}

void fmInfo::setOuterLeft(float twips) {
    outerSet_.left = twips;
    move(toPixels(twips), pos().y());
}

void fmInfo::setOuterTop(float twips) {
    outerSet_.top = twips;
    move(pos().x(), toPixels(twips));
}

float fmInfo::outerLeft() const { return readBack(outerSet_.left, outerRect().x()); }
float fmInfo::outerTop() const { return readBack(outerSet_.top, outerRect().y()); }
float fmInfo::outerWidth() const { return readBack(outerSet_.width, outerRect().width()); }
float fmInfo::outerHeight() const { return readBack(outerSet_.height, outerRect().height()); }

}  // namespace pellmore::ui
