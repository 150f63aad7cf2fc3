// SPDX-License-Identifier: MIT
#include "ui/widgets/Accessibility.h"

#include "platform/qt/ReadOnlyTextAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPointer>
#include <QShortcutEvent>
#include <utility>

namespace pellmore::ui {

namespace {

constexpr const char* kRoleProperty = "accessibleRole";

// An announcement as a screen reader sees it: a notification whose name and
// text are what it tells.
class AnnouncementAccessible : public platform::qt::ReadOnlyTextAccessible {
public:
    explicit AnnouncementAccessible(Announcement* announcement)
        : ReadOnlyTextAccessible(announcement, QAccessible::Notification) {}
    QString shownText() const override { return widget()->accessibleName(); }
};

QAccessibleInterface* widgetWithRole(const QString&, QObject* object) {
    if (auto* announcement = qobject_cast<Announcement*>(object))
        return new AnnouncementAccessible(announcement);
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

// Watches the shortcut events of the one option it belongs to.
class SelectBeforeFocus : public QObject {
public:
    explicit SelectBeforeFocus(QAbstractButton* option) : QObject(option), option_(option) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != option_ || event->type() != QEvent::Shortcut)
            return false;
        // A key shared by several controls only moves the focus among them,
        // as Qt does.
        if (static_cast<QShortcutEvent*>(event)->isAmbiguous() || !option_->isEnabled())
            return false;
        option_->setChecked(true);
        if (option_->focusPolicy() != Qt::NoFocus)
            option_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }

private:
    QAbstractButton* option_;
};

}  // namespace

void selectBeforeFocusOnAccessKey(QAbstractButton* option) {
    option->installEventFilter(new SelectBeforeFocus(option));
}

namespace {

QObject* quietWidget = nullptr;                     // QuietCaret's
QList<QPointer<QWidget>> quietViews;                // quietUnlessFocused's
QAccessible::UpdateHandler outerHandler = nullptr;  // the one in place before, if any
bool filtering = false;

bool isQuiet(const QAccessibleEvent* event) {
    const auto type = event->type();
    if (event->object() == quietWidget &&
        (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged))
        return true;
    if (type == QAccessible::Focus || type == QAccessible::Selection || type == QAccessible::SelectionAdd ||
        type == QAccessible::SelectionRemove || type == QAccessible::SelectionWithin) {
        for (const QPointer<QWidget>& view : quietViews)
            if (view && event->object() == view && !view->hasFocus())
                return true;
    }
    return false;
}

// Passes every event on, to the handler in place before or the platform's
// bridge, but the quiet ones.
void passUnlessQuiet(QAccessibleEvent* event) {
    if (isQuiet(event))
        return;
    if (outerHandler) {
        outerHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passUnlessQuiet);
}

void startFiltering() {
    if (!std::exchange(filtering, true))
        outerHandler = QAccessible::installUpdateHandler(passUnlessQuiet);
}

}  // namespace

QuietCaret::QuietCaret(QObject* widget) : previous_(quietWidget) {
    startFiltering();
    quietWidget = widget;
}

QuietCaret::~QuietCaret() { quietWidget = previous_; }

void quietUnlessFocused(QWidget* view) {
    startFiltering();
    quietViews.append(view);
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    // A static initialiser, so the factory is installed once, on the first call, however many
    // widgets get a role.
    static const bool installed = (QAccessible::installFactory(widgetWithRole), true);
    (void)installed;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

Announcement::Announcement(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("announcement"));
    setAccessibleRole(this, QAccessible::Notification);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, [this] { tell(pending_); });
}

void Announcement::announce(const QString& text) {
    pending_ = text;
    delay_.start();
}

void Announcement::announceNow(const QString& text) {
    delay_.stop();
    tell(text);
}

// The old text goes and the new one comes as text events, which carry the
// text itself; then the notification shows.
void Announcement::tell(const QString& text) {
    hide();
    const QString old = accessibleName();
    if (!old.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, 0, old);
        QAccessible::updateAccessibility(&removed);
    }
    setAccessibleName(text);
    QAccessibleTextInsertEvent inserted(this, 0, text);
    QAccessible::updateAccessibility(&inserted);
    show();
}

}  // namespace pellmore::ui
