// SPDX-License-Identifier: MIT
#include "watch/qt/WatchAccessibility.h"

#include <QAbstractItemView>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QPointer>
#include <QSlider>
#include <cmath>

#include "platform/qt/ReadOnlyTextAccessible.h"

namespace pellmore::watch::qt {

namespace {

// Gives screen readers a spoken value for marked combo boxes and sliders. exposeComboValue and
// exposeRate put a dynamic property on the widget and install one shared factory; when Qt wants an
// accessible interface, choiceAccessible looks for that property and makes a ComboAccessible or a
// RateAccessible. The property must therefore be set before Qt first makes the widget's interface.
constexpr const char* kComboValue = "pellmoreComboValue";
constexpr const char* kComboShown = "pellmoreComboShown";  // the text a screen reader was last told
constexpr const char* kRateSteps = "pellmoreRatePositions";

class ComboAccessible : public platform::qt::ReadOnlyTextAccessible {
public:
    explicit ComboAccessible(QComboBox* combo) : ReadOnlyTextAccessible(combo, QAccessible::ComboBox), combo_(combo) {}
    QString shownText() const override { return combo_ ? combo_->currentText() : QString(); }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? shownText() : ReadOnlyTextAccessible::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State s = ReadOnlyTextAccessible::state();
        s.expandable = true;
        s.expanded = combo_ && combo_->view() && combo_->view()->isVisible();
        return s;
    }

private:
    // Turns null when the combo box is deleted, so shownText and state give an empty answer and do
    // not touch a dead widget.
    QPointer<QComboBox> combo_;
};

class RateAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    RateAccessible(QSlider* slider, int positions)
        : QAccessibleWidget(slider, QAccessible::Slider), slider_(slider), positions_(positions) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return rate(slider_->value()); }
    void setCurrentValue(const QVariant& value) override {
        // Rates under 1 are raised to 1, whose logarithm is 0, so no position is negative. With
        // 100 positions per decade, a wanted 50 has logarithm 1.699 and lands on position 170,
        // which rate() rounds back to 50.
        const double wanted = std::max(1.0, value.toDouble());
        slider_->setValue(static_cast<int>(std::lround(std::log10(wanted) * positions_)));
    }
    QVariant maximumValue() const override { return rate(slider_->maximum()); }
    QVariant minimumValue() const override { return rate(slider_->minimum()); }
    QVariant minimumStepSize() const override { return 0; }

private:
    double rate(int position) const { return std::round(std::pow(10.0, position / static_cast<double>(positions_))); }

    QSlider* slider_;
    int positions_;
};

// Returns null for widgets without a mark, which leaves them to Qt's other factories.
QAccessibleInterface* choiceAccessible(const QString&, QObject* object) {
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && combo->property(kComboValue).toBool())
        return new ComboAccessible(combo);
    if (auto* slider = qobject_cast<QSlider*>(object); slider && slider->property(kRateSteps).isValid())
        return new RateAccessible(slider, slider->property(kRateSteps).toInt());
    return nullptr;
}

void installFactory() {
    // A static's initialiser runs once, so exposing several widgets still installs a single
    // factory.
    static const bool installed = (QAccessible::installFactory(choiceAccessible), true);
    (void)installed;
}

}  // namespace

void exposeComboValue(QComboBox* combo) {
    installFactory();
    combo->setProperty(kComboValue, true);
    combo->setProperty(kComboShown, combo->currentText());
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo](const QString& text) {
        // The event needs the old text as well as the new, and by now the combo box holds only the
        // new one. The property keeps the old text and is replaced once the event has taken it.
        QAccessibleTextUpdateEvent changed(combo, 0, combo->property(kComboShown).toString(), text);
        combo->setProperty(kComboShown, text);
        QAccessible::updateAccessibility(&changed);
    });
}

void exposeRate(QSlider* slider, int positionsPerDecade) {
    installFactory();
    slider->setProperty(kRateSteps, positionsPerDecade);
}

}  // namespace pellmore::watch::qt
