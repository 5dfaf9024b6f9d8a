#include "search/uo_editfind.h"

#include "corefun/globals.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace search {

// ---- m_popmenu_find ----

m_popmenu_find::m_popmenu_find() {
    declareClass("m_popmenu_find");
    setText("m_popmenu_find");
    m_编码 = addItem("m_编码", "编码");
    m_名称 = addItem("m_名称", "名称");
    m_拼音码 = addItem("m_拼音码", "拼音码");
    m_自定义码 = addItem("m_自定义码", "自定义码");
    m_分隔 = addItem("m_-", "-");
    m_前二十条纪录 = addItem("m_前二十条纪录", "前二十条纪录");
    m_前五十条纪录 = addItem("m_前五十条纪录", "前五十条纪录");
    m_前一百条纪录 = addItem("m_前一百条纪录", "前一百条纪录");
    m_所有纪录 = addItem("m_所有纪录", "所有纪录");
    m_编码->setChecked(true);
    m_前二十条纪录->setChecked(true);

    rt::Menu* fields[] = {m_编码, m_名称, m_拼音码, m_自定义码};
    for (rt::Menu* item : fields)
        item->on("clicked", [this, item, fields](rt::EventArgs&) {
            if (item->tag().empty() || item->checked()) return 0L;
            if (uo_editfind_dw* list = iuo_list.get()) list->is_find_column = item->tag();
            for (rt::Menu* other : fields) other->setChecked(other == item);
            return 0L;
        });
    const std::pair<rt::Menu*, long> limits[] = {
        {m_前二十条纪录, 20}, {m_前五十条纪录, 50}, {m_前一百条纪录, 100}, {m_所有纪录, 0}};
    for (auto [item, rows] : limits)
        item->on("clicked", [this, item = item, rows = rows, limits](rt::EventArgs&) {
            if (item->checked()) return 0L;
            if (uo_editfind_dw* list = iuo_list.get()) list->il_max_rows = rows;
            for (auto [other, n] : limits) other->setChecked(other == item);
            return 0L;
        });
}

rt::Menu* m_popmenu_find::field(int n) const {
    switch (n) {
        case 1: return m_编码;
        case 2: return m_名称;
        case 3: return m_拼音码;
        case 4: return m_自定义码;
        default: return nullptr;
    }
}

// ---- uo_editfind ----

uo_editfind::uo_editfind() {
    declareClass("uo_editfind");
    on("modified", [this](rt::EventArgs&) {
        il_key.reset();
        const std::string t = rt::trim(text());
        if (t.empty()) return 0L;
        uo_editfind_dw& list = *iuo_list;
        list.is_find_text = t;
        list.postEvent("showend");
        list.setVisible(true);
        list.setFocus();
        return 0L;
    });
    on("rbuttondown", [this](rt::EventArgs&) {
        if (!im_menu) {
            im_menu = std::make_shared<m_popmenu_find>();
            im_menu->iuo_list = iuo_list;
            im_menu->m_编码->setTag(is_code_column);
            im_menu->m_名称->setTag(is_name_column);
            im_menu->m_拼音码->setTag(is_pinyin_column);
            im_menu->m_自定义码->setTag(is_custom_column);
            // The list starts on the field the menu shows checked.
            if (uo_editfind_dw* list = iuo_list.get(); list && list->is_find_column.empty())
                list->is_find_column = is_code_column;
        }
        // The menu opens at the pointer.
        if (rt::Window* w = window()) {
            im_menu->setParentWindow(w);
            im_menu->popMenu(w->pointerX(), w->pointerY());
        }
        return 0L;
    });
    on("destructor", [this](rt::EventArgs&) {
        if (im_menu) im_menu->destroy();
        return 0L;
    });
}

void uo_editfind::of_set_columns(const std::string& columns) {
    im_menu = std::make_shared<m_popmenu_find>();
    im_menu->iuo_list = iuo_list;
    std::string rest = columns;
    int j = 0;
    bool first = true;
    for (std::size_t comma; j < 4 && (comma = rest.find(',')) != std::string::npos;) {
        const std::string entry = rest.substr(0, comma);
        rest = rest.substr(comma + 1);
        rt::Menu* item = im_menu->field(++j);
        if (rt::trim(entry) != "''") {
            item->setTag(entry);
            if (first) {
                // The list starts on the first field that has a column; the click that makes that field
                // the checked one runs after this call returns, as the user's click would.
                if (uo_editfind_dw* list = iuo_list.get(); list && list->is_find_column.empty())
                    list->is_find_column = entry;
                rt::app().post(*item, "clicked", {});
                first = false;
            }
        } else {
            item->setEnabled(false);
        }
    }
}

// ---- uo_editfind_dw ----

uo_editfind_dw::uo_editfind_dw() {
    declareClass("uo_editfind_dw");
    on("constructor", [this](rt::EventArgs&) {
        setVisible(false);
        if (rt::sql::Transaction* tx = corefun::SQLCA()) SetTransObject(tx);
        return 0L;
    });
    on("showend", [this](rt::EventArgs&) {
        search();
        return 0L;
    });
    on("retrieverow", [this](rt::EventArgs& a) { return il_max_rows != 0 && a.argLong(0) == il_max_rows ? 1L : 0L; });
    on("rowfocuschanged", [this](rt::EventArgs& a) {
        if (ib_enter_pressed) {
            ib_enter_pressed = false;
            return 0L;
        }
        if (a.argLong(0) > 0) of_choose_row(static_cast<long>(a.argLong(0)));
        return 0L;
    });
    on("doubleclicked", [this](rt::EventArgs& a) {
        if (a.argLong(2) > 0) of_choose_row(static_cast<long>(a.argLong(2)));
        setVisible(false);
        return 0L;
    });
    on("clicked", [this](rt::EventArgs& a) {
        clicked(static_cast<long>(a.argLong(2)), a.argString(3));
        return 0L;
    });
    on("ue_lbuttonup", [this](rt::EventArgs&) {
        if (!ib_select_on_release) return 0L;
        ib_select_on_release = false;
        if (rt::keyDown(rt::KeyControl)) {
            SelectRow(il_anchor_row, false);
        } else {
            SelectRow(0, false);
            SelectRow(il_anchor_row, true);
        }
        il_anchor_row = 0;
        return 0L;
    });
}

long uo_editfind_dw::search() {
    // The column must be one of the list's; the typed text goes into the LIKE pattern as a literal with its
    // quotes doubled (a typed % or _ keeps its LIKE meaning).
    const int col = columnNumber(is_find_column);
    if (col < 1) return -1;
    std::string column = Describe("#" + std::to_string(col) + ".dbname");
    if (const auto dot = column.rfind('.'); dot != std::string::npos) column = column.substr(dot + 1);
    std::string quoted;
    for (char c : is_find_text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    std::string doubled;
    for (char c : column) doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::string s = GetSQLSelect();
    // The host's select stays whole inside; its own WHERE, in whatever letter case, is never extended.
    SetSQLSelect("select * from (" + s + ") where \"" + doubled + "\" like '" + quoted + "%'");
    if (rt::sql::Transaction* tx = corefun::SQLCA()) SetTransObject(tx);
    const long rows = Retrieve();
    SetSQLSelect(s);
    return rows;
}

bool uo_editfind_dw::handleKey(int key, int flags) {
    if (key == rt::KeyEnter) {
        ib_enter_pressed = true;
        setVisible(false);
        if (uo_editfind* edit = iuo_edit.get()) edit->setFocus();
        return true;
    }
    return rt::dw::DataWindow::handleKey(key, flags);
}

void uo_editfind_dw::of_choose_row(long row) {
    uo_editfind& edit = *iuo_edit;
    const rt::Value key = GetItem(row, is_key_column);
    if (key.isNull())
        edit.il_key.reset();
    else
        edit.il_key = static_cast<long>(key.toDouble());
    const rt::Value shown = GetItem(row, is_show_column);
    edit.setText(shown.isNull() ? std::string() : shown.toString());
}

int uo_editfind_dw::of_select_range(long row) {
    rt::setRedraw(*this, false);
    SelectRow(0, false);
    if (il_anchor_row == 0) {
        rt::setRedraw(*this, true);
        return 1;
    }
    if (il_anchor_row > row) {
        for (long r = il_anchor_row; r >= row; --r) SelectRow(r, true);
    } else {
        for (long r = il_anchor_row; r <= row; ++r) SelectRow(r, true);
    }
    rt::setRedraw(*this, true);
    return 1;
}

namespace {

std::string line(const std::string& name, long x1, const char* y1, long x2, const char* y2, const char* color) {
    return "create line(band=Foreground x1='" + std::to_string(x1) + "' y1='" + y1 + "' x2='" + std::to_string(x2) +
           "' y2='" + y2 + "' name=" + name + " pen.color='" + color + "')";
}

}  // namespace

void uo_editfind_dw::of_draw_arrow_asc(int x) {
    for (const char* n : {"l_arrowLine_1", "l_arrowLine_2", "l_arrowLine_3"}) Modify(std::string("destroy ") + n);
    Modify(line("l_arrowLine_1", x, "24", x - 50, "24", "0"));
    Modify(line("l_arrowLine_3", x + 5, "24", x - 27, "52", "16777215"));
    Modify(line("l_arrowLine_2", x - 50, "24", x - 23, "48", "0"));
}

void uo_editfind_dw::of_draw_arrow_desc(int x) {
    for (const char* n : {"l_arrowLine_1", "l_arrowLine_2", "l_arrowLine_3"}) Modify(std::string("destroy ") + n);
    Modify(line("l_arrowLine_1", x, "24", x - 32, "52", "0"));
    Modify(line("l_arrowLine_3", x, "24", x + 32, "52", "16777215"));
    Modify(line("l_arrowLine_2", x + 27, "48", x - 27, "48", "16777215"));
}

void uo_editfind_dw::clicked(long row, const std::string& n) {
    if (row == 0 && !n.empty()) {
        const int hx = static_cast<int>(rt::toLong(Describe(n + ".X")) + rt::toLong(Describe(n + ".Width")) - 20);
        if (Describe(n + ".Text") != "!" && Describe(n + ".Band") == "header") {
            const std::string c = n.size() >= 2 ? n.substr(0, n.size() - 2) : std::string();
            if (is_sort_column != c) {
                is_sort_column = c;
                of_draw_arrow_asc(hx);
                is_sort_order = "A";
            } else if (is_sort_order == "A") {
                of_draw_arrow_desc(hx - 20);
                is_sort_order = "D";
            } else {
                of_draw_arrow_asc(hx);
                is_sort_order = "A";
            }
            SetSort(is_sort_column + " " + is_sort_order);
            Sort();
        }
    }
    if (row <= 0) return;
    if (rt::keyDown(rt::KeyShift)) {
        of_select_range(row);
    } else if (IsSelected(row)) {
        il_anchor_row = row;
        ib_select_on_release = true;
    } else if (rt::keyDown(rt::KeyControl)) {
        il_anchor_row = row;
        SelectRow(row, true);
    } else {
        il_anchor_row = row;
        SelectRow(0, false);
        SelectRow(row, true);
    }
}

}  // namespace search
