/*
 * Stands in for the user by answering dialogs from queues filled beforehand. Dialog requests are
 * recorded first, then take the front answer of their queue; when it is empty, fail() keeps a
 * failure text and the call returns a fallback at once. Open and save dialogs share one queue, and
 * response windows are matched by class instead of strict order. Answers and records are separate
 * state: clearing the records leaves the queued answers in place.
 */
#include "runtime/core/headless.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "runtime/core/menu.h"
#include "runtime/core/window.h"

namespace rt {

HeadlessDriver::HeadlessDriver(Application& a) : app_(a), previousDriver_(a.driver()) {
    app_.setDriver(this);
    app_.setLoop(nullptr);
}

HeadlessDriver::~HeadlessDriver() {
    // Restores the earlier driver only while this one is still installed, so a driver set later is
    // not displaced. The earlier driver has to outlive this object.
    if (app_.driver() == this) app_.setDriver(previousDriver_);
}

void HeadlessDriver::answer(int button, double secondsBefore) { boxes_.push_back({button, secondsBefore, {}}); }
void HeadlessDriver::answer(std::string buttonName, double secondsBefore) {
    // Button 0 is a placeholder until messageBox() resolves the name. An empty name counts as an
    // answer by number, so the 0 then fails the range check there.
    boxes_.push_back({0, secondsBefore, lowerName(buttonName)});
}
void HeadlessDriver::answerThisBox(std::string buttonName) { boxes_.push_front({0, 0, lowerName(buttonName)}); }

namespace {
// The order matters: position plus one is the button number, so "retry" is 1 of RetryCancel but 2
// of AbortRetryIgnore. Names are lower case to match the lowered answers.
std::vector<std::string> buttonNames(Buttons b) {
    switch (b) {
        case Buttons::OK: return {"ok"};
        case Buttons::OKCancel: return {"ok", "cancel"};
        case Buttons::YesNo: return {"yes", "no"};
        case Buttons::YesNoCancel: return {"yes", "no", "cancel"};
        case Buttons::RetryCancel: return {"retry", "cancel"};
        case Buttons::AbortRetryIgnore: return {"abort", "retry", "ignore"};
    }
    return {};
}
}  // namespace

void HeadlessDriver::answerFileOpen(std::string path) {
    auto p = path.find_last_of("/\\");
    // Takes what follows the last slash or backslash, so "in/data.txt" gives "data.txt". It must
    // run before path is moved from on the next line.
    std::string name = p == std::string::npos ? path : path.substr(p + 1);
    files_.push_back(FileDialogAnswer{1, std::move(path), std::move(name)});
}
void HeadlessDriver::answerFileSave(std::string path) { answerFileOpen(std::move(path)); }
void HeadlessDriver::cancelFileDialog() { files_.push_back(FileDialogAnswer{0, {}, {}}); }
void HeadlessDriver::answerFolder(std::string path) { folders_.push_back(FolderAnswer{1, std::move(path)}); }
void HeadlessDriver::answerPrint(int result, PrintDialogRequest choices) {
    prints_.emplace_back(result, std::move(choices));
}
void HeadlessDriver::answerPrintSetup(int result) { printSetups_.push_back(result); }
void HeadlessDriver::answerPopMenu(std::string itemName) { menus_.push_back(std::move(itemName)); }
void HeadlessDriver::onModal(std::string cls, std::function<void(Window&)> action) {
    modals_.emplace_back(std::move(cls), std::move(action));
}

void HeadlessDriver::clearRecords() {
    messages_.clear();
    dialogs_.clear();
    opened_.clear();
    failures_.clear();
    beeps_ = 0;
}

// Counts leftovers in the queues only; a modal hook is not an answer and is not counted.
std::size_t HeadlessDriver::pendingAnswers() const {
    return boxes_.size() + files_.size() + folders_.size() + prints_.size() + printSetups_.size() + menus_.size() +
           modals_.size();
}

void HeadlessDriver::fail(const std::string& text) {
    failures_.push_back(text);
    if (onFailure_) onFailure_(text);
    else std::fprintf(stderr, "headless driver: %s\n", text.c_str());
}

int HeadlessDriver::messageBox(const MessageBoxRequest& r) {
    // The record is reached by index, not by reference, because advancing the clock below can run
    // timers that open further boxes and make the vector reallocate.
    std::size_t at = messages_.size();
    // Stored as unanswered with the default button, which is how the record stays when the queue
    // is empty.
    messages_.push_back(MessageRecord{r.title, r.text, r.icon, r.buttons, r.defaultButton, r.defaultButton, false});
    if (boxes_.empty()) {
        fail("message box with no scripted answer: \"" + r.title + "\" \"" + r.text + "\"");
        return r.defaultButton;
    }
    BoxAnswer a = boxes_.front();
    // Taken off before the clock advances, so a box opened by a timer meanwhile gets the next
    // answer and not this one again.
    boxes_.pop_front();
    if (a.secondsBefore > 0) app_.advanceTime(a.secondsBefore);
    if (!a.name.empty()) {
        auto names = buttonNames(r.buttons);
        auto it = std::find(names.begin(), names.end(), a.name);
        // Turns the position into a 1-based number, 0 meaning not found: "no" in a YesNo box is at
        // index 1, hence button 2.
        a.button = it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
        if (!a.button) {
            fail("scripted answer \"" + a.name + "\" is not a button of box \"" + r.title + "\" (" +
                 buttonsName(r.buttons) + ")");
            a.button = r.defaultButton;
        }
    }
    int n = buttonCount(r.buttons);
    // Catches numbers the box does not have, such as 3 for OKCancel. The default button is used
    // instead, and the record still counts as answered.
    if (a.button < 1 || a.button > n) {
        fail("scripted answer " + std::to_string(a.button) + " does not fit box \"" + r.title + "\" (" +
             buttonsName(r.buttons) + ")");
        a.button = r.defaultButton;
    }
    messages_[at].answer = a.button;
    messages_[at].answered = true;
    return a.button;
}

FileDialogAnswer HeadlessDriver::getFileOpenName(const FileDialogRequest& r) {
    dialogs_.push_back(DialogRecord{"open", r.title, r.fileName + "|" + r.filter, 0, false});
    if (files_.empty()) {
        fail("file dialog with no scripted answer: \"" + r.title + "\"");
        return {};
    }
    FileDialogAnswer a = files_.front();
    files_.pop_front();
    dialogs_.back().result = a.result;
    dialogs_.back().answered = true;
    return a;
}

FileDialogAnswer HeadlessDriver::getFileSaveName(const FileDialogRequest& r) {
    // Uses the open dialog's queue and record, then relabels that record, which exists even when
    // no answer was scripted.
    FileDialogAnswer a = getFileOpenName(r);
    dialogs_.back().kind = "save";
    // The dialog's own question before an existing file is replaced, answered Yes: the scripted answer is
    // the file the person went on to choose.
    std::error_code ec;
    // The error_code overload reports a failed lookup without throwing. The record is written
    // directly, with default 2 (No) and answer 1 (Yes), so no queued box answer is used up.
    if (a.result == 1 && r.confirmReplace && std::filesystem::exists(a.path, ec))
        messages_.push_back(MessageRecord{r.title, a.fileName + " 已存在。\n您想要替换它吗?", Icon::Question,
                                          Buttons::YesNo, 2, 1, true});
    return a;
}

FolderAnswer HeadlessDriver::getFolder(const std::string& title, const std::string& initial) {
    dialogs_.push_back(DialogRecord{"folder", title, initial, 0, false});
    if (folders_.empty()) {
        fail("folder dialog with no scripted answer: \"" + title + "\"");
        return {};
    }
    FolderAnswer a = folders_.front();
    folders_.pop_front();
    dialogs_.back().result = a.result;
    dialogs_.back().answered = true;
    return a;
}

int HeadlessDriver::printDialog(PrintDialogRequest& r) {
    dialogs_.push_back(DialogRecord{"print", r.title, r.printerName, 0, false});
    if (prints_.empty()) {
        fail("print dialog with no scripted answer: \"" + r.title + "\"");
        return 0;
    }
    auto [result, choices] = prints_.front();
    prints_.pop_front();
    // The request is both input and output. On result 1 the scripted choices replace all of it,
    // except that the caller's title is kept when they carry none; on other results it is
    // unchanged.
    if (result == 1) {
        std::string title = r.title;
        r = choices;
        if (r.title.empty()) r.title = title;
    }
    dialogs_.back().result = result;
    dialogs_.back().answered = true;
    return result;
}

int HeadlessDriver::printerSetup() {
    dialogs_.push_back(DialogRecord{"printsetup", {}, {}, 0, false});
    if (printSetups_.empty()) {
        fail("printer set-up with no scripted answer");
        return 0;
    }
    int r = printSetups_.front();
    printSetups_.pop_front();
    dialogs_.back().result = r;
    dialogs_.back().answered = true;
    return r;
}

Menu* HeadlessDriver::popMenu(Menu& m, int x, int y) {
    dialogs_.push_back(DialogRecord{"popmenu", m.text(), m.className(), 0, false});
    if (menus_.empty()) {
        fail("pop-up menu " + m.className() + " with no scripted choice");
        return nullptr;
    }
    std::string name = menus_.front();
    menus_.pop_front();
    dialogs_.back().answered = true;
    // An empty name is a scripted dismissal: the record counts as answered, with result 0.
    if (name.empty()) return nullptr;
    Menu* item = m.findItem(name);
    if (!item) {
        // By its text, the access-key "&" ignored.
        auto strip = [](std::string s) {
            std::string r;
            for (char c : s)
                if (c != '&') r += c;
            return r;
        };
        // forEach() cannot stop early, so the !item test keeps the first match; the popped menu
        // itself is excluded. "Exit" matches "E&xit", but a tab and accelerator in the text must
        // be in the scripted name too.
        m.forEach([&](Menu& i) {
            if (!item && &i != &m && strip(i.text()) == strip(name)) item = &i;
        });
    }
    if (!item) fail("scripted menu choice \"" + name + "\" is not in " + m.className());
    dialogs_.back().result = item ? 1 : 0;
    return item;
}

bool HeadlessDriver::modalIdle(Window& w) {
    if (modalHook_ && modalHook_(w)) return true;
    for (auto it = modals_.begin(); it != modals_.end(); ++it) {
        if (it->first.empty() || w.isA(it->first)) {
            // The action is moved out and its entry erased before the call, because it may queue
            // more actions or bring up another response window, which would invalidate the
            // iterator.
            auto action = std::move(it->second);
            modals_.erase(it);
            action(w);
            return true;
        }
    }
    fail("response window " + w.className() + " waits for an answer and nothing is scripted for it");
    return false;
}

void HeadlessDriver::windowOpened(Window& w) { opened_.push_back(w.className()); }

}  // namespace rt
