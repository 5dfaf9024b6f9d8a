// Small helpers windows of every library call: save-before-close of a list, centring on the screen, the
// hand-over of a list to the report layout tool, the typing into an amount box and the toolbar utility
// object.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/sys/value.h"

namespace rt {
class EditControl;
class Object;
class Window;
namespace dw {
class Engine;
}
}  // namespace rt

namespace corefun {

// Parameter record of the report layout tool `w_printtool` (fields in this order). The tool reads it from
// the message object's object parameter (std::any holding this type).
struct str_printtool {
    rt::dw::Engine* report = nullptr;     // the list to lay out (not owned)
    std::string title;                    // title line; empty: none
    std::string subtitle;                 // second line; "TODAY" in any case: today's date
    std::string footer;                   // "TODAY", "PAGE", "TODAYPAGE" in any case, or a text
    long long title_underline = 0;
    long long subtitle_underline = 0;
    long long footer_underline = 0;
    long long footer_align = 0;           // 1 right, 2 centre, 3 justified
    long long ruled_at_open = 0;          // 1: the ruled table at once, no chooser
    std::string chooser_mode;             // "subentry": separate marks for a free-form report's labels
    bool row_numbers = false;             // a row-number column at open
    long long row_number_width = 0;       // its width when above 0 (else 300)
};

// Before window `w` closes: when the list holds unsaved changes (changed, new or deleted rows) asks
// "退出提示" whether to save. Yes saves and commits, then closes (a failed save or commit is rolled back,
// reported as "数据保存失败!" and the window stays open with the changes); No closes and drops them;
// Cancel leaves the window open and the list read-only (a later call makes it editable first).
void f_closeupdate(rt::dw::Engine& dw, rt::Window& w);

// Moves the window to the middle of the screen (x or y 1 when it is as wide or tall as the screen or
// more). 1 when moved, -1 for no window or no usable screen size.
int f_setwincenter(rt::Window* w);

// Opens the report layout tool with the list: fields (dw, unset, "", "today", 1, 0, 0, 3).
void gf_print(rt::dw::Engine* dw);
// Opens the report layout tool with the list as a report prints: its title underlined, the date and the
// page numbers in a justified footer (dw, title, "", "todaypage", 1, 0, 0, 3).
void printReport(rt::dw::Engine* dw, const std::string& title);

// Selects the whole-money part of an amount box (all but the point and two decimals), so that the amount
// typed next replaces it: "1" typed into "0.00" gives 1.00.
void selectWholeMoney(rt::EditControl& e);

// Creates a `uo_toolbarutil` into `var` when it holds no valid object: true when it created one.
bool f_create_toolbarutil(std::shared_ptr<rt::Object>& var);

}  // namespace corefun
