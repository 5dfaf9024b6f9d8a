/*
 * Draws a side bar whose rows are the items of one open group, while the hidden store keeps the
 * rows of all groups. Adding fills only the store. A refresh sorts it, rebuilds the group buttons,
 * learns the open group's name and copies that group's items into the grid, in that order, because
 * each step relies on the one before. Pointer events arrive as an object name with a row and are
 * told apart by that name: an item raises an event for the owner, an arrow scrolls, a group button
 * changes the open group and refreshes.
 */
#include "commonfun/uo_outlookbar.h"

#include "commonfun/m_outlookbar_menu.h"

#include <algorithm>
#include <vector>
#include <cctype>
#include <cstdlib>

#include "runtime/core/application.h"
#include "runtime/core/menu.h"
#include "runtime/core/system.h"
#include "runtime/core/window.h"
#include "runtime/dw/expression.h"
#include "runtime/dw/library.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace commonfun {

namespace {

// The six columns after Group_ID carry the same names in the view definition, because of_fill_view
// copies them across by name. A column renamed in one must be renamed in both.
constexpr const char* kDataDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=72 color="536870912" )
table(column=(type=char(60) updatewhereclause=no name=GroupName dbname="GroupName" )
 column=(type=long updatewhereclause=no name=Group_ID dbname="Group_ID" )
 column=(type=char(200) updatewhereclause=no name=BitmapName dbname="BitmapName" )
 column=(type=char(60) updatewhereclause=no name=IconText dbname="IconText" )
 column=(type=long updatewhereclause=no name=IconID dbname="IconID" )
 column=(type=char(200) updatewhereclause=no name=ObjectName dbname="ObjectName" )
 column=(type=char(10) updatewhereclause=no name=ObjectType dbname="ObjectType" )
 column=(type=char(200) updatewhereclause=no name=PostOrTrigger dbname="PostOrTrigger" ) )
compute(band=detail alignment="0" expression="max(group_id for all)" border="0" color="0" x="0" y="0" height="60" width="100" name=f_groupcount )
)DW";

// The object names f_bitmap, icontext, st_up and st_down are matched as text by the pointer
// handlers and addressed by Modify, so renaming one here means changing those places too.
// Positions and sizes are those of the large-icon layout, which is why ib_large_icons starts as
// true.
constexpr const char* kViewDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=8421376 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=257 color="536870912" )
table(column=(type=char(200) updatewhereclause=no name=BitmapName dbname="BitmapName" )
 column=(type=char(60) updatewhereclause=no name=IconText dbname="IconText" )
 column=(type=long updatewhereclause=no name=IconID dbname="IconID" )
 column=(type=char(200) updatewhereclause=no name=ObjectName dbname="ObjectName" )
 column=(type=char(10) updatewhereclause=no name=ObjectType dbname="ObjectType" )
 column=(type=char(200) updatewhereclause=no name=PostOrTrigger dbname="PostOrTrigger" ) )
compute(band=detail alignment="2" expression="bitmap(bitmapname)" border="0" color="0" x="100" y="8" height="129" width="151" name=f_bitmap )
column(band=detail id=2 alignment="2" tabsequence=32766 border="0" color="16777215" x="60" y="144" height="109" width="300" name=icontext font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=detail alignment="2" text="▲" border="6" color="0" x="300" y="0" height="60" width="70" name=st_up font.face="宋体" font.height="-9" background.mode="2" background.color="12632256" visible="0" )
text(band=detail alignment="2" text="▼" border="6" color="0" x="300" y="190" height="60" width="70" name=st_down font.face="宋体" font.height="-9" background.mode="2" background.color="12632256" visible="0" )
)DW";

// Null, empty and blank-only values all count as missing.
bool missing(const rt::Value& v) { return v.isNull() || rt::trim(v.toString()).empty(); }

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char may
// hold outside ASCII.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Both names are exactly eight characters long, so cutting there drops the tab and row:
// "icontext<TAB>3" still matches.
bool overItem(const std::string& a) {
    std::string p = lower(a.substr(0, 8));
    return p == "f_bitmap" || p == "icontext";
}

std::string number(double d) { return rt::doubleText(d); }

// Runs from both the class registration and the constructor; the look-up first keeps a definition
// already registered under the name.
void registerDefinitions() {
    if (!rt::dw::findDefinition("d_outlookbar_data")) rt::dw::registerDefinition("d_outlookbar_data", kDataDefinition);
    if (!rt::dw::findDefinition("d_outlookbar_view")) rt::dw::registerDefinition("d_outlookbar_view", kViewDefinition);
}

}  // namespace

void registerOutlookBar() {
    registerDefinitions();
    rt::registerClass<uo_outlookbar>("uo_outlookbar", "datawindow");
    rt::registerClass<m_outlookbar_menu>("m_outlookbar_menu", "menu");
}

// The definitions are registered before the store is created, since the store is given its
// definition by name. The menu is made by class name and handed this bar through its of_set_owner
// event.
uo_outlookbar::uo_outlookbar() {
    declareClass("uo_outlookbar");
    registerDefinitions();
    ids_data = std::make_unique<rt::dw::DataStore>("d_outlookbar_data");
    is_null = rt::Value::null(rt::Kind::String);
    {
        im_popup = rt::createObject("m_outlookbar_menu");
        rt::EventArgs owner;
        owner.extra = rt::Ref<rt::Object>(this);
        im_popup->triggerEvent("of_set_owner", owner);
    }
    // Events by name, as the owner, the menu and the grid raise them.
    auto fn = [this](const char* name, std::function<void()> f) {
        // The handler captures its own copy of f, because the parameter is gone once fn returns
        // and the event is raised later.
        on(name, [f](rt::EventArgs&) {
            f();
            return 0L;
        });
    };
    fn("of_refresh", [this] { of_refresh(); });
    fn("of_init", [this] { of_init(); });
    fn("of_large_icons", [this] { of_large_icons(); });
    fn("of_small_icons", [this] { of_small_icons(); });
    fn("of_show_large_icons", [this] { of_large_icons(); });
    fn("of_show_small_icons", [this] { of_small_icons(); });
    fn("resize", [this] { resized(); });
    // The grid's clicked and rbuttondown events carry x, y, row and the object's name.
    on("clicked", [this](rt::EventArgs& a) {
        // Name and row are joined into the "name<TAB>row" form that the pointer events deliver
        // ready-made, so one parser serves both: name "group_2" and row 0 give "group_2<TAB>0".
        clicked(a.argString(3) + "\t" + std::to_string(a.argLong(2)), static_cast<long>(a.argLong(2)));
        return 0L;
    });
    on("rbuttondown", [this](rt::EventArgs& a) {
        rbuttonDown(static_cast<int>(a.argLong(0)), static_cast<int>(a.argLong(1)),
                    a.argString(3) + "\t" + std::to_string(a.argLong(2)), static_cast<long>(a.argLong(2)));
        return 0L;
    });
    // The grid's pointer events carry [flags, x, y, the object under the pointer ("name<TAB>row")].
    on("ue_lbuttonup", [this](rt::EventArgs& a) {
        lbuttonUp(a.argString(3));
        return 0L;
    });
    on("ue_mousemove", [this](rt::EventArgs& a) {
        mouseMove(a.argString(3));
        return 0L;
    });
    // A change of row puts the border code back to 6, so the 5 set by a press does not travel to
    // another item, and a later button release then finds nothing to undo.
    on("rowfocuschanged", [this](rt::EventArgs&) {
        is_item_border = "6";
        return 0L;
    });
    // Default script of the right button on an item: the bar's menu.
    on("ue_itemrbuttondown", [this](rt::EventArgs&) {
        popUpMenu();
        return 0L;
    });
}

uo_outlookbar::~uo_outlookbar() = default;

// Releases the bar's own menu and store before the base class is torn down. The store pointer is
// null afterwards, which is why resized tests it.
void uo_outlookbar::destroy() {
    if (im_popup) im_popup->destroy();
    im_popup.reset();
    ids_data.reset();
    rt::dw::DataWindow::destroy();
}

// Takes the highest group number, not a count of rows. The two agree with the number of groups
// because of_add_item hands out numbers from 1 without gaps. An empty store gives 0.
long uo_outlookbar::groupCount() {
    const long rows = ids_data->RowCount();
    if (rows < 1) return 0;
    return std::atol(ids_data->evaluate("max(group_id for all)", rows).c_str());
}

// Appends one row to the store without redrawing. A known group name reuses its number, a new one
// gets the highest number plus 1, and the first row gets 1. Adding to A, B, A, C gives 1, 2, 1, 3,
// so groups keep the order in which they first appeared, and a group's items need not be added
// together. A null name matches no group and takes a new number. The result is 1, or -9 when no
// row could be inserted.
int uo_outlookbar::of_add_item(const rt::Value& group, const rt::Value& iconText, const rt::Value& bitmap,
                               const rt::Value& iconId, const rt::Value& objectName, const rt::Value& objectType,
                               const rt::Value& postOrTrigger) {
    const long rows = ids_data->RowCount();
    // The name goes into the look-up as an escaped literal, so a quote in it finds its own group.
    const long found =
        rows > 0 && !group.isNull() ? ids_data->Find("GroupName = " + rt::dw::quoteLiteral(group.toString()), 1, rows) : 0;
    long g = 1;
    if (found > 0) g = static_cast<long>(ids_data->GetItem(found, "Group_ID").toLong());
    else if (rows > 0) g = groupCount() + 1;
    const long r = ids_data->InsertRow(0);
    if (r < 1) return -9;
    ids_data->SetItem(r, "GroupName", group);
    ids_data->SetItem(r, "Group_ID", rt::Value(g));
    ids_data->SetItem(r, "BitmapName", bitmap);
    ids_data->SetItem(r, "IconText", iconText);
    ids_data->SetItem(r, "IconID", iconId);
    ids_data->SetItem(r, "ObjectName", objectName);
    ids_data->SetItem(r, "ObjectType", objectType);
    ids_data->SetItem(r, "PostOrTrigger", postOrTrigger);
    return 1;
}

// Stores a marker row whose null BitmapName tells of_fill_view to leave it out, so a group without
// items still gets its button.
int uo_outlookbar::of_add_group(const rt::Value& group) {
    if (missing(group)) return -1;
    return of_add_item(group, is_null, is_null, rt::Value(0L), is_null, is_null, rt::Value(std::string()));
}

// The arguments are checked from left to right and the first missing one decides the code, -1 to
// -4. Object name and type stay null, and the click event passes them on like that.
int uo_outlookbar::of_add_icon(const rt::Value& group, const rt::Value& iconText, const rt::Value& bitmap,
                               const rt::Value& iconId) {
    if (missing(group)) return -1;
    if (missing(iconText)) return -2;
    if (missing(bitmap)) return -3;
    if (iconId.isNull()) return -4;
    return of_add_item(group, iconText, bitmap, iconId, is_null, is_null, rt::Value(std::string()));
}

int uo_outlookbar::of_add_icon(const rt::Value& group, const rt::Value& iconText, const rt::Value& bitmap,
                               const rt::Value& iconId, const rt::Value& objectName, const rt::Value& objectType) {
    return of_add_icon(group, iconText, bitmap, iconId, objectName, objectType, rt::Value(std::string()));
}

// Adds -5 for a missing object name and -6 for a type other than W or U. The type is accepted in
// either case and stored in upper case, so "w" becomes "W"; a null postOrTrigger is stored as an
// empty text. An icon id is refused only when null, so 0 passes.
int uo_outlookbar::of_add_icon(const rt::Value& group, const rt::Value& iconText, const rt::Value& bitmap,
                               const rt::Value& iconId, const rt::Value& objectName, const rt::Value& objectType,
                               const rt::Value& postOrTrigger) {
    if (missing(group)) return -1;
    if (missing(iconText)) return -2;
    if (missing(bitmap)) return -3;
    if (iconId.isNull()) return -4;
    if (missing(objectName)) return -5;
    if (objectType.isNull()) return -6;
    std::string type = rt::upper(objectType.toString());
    if (type != "W" && type != "U") return -6;
    return of_add_item(group, iconText, bitmap, iconId, objectName, rt::Value(type),
                       postOrTrigger.isNull() ? rt::Value(std::string()) : postOrTrigger);
}

// Makes group 1 the open one. Its name stays empty until of_build_groups reads it from the sorted
// rows.
void uo_outlookbar::of_init() {
    ids_data->SetDataObject("d_outlookbar_data");
    SetDataObject("d_outlookbar_view");
    ii_current_group = 1;
    is_current_group.clear();
}

// Sorts the store, makes one button per group and sets the band heights and is_current_group. With
// an empty store it returns -1 before changing anything.
int uo_outlookbar::of_build_groups() {
    if (ids_data->RowCount() < 1) return -1;
    // Sorting puts the rows of a group next to each other. Both the comparison with the previous
    // name below and the early stop in of_fill_view depend on that; IconID then orders the items
    // inside the group.
    ids_data->SetSort("Group_ID A, IconID A");
    ids_data->Sort();
    // The first row of each group, in Group_ID order: group n's name is heads[n - 1]. (Taken from the sorted
    // rows directly rather than through a filter on the store, so the store keeps every row in place.)
    std::vector<std::string> heads;
    for (long r = 1; r <= ids_data->RowCount(); ++r) {
        rt::Value g = ids_data->GetItem(r, "GroupName");
        std::string name = g.isNull() ? std::string() : g.toString();
        if (r == 1 || name != heads.back()) heads.push_back(name);
    }
    const long n = static_cast<long>(heads.size());
    // Old buttons go first because the new ones reuse their names. On the first build there are
    // none, and the answer of Modify is ignored.
    for (long i = 1; i <= n; ++i) Modify("Destroy group_" + std::to_string(i));
    for (long i = 1; i <= n; ++i) {
        const bool header = i <= ii_current_group;
        // Buttons are 84 apart and counted afresh in each band. With four groups and group 2 open,
        // groups 1 and 2 sit in the header at 3 and 87, groups 3 and 4 in the footer at 5 and 89.
        const long y = header ? (i - 1) * 84 + 3 : (i - ii_current_group - 1) * 84 + 5;
        // A double quote in a group's name is escaped inside the quoted text.
        std::string text;
        for (char c : heads[i - 1]) text += c == '"' ? std::string("~\"") : std::string(1, c);
        Modify("create text(band=" + std::string(header ? "header" : "footer") + " y=\"" + std::to_string(y) +
               "\" alignment=\"2\" text=\"" + text + "\" border=\"6\" color=\"4\" x=\"3\" height=\"70\" width=\"" +
               std::to_string(width() - 27) + "\" font.face=\"MS Sans Serif\" font.height=\"-9\" name=group_" +
               std::to_string(i) +
               " font.weight=\"400\" font.face=\"宋体\" font.pitch=\"2\" font.charset=\"0\" background.mode=\"1\" "
               "background.color=\"21323\" )");
    }
    Modify("DataWindow.Header.Height=" + std::to_string(ii_current_group * 84));
    // In the same example the header is 168 high and the footer 2 * 84 - 3 = 165. With the last
    // group open this gives -3, which is raised to 0.
    const long f = (n - ii_current_group) * 84 - 3;
    Modify("DataWindow.Footer.Height=" + std::to_string(f < 1 ? 0 : f));
    is_current_group = ii_current_group >= 1 && ii_current_group <= n ? heads[ii_current_group - 1] : std::string();
    return 1;
}

// Needs the sorted store and the open group's name, so of_build_groups must have run. It starts at
// the group's first row and stops at the first row with another name. New rows are added to those
// already in the grid.
void uo_outlookbar::of_fill_view() {
    const long c = ids_data->RowCount();
    if (c < 1) return;
    const long s = ids_data->Find("groupname = " + rt::dw::quoteLiteral(is_current_group), 1, c);
    if (s < 1) return;
    for (long r = s; r <= c; ++r) {
        rt::Value g = ids_data->GetItem(r, "GroupName");
        if (!g.isNull() && g.toString() != is_current_group) break;
        // Marker rows from of_add_group have no picture and are not items.
        if (ids_data->GetItem(r, "BitmapName").isNull()) continue;
        const long v = InsertRow(0);
        for (const char* col : {"BitmapName", "IconText", "IconID", "ObjectName", "ObjectType", "PostOrTrigger"})
            SetItem(v, col, ids_data->GetItem(r, col));
    }
}

// The grid is emptied first, as filling only adds rows. Drawing is off meanwhile, so the
// half-built bar is not shown. Returns 1, or -1 for an empty store, which leaves the grid without
// rows.
int uo_outlookbar::of_refresh() {
    setRedraw(false);
    Reset();
    const int r = of_build_groups();
    if (r > 0) of_fill_view();
    setRedraw(true);
    return r;
}

// Does nothing when the large layout is already on. Picture and text are centred from widths read
// back from the grid: in a bar 400 wide, the picture of 151 starts at 124.5 and the text of 300 at
// 50.
void uo_outlookbar::of_large_icons() {
    if (ib_large_icons) return;
    ib_large_icons = true;
    setRedraw(false);
    Modify("f_bitmap.Width='151'");
    Modify("f_bitmap.Height='129'");
    Modify("f_bitmap.X='" + number(width() * 0.5 - std::atof(Describe("f_bitmap.Width").c_str()) * 0.5) + "'");
    Modify("icontext.Height='109'");
    Modify("icontext.X='" + number(width() * 0.5 - std::atof(Describe("icontext.Width").c_str()) * 0.5) + "'");
    Modify("icontext.Y='144'");
    Modify("icontext.Alignment='2'");
    Modify("DataWindow.Detail.Height='257'");
    setRedraw(true);
}

// Puts the text to the right of the picture: the picture spans 25 to 95 and the text begins at
// 115, on the same Y. These positions do not depend on the bar's width.
void uo_outlookbar::of_small_icons() {
    if (!ib_large_icons) return;
    ib_large_icons = false;
    setRedraw(false);
    Modify("f_bitmap.Width=70");
    Modify("f_bitmap.Height=60");
    Modify("f_bitmap.X=25");
    Modify("icontext.Height=57");
    Modify("icontext.X=115");
    Modify("icontext.Y=" + Describe("f_bitmap.Y"));
    Modify("icontext.Alignment='0'");
    Modify("DataWindow.Detail.Height=100");
    setRedraw(true);
}

// Only the large layout is centred again, since the small one is fixed to the left edge. Group
// buttons get the same width - 27 as when they are created, 373 in a bar 400 wide.
void uo_outlookbar::resized() {
    const int w = width();
    if (ib_large_icons) {
        Modify("f_bitmap.X='" + number(w * 0.5 - std::atol(Describe("f_bitmap.Width").c_str()) * 0.5) + "'");
        Modify("icontext.X='" + number(w * 0.5 - std::atol(Describe("icontext.Width").c_str()) * 0.5) + "'");
    }
    // The arrows are 70 wide and start 100 before the right edge, leaving 30 free beside them.
    Modify("st_up.X='" + std::to_string(w - 100) + "'");
    Modify("st_down.X='" + Describe("st_up.X") + "'");
    if (ids_data && ids_data->RowCount() > 1) {
        const long n = groupCount();
        for (long i = 1; i <= n; ++i) Modify("group_" + std::to_string(i) + ".Width = " + std::to_string(w - 27));
    }
}

// Opens the m_outlook item of the menu at the window's pointer position. Without the menu, that
// item or a parent window it quietly does nothing.
void uo_outlookbar::popUpMenu() {
    if (!im_popup) return;
    auto* menu = dynamic_cast<rt::Menu*>(im_popup.get());
    rt::Menu* outlook = menu ? menu->findItem("m_outlook") : nullptr;
    rt::Window* parent = window();
    if (!outlook || !parent) return;
    outlook->setParentWindow(parent);
    outlook->popMenu(parent->pointerX(), parent->pointerY());
}

void uo_outlookbar::clicked(const std::string& objectAtPointer, long row) {
    const std::string a = lower(objectAtPointer);
    if (overItem(a)) {
        is_item_border = "5";
        // The text before the tab is the fixed value, the expression after it is worked out for
        // each row, so only the current row shows the border.
        Modify("f_bitmap.Border='0\tIF (CurrentRow() = GetRow(), 5, 0)'");
        // A row outside the grid has no values to pass on, so no event is raised for it.
        if (row < 1 || row > RowCount()) return;
        rt::EventArgs args{rt::Value(row), rt::Value(GetItem(row, "IconID").toLong()), GetItem(row, "ObjectName"),
                           GetItem(row, "ObjectType"), GetItem(row, "PostOrTrigger")};
        triggerEvent("ue_itemclicked", args);
        return;
    }
    auto scroll = [this](const char* arrow, const char* property, int step) {
        Modify(std::string(arrow) + ".Border='5'");
        const long f = std::atol(Describe(std::string("DataWindow.") + property).c_str());
        if (f >= 1 && f <= RowCount()) {
            // The scroll starts from the current row, so the row at the edge is made current
            // first. With rows 5 to 9 on show, the down arrow goes to 9, scrolls and makes 10
            // current; if 9 is the last row, it stops there.
            SetRow(f);
            if (f + step >= 1 && f + step <= RowCount()) {
                // The rows move by one: the row past the edge comes into view next to it.
                step > 0 ? ScrollNextRow() : ScrollPriorRow();
                SetRow(f + step);
            }
        }
        Modify(std::string(arrow) + ".Border='6'");
    };
    if (a.rfind("st_up", 0) == 0) return scroll("st_up", "FirstRowOnPage", -1);
    if (a.rfind("st_down", 0) == 0) return scroll("st_down", "LastRowOnPage", 1);
    if (a.rfind("group_", 0) == 0) {
        const size_t tab = a.find('\t');
        // Reads the digits between the six characters of "group_" and the tab, so "group_2<TAB>0"
        // gives 2. Text without digits gives 0, which the next test rejects, as it does the group
        // already open.
        const int n = std::atoi(a.substr(6, tab == std::string::npos ? std::string::npos : tab - 6).c_str());
        if (n != ii_current_group && n >= 1) {
            ii_current_group = n;
            of_refresh();
        }
    }
}

// On an item it raises ue_itemrbuttondown with x, y, row, name and IconID (0 for a row outside the
// grid), and that event's default script opens the menu. Anywhere else the menu opens directly.
void uo_outlookbar::rbuttonDown(int x, int y, const std::string& objectAtPointer, long row) {
    const std::string name = lower(objectAtPointer.substr(0, objectAtPointer.find('\t')));
    if (name == "f_bitmap" || name == "icontext") {
        rt::EventArgs args{rt::Value(x), rt::Value(y), rt::Value(row), rt::Value(name),
                           rt::Value(row >= 1 && row <= RowCount() ? GetItem(row, "IconID").toLong() : 0LL)};
        triggerEvent("ue_itemrbuttondown", args);
        return;
    }
    popUpMenu();
}

// Acts only while the border code is still the 5 set by a click.
void uo_outlookbar::lbuttonUp(const std::string& objectAtPointer) {
    if (overItem(lower(objectAtPointer)) && is_item_border == "5") {
        is_item_border = "6";
        Modify("f_bitmap.Border='0\tIF (CurrentRow() = GetRow(), 6, 0)'");
    }
}

// Moving over an item makes its row current, which is what moves the border there; off the items
// the border is removed. Without a tab the row counts as 0 and the current row stays.
void uo_outlookbar::mouseMove(const std::string& objectAtPointer) {
    const std::string a = lower(objectAtPointer);
    if (!overItem(a)) {
        Modify("f_bitmap.Border='0'");
        return;
    }
    const size_t tab = a.find('\t');
    const long row = tab == std::string::npos ? 0 : std::atol(a.c_str() + tab + 1);
    if (row >= 1 && row <= RowCount()) SetRow(row);
    // Built after SetRow, so that a border code reset by the row change is the one used.
    Modify("f_bitmap.Border='0\tIF (CurrentRow() = GetRow(), " + is_item_border + ", 0)'");
}

namespace {
// Initialising this constant runs the registration at program start; the comma expression only
// supplies the value true.
const bool registered = (registerOutlookBar(), true);
}

}  // namespace commonfun
