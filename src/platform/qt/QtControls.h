// The platform's controls bound to Qt widgets. A control's name is the
// widget's objectName and its Tag the widget's "Tag" property.
#pragma once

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
    void setFocus() override;
    QWidget* widget() const { return widget_; }

private:
    QPointer<QWidget> widget_;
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

// A top-level widget as a platform window.
class QtWindow : public Window {
public:
    explicit QtWindow(QWidget* window) : window_(window) {}
    void repaintNow() override;
    std::vector<Control*> controls() override;
    // The adapters controls() hands out; the window owns them.
    void add(std::unique_ptr<Control> control) { owned_.push_back(std::move(control)); }

private:
    QWidget* window_;
    std::vector<std::unique_ptr<Control>> owned_;
};

}  // namespace pellmore::platform::qt
