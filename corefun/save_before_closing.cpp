#include "corefun/save_before_closing.h"

#include <memory>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/dw/datawindow.h"

namespace corefun {

namespace {

constexpr const char* kAskEvent = "ue_save_before_closing";

// Set while closeAsking() closes a window whose question it has asked already.
int askedFromOutside = 0;

// Answers the question of `w` now: true when it may close (nothing pending, No, or Yes and all saved);
// Cancel, or a save that left something pending, keeps it.
bool answer(const SaveBeforeClosing& c, const rt::Ref<rt::Window>& w) {
    if (!c.pending || !c.pending()) return true;
    // The question is about this window: it comes to the front first (a close from outside may find it
    // behind others), and a Cancel leaves it there.
    if (w) rt::app().setActiveWindow(w.get());
    if (!c.save) return rt::messageBox(c.title, c.question, c.icon, rt::Buttons::YesNo, c.defaultButton) == 1;
    const int reply = rt::messageBox(c.title, c.question, c.icon, rt::Buttons::YesNoCancel, c.defaultButton);
    if (reply == 2) return true;
    if (reply != 1) return false;
    c.save();
    // A save that closes its window has nothing left; one refused by its checks or rolled back keeps the
    // entries, and the window with them.
    return !w.isValid() || !c.pending();
}

}  // namespace

void saveBeforeClosing(rt::Window& w, SaveBeforeClosing contract) {
    auto c = std::make_shared<const SaveBeforeClosing>(std::move(contract));
    w.on(kAskEvent, [c, &w](rt::EventArgs&) { return answer(*c, rt::Ref<rt::Window>(&w)) ? 0L : 1L; });
    w.on("closequery", [c, &w](rt::EventArgs&) {
        if (askedFromOutside > 0) return 0L;
        // A closing frame asks its windows itself, after its own question.
        if (rt::Window* f = w.frame().get(); f && f->isClosing()) return 0L;
        if (!c->ownCloseAsks) return 0L;
        return answer(*c, rt::Ref<rt::Window>(&w)) ? 0L : 1L;
    });
}

bool listPending(rt::dw::Engine& dw) {
    dw.AcceptText();
    return dw.ModifiedCount() + dw.DeletedCount() > 0;
}

void saveListBeforeClosing(rt::Window& w, rt::dw::Engine& dw, std::function<void()> save, bool ownCloseAsks) {
    saveBeforeClosing(w, {.pending = [&dw] { return listPending(dw); },
                          .save = std::move(save),
                          .ownCloseAsks = ownCloseAsks});
}

namespace {

void addEntries(const rt::GraphicObject& o, std::string& into) {
    for (const auto& c : o.controls()) {
        if (auto* dw = dynamic_cast<rt::dw::Engine*>(c.get())) {
            into += std::to_string(dw->ModifiedCount() + dw->DeletedCount());
        } else if (auto* box = dynamic_cast<rt::CheckBox*>(c.get())) {
            into += box->checked() ? '1' : '0';
        } else if (auto* radio = dynamic_cast<rt::RadioButton*>(c.get())) {
            into += radio->checked() ? '1' : '0';
        } else if (dynamic_cast<rt::EditControl*>(c.get()) || dynamic_cast<rt::DropDownListBox*>(c.get())) {
            into += c->text();
        } else {
            addEntries(*c, into);
            continue;
        }
        into += '\x1f';
    }
}

std::string entriesOf(const rt::GraphicObject& fields) {
    std::string e;
    addEntries(fields, e);
    return e;
}

}  // namespace

ShownEntries::ShownEntries(rt::Window& w, rt::GraphicObject& fields, std::function<bool()> save)
    : fields_(fields), shown_(std::make_shared<std::string>()) {
    // Taken once the window's own open has filled the fields.
    w.on("open", [&w](rt::EventArgs&) {
        w.postEvent("ue_entries_shown");
        return 0L;
    });
    w.on("ue_entries_shown", [this](rt::EventArgs&) {
        saved();
        return 0L;
    });
    saveBeforeClosing(w, {.pending = [&fields, shown = shown_] { return entriesOf(fields) != *shown; },
                          .save = [&w, &fields, shown = shown_, save = std::move(save)] {
                              rt::Ref<rt::Window> ref(&w);
                              if (save() && ref) *shown = entriesOf(fields);
                          },
                          .ownCloseAsks = false});
}

void ShownEntries::saved() { *shown_ = entriesOf(fields_); }

bool closeAsking(rt::Window& w) {
    rt::Ref<rt::Window> ref(&w);
    if (w.hasEvent(kAskEvent) && w.triggerEvent(kAskEvent).value == 1) return false;
    if (!ref) return true;
    ++askedFromOutside;
    struct Done {
        ~Done() { --askedFromOutside; }
    } done;
    rt::close(w);
    return !ref.isValid();
}

}  // namespace corefun
