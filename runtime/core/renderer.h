// The seam to the front end: the Qt renderer implements this to keep native widgets in step with the model.
// Headless runs have none. Calls come on the one UI thread, after the model has changed.
#pragma once

#include <string_view>

namespace rt {

class Object;
class Window;
class Control;
class Menu;
class GraphicObject;
namespace draw {
class Image;
}

enum class Pointer { Arrow, HourGlass, Beam, Cross, Hand, SizeNS, SizeWE, SizeAll, No };

class Renderer {
public:
    virtual ~Renderer() = default;

    // The window object and its controls exist; create the natives (hidden). "open" runs next.
    virtual void windowCreated(Window&) {}
    // The open event has run and the window stays: show it (as a sheet inside its frame when it has one).
    virtual void windowShown(Window&) {}
    // The window is closing (after its close event): drop the natives; the objects go away after this.
    virtual void windowClosed(Window&) {}
    virtual void windowActivated(Window&) {}
    // The window follows the pointer until the mouse button held now is released (a caption dragged).
    virtual void windowFollowsPointer(Window&) {}
    // Shows (at its coming into view, when it is not shown yet) or hides the window with an animation of
    // `milliseconds`; `flags` as rt::animateWindow takes them. The model's window is not changed by it.
    virtual void windowAnimated(Window&, int milliseconds, unsigned long flags) {}
    // A control added or removed after the window was created (OpenUserObject, OpenTab, CloseUserObject).
    virtual void controlAdded(Control&) {}
    virtual void controlRemoved(Control&) {}
    // A property of a window, control or menu item changed (its renderer name: "Text", "X", "Visible",
    // "Items", "Checked", "SelectedIndex", "Menu", "Title", ...).
    virtual void propertyChanged(Object&, PropertyName property) {}
    // Focus moved within a window (nullptr: no control has it).
    virtual void focusChanged(Window&, Control*) {}
    virtual void pointerChanged(Pointer) {}
    // The application ended (no window left, or Halt).
    virtual void quit() {}
    // An outermost event (a user action, a timer, a callback) ran its scripts: what they changed may show.
    virtual void delivered() {}

    // The pixels a window's client area (its shown controls included) or a control shows now, into `out`:
    // false when the object has no native to read.
    virtual bool grabPixels(GraphicObject&, draw::Image& out) { return false; }
    // Shows `img` over the window's client area with its top left at pixel (x, y), in front of the
    // controls, until a picture is painted at that place again or the window closes.
    virtual void paintOver(Window&, const draw::Image& img, int x, int y) {}
};

}  // namespace rt
