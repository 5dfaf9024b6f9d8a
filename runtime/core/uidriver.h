// Everything a person answers: message boxes, file and folder dialogs, print dialogs, pop-up menus. The Qt
// front end shows real dialogs; tests use HeadlessDriver (runtime/core/headless.h), which answers from a
// script and records what was shown.
#pragma once

#include <string>

namespace rt {

class Window;
class Menu;

enum class Icon { Information, StopSign, Exclamation, Question, None };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
// Number of buttons of a box kind (the answer is 1..n: OK=1; Yes=1 No=2; Yes/No/Cancel 1/2/3; OK/Cancel 1/2;
// Retry/Cancel 1/2; Abort/Retry/Ignore 1/2/3).
int buttonCount(Buttons b);
const char* iconName(Icon i);        // "Information!", "StopSign!", "Exclamation!", "Question!", "None!"
const char* buttonsName(Buttons b);  // "OK!", "OKCancel!", "YesNo!", "YesNoCancel!", ...

struct MessageBoxRequest {
    std::string title;
    std::string text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::OK;
    int defaultButton = 1;
};

struct FileDialogRequest {
    std::string title;
    std::string fileName;    // initial name (GetFileSaveName's docname)
    std::string extension;   // default extension without the dot
    std::string filter;      // "描述,*.ext,描述2,*.*" pairs as the scripts write them
    std::string initialDir;
    // A save dialog asks before an existing file is chosen, unless its caller asks that itself.
    bool confirmReplace = true;
};
struct FileDialogAnswer {
    int result = 0;          // 1 chosen, 0 cancelled, -1 error
    std::string path;        // full path
    std::string fileName;    // name only
};

struct FolderAnswer {
    int result = 0;          // 1 chosen, 0/-1 otherwise
    std::string path;
};

// The print dialog: the caller fills the current settings; a 1 answer carries the user's choices.
struct PrintDialogRequest {
    std::string title;
    std::string printerName;
    int copies = 1;
    bool collate = true;
    std::string pageRange;   // "" all, "a-b", "selection"
    bool printToFile = false;
    std::string fileName;
    int fromPage = 0, toPage = 0, maxPage = 0;
    bool selectionAllowed = false;
};

class UiDriver {
public:
    virtual ~UiDriver() = default;

    virtual int messageBox(const MessageBoxRequest& r) = 0;
    virtual FileDialogAnswer getFileOpenName(const FileDialogRequest& r) = 0;
    virtual FileDialogAnswer getFileSaveName(const FileDialogRequest& r) = 0;
    virtual FolderAnswer getFolder(const std::string& title, const std::string& initial) = 0;
    // 1 printed/accepted (r holds the choices), 0 cancelled, -1 error.
    virtual int printDialog(PrintDialogRequest& r) = 0;
    virtual int printerSetup() = 0;
    // The item the user chooses from a pop-up menu at (x, y) in layout units of its window, nullptr if none.
    virtual Menu* popMenu(Menu& m, int x, int y) = 0;
    virtual void beep(int times) {}

    // A response window waits for its answer and nothing is queued: a headless driver acts on it here
    // (returns true when it did something); the Qt driver never gets this call.
    virtual bool modalIdle(Window&) { return false; }
    // Every window that opens, for records.
    virtual void windowOpened(Window&) {}
};

}  // namespace rt
