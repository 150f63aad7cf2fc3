// SPDX-License-Identifier: MIT
// What a screen reader learns beyond Qt's names and roles: the role of a
// window or picture, and results that appear without a move of the focus.
#include "ui/widgets/Accessibility.h"

#include <QAccessibleWidget>

namespace pellmore::ui {

namespace {

constexpr const char* kRoleProperty = "accessibleRole";

QAccessibleInterface* widgetWithRole(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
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
    connect(&delay_, &QTimer::timeout, this, &QWidget::show);
}

void Announcement::announce(const QString& text) {
    hide();
    setAccessibleName(text);
    delay_.start();
}

}  // namespace pellmore::ui
