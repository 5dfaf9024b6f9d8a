/*
 * Gives a grid its default reactions through handlers installed in the constructor, and runs its
 * printing. A print starts as an event and reaches printList(), which raises the option event;
 * setPrintOptions() fills the record, passes it to of_print_dialog() and writes the choices into
 * the grid's print properties. Those properties, not the record, tell printList() whether to print
 * the grid itself or a temporary store of the selected rows.
 */
#include "widgets/u_dw.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "widgets/grid_behaviour.h"
#include "widgets/print_services.h"

namespace widgets {

namespace {

// The print properties a selection print carries over to the grid that prints the selected rows.
constexpr const char* kPrintProperties[] = {
    "datawindow.print.collate",         "datawindow.print.color",
    "datawindow.print.columns",         "datawindow.print.columns.width",
    "datawindow.print.copies",          "datawindow.print.documentname",
    "datawindow.print.duplex",          "datawindow.print.filename",
    "datawindow.print.margin.bottom",   "datawindow.print.margin.left",
    "datawindow.print.margin.right",    "datawindow.print.margin.top",
    "datawindow.print.orientation",     "datawindow.print.page.range",
    "datawindow.print.page.rangeinclude", "datawindow.print.paper.size",
    "datawindow.print.paper.source",    "datawindow.print.prompt",
    "datawindow.print.quality",         "datawindow.print.scale",
};

// The largest 32-bit signed value: as the row to insert before, it lies past the end, so copied
// rows are appended.
constexpr long kAfterLastRow = 2147483647;

}  // namespace

u_dw::u_dw() {
    declareClass("u_dw");

    on("constructor", [this](rt::EventArgs&) {
        SetTransObject(corefun::SQLCA());
        return 0L;
    });

    on("dberror", [](rt::EventArgs& a) {
        rt::messageBox("警告", dbErrorMessage(static_cast<long>(a.argLong(0)), a.argString(1)), rt::Icon::Exclamation,
                       rt::Buttons::OK);
        // By the DataWindow convention, 1 from dberror suppresses the default error message,
        // leaving the box above.
        return 1L;
    });

    on("losefocus", [this](rt::EventArgs&) {
        of_accept_edit(true);
        return 0L;
    });
    // A focus taken back while the window was moving it away: set once the move is over.
    on("ue_take_focus_back", [this](rt::EventArgs&) {
        if (!hasFocus()) setFocus();
        return 0L;
    });

    on("ue_enter_pressed", [this](rt::EventArgs&) {
        // Enter counts as handled even when the text is rejected; the cursor then stays in the
        // cell.
        if (AcceptText() < 0) return 1L;
        gridTab(*this);
        return 1L;
    });

    on("ue_print_list", [this](rt::EventArgs&) { return printList(); });
    on("ue_set_print_options", [this](rt::EventArgs& a) {
        // any_cast matches the exact type, so extra must hold a non-const s_printdlgattrib*;
        // otherwise the -1 ends the print run.
        auto** p = std::any_cast<s_printdlgattrib*>(&a.extra);
        if (!p || !*p) return -1L;
        return static_cast<long>(setPrintOptions(**p));
    });
}

std::string u_dw::dbErrorMessage(long code, const std::string& dbText) {
    if (code == 233 || code == -195) return "表中有不能为空的字段没有赋值,数据保存失败！";
    if (code == -1) return "数据库事务对象连接失败或没有设置数据库事务对象(SQLCA)！";
    if (code == -193) return "关键字重复,数据保存失败！";
    // Code 547, for example, gives its number, two carriage returns and the database's own text.
    return "第 " + std::to_string(code) + " 号错误" + "\r\r" + dbText;
}

long u_dw::ue_print_list() { return triggerEvent("ue_print_list").value; }

int u_dw::ue_set_print_options(s_printdlgattrib& attrib) {
    rt::EventArgs a;
    // A pointer, not a copy: what the handlers change lands in the caller's record.
    a.extra = &attrib;
    return static_cast<int>(triggerEvent("ue_set_print_options", std::move(a)).value);
}

int u_dw::of_accept_edit(bool refocus) {
    // With nothing in any of these counts there is no edit to take. One deleted row is enough to
    // go on to AcceptText().
    if (RowCount() + FilteredCount() + ModifiedCount() + DeletedCount() < 1) return 1;
    if (AcceptText() < 0) {
        if (refocus) {
            setFocus();
            // The focus may still be moving away during losefocus, so the request is repeated once
            // that event is over.
            postEvent("ue_take_focus_back");
        }
        return 0;
    }
    return 1;
}

int u_dw::of_find_parent_window(rt::Window*& w) const {
    // Starts at the parent and climbs, so the nearest enclosing window wins.
    for (rt::GraphicObject* g = parentObject(); g; g = g->parentObject()) {
        if (auto* win = dynamic_cast<rt::Window*>(g)) {
            w = win;
            return 1;
        }
    }
    w = nullptr;
    return 0;
}

int u_dw::of_print_dialog(s_printdlgattrib&, rt::Window* w) {
    if (!w || !w->isValid() || !w->isOpen() || rt::handle(w) == 0) return -1;
    return 1;
}

bool u_dw::handleKey(int key, int flags) { return gridKey(*this, key, flags); }

int u_dw::setPrintOptions(s_printdlgattrib& a) {
    // Tested first further down: a dialog step that picks pages or the selection has to clear it,
    // as PFC_PrintDlg does.
    a.print_all = true;
    std::string copies = Describe("datawindow.print.copies");
    if (copies.empty() || !rt::isNumber(copies)) copies = "1";
    a.copy_count = static_cast<long>(rt::toLong(copies));
    a.collate_copies = true;
    a.from_page = 1;
    a.min_page = 1;
    // Counts paper pages. A non-numeric answer leaves max_page and to_page as the caller set them.
    const std::string pages = describeOnPaper(*this, "evaluate('PageCount()', 1)");
    if (rt::isNumber(pages)) {
        a.max_page = static_cast<long>(rt::toLong(pages));
        a.to_page = a.max_page;
    }
    if (GetSelectedRow(0) == 0) a.no_selection = true;
    rt::Window* w = nullptr;
    of_find_parent_window(w);
    const int rc = of_print_dialog(a, w);
    if (rc > 0) {
        std::string range;
        // Turned off when no print flag is set, so the grid keeps the range it already has.
        bool setRange = true;
        if (a.print_all) range = "";
        else if (a.print_pages) range = std::to_string(a.from_page) + "-" + std::to_string(a.to_page);
        else if (a.print_selection) range = "selection";
        else setRange = false;
        if (setRange) Modify("datawindow.print.page.range=" + rt::dw::quoteLiteral(range));
        Modify(std::string("datawindow.print.collate=") + (a.collate_copies ? "yes" : "no"));
        Modify("datawindow.print.copies=" + std::to_string(a.copy_count));
        if (a.to_file) {
            std::string path, fileName = "Output";
            if (rt::getFileSaveName("打印到文件", path, fileName, "prn", "打印文件,*.prn,所有文件,*.*") <= 0) return -1;
            Modify("datawindow.print.filename=" + rt::dw::quoteLiteral(path));
        }
    }
    return rc;
}

long u_dw::printList() {
    s_printdlgattrib attrib;
    long rc = ue_set_print_options(attrib);
    if (rc < 0) return rc;
    if (rt::lower(Describe("datawindow.print.page.range")) == "selection") {
        rc = printSelection();
        if (rc == -2) return -1;  // a row failed to copy: nothing printed, the settings stay
    } else {
        rc = printGrid(*this);
    }
    // File and range hold for one print; cleared, they do not steer the next one. Copies and
    // collation stay.
    Modify("datawindow.print.filename=''");
    Modify("datawindow.print.page.range=''");
    return rc;
}

// -2 when a selected row cannot be copied.
long u_dw::printSelection() {
    rt::dw::DataStore ds;
    if (!DataObject().empty()) ds.SetDataObject(DataObject());
    else ds.Create(Describe("datawindow.syntax"));
    // Searches after the given row: with rows 2 and 5 selected it yields 2, 5, then 0, which ends
    // the loop.
    for (long row = GetSelectedRow(0); row > 0; row = GetSelectedRow(row)) {
        if (RowsCopy(row, row, rt::dw::Buffer::Primary, ds, kAfterLastRow, rt::dw::Buffer::Primary) != 1) return -2;
    }
    // Done after the store has its definition, since setting that would replace the properties.
    for (const char* prop : kPrintProperties) ds.Modify(std::string(prop) + " = " + Describe(prop));
    // The store holds only the chosen rows: all of its pages are the selection.
    if (rt::lower(ds.Describe("datawindow.print.page.range")) == "selection") ds.Modify("datawindow.print.page.range=''");
    return printGrid(ds);
}

}  // namespace widgets
