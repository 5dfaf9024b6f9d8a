// What a person does, as the Qt renderer and the test driver report it. Each call is an outermost entry
// (Application::deliver): it raises the user-edit events, then runs posted events. All return false when the
// action was not possible (control disabled or invisible, window not open) or the application halted.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/menu.h"

namespace rt::user {

// A click on any control (buttons raise "clicked"; a check box toggles, a radio button checks first).
bool click(Control& c);
bool doubleClick(Control& c);
bool rightClick(Control& c);
// Focus into a control (by mouse): "modified"/"losefocus" on the old one, "getfocus" here.
bool focus(Control& c);
// Typing into an edit or an editable drop-down list: focus there, then the text replaces the content
// ("editchanged"); "modified" comes with Enter or when the focus leaves.
bool type(Control& c, std::string_view text);
// A key in the focused control (or the given control, which gets the focus first): "key" on the control,
// then on its window (unless the control's handler answered 1); then Enter commits an edit and presses the
// default button, Esc the cancel button, Tab/Shift+Tab move the focus along the tab order.
bool key(Control& c, int key, int flags = 0);
bool key(Window& w, int key, int flags = 0);
// List choices.
bool select(ListControl& l, int index);
bool selectTab(Tab& t, int index);
bool clickItem(ListView& v, int index);
bool doubleClickItem(ListView& v, int index);
bool rightClickItem(ListView& v, int index);
bool clickColumn(ListView& v, int column);
bool clickItem(TreeView& t, long handle);
bool doubleClickItem(TreeView& t, long handle);
bool rightClickItem(TreeView& t, long handle);
bool setDate(DatePicker& d, const DateTime& v);
bool scroll(ScrollBar& s, std::string_view how, int position = 0);
// Tree view: the user expands or collapses an item ("itemexpanding" may refuse).
bool expandItem(TreeView& t, long handle, bool expand = true);
// The user resized a window (layout units) or changed its state: the model follows, then "resize"
// [size type 0 normal / 1 maximized / 2 minimized, new width, new height].
bool resizeWindow(Window& w, int width, int height);
bool setWindowState(Window& w, WindowState state);
// A menu item chosen from the window's menu or the toolbar.
bool choose(Menu& item);
// The close box of a window (close with closequery).
bool closeWindow(Window& w);

}  // namespace rt::user
