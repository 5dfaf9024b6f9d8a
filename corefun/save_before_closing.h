// The one question a window that writes asks before entries it holds unsaved are lost with it: whether
// anything is pending, the question in the window's own words, and what each answer does. The window's own
// closes ask it (unless the window has always dropped its entries there), and so does every close from
// outside: a change of operator and the end of the program close the operator's windows through it, and
// wait when one of them is kept open.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/core/system.h"

namespace rt {
class GraphicObject;
class Window;
namespace dw {
class Engine;
}
}  // namespace rt

namespace corefun {

// The question of a window that has none of its own.
inline constexpr const char* kCloseSaveTitle = "退出提示";
inline constexpr const char* kCloseSaveQuestion = "数据窗口已经被您修改\r\n是否要进行保存?";

struct SaveBeforeClosing {
    // Whether the window holds entries no save has written yet.
    std::function<bool()> pending;
    // The window's own save, with its checks, its unit of work and its messages; the window closes when
    // nothing is pending after it (or the save closed it). None: the question only asks whether to leave
    // (Yes drops, No stays).
    std::function<void()> save;
    std::string title = kCloseSaveTitle;
    std::string question = kCloseSaveQuestion;
    rt::Icon icon = rt::Icon::Information;
    int defaultButton = 1;
    // False: the window's own closes drop pending entries without a word, as it always has; a close from
    // outside still asks.
    bool ownCloseAsks = true;
};

// Gives window `w` its question: every close of `w` asks it first (its close button, Esc, the close box,
// its frame closing), and closeAsking() finds it.
void saveBeforeClosing(rt::Window& w, SaveBeforeClosing contract);

// Whether list `dw` holds rows not yet written (changed, new or deleted), the value being typed taken in.
bool listPending(rt::dw::Engine& dw);
// The question of a window whose entries are the pending rows of its list `dw`, saved by `save` (the
// window's own save); its own closes drop them, as they always have, unless `ownCloseAsks`.
void saveListBeforeClosing(rt::Window& w, rt::dw::Engine& dw, std::function<void()> save,
                           bool ownCloseAsks = false);

// The question of a form whose entries are what its fields show (those of `fields`: the window, or the
// part of it a save writes): the texts of its edit fields and drop-downs, the states of its check and
// radio boxes and the pending rows of its lists, taken once each open of the window is done and again
// after each save that wrote them. A window keeps one and tells it when its own save has written them.
// Its own closes leave them as they always have; a close from outside asks for them.
class ShownEntries {
public:
    // `save` is the window's own save: true when it wrote what the fields show.
    ShownEntries(rt::Window& w, rt::GraphicObject& fields, std::function<bool()> save);
    ShownEntries(rt::Window& w, std::function<bool()> save) : ShownEntries(w, w, std::move(save)) {}
    // What the fields show now is stored.
    void saved();

private:
    rt::GraphicObject& fields_;
    std::shared_ptr<std::string> shown_;
};

// Closes `w` from outside, its question asked first (also where its own close would not ask): true when
// it has closed.
bool closeAsking(rt::Window& w);

}  // namespace corefun
