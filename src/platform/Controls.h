// SPDX-License-Identifier: MIT
// The window-system controls as the program's logic sees them. ui/ binds them
// to Qt widgets (platform/qt); the tests bind them to in-memory fakes.
// Texts are UTF-8; selection positions count characters from 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pellmore::platform {

class Control {
public:
    virtual ~Control() = default;
    virtual std::string name() const = 0;
    virtual std::string tag() const = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    // Moves the input focus here; the control's focus handler runs at once.
    virtual void setFocus() = 0;
};

class TextBox : public virtual Control {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual void setSelStart(int start) = 0;
    virtual void setSelLength(int length) = 0;
    virtual std::string selText() const = 0;
};

class Label : public virtual Control {
public:
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
};

class OptionButton : public virtual Control {
public:
    virtual bool value() const = 0;
    // Selects the option from code; its click handler runs at once.
    virtual void select() = 0;
};

class Window {
public:
    virtual ~Window() = default;
    // Draws the window before the caller goes on.
    virtual void repaintNow() = 0;
    // Every control of the window, those inside frames included.
    virtual std::vector<Control*> controls() = 0;
};

// A window's drawing surface with a print position, in twips.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    // Erases what was printed; the position goes to 0, 0.
    virtual void clear() = 0;
    virtual float currentX() const = 0;
    virtual float currentY() const = 0;
    virtual void setCurrentX(float x) = 0;
    virtual void setCurrentY(float y) = 0;
    virtual float textHeight(const std::string& text) const = 0;
    // Draws the items one after the other from the position, then moves the
    // position to the start of the next line (x 0, y + one line height).
    virtual void printLine(const std::vector<std::string>& items) = 0;
};

}  // namespace pellmore::platform
