// SPDX-License-Identifier: MIT
// In-memory controls and window for tests of the logic behind the windows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace pellmore::fakes {

// In-memory controls and a window that keep what is set on them and give it back through the
// platform interfaces. The text box, label and option take name, tag, enabled state and focus from
// one shared base and add their own state. Callbacks may be left empty, and are skipped then.
class FakeControl : public virtual platform::Control {
public:
    explicit FakeControl(std::string name, std::string tag = "") : name_(std::move(name)), tag_(std::move(tag)) {}
    std::string name() const override { return name_; }
    std::string tag() const override { return tag_; }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool on) override { enabled_ = on; }
    void setFocus() override;

    // Runs when the control gets the focus; every focus move is logged.
    std::function<void()> onFocus;
    // One log shared by all controls, so it shows the order of focus moves between them. It is not
    // owned, and null turns logging off; a test that points it at a local vector must reset it
    // before that vector goes away.
    static std::vector<std::string>* focusLog;

private:
    std::string name_, tag_;
    bool enabled_ = true;
};

class FakeTextBox : public FakeControl, public platform::TextBox {
public:
    using FakeControl::FakeControl;
    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    int selStart() const override { return selStart_; }
    int selLength() const override { return selLength_; }
    void setSelStart(int start) override;
    void setSelLength(int length) override;
    std::string selText() const override;

    std::vector<std::string> history;  // every text set, in order

private:
    std::string text_;
    // The start and the start plus the length both stay within 0 and the text size; selText relies
    // on this, as substr throws for a start past the end.
    int selStart_ = 0, selLength_ = 0;
};

class FakeLabel : public FakeControl, public platform::Label {
public:
    using FakeControl::FakeControl;
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }

private:
    std::string caption_;
};

class FakeOption : public FakeControl, public platform::OptionButton {
public:
    using FakeControl::FakeControl;
    bool value() const override { return value_; }
    void select() override;
    std::function<void()> onClick;
    // Not owned. The list may include this option itself, since select skips it.
    std::vector<FakeOption*> group;  // the members cleared when this one is selected

private:
    bool value_ = false;
};

class FakeWindow : public platform::Window {
public:
    void repaintNow() override;
    std::vector<platform::Control*> controls() override { return members; }

    // Not owned; controls() returns a copy of the list, not of the controls.
    std::vector<platform::Control*> members;
    int repaints = 0;
    std::function<void()> onRepaint;
};

}  // namespace pellmore::fakes
