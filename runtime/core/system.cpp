/*
 * Offers the scripts' system functions as free functions that pass the work to the application,
 * its UI driver or its renderer. Questions to the user go through the driver, and each has a fixed
 * answer for when there is none: the default button for a message, -1 for a dialog. File dialogs
 * share one helper, which checks the chosen path before the caller's strings change. Functions
 * that take an object mostly check that it is still valid first.
 */
#include "runtime/core/system.h"

#include "runtime/core/picked_files.h"
#include "runtime/core/renderer.h"

namespace rt {

int messageBox(std::string_view title, std::string_view text, Icon icon, Buttons buttons, int defaultButton) {
    int n = buttonCount(buttons);
    // Buttons count from 1. With YesNo, which has two, a default of 3 is out of range and becomes
    // 1.
    if (defaultButton < 1 || defaultButton > n) defaultButton = 1;
    UiDriver* d = app().driver();
    // With nobody to ask, or after Halt, the default button counts as pressed, so a caller's
    // choice of default also decides what happens in a run without a driver.
    if (!d || app().halted()) return defaultButton;
    // The message is read over the windows as they stand now, in the middle of the event that asks it: every
    // grid shows its rows as it holds them (an editor over a row deleted before the message goes with it).
    if (Renderer* shown = app().renderer()) shown->delivered();
    MessageBoxRequest r{std::string(title), std::string(text), icon, buttons, defaultButton};
    return d->messageBox(r);
}

// A null value is shown as an empty message instead of being converted.
int messageBox(std::string_view title, const Value& text, Icon icon, Buttons buttons, int defaultButton) {
    return messageBox(title, text.isNull() ? std::string() : text.toString(), icon, buttons, defaultButton);
}

int buttonCount(Buttons b) {
    switch (b) {
        case Buttons::OK: return 1;
        case Buttons::OKCancel:
        case Buttons::YesNo:
        case Buttons::RetryCancel: return 2;
        case Buttons::YesNoCancel:
        case Buttons::AbortRetryIgnore: return 3;
    }
    // A value without a case counts as one button, which leaves 1 as the only default messageBox
    // accepts.
    return 1;
}

const char* iconName(Icon i) {
    switch (i) {
        case Icon::Information: return "Information!";
        case Icon::StopSign: return "StopSign!";
        case Icon::Exclamation: return "Exclamation!";
        case Icon::Question: return "Question!";
        case Icon::None: return "None!";
    }
    return "";
}

const char* buttonsName(Buttons b) {
    switch (b) {
        case Buttons::OK: return "OK!";
        case Buttons::OKCancel: return "OKCancel!";
        case Buttons::YesNo: return "YesNo!";
        case Buttons::YesNoCancel: return "YesNoCancel!";
        case Buttons::RetryCancel: return "RetryCancel!";
        case Buttons::AbortRetryIgnore: return "AbortRetryIgnore!";
    }
    return "";
}

Ref<Window> open(std::string_view cls, Window* parent) { return app().open(cls, Parm{}, parent); }
Ref<Window> openWithParm(std::string_view cls, const Parm& parm, Window* parent) {
    return app().open(cls, parm, parent);
}
Ref<Window> openInstanceWithParm(std::string_view cls, const Parm& parm, Window* parent) {
    return app().openInstance(cls, parm, parent);
}
Ref<Window> openSheet(std::string_view cls, Window& frame, int position, ArrangeOpen arrange) {
    return app().openSheet(cls, frame, Parm{}, position, arrange);
}
Ref<Window> openSheetWithParm(std::string_view cls, const Parm& parm, Window& frame, int position,
                              ArrangeOpen arrange) {
    return app().openSheet(cls, frame, parm, position, arrange);
}
int close(Window& w) { return app().close(w); }
// Dereferencing an empty or destroyed reference raises the null object error, so the running
// script stops here before the application is asked to close anything.
int close(const Ref<Window>& w) { return app().close(*w); }
int closeWithReturn(Window& w, const Parm& answer) { return app().closeWithReturn(w, answer); }

int postEvent(Object& o, std::string_view event, EventArgs args) {
    // An event without a handler is refused now instead of being queued; 1 means queued, not yet
    // run.
    if (!o.isValid() || !o.hasEvent(event)) return -1;
    o.postEvent(event, std::move(args));
    return 1;
}

int triggerEvent(Object& o, std::string_view event, EventArgs args) {
    // Tells whether the event was handled, not what it returned: a handler's 5 still gives 1 here.
    // Use the object's own triggerEvent when the value matters.
    return o.triggerEvent(event, std::move(args)).handled ? 1 : -1;
}

void yield() { app().yield(); }
// 0 stands for a null or destroyed object; real handles start at 1.
long handle(const Object* o) { return o && o->isValid() ? o->handle() : 0; }
Pointer setPointer(Pointer p) { return app().setPointer(p); }
void beep(int times) {
    if (UiDriver* d = app().driver()) d->beep(times);
}
int setRedraw(Control& c, bool on) {
    c.setRedraw(on);
    return 1;
}
bool keyDown(int key) { return app().keyDown(key); }
// True means the window is valid, even when no renderer is there to animate it.
bool animateWindow(Window& w, int milliseconds, unsigned long flags) {
    if (!w.isValid()) return false;
    if (Renderer* r = app().renderer()) r->windowAnimated(w, milliseconds, flags);
    return true;
}
void halt() { app().halt(false); }
void haltClose() { app().halt(true); }

namespace {
// On entry `path` and `fileName` hold the caller's suggestion, and on success the choice. They are
// written only when the driver answers 1 and the path passes its check; any other answer of the
// driver is returned as it came, with both untouched.
int fileDialog(bool save, std::string_view title, std::string& path, std::string& fileName,
               std::string_view extension, std::string_view filter, std::string_view initialDir,
               bool confirmReplace = true) {
    UiDriver* d = app().driver();
    if (!d) return -1;
    // A given file name is the one proposed; the path stands in only when that name is empty.
    FileDialogRequest r{std::string(title), fileName.empty() ? path : fileName, std::string(extension),
                        std::string(filter), std::string(initialDir), confirmReplace};
    FileDialogAnswer a = save ? d->getFileSaveName(r) : d->getFileOpenName(r);
    // A path no file of the user's may be written at or read from is refused here, for every dialog: -1,
    // `path` and `fileName` untouched.
    if (a.result == 1 && (save ? refuseWriteTarget(a.path) : refuseReadSource(a.path))) return -1;
    if (a.result == 1) {
        path = a.path;
        fileName = a.fileName;
        if (fileName.empty()) {
            // Either slash ends the folder part. "/tmp/out.txt" has its last one at 4, so the name
            // is taken from 5: "out.txt". A path without any is the name itself.
            auto p = path.find_last_of("/\\");
            fileName = p == std::string::npos ? path : path.substr(p + 1);
        }
    }
    return a.result;
}
}  // namespace

int getFileOpenName(std::string_view title, std::string& path, std::string& fileName, std::string_view extension,
                    std::string_view filter, std::string_view initialDir) {
    return fileDialog(false, title, path, fileName, extension, filter, initialDir);
}
int getFileSaveName(std::string_view title, std::string& path, std::string& fileName, std::string_view extension,
                    std::string_view filter, std::string_view initialDir) {
    return fileDialog(true, title, path, fileName, extension, filter, initialDir);
}
int getFileSaveNameCallerAsks(std::string_view title, std::string& path, std::string& fileName,
                              std::string_view extension, std::string_view filter, std::string_view initialDir) {
    // The last argument turns off the dialog's own question about replacing a file; the check on
    // the write target still applies.
    return fileDialog(true, title, path, fileName, extension, filter, initialDir, false);
}
int getFolder(std::string_view title, std::string& folder) {
    UiDriver* d = app().driver();
    if (!d) return -1;
    // The current folder goes in with the request and is replaced only on the answer 1, so after a
    // cancel or failure the caller still has its old value.
    FolderAnswer a = d->getFolder(std::string(title), folder);
    if (a.result == 1) folder = a.path;
    return a.result;
}
int printDialog(PrintDialogRequest& r) {
    UiDriver* d = app().driver();
    // Without a driver the answer is -1, as for the file dialogs, and the request is left as it
    // was.
    return d ? d->printDialog(r) : -1;
}
int printSetup() {
    UiDriver* d = app().driver();
    return d ? d->printerSetup() : -1;
}

}  // namespace rt
