// Visual objects: the common base of windows and controls, and the control base class.
//
// Every property setter updates the model and tells the renderer (Object::changed) without raising any
// event: a change made by a script is not a user edit. User actions (typing, clicks, keys) come through
// runtime/core/user.h, which raises the events.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/object.h"

namespace rt {

class Window;
class Control;

// A property with a getter, a setter that notifies the renderer, and its renderer name.
#define RT_PROPERTY(Type, get, set, Name, init)           \
public:                                                   \
    const Type& get() const { return get##_; }            \
    void set(Type v) {                                    \
        if (get##_ == v) return;                          \
        get##_ = std::move(v);                            \
        changed(Name);                                    \
    }                                                     \
                                                          \
private:                                                  \
    Type get##_ = init;

// Colours are 0x00BBGGRR numbers as the scripts write them (RGB(r, g, b) = r + 256 g + 65536 b).
constexpr long rgb(int r, int g, int b) { return r + 256L * g + 65536L * b; }

class GraphicObject : public Object {
public:
    GraphicObject();
    ~GraphicObject() override;

    // Position and size in layout units, relative to the parent's client area.
    RT_PROPERTY(int, x, setX, "X", 0)
    RT_PROPERTY(int, y, setY, "Y", 0)
    RT_PROPERTY(int, width, setWidth, "Width", 0)
    RT_PROPERTY(int, height, setHeight, "Height", 0)
    RT_PROPERTY(bool, visible, setVisible, "Visible", true)
    RT_PROPERTY(bool, enabled, setEnabled, "Enabled", true)
    RT_PROPERTY(std::string, tag, setTag, "Tag", "")
    RT_PROPERTY(long, textColor, setTextColor, "TextColor", 0)
    RT_PROPERTY(long, backColor, setBackColor, "BackColor", 0xC0C0C0L)
    RT_PROPERTY(std::string, faceName, setFaceName, "FaceName", "")
    RT_PROPERTY(int, textSize, setTextSize, "TextSize", -9)   // negative: points
    RT_PROPERTY(int, weight, setWeight, "Weight", 400)        // 700 = bold
    RT_PROPERTY(bool, italic, setItalic, "Italic", false)
    RT_PROPERTY(bool, underline, setUnderline, "Underline", false)
    RT_PROPERTY(std::string, pointerName, setPointerName, "Pointer", "")

public:
    void move(int x, int y);
    void resize(int w, int h);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // The containing object (a window, user object or tab page); nullptr for a top window.
    GraphicObject* parentObject() const { return parent_; }
    // The window this object is in (itself for a window). For a control of a tab page: the tab's window.
    virtual Window* window() const;

    // Child controls in creation order (the scripts' Control[] array).
    const std::vector<std::shared_ptr<Control>>& controls() const { return children_; }
    // A direct child by name (case-insensitive), nullptr when absent.
    Control* control(std::string_view name) const;
    // Any descendant by name (depth first), nullptr when absent.
    Control* findControl(std::string_view name) const;
    // A descendant by name and type; absent or of another type is the null-object run-time error.
    template <class T>
    T& controlAs(std::string_view name) const {
        auto* c = dynamic_cast<T*>(findControl(name));
        if (!c) raiseNullObject(name);
        return *c;
    }

    // Creates a control of type T as the last child (constructor arguments forwarded).
    template <class T, class... A>
    T* add(std::string name, A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = c.get();
        adopt(std::move(c), std::move(name));
        return raw;
    }
    // Adds an existing control (a user object created by class name, say).
    Control* adopt(std::shared_ptr<Control> c, std::string name);
    // Removes and destroys a child (CloseUserObject); the object stays in memory until the event ends.
    bool removeControl(Control* c);

    // True for objects that hold controls the user can reach (windows, visual user objects, tab pages).
    virtual bool isContainer() const { return true; }

    void destroy() override;

protected:
    std::vector<std::shared_ptr<Control>> children_;
    GraphicObject* parent_ = nullptr;
};

// Key codes of "key" events and KeyDown().
enum Key : int {
    KeyNone = 0,
    KeyBack = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyShift = 16,
    KeyControl = 17,
    KeyAlt = 18,
    KeyEscape = 27,
    KeySpace = 32,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyInsert = 45,
    KeyDelete = 46,
    Key0 = 48,  // '0'..'9' are 48..57, 'A'..'Z' are 65..90
    KeyA = 65,
    KeyF1 = 112,
    KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12,
};
// Key flags of "key" events: 1 Shift, 2 Ctrl (added).
enum KeyFlag : int { KeyFlagShift = 1, KeyFlagCtrl = 2 };
// Key by its name as scenarios and tests write it ("Enter", "Tab", "F9", "A", "Esc"); KeyNone if unknown.
int keyByName(std::string_view name);

class Control : public GraphicObject {
public:
    Control();
    ~Control() override;

    const std::string& text() const { return text_; }
    // Virtual so that a kind can keep what a script sets in its own form (a number mask's places).
    virtual void setText(std::string v) {
        if (text_ == v) return;
        text_ = std::move(v);
        changed("Text");
    }
    RT_PROPERTY(int, tabOrder, setTabOrder, "TabOrder", 0)   // 0: not reached by Tab
    RT_PROPERTY(int, border, setBorder, "Border", 0)
    RT_PROPERTY(bool, redraw, setRedraw, "Redraw", true)      // SetRedraw(false) suspends painting

public:
    bool isContainer() const override { return false; }

    // SetFocus(): moves the window's focus here (raises losefocus on the old control, getfocus here).
    int setFocus();
    bool hasFocus() const;
    // Whether Tab may stop here (visible, enabled, tab order > 0, parents visible).
    virtual bool acceptsFocus() const;

    // Hooks for the kinds: a key the control consumes itself (a grid moving to its next column on Tab or
    // Enter) returns true; focusLeaving() commits a pending user edit (raises "modified").
    virtual bool handleKey(int key, int flags) { return false; }
    virtual void focusLeaving() {}

private:
    std::string text_;
};

// Layout units <-> pixels, with the screen metrics of the application (rt::app()).
int unitsToPixelsX(int units);
int unitsToPixelsY(int units);
int pixelsToUnitsX(int pixels);
int pixelsToUnitsY(int pixels);

}  // namespace rt
