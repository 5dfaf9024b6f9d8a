// The UI driver of tests and of the scenario runner: answers from a script, records what was shown, and
// fails loudly (through the failure handler, never a hang) when something appears that nothing answers.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/uidriver.h"

namespace rt {

struct MessageRecord {
    std::string title;
    std::string text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::OK;
    int defaultButton = 1;
    int answer = 0;
    bool answered = false;  // false: no scripted answer, the default button was taken
};

struct DialogRecord {
    std::string kind;   // "open", "save", "folder", "print", "printsetup", "popmenu"
    std::string title;
    std::string detail; // file name / filter / menu class
    int result = 0;
    bool answered = false;
};

class HeadlessDriver : public UiDriver {
public:
    // Installs itself as the application's driver (and the headless loop); uninstalls at destruction.
    explicit HeadlessDriver(Application& a = app());
    ~HeadlessDriver() override;

    // ---- script ----
    // The next message box answers `button`; with `secondsBefore` the fake clock first runs that long while
    // the box is open (timers keep ticking under a box).
    void answer(int button, double secondsBefore = 0);
    // The same by the button's name ("ok", "cancel", "yes", "no", "retry", "abort", "ignore"), resolved
    // against the box that appears (No is 2 of Yes/No, Cancel 3 of Yes/No/Cancel); a name the box lacks fails.
    void answer(std::string buttonName, double secondsBefore = 0);
    // The box opening now answers `buttonName`, before the answers queued for the boxes after it.
    void answerThisBox(std::string buttonName);
    void answerFileOpen(std::string path);            // result 1
    // A save dialog that asks before it replaces a file (FileDialogRequest::confirmReplace), answered with an
    // existing file, records its own question among the messages, answered Yes.
    void answerFileSave(std::string path);
    void cancelFileDialog();                          // result 0 for the next file dialog
    void answerFolder(std::string path);
    void answerPrint(int result, PrintDialogRequest choices = {});  // choices used when result is 1
    void answerPrintSetup(int result);
    void answerPopMenu(std::string itemName);         // "" = dismiss without a choice
    // The next response window of class `cls` ("" = any) gets this action when it waits for its answer.
    void onModal(std::string cls, std::function<void(Window&)> action);
    // A hook asked first whenever a response window waits (the scenario runner runs its next lines here);
    // returns true when it acted.
    void setModalHook(std::function<bool(Window&)> hook) { modalHook_ = std::move(hook); }

    // ---- records ----
    const std::vector<MessageRecord>& messages() const { return messages_; }
    const MessageRecord* lastMessage() const { return messages_.empty() ? nullptr : &messages_.back(); }
    const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
    const std::vector<std::string>& windowsOpened() const { return opened_; }  // class names, in order
    int beeps() const { return beeps_; }
    void clearRecords();
    // Unanswered boxes/dialogs/windows and unused answers, as failure texts.
    const std::vector<std::string>& failures() const { return failures_; }
    std::size_t pendingAnswers() const;
    // Called with each failure text as it happens (tests: ADD_FAILURE); the text is also kept in failures().
    void setFailureHandler(std::function<void(const std::string&)> f) { onFailure_ = std::move(f); }

    // ---- UiDriver ----
    int messageBox(const MessageBoxRequest& r) override;
    FileDialogAnswer getFileOpenName(const FileDialogRequest& r) override;
    FileDialogAnswer getFileSaveName(const FileDialogRequest& r) override;
    FolderAnswer getFolder(const std::string& title, const std::string& initial) override;
    int printDialog(PrintDialogRequest& r) override;
    int printerSetup() override;
    Menu* popMenu(Menu& m, int x, int y) override;
    void beep(int times) override { beeps_ += times; }
    bool modalIdle(Window& w) override;
    void windowOpened(Window& w) override;

private:
    void fail(const std::string& text);

    Application& app_;
    UiDriver* previousDriver_;
    struct BoxAnswer {
        int button;
        double secondsBefore;
        std::string name;  // when given by name
    };
    std::deque<BoxAnswer> boxes_;
    std::deque<FileDialogAnswer> files_;
    std::deque<FolderAnswer> folders_;
    std::deque<std::pair<int, PrintDialogRequest>> prints_;
    std::deque<int> printSetups_;
    std::deque<std::string> menus_;
    std::deque<std::pair<std::string, std::function<void(Window&)>>> modals_;
    std::function<bool(Window&)> modalHook_;
    std::function<void(const std::string&)> onFailure_;

    std::vector<MessageRecord> messages_;
    std::vector<DialogRecord> dialogs_;
    std::vector<std::string> opened_;
    std::vector<std::string> failures_;
    int beeps_ = 0;
};

}  // namespace rt
