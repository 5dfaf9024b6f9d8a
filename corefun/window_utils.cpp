#include "corefun/window_utils.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/controls.h"
#include "runtime/core/system.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/text.h"

#include <vector>

namespace corefun {

void f_closeupdate(rt::dw::Engine& dw, rt::Window& w) {
    dw.AcceptText();
    dw.Modify("datawindow.readonly=false");
    // Deleted rows count too: closing without asking would silently drop a deletion.
    long long pending = dw.ModifiedCount() + dw.DeletedCount();
    if (pending == 0) {
        rt::close(w);
        return;
    }
    int answer = rt::messageBox(kCloseSaveTitle, kCloseSaveQuestion, rt::Icon::Information, rt::Buttons::YesNoCancel);
    if (answer == 1) {
        rt::sql::Transaction* tx = SQLCA() ? SQLCA() : dw.GetTransObject();
        bool saved = false;
        if (tx) {
            // The save is one unit: half of it never stays behind; the rows keep their changes on failure.
            rt::sql::UnitOfWork unit(*tx);
            saved = unit.ok() && dw.Update(true, false) == 1 && unit.commit() == 0;
            if (!saved) {
                failUnitSaying(unit, "错误提示", "数据保存失败!", rt::Icon::StopSign);
                return;
            }
        }
        if (!saved) {
            rt::messageBox("错误提示", "数据保存失败!", rt::Icon::StopSign, rt::Buttons::OK);
            return;
        }
        dw.ResetUpdate();
        rt::close(w);
    } else if (answer == 2) {
        rt::close(w);
    } else {
        dw.Modify("datawindow.readonly=true");
    }
}

int f_setwincenter(rt::Window* w) {
    if (!rt::isValid(w)) return -1;
    rt::Application& a = rt::app();
    int screenH = rt::pixelsToUnitsY(a.screenHeight);
    int screenW = rt::pixelsToUnitsX(a.screenWidth);
    if (screenH < 1 || screenW < 1) return -1;
    int x = 1, y = 1;
    if (screenW > w->width()) x = static_cast<int>(screenW * 0.5 - w->width() * 0.5);
    if (screenH > w->height()) y = static_cast<int>(screenH * 0.5 - w->height() * 0.5);
    w->move(x, y);
    return 1;
}

namespace {

// Each list prints through a print tool of its own: 打印 in a list whose tool is open brings that tool to
// the front; a tool open for another list is left as it is, with that list's columns and rows.
void openPrintTool(const str_printtool& p) {
    struct Open {
        rt::Ref<rt::Object> list;
        rt::Ref<rt::Window> tool;
    };
    static std::vector<Open> open;
    std::erase_if(open, [](const Open& o) { return !o.list.isValid() || !o.tool.isValid(); });
    auto* list = dynamic_cast<rt::Object*>(p.report);
    for (const Open& o : open)
        if (list && o.list.get() == list) {
            o.tool->activate();
            return;
        }
    rt::Ref<rt::Window> tool = rt::openInstanceWithParm("w_printtool", rt::Parm::any(p));
    if (list && tool.isValid()) open.push_back({rt::Ref<rt::Object>(list), tool});
}

}  // namespace

void gf_print(rt::dw::Engine* dw) {
    str_printtool p;
    p.report = dw;
    p.subtitle = "";
    p.footer = "today";
    p.title_underline = 1;
    p.subtitle_underline = 0;
    p.footer_underline = 0;
    p.footer_align = 3;
    openPrintTool(p);
}

void printReport(rt::dw::Engine* dw, const std::string& title) {
    str_printtool p;
    p.report = dw;
    p.title = title;
    p.footer = "todaypage";
    p.title_underline = 1;
    p.footer_align = 3;
    openPrintTool(p);
}

bool f_create_toolbarutil(std::shared_ptr<rt::Object>& var) {
    if (var && var->isValid()) return false;
    var = rt::createObject("uo_toolbarutil");
    return true;
}

void selectWholeMoney(rt::EditControl& e) {
    const long long n = static_cast<long long>(rt::len(e.text())) - 3;
    if (n > 0)
        e.selectText(1, static_cast<int>(n));
    else
        e.selectText(1, 0);
}

}  // namespace corefun
