// System functions that need the object model, as the scripts call them.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/menu.h"

namespace rt {

// MessageBox(title, text, icon, buttons, default): the number of the button chosen (1-based). Without a UI
// driver the default button answers.
int messageBox(std::string_view title, std::string_view text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::OK, int defaultButton = 1);
int messageBox(std::string_view title, const Value& text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::OK, int defaultButton = 1);
inline int messageBox(std::string_view title, const std::string& text, Icon icon = Icon::Information,
                      Buttons buttons = Buttons::OK, int defaultButton = 1) {
    return messageBox(title, std::string_view(text), icon, buttons, defaultButton);
}
inline int messageBox(std::string_view title, const char* text, Icon icon = Icon::Information,
                      Buttons buttons = Buttons::OK, int defaultButton = 1) {
    return messageBox(title, std::string_view(text), icon, buttons, defaultButton);
}

// Open / OpenWithParm / OpenSheet / OpenSheetWithParm / Close / CloseWithReturn on the current application.
Ref<Window> open(std::string_view cls, Window* parent = nullptr);
Ref<Window> openWithParm(std::string_view cls, const Parm& parm, Window* parent = nullptr);
// OpenWithParm into a window variable of the caller's own: a new window even while one of the class is open.
Ref<Window> openInstanceWithParm(std::string_view cls, const Parm& parm, Window* parent = nullptr);
template <class T>
Ref<T> open(std::string_view cls, Window* parent = nullptr) { return open(cls, parent).cast<T>(); }
template <class T>
Ref<T> openWithParm(std::string_view cls, const Parm& parm, Window* parent = nullptr) {
    return openWithParm(cls, parm, parent).cast<T>();
}
Ref<Window> openSheet(std::string_view cls, Window& frame, int position = 0,
                      ArrangeOpen arrange = ArrangeOpen::Original);
Ref<Window> openSheetWithParm(std::string_view cls, const Parm& parm, Window& frame, int position = 0,
                              ArrangeOpen arrange = ArrangeOpen::Original);
int close(Window& w);
int close(const Ref<Window>& w);  // an invalid reference is the null-object error
int closeWithReturn(Window& w, const Parm& answer);

// PostEvent / TriggerEvent by name: 1 when the object has the event (trigger: it ran), -1 otherwise.
int postEvent(Object& o, std::string_view event, EventArgs args = {});
int triggerEvent(Object& o, std::string_view event, EventArgs args = {});

void yield();
long handle(const Object* o);  // 0 for null or destroyed
Pointer setPointer(Pointer p);
void beep(int times = 1);
int setRedraw(Control& c, bool on);
bool keyDown(int key);

// Shows or hides a top window with an animation (the flags of the Win32 call: slide, blend, centre, the
// directions, hide or show). The front end plays it; a run without one shows nothing. False for a
// destroyed window.
namespace animate {
inline constexpr unsigned long HorPositive = 0x1, HorNegative = 0x2, VerPositive = 0x4, VerNegative = 0x8,
                               Center = 0x10, Hide = 0x10000, Activate = 0x20000, Slide = 0x40000,
                               Blend = 0x80000;
}
bool animateWindow(Window& w, int milliseconds, unsigned long flags);
[[noreturn]] void halt();
[[noreturn]] void haltClose();

// Dialogs through the UI driver. Result 1 chosen, 0 cancelled, -1 error; the chosen path fills `path` and
// the name `fileName`.
int getFileOpenName(std::string_view title, std::string& path, std::string& fileName,
                    std::string_view extension = {}, std::string_view filter = {},
                    std::string_view initialDir = {});
int getFileSaveName(std::string_view title, std::string& path, std::string& fileName,
                    std::string_view extension = {}, std::string_view filter = {},
                    std::string_view initialDir = {});
// The same dialog for a caller that asks itself before it replaces an existing file: the dialog does not ask
// as well, so the person answers one question.
int getFileSaveNameCallerAsks(std::string_view title, std::string& path, std::string& fileName,
                              std::string_view extension = {}, std::string_view filter = {},
                              std::string_view initialDir = {});
int getFolder(std::string_view title, std::string& folder);
int printDialog(PrintDialogRequest& r);
int printSetup();

}  // namespace rt
