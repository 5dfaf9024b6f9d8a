// Windows of every kind. A window class of the system derives from rt::Window, declares its class name,
// creates its controls and registers its handlers in its constructor:
//
//   class w_login : public rt::Window {
//   public:
//       w_login() {
//           declareClass("w_login");
//           setTitle("...");
//           sle_1 = add<rt::SingleLineEdit>("sle_1");
//           on("open", [this](rt::EventArgs&) { ...; return 0L; });
//       }
//       rt::SingleLineEdit* sle_1;
//   };
//   RT_REGISTER_CLASS(w_login, "w_login", "window");
//
// Events the runtime raises on a window: "open" (after the controls exist), "closequery" (result 1 refuses
// the close), "close", "activate", "deactivate", "timer", "resize" (args: size type, new width, new height,
// in layout units), "key" (args: key code, key flags), "show", "hide".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/graphic.h"

namespace rt {

class Menu;
class CommandButton;

enum class WindowType { Main, Child, Popup, Response, MDI, MDIHelp };
enum class WindowState { Normal, Maximized, Minimized };
// How OpenSheet arranges the sheets.
enum class ArrangeOpen { Original, Cascaded, Layered };

class Window : public GraphicObject {
public:
    Window();
    ~Window() override;

    RT_PROPERTY(std::string, title, setTitle, "Title", "")
    RT_PROPERTY(WindowType, windowType, setWindowType, "WindowType", WindowType::Main)
    RT_PROPERTY(WindowState, windowState, setWindowState, "WindowState", WindowState::Normal)
    RT_PROPERTY(std::string, icon, setIcon, "Icon", "")
    RT_PROPERTY(bool, titleBar, setTitleBar, "TitleBar", true)
    RT_PROPERTY(bool, controlMenu, setControlMenu, "ControlMenu", true)
    RT_PROPERTY(bool, minBox, setMinBox, "MinBox", false)
    RT_PROPERTY(bool, maxBox, setMaxBox, "MaxBox", false)
    RT_PROPERTY(bool, resizable, setResizable, "Resizable", false)
    RT_PROPERTY(bool, center, setCenter, "Center", false)
    // The window paints its own title bar and border (a skin) over the whole of it: the system draws none.
    RT_PROPERTY(bool, ownFrame, setOwnFrame, "OwnFrame", false)
    // SetRedraw(false) on a window: what its controls change is painted once, when it is turned on again.
    RT_PROPERTY(bool, redraw, setRedraw, "Redraw", true)

public:
    // The window's shape: rectangles in window pixels whose union is the part of the window shown (a
    // skin's rounded corners); empty shows all of it.
    struct ShapeRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const ShapeRect&) const = default;
    };
    const std::vector<ShapeRect>& shape() const { return shape_; }
    void setShape(std::vector<ShapeRect> rects);
    // What the system does with a press on a caption: the window follows the pointer until the button that
    // was pressed is released. For a caption the window draws itself (ownFrame), called from its press.
    void moveWithPointer();

    Window* window() const override { return const_cast<Window*>(this); }

    bool isResponse() const { return windowType() == WindowType::Response; }
    bool isFrame() const { return windowType() == WindowType::MDI || windowType() == WindowType::MDIHelp; }
    // True between the end of its opening and its close.
    bool isOpen() const { return open_; }
    // True while the window is being closed (its closequery and close events run).
    bool isClosing() const { return closing_; }

    // The window's menu (nullptr when none). ChangeMenu.
    Menu* menu() const { return menu_.get(); }
    void setMenu(std::shared_ptr<Menu> m);
    // Creates the menu of class `cls` by name and sets it.
    Menu* changeMenu(std::string_view cls);

    // The window that opened it (the parent given to Open, or the active window then); invalid if closed.
    Ref<Window> opener() const { return opener_; }
    // MDI: the frame of a sheet, the sheets of a frame in opening order, the active sheet.
    Ref<Window> frame() const { return frame_; }
    std::vector<Window*> sheets() const;
    Window* activeSheet() const;
    Window* firstSheet() const;
    Window* nextSheet(const Window* after) const;
    // How OpenSheet placed this sheet.
    ArrangeOpen sheetArrange() const { return arrange_; }
    // Where a frame lists its open sheets: the drop-down of its menu bar (from 1, left to right) that the
    // last OpenSheet named; 0 names the next-to-last drop-down.
    int sheetListPosition() const { return sheetListPosition_; }
    // The MDI client area control of a frame ("mdi_1"), nullptr for other windows.
    Control* mdiClient() const { return mdiClient_; }
    // WorkSpaceWidth/Height: the client area in layout units (frame: minus toolbar/status when set).
    int workSpaceWidth() const;
    int workSpaceHeight() const;

    // Focus within the window.
    Control* focusedControl() const { return focus_.get(); }
    // Moves the focus (raises "modified" on a pending edit, "losefocus", then "getfocus").
    void setFocusTo(Control* c);
    // Controls that Tab visits, in order (tab order within each container, containers in place).
    std::vector<Control*> tabSequence() const;
    // The synthesised Tab: focus to the next (or previous) control in the tab sequence, wrapping.
    Control* focusNext(bool backwards = false);
    // While focusNext moves the focus: the screen gives a field reached so its whole text selected, so that
    // what is typed next replaces it (a quantity typed after Tab is that quantity, not one more digit).
    bool focusMovingByTab() const { return tabbing_; }

    // The buttons that Enter and Esc press.
    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;

    // PointerX()/PointerY(): the mouse position in layout units of this window, as the renderer last
    // reported it (tests set it).
    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }
    void setPointerPosition(int x, int y) {
        pointerX_ = x;
        pointerY_ = y;
    }

    // Timer(seconds): whole or fractional seconds; 0 stops. "timer" events come from the event loop.
    int timer(double seconds);
    double timerInterval() const;

    // OpenUserObject: a user object (or any control class) created by class name and placed here.
    Control* openUserObject(std::string_view cls, std::string name = {}, int x = 0, int y = 0);
    int closeUserObject(Control* c);

    // BringToTop / activation.
    void activate();

    void destroy() override;

private:
    friend class Application;
    bool open_ = false;
    bool closing_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
    std::shared_ptr<Menu> menu_;
    Ref<Window> opener_;
    Ref<Window> frame_;
    Ref<Control> focus_;
    bool tabbing_ = false;
    Control* mdiClient_ = nullptr;
    std::vector<Ref<Window>> sheets_;
    Ref<Window> activeSheet_;
    ArrangeOpen arrange_ = ArrangeOpen::Original;
    int sheetListPosition_ = 0;
    std::vector<ShapeRect> shape_;
};

// What OpenWithParm carries: a text, a number or an object (or any other value).
class Parm {
public:
    Parm() = default;
    Parm(const char* s) : kind_(String), s_(s) {}          // NOLINT
    Parm(std::string s) : kind_(String), s_(std::move(s)) {}  // NOLINT
    Parm(int n) : kind_(Number), d_(n) {}                  // NOLINT
    Parm(long n) : kind_(Number), d_(static_cast<double>(n)) {}  // NOLINT
    Parm(long long n) : kind_(Number), d_(static_cast<double>(n)) {}  // NOLINT
    Parm(double d) : kind_(Number), d_(d) {}               // NOLINT
    // An object: kept alive by the message while it is held (a shared object) or referenced (a raw pointer,
    // such as `this` or a control: the message then holds a Ref that never dangles).
    template <class T>
        requires std::is_base_of_v<Object, T>
    Parm(std::shared_ptr<T> o) : kind_(Any), a_(std::static_pointer_cast<Object>(std::move(o))) {}  // NOLINT
    template <class T>
        requires std::is_base_of_v<Object, T>
    Parm(T* o) : kind_(Any), a_(Ref<Object>(o)) {}  // NOLINT
    // A typed value: texts to StringParm, numbers to DoubleParm, others (dates) kept as the Value.
    Parm(const Value& v);  // NOLINT
    // Any other value (a structure) in PowerObjectParm.
    template <class T>
    static Parm any(T v) {
        Parm p;
        p.kind_ = Any;
        p.a_ = std::move(v);
        return p;
    }
    static Parm object(Object* o);  // kept as a Ref<Object>

    enum KindT { None, String, Number, Any };
    KindT kind() const { return kind_; }
    const std::string& string() const { return s_; }
    double number() const { return d_; }
    const std::any& value() const { return a_; }

private:
    KindT kind_ = None;
    std::string s_;
    double d_ = 0;
    std::any a_;
};

}  // namespace rt
