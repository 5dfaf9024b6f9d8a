// What a user does on the real widgets reaches the program: for each kind of control and each event the
// program's windows bind on it, Qt input (mouse through the window system, keys to the focused widget) raises
// that event with the arguments the program reads, in the runtime's order.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"

namespace {

// The left mouse button's code as the program's KeyDown asks for it.
constexpr int kLeftButtonKey = 1;

// One raised event as it looked when it was raised. The log keeps these in the order the events
// came, so a test can ask what came before what by position.
struct Heard {
    std::string event;  // "control.event"
    std::vector<std::string> args;
    std::string keys;  // "C" Ctrl, "S" Shift, "L" left button held, as the program's key state said then
};

// Records every listed event of an object, with its arguments and the key state at that moment.
void hear(rt::Object& o, std::vector<Heard>& log, std::initializer_list<const char*> events) {
    // The handlers are added to the object as further listeners; they only record, so the object's
    // own handlers, such as the capture logic of uo_capturing, have to run beside them.
    for (const char* ev : events) {
        // The handler runs long after this loop has ended, so it takes its own copy of the name;
        // the log and the object are held by reference and must be alive whenever an event can
        // still be raised.
        std::string e = ev;
        o.on(e, [&log, &o, e](rt::EventArgs& a) {
            Heard h{o.name() + "." + e, {}, ""};
            // Arguments are kept as text, so flags and coordinates are compared as decimal
            // strings: a flags value of 5 is logged as "5".
            for (std::size_t i = 0; i < a.values.size(); ++i) h.args.push_back(a.argString(static_cast<int>(i)));
            // The key state is read inside the handler because it changes as the input goes on: a
            // press with Shift is logged as "SL", while after the release nothing is held. The
            // letters are appended in the fixed order C, S, L, so an expected string must be
            // written in that order too.
            if (rt::keyDown(rt::KeyControl)) h.keys += "C";
            if (rt::keyDown(rt::KeyShift)) h.keys += "S";
            if (rt::keyDown(kLeftButtonKey)) h.keys += "L";
            log.push_back(std::move(h));
            // Zero leaves the input to go on to the widget. The F4 handler of the second test
            // returns 1 to take a key, and a recorder that did so would change what the cases
            // observe.
            return 0L;
        });
    }
}

// The grid's layout. The cases find objects by the names given here ("id", "name", "name_t"), so
// renaming one breaks the lookup in onGrid. Clicks that are just clicks go to "id", whose
// tabsequence is 0, and typing goes to "name", whose tabsequence is 10 and which can therefore be
// entered.
const char* kEventGrid = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=0 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=id dbname="id" )
 column=(type=char(20) name=name dbname="name" )
 )
text(band=header alignment="0" text="编号" border="0" color="0" x="10" y="8" height="64" width="200" name=id_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="0" text="名称" border="0" color="0" x="220" y="8" height="64" width="600" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="0" x="10" y="8" height="64" width="200" format="[general]" name=id font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=10 border="0" color="0" x="220" y="8" height="64" width="600" format="[general]" name=name edit.limit=20 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// Owner-drawn objects: one hears the mouse under the plain names, one under the "ue_" names only.
struct uo_plain_mouse : rt::UserObject {
    // Nothing is bound here. The window makes two objects of this class, and what tells them apart
    // is the list of names each is given in hear().
    uo_plain_mouse() { declareClass("uo_plain_mouse"); }
};

// A control made of controls, as the picture buttons are: a picture and a caption that script nothing of
// their own, and a field; the control hears the pointer under the "ue_" names.
struct uo_composite : rt::UserObject {
    // The parts are made by add<> in the constructor; these pointers serve to reach them later,
    // for their widgets and for binding, and nothing here deletes them.
    rt::Picture* p_part;
    rt::StaticText* st_part;
    rt::SingleLineEdit* sle_part;
    uo_composite() {
        declareClass("uo_composite");
        p_part = add<rt::Picture>("p_part");
        // The parts must not overlap, so that a click on one cannot land on another: the picture
        // covers x 0 to 200, the caption x 220 to 520 at y 0 to 100, the field the same x at y 200
        // to 290. All fit in the 580 by 380 the window gives the control.
        p_part->move(0, 0);
        p_part->resize(200, 300);
        st_part = add<rt::StaticText>("st_part");
        st_part->setText("保存");
        st_part->move(220, 0);
        st_part->resize(300, 100);
        sle_part = add<rt::SingleLineEdit>("sle_part");
        sle_part->move(220, 200);
        sle_part->resize(300, 90);
    }
};

// An object that follows the pointer with the application's capture, as the program's picture buttons do:
// a move takes the capture while it holds none, a move outside lets it go.
struct uo_capturing : rt::UserObject {
    // The handler is bound at construction, before the window's recorder for the same event.
    uo_capturing() {
        declareClass("uo_capturing");
        on("ue_mousemove", [this](rt::EventArgs& a) {
            // Argument 0 is the flags; 1 and 2 are the pointer in the object's own units, negative
            // when it is left of or above the object.
            const long x = a.argLong(1), y = a.argLong(2);
            rt::Application& app = rt::app();
            // Whether the pointer is outside is looked at only while the capture is already held.
            // A move to (10, 10) takes the capture, and a following move to a negative x gives it
            // up. One more move delivered to the object would take it again wherever the pointer
            // was, which is why the capture case counts the moves that arrive.
            if (app.mouseCapture() != this) app.setMouseCapture(this);
            else if (x < 0 || y < 0 || x >= width() || y > height()) app.setMouseCapture(nullptr);
            return 1L;
        });
    }
};

// The window under test, with at least one control of each kind the cases touch. The names passed
// to add<> and adopt() become the first half of the "control.event" strings in the log, so they
// must agree with the names in the case table.
struct w_event_kinds : rt::Window {
    rt::StaticText* st_1;
    rt::CommandButton* cb_1;
    rt::PictureButton* pb_1;
    rt::SingleLineEdit* sle_1;
    rt::EditMask* em_1;
    rt::MultiLineEdit* mle_1;
    rt::CheckBox* cbx_1;
    rt::RadioButton* rb_1;
    rt::DropDownListBox* ddlb_1;
    rt::ListBox* lb_1;
    rt::ListView* lv_report;
    rt::ListView* lv_icons;
    rt::TreeView* tv_1;
    rt::Tab* tab_1;
    rt::Tab* tab_drawn;
    rt::DatePicker* dp_1;
    rt::VScrollBar* vsb_1;
    rt::Picture* p_1;
    // Two objects of one class: the first is heard under the plain event names, the second under
    // the "ue_" names.
    uo_plain_mouse* uo_plain;
    uo_plain_mouse* uo_user;
    uo_composite* uo_comp;
    uo_capturing* uo_capt;
    rt::dw::DataWindow* dw_1;

    // All controls are created first and bound to the log at the end, because the hear() calls
    // dereference the member pointers. The log is passed on by reference and is not copied.
    explicit w_event_kinds(std::vector<Heard>& log) {
        declareClass("w_event_kinds");
        // Large enough for every slot and for the row below them. The fifth column ends at 20 + 4
        // * 620 + 580 = 3080, which leaves 120 units of bare surface at the right edge for the
        // window's own clicks; the grid at the bottom ends at 1700 + 700 = 2400.
        resize(3200, 2500);
        st_1 = place(add<rt::StaticText>("st_1"), 0);
        st_1->setText("下月");
        cb_1 = place(add<rt::CommandButton>("cb_1"), 1);
        pb_1 = place(add<rt::PictureButton>("pb_1"), 2);
        sle_1 = place(add<rt::SingleLineEdit>("sle_1"), 3);
        em_1 = place(add<rt::EditMask>("em_1"), 4);
        // The cases type digits into this mask, at most two at a time.
        em_1->setMask("#####");
        mle_1 = place(add<rt::MultiLineEdit>("mle_1"), 5);
        cbx_1 = place(add<rt::CheckBox>("cbx_1"), 6);
        rb_1 = place(add<rt::RadioButton>("rb_1"), 7);
        ddlb_1 = place(add<rt::DropDownListBox>("ddlb_1"), 8);
        lb_1 = place(add<rt::ListBox>("lb_1"), 9);
        lv_report = place(add<rt::ListView>("lv_report"), 10);
        // The view decides which Qt widget stands for the list: the cases cast this one to
        // QTreeWidget, and the one in List view below to QListWidget.
        lv_report->setView(rt::ListViewView::Report);
        lv_icons = place(add<rt::ListView>("lv_icons"), 11);
        lv_icons->setView(rt::ListViewView::List);
        tv_1 = place(add<rt::TreeView>("tv_1"), 12);
        tab_1 = place(add<rt::Tab>("tab_1"), 13);
        tab_1->addPage("tabpage_1", "基本");
        tab_1->addPage("tabpage_2", "积分");
        tab_drawn = place(add<rt::Tab>("tab_drawn"), 14);
        // A tab its owner draws is heard through raw mouse events and not through a change of
        // selection, so the cases press on its widget directly and do not look for a tab bar.
        tab_drawn->setOwnerDraw(true);
        tab_drawn->addPage("tabpage_a", "消费");
        dp_1 = place(add<rt::DatePicker>("dp_1"), 15);
        vsb_1 = place(add<rt::VScrollBar>("vsb_1"), 16);
        // This overrides the slot's 580 by 380 with the narrow, tall shape of a vertical bar.
        vsb_1->resize(80, 380);
        p_1 = place(add<rt::Picture>("p_1"), 17);
        // adopt() hands back a pointer of a more general type. The static_cast is valid because
        // the object was made with that very class in the same expression.
        uo_plain = static_cast<uo_plain_mouse*>(adopt(std::make_shared<uo_plain_mouse>(), "uo_plain"));
        place(uo_plain, 18);
        uo_user = static_cast<uo_plain_mouse*>(adopt(std::make_shared<uo_plain_mouse>(), "uo_user"));
        place(uo_user, 19);
        uo_comp = static_cast<uo_composite*>(adopt(std::make_shared<uo_composite>(), "uo_comp"));
        // The user objects with a size of their own and the grid lie at y 1700, below the last
        // slot row, which ends at 20 + 3 * 420 + 380 = 1660.
        uo_comp->move(1500, 1700);
        uo_comp->resize(580, 380);
        uo_capt = static_cast<uo_capturing*>(adopt(std::make_shared<uo_capturing>(), "uo_capt"));
        // Kept away from the window's left and top edges, because the capture case moves the
        // pointer up to 90 pixels left of and 50 pixels above the object's corner and needs those
        // points to stay inside the window.
        uo_capt->move(2200, 1700);
        uo_capt->resize(400, 200);
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->move(20, 1700);
        dw_1->resize(1400, 700);

        // A case can find only events that are listed here; a new case for another event needs its
        // name added to the list of its control.
        hear(*this, log, {"clicked", "doubleclicked", "mousemove", "key"});
        hear(*st_1, log, {"clicked"});
        hear(*cb_1, log, {"clicked", "rbuttondown", "lbuttondown", "lbuttonup", "mousemove", "getfocus", "losefocus",
                          "key"});
        hear(*pb_1, log, {"clicked"});
        hear(*sle_1, log, {"rbuttondown", "getfocus", "losefocus", "editchanged", "modified", "key"});
        hear(*em_1, log, {"getfocus", "losefocus", "editchanged", "modified", "key"});
        hear(*mle_1, log, {"ue_mousemove", "editchanged", "modified"});
        hear(*cbx_1, log, {"clicked"});
        hear(*rb_1, log, {"clicked"});
        hear(*ddlb_1, log, {"selectionchanged", "key"});
        hear(*lb_1, log, {"selectionchanged", "doubleclicked"});
        hear(*lv_report, log, {"clicked", "doubleclicked", "rightclicked", "columnclick", "selectionchanged"});
        hear(*lv_icons, log, {"clicked", "doubleclicked", "rightclicked"});
        hear(*tv_1, log, {"clicked", "doubleclicked", "rightclicked", "ue_lbuttondown", "selectionchanged"});
        hear(*tab_1, log, {"selectionchanged"});
        hear(*tab_drawn, log, {"lbuttondown", "mousemove", "lbuttonup"});
        hear(*dp_1, log, {"valuechanged"});
        hear(*vsb_1, log, {"lineup", "linedown"});
        hear(*p_1, log, {"clicked"});
        hear(*uo_plain, log, {"lbuttondown", "lbuttonup", "mousemove", "rbuttondown", "clicked", "doubleclicked",
                              "getfocus", "key"});
        hear(*uo_user, log, {"ue_lbuttondown", "ue_lbuttonup", "ue_mousemove"});
        // The picture and the caption get no handlers, so a press on either has to be heard by the
        // composite itself. The field does hear keys, which lets a case tell which of the field,
        // the composite and the window a key reaches.
        hear(*uo_comp, log, {"ue_lbuttondown", "ue_lbuttonup", "key"});
        hear(*uo_comp->sle_part, log, {"key"});
        hear(*uo_capt, log, {"ue_lbuttondown", "ue_lbuttonup", "ue_mousemove"});
        hear(*dw_1, log, {"clicked", "doubleclicked", "rbuttondown", "ue_lbuttondown", "ue_lbuttonup", "ue_mousemove",
                          "rowfocuschanging", "rowfocuschanged", "itemchanged", "editchanged", "getfocus",
                          "losefocus"});
    }
    // Puts a control into slot i of a table five wide and hands it back, so that creating, placing
    // and assigning fit in one expression. Slot 13 gives column 3 and row 2, so x = 20 + 3 * 620 =
    // 1880 and y = 20 + 2 * 420 = 860. A step of 620 by 420 and a size of 580 by 380 leave 40
    // units between neighbours.
    template <class T>
    T* place(T* c, int i) {
        c->move(20 + (i % 5) * 620, 20 + (i / 5) * 420);
        c->resize(580, 380);
        return c;
    }
};

// Opens the window on real Qt widgets, fills it, and offers the helpers that turn a widget and a
// point into input. The members are public because the case lambdas reach them through a plain
// EventDeliveryTest reference, which protected access would refuse.
class EventDeliveryTest : public ::testing::Test {
public:
    // The front end is built on this object, so the application must be declared before it;
    // members are destroyed in reverse order, which takes the front end away first.
    rt::Application application;
    rt::qt::QtFrontEnd front{application};
    // The window's handlers write here through a reference taken in SetUp, so this vector is
    // cleared between cases and not replaced.
    std::vector<Heard> log;
    rt::Ref<w_event_kinds> w;

    void SetUp() override {
        // The front end already exists at this point, and the controls are filled only after the
        // window is open.
        w = application.openObject(std::make_shared<w_event_kinds>(log)).cast<w_event_kinds>();
        ASSERT_TRUE(w.isValid());
        // The program counts items from 1 and Qt counts rows from 0, so the third entry added here
        // is item 3 to the program and row 2 in the view.
        w->ddlb_1->addItem("现金");
        w->ddlb_1->addItem("会员卡");
        w->ddlb_1->addItem("挂账");
        // Three entries let a case click one, step to the next by keyboard and double-click yet
        // another.
        for (const char* s : {"A4", "A5", "B5"}) w->lb_1->addItem(s);
        w->lv_report->addColumn("台号", rt::Alignment::Left, 200);
        w->lv_report->addColumn("状态", rt::Alignment::Left, 200);
        for (const char* s : {"A01", "A02"}) {
            const int i = w->lv_report->addItem(s);
            // Column numbers start at 1 as well: this fills the second column.
            w->lv_report->setItem(i, 2, "空闲");
            w->lv_icons->addItem(s);
        }
        // Parent 0 means the top level. Both handles are kept, because tree events carry the
        // handle of the item they concern.
        root = w->tv_1->insertItemLast(0, "餐厅");
        child = w->tv_1->insertItemLast(root, "一楼");
        // Needed by the cases that aim at the child: Qt gives no usable rectangle for an item
        // under a collapsed parent.
        w->tv_1->expandItem(root);
        // A known starting year, which the date picker case later checks has changed.
        w->dp_1->setValue(rt::DateTime{rt::Date{2024, 5, 6}, rt::Time{0, 0, 0, 0}});
        // Half-way along the range, so that both the down arrow and the up arrow have room to move
        // the position and raise their event.
        w->vsb_1->setMaxPosition(100);
        w->vsb_1->setPosition(50);
        ASSERT_EQ(w->dw_1->Create(kEventGrid), 1);
        for (long r = 1; r <= 5; ++r) {
            // Row 0 appends, and the call returns the number the new row got. The ids therefore
            // run from 1 to 5 in step with the row numbers the cases expect.
            const long at = w->dw_1->InsertRow(0);
            w->dw_1->SetItem(at, "id", rt::Value(r));
            w->dw_1->SetItem(at, "name", rt::Value("菜品" + std::to_string(r)));
        }
        // Clears the modification marks left by the inserts and SetItem calls, so the rows start
        // out as unchanged data.
        w->dw_1->ResetUpdate();
        grid()->refresh();
        // Focus events and keys need an active window, and mouse input by position needs one that
        // is on the screen, so the window is activated, waited for, and the pending events are run
        // before the first case.
        top()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top()));
        QApplication::processEvents();
    }

    // Handles of the two tree items, filled in SetUp and compared as text with the arguments of
    // the tree's events.
    long root = 0, child = 0;

    QWidget* top() { return front.renderer().topWidget(*w); }
    // The window's own events report points relative to this widget, so the cases on the window's
    // surface measure and aim on it.
    QWidget* client() { return front.renderer().clientWidget(*w); }
    QWidget* widgetOf(rt::Object& o) { return front.renderer().widgetOf(o); }
    // Gives a null pointer when the object's widget is of another Qt class. Most cases use the
    // result at once, so the class asked for must be the one the renderer makes for that control.
    template <class T>
    T* as(rt::Object& o) {
        return qobject_cast<T*>(widgetOf(o));
    }
    rt::qt::DataWindowWidget* grid() { return dynamic_cast<rt::qt::DataWindowWidget*>(widgetOf(*w->dw_1)); }
    // A point on an object of the grid ("name" of `row`; any row when negative).
    QPoint onGrid(const std::string& name, long row) {
        // Scans the grid's area from the top left, 2 pixels down and 3 across at a time, and
        // returns the first point where the presenter names the wanted object. The presenter
        // answers with the name, a tab and the row, such as "id\t3"; the tab in the comparison
        // keeps "name" from matching "name_t".
        const QRect area = grid()->gridArea();
        for (int y = area.top(); y < area.bottom(); y += 2)
            for (int x = area.left(); x < area.right(); x += 3)
                if (const std::string o = grid()->presenter().objectAtPoint({x, y});
                    row < 0 ? o.rfind(name + "\t", 0) == 0 : o == name + "\t" + std::to_string(row))
                    return {x, y};
        // Stands for not found. The click helpers read a negative x as the widget's centre.
        return {-1, -1};
    }
    // Events report positions in the program's units while Qt input is given in pixels. These
    // convert a pixel distance, by axis, into the text the log would hold for it.
    static std::string ux(int px) { return std::to_string(rt::pixelsToUnitsX(px)); }
    static std::string uy(int px) { return std::to_string(rt::pixelsToUnitsY(px)); }
    // Mouse input goes to the top-level window at the widget's point, as the window system delivers it: Qt
    // finds the widget under it, makes double-clicks of quick presses and follows a right press with a
    // context-menu request.
    static QWindow* windowOf(QWidget* w) { return w->window()->windowHandle(); }
    // Translates a widget's point to its top-level window. Only x is tested for the default, so a
    // point with a negative x cannot be passed through here; the capture case maps such points to
    // the window itself.
    static QPoint at(QWidget* w, QPoint p) { return w->mapTo(w->window(), p.x() < 0 ? w->rect().center() : p); }
    // Sends press and release together, so what a control raises for either, and the click made of
    // both, is logged by one call.
    void click(QWidget* w, QPoint p = {-1, -1}, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(windowOf(w), b, m, at(w, p));
    }
    // Leaves the button held until release() is called. A case that presses must also release, or
    // the check after the case finds the button still down.
    void press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mousePress(windowOf(w), Qt::LeftButton, m, at(w, p)); }
    void release(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseRelease(windowOf(w), Qt::LeftButton, m, at(w, p));
    }
    void move(QWidget* w, QPoint p) { QTest::mouseMove(windowOf(w), at(w, p)); }
    void rightClick(QWidget* w, QPoint p) { click(w, p, {}, Qt::RightButton); }
    // The sequence contains an ordinary first click, which is why cases can require "clicked" or
    // "selectionchanged" to come before the double-click.
    void doubleClick(QWidget* w, QPoint p) { QTest::mouseDClick(windowOf(w), Qt::LeftButton, {}, at(w, p)); }
    // Another control holds the focus, so a click's focus change shows.
    void focusOn(rt::Control& c) {
        // Takes the focus by a real click in the middle of the control, so the control's own click
        // events are logged too. The events are run at once to have the focus change settled
        // before the next input.
        click(widgetOf(c));
        QApplication::processEvents();
    }
    // With the focus parked on this button, moving on to another control shows up as
    // "cb_1.losefocus", which several cases require first.
    void focusElsewhere() { focusOn(*w->cb_1); }
};

// What a case expects: the arguments the program reads (a prefix of the event's), the key state it sees
// ("*": any), and an event that must come before it.
struct Expect {
    // The defaults keep the table short: without more than a list of arguments, a case accepts any
    // key state and any order.
    Expect(std::vector<std::string> a, std::string k = "*", std::string af = {}, bool check = true)
        : args(std::move(a)), keys(std::move(k)), after(std::move(af)), checkArgs(check) {}
    // Compared with only as many of the event's leading arguments as are listed here. An empty
    // list therefore matches every event of the right name, even with checkArgs set.
    std::vector<std::string> args;
    // An empty string demands that no key or button is held, which differs from "*"; release
    // events use it.
    std::string keys;
    // Empty when the order does not matter. Otherwise an event of this name must stand somewhere
    // earlier in the log of the same case, though not necessarily right before.
    std::string after;
    bool checkArgs;
};

// The action performs the input and returns the expectation together, because expected coordinates
// and handles depend on the live layout and can be worked out only at run time.
struct Case {
    const char* name;     // what the user does, for the report
    const char* event;    // "control.event" that must be raised
    std::function<Expect(EventDeliveryTest&)> act;
};

// For events where it matters only that they come, and perhaps after which other event.
Expect anyArgs(std::string after = {}) { return Expect{{}, "*", std::move(after), false}; }

TEST_F(EventDeliveryTest, EveryInputTheProgramBindsArrivesFromQt) {
    using T = EventDeliveryTest;
    // All cases run on one window in the order of this table, and just the log is emptied between
    // them. Focus, selection and typed text carry over, so moving or inserting a case can change
    // what the next ones start from.
    const std::vector<Case> cases = {
        // ---- window ----
        {"click on the window's own surface", "w_event_kinds.clicked",
         [](T& t) {
             // Six pixels in from the top right corner, in the strip that the controls leave free,
             // so that the window and no control is hit.
             const QPoint p(t.client()->width() - 6, 6);
             t.click(t.client(), p);
             return Expect{{"0", ux(p.x()), uy(p.y())}};
         }},
        {"double-click on the window's surface", "w_event_kinds.doubleclicked",
         [](T& t) {
             const QPoint p(t.client()->width() - 6, 6);
             t.doubleClick(t.client(), p);
             // Flags 1 and the state "L" show that the double-click is raised while the button is
             // still down. The single click above reports flags 0.
             return Expect{{"1", ux(p.x()), uy(p.y())}, "L"};
         }},
        {"pointer moved over the window", "w_event_kinds.mousemove",
         [](T& t) {
             // Not the point of the clicks before it, so the pointer really changes place.
             const QPoint p(t.client()->width() - 8, 9);
             t.move(t.client(), p);
             return Expect{{"0", ux(p.x()), uy(p.y())}};
         }},
        {"key in the window with no control focused", "w_event_kinds.key",
         [](T& t) {
             // Takes the focus away from whatever control an earlier case left it on; the key then
             // belongs to the window.
             t.w->setFocusTo(nullptr);
             QTest::keyClick(t.client(), Qt::Key_F9, Qt::ControlModifier);
             // A key event carries the key's code and then its modifier flags. The "C" checks
             // separately that asking for the key's state inside the handler agrees with those
             // flags.
             return Expect{{std::to_string(rt::KeyF9), std::to_string(rt::KeyFlagCtrl)}, "C"};
         }},
        // ---- command button, picture button ----
        {"click on a command button focuses it first", "cb_1.clicked",
         [](T& t) {
             t.focusElsewhere();
             t.click(t.as<QPushButton>(*t.w->cb_1));
             return Expect{{}, "*", "cb_1.getfocus"};
         }},
        {"right button on a command button", "cb_1.rbuttondown",
         [](T& t) {
             t.rightClick(t.widgetOf(*t.w->cb_1), {10, 10});
             return anyArgs();
         }},
        {"left button down on a command button, Shift held", "cb_1.lbuttondown",
         [](T& t) {
             const QPoint p(12, 14);
             t.press(t.widgetOf(*t.w->cb_1), p, Qt::ShiftModifier);
             t.release(t.widgetOf(*t.w->cb_1), p, Qt::ShiftModifier);
             // The flags add up: 1 for the left button and 4 for Shift make 5. Other cases show 8
             // for Ctrl and 2 for the right button.
             return Expect{{"5", ux(p.x()), uy(p.y())}, "SL"};
         }},
        {"left button up on a command button", "cb_1.lbuttonup",
         [](T& t) {
             const QPoint p(12, 14);
             t.press(t.widgetOf(*t.w->cb_1), p);
             t.release(t.widgetOf(*t.w->cb_1), p);
             // By the time of the release the button no longer counts as held, so both the flags
             // and the key state are empty.
             return Expect{{"0", ux(p.x()), uy(p.y())}, "", "cb_1.lbuttondown"};
         }},
        {"pointer moved over a command button", "cb_1.mousemove",
         [](T& t) {
             t.move(t.widgetOf(*t.w->cb_1), {20, 21});
             return Expect{{"0", ux(20), uy(21)}};
         }},
        {"key on a focused command button", "cb_1.key",
         [](T& t) {
             t.click(t.widgetOf(*t.w->cb_1));
             // Sent after a click has given the button the focus; the second argument expected is
             // 0, as no modifier is held.
             QTest::keyClick(t.widgetOf(*t.w->cb_1), Qt::Key_Space);
             return Expect{{std::to_string(rt::KeySpace), "0"}};
         }},
        {"focus leaves a command button", "cb_1.losefocus",
         [](T& t) {
             t.click(t.widgetOf(*t.w->cb_1));
             t.focusOn(*t.w->sle_1);
             return anyArgs();
         }},
        {"click on a picture button", "pb_1.clicked",
         [](T& t) {
             t.click(t.widgetOf(*t.w->pb_1));
             return anyArgs();
         }},
        // ---- static text, picture ----
        {"click on a static text", "st_1.clicked",
         [](T& t) {
             t.click(t.widgetOf(*t.w->st_1));
             // The click is the text's, not also the window's under it.
             EXPECT_TRUE(std::none_of(t.log.begin(), t.log.end(),
                                      [](const Heard& h) { return h.event == "w_event_kinds.clicked"; }));
             return anyArgs();
         }},
        {"click on a picture", "p_1.clicked",
         [](T& t) {
             t.click(t.widgetOf(*t.w->p_1));
             return anyArgs();
         }},
        // ---- edits ----
        {"right button on a single-line edit", "sle_1.rbuttondown",
         [](T& t) {
             t.rightClick(t.widgetOf(*t.w->sle_1), {10, 10});
             return anyArgs();
         }},
        {"click into a single-line edit", "sle_1.getfocus",
         [](T& t) {
             t.click(t.widgetOf(*t.w->cb_1));
             t.click(t.widgetOf(*t.w->sle_1));
             // The old control has to lose the focus before the new one gets it, and the program
             // can rely on that order.
             return Expect{{}, "*", "cb_1.losefocus", false};
         }},
        {"typing in a single-line edit", "sle_1.editchanged",
         [](T& t) {
             t.focusElsewhere();
             t.click(t.widgetOf(*t.w->sle_1));
             // The event may come once per character; the case is satisfied by any one of them
             // that follows the focus change.
             QTest::keyClicks(t.widgetOf(*t.w->sle_1), "8801");
             return anyArgs("sle_1.getfocus");
         }},
        {"Enter after typing in a single-line edit", "sle_1.modified",
         [](T& t) {
             t.focusElsewhere();
             t.click(t.widgetOf(*t.w->sle_1));
             QTest::keyClicks(t.widgetOf(*t.w->sle_1), "9");
             // Enter reports the edit as finished without the focus leaving the field.
             QTest::keyClick(t.widgetOf(*t.w->sle_1), Qt::Key_Return);
             return anyArgs("sle_1.editchanged");
         }},
        {"key in a single-line edit", "sle_1.key",
         [](T& t) {
             t.click(t.widgetOf(*t.w->sle_1));
             QTest::keyClick(t.widgetOf(*t.w->sle_1), Qt::Key_Down, Qt::ShiftModifier);
             return Expect{{std::to_string(rt::KeyDown), std::to_string(rt::KeyFlagShift)}, "S"};
         }},
        {"click into an edit mask", "em_1.getfocus",
         [](T& t) {
             t.focusElsewhere();
             t.click(t.widgetOf(*t.w->em_1));
             return Expect{{}, "*", "cb_1.losefocus", false};
         }},
        {"typing in an edit mask", "em_1.editchanged",
         [](T& t) {
             t.click(t.widgetOf(*t.w->em_1));
             QTest::keyClicks(t.widgetOf(*t.w->em_1), "12");
             return anyArgs();
         }},
        {"leaving an edit mask after typing", "em_1.modified",
         [](T& t) {
             t.click(t.widgetOf(*t.w->em_1));
             QTest::keyClicks(t.widgetOf(*t.w->em_1), "3");
             // Here the edit is reported as finished because the focus leaves, with no Enter
             // pressed.
             t.focusElsewhere();
             return anyArgs("em_1.editchanged");
         }},
        {"focus leaves an edit mask", "em_1.losefocus",
         [](T& t) {
             t.click(t.widgetOf(*t.w->em_1));
             // Something must be typed first, because the case requires "modified" ahead of
             // "losefocus" and an untouched field has nothing to report.
             QTest::keyClicks(t.widgetOf(*t.w->em_1), "4");
             t.focusElsewhere();
             return anyArgs("em_1.modified");
         }},
        {"typing in a multi-line edit", "mle_1.editchanged",
         [](T& t) {
             t.click(t.widgetOf(*t.w->mle_1));
             QTest::keyClicks(t.widgetOf(*t.w->mle_1), "memo");
             return anyArgs();
         }},
        {"leaving a multi-line edit after typing", "mle_1.modified",
         [](T& t) {
             t.click(t.widgetOf(*t.w->mle_1));
             QTest::keyClicks(t.widgetOf(*t.w->mle_1), "x");
             t.focusElsewhere();
             return anyArgs("mle_1.editchanged");
         }},
        {"pointer moved over a multi-line edit", "mle_1.ue_mousemove",
         [](T& t) {
             // A Qt text area receives the mouse on its viewport, so the point is aimed at the
             // viewport and the expected position is measured there. The lists, trees and headings
             // below are addressed in the same way.
             auto* te = t.as<QPlainTextEdit>(*t.w->mle_1);
             t.move(te->viewport(), {30, 12});
             return Expect{{"0", ux(30), uy(12)}};
         }},
        // ---- buttons that keep a state ----
        {"click on a check box", "cbx_1.clicked",
         [](T& t) {
             // Aimed at the box at the left edge. Qt counts a click only on the box and its label,
             // and the centre of a wide check box with a short label lies outside both.
             t.click(t.widgetOf(*t.w->cbx_1), {8, t.widgetOf(*t.w->cbx_1)->height() / 2});
             EXPECT_TRUE(t.w->cbx_1->checked());
             return anyArgs();
         }},
        {"click on a radio button", "rb_1.clicked",
         [](T& t) {
             // Near the left edge for the same reason as the check box.
             t.click(t.widgetOf(*t.w->rb_1), {8, t.widgetOf(*t.w->rb_1)->height() / 2});
             EXPECT_TRUE(t.w->rb_1->checked());
             return anyArgs();
         }},
        // ---- lists ----
        {"a drop-down item chosen with the pointer", "ddlb_1.selectionchanged",
         [](T& t) {
             auto* cb = t.as<QComboBox>(*t.w->ddlb_1);
             // The list opens in a window of its own. click() looks up the window of the widget it
             // is given, so the input goes to the popup and not to the main window; the short wait
             // lets the popup appear first.
             cb->showPopup();
             QAbstractItemView* view = cb->view();
             QTest::qWait(10);
             // Model row 2 is the program's item 3.
             t.click(view->viewport(), view->visualRect(view->model()->index(2, 0)).center());
             EXPECT_EQ(t.w->ddlb_1->selectedIndex(), 3);
             return Expect{{"3"}};
         }},
        {"a drop-down item chosen with the keyboard", "ddlb_1.selectionchanged",
         [](T& t) {
             // Fixes the starting item, so that one Down always ends on item 2 whatever the
             // pointer case before it chose.
             t.w->ddlb_1->selectItem(1);
             QWidget* cb = t.widgetOf(*t.w->ddlb_1);
             t.click(cb);  // opens its list: close it again by Esc
             // With the list open, the focus may be on the popup's widget, so Esc goes to
             // whichever widget has it, and to the drop-down if none does.
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : cb, Qt::Key_Escape);
             QTest::keyClick(cb, Qt::Key_Down);
             EXPECT_EQ(t.w->ddlb_1->selectedIndex(), 2);
             return Expect{{"2"}};
         }},
        {"a list box item clicked", "lb_1.selectionchanged",
         [](T& t) {
             auto* lw = t.as<QListWidget>(*t.w->lb_1);
             t.click(lw->viewport(), lw->visualItemRect(lw->item(1)).center());
             EXPECT_EQ(t.w->lb_1->selectedIndex(), 2);
             return Expect{{"2"}};
         }},
        {"a list box item chosen with the keyboard", "lb_1.selectionchanged",
         [](T& t) {
             auto* lw = t.as<QListWidget>(*t.w->lb_1);
             t.click(lw->viewport(), lw->visualItemRect(lw->item(0)).center());
             // The click has already raised a selection change for item 1. Dropping it makes sure
             // the event found is the one from the key.
             t.log.clear();
             QTest::keyClick(lw, Qt::Key_Down);
             EXPECT_EQ(t.w->lb_1->selectedIndex(), 2);
             return Expect{{"2"}};
         }},
        {"a list box item double-clicked", "lb_1.doubleclicked",
         [](T& t) {
             auto* lw = t.as<QListWidget>(*t.w->lb_1);
             // Row 2 is not the row selected by the case before, so the first press changes the
             // selection and the required "selectionchanged" is raised.
             t.doubleClick(lw->viewport(), lw->visualItemRect(lw->item(2)).center());
             return anyArgs("lb_1.selectionchanged");
         }},
        {"a report item clicked with Shift held", "lv_report.clicked",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->lv_report);
             const QPoint at = tw->visualItemRect(tw->topLevelItem(1)).center();
             t.click(tw->viewport(), at, Qt::ShiftModifier);
             // The state is "S" without "L": a report item's click is raised once the button is
             // up, after the selection has changed.
             return Expect{{"2"}, "S", "lv_report.selectionchanged"};
         }},
        {"a report item double-clicked", "lv_report.doubleclicked",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->lv_report);
             t.doubleClick(tw->viewport(), tw->visualItemRect(tw->topLevelItem(1)).center());
             return Expect{{"2"}, "*", "lv_report.clicked"};
         }},
        {"a report column heading clicked", "lv_report.columnclick",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->lv_report);
             QHeaderView* h = tw->header();
             // Ten pixels into the second heading, clear of the edge where a drag would resize the
             // column. Section 1 in Qt is column 2 to the program.
             t.click(h->viewport(), QPoint(h->sectionViewportPosition(1) + 10, h->height() / 2));
             return Expect{{"2"}};
         }},
        {"right button on a report item", "lv_report.rightclicked",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->lv_report);
             t.rightClick(tw->viewport(), tw->visualItemRect(tw->topLevelItem(0)).center());
             return Expect{{"1"}};
         }},
        {"right button on empty report space", "lv_report.rightclicked",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->lv_report);
             // Two short rows leave the bottom of the list empty. A right click there still raises
             // the event, with -1 in place of an item number.
             t.rightClick(tw->viewport(), {20, tw->viewport()->height() - 10});
             return Expect{{"-1"}};
         }},
        {"an icon clicked", "lv_icons.clicked",
         [](T& t) {
             auto* lw = t.as<QListWidget>(*t.w->lv_icons);
             t.click(lw->viewport(), lw->visualItemRect(lw->item(1)).center());
             return Expect{{"2"}};
         }},
        {"an icon double-clicked", "lv_icons.doubleclicked",
         [](T& t) {
             auto* lw = t.as<QListWidget>(*t.w->lv_icons);
             t.doubleClick(lw->viewport(), lw->visualItemRect(lw->item(0)).center());
             return Expect{{"1"}};
         }},
        {"right button on empty icon space", "lv_icons.rightclicked",
         [](T& t) {
             auto* lw = t.as<QListWidget>(*t.w->lv_icons);
             // The bottom right corner, away from the two entries at the start of the list.
             t.rightClick(lw->viewport(), {lw->viewport()->width() - 10, lw->viewport()->height() - 10});
             return Expect{{"-1"}};
         }},
        {"a tree item pressed", "tv_1.ue_lbuttondown",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->tv_1);
             const QPoint at = tw->visualItemRect(tw->topLevelItem(0)->child(0)).center();
             t.click(tw->viewport(), at);
             // Besides flags and position, the tree passes the handle of the item under the
             // pointer as a fourth argument.
             return Expect{{"1", ux(at.x()), uy(at.y()), std::to_string(t.child)}};
         }},
        {"a tree item clicked", "tv_1.clicked",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->tv_1);
             // The case before pressed the child, so this click moves the selection to the root.
             // With the root already selected, the required "selectionchanged" would have no
             // reason to come.
             t.click(tw->viewport(), tw->visualItemRect(tw->topLevelItem(0)).center());
             return Expect{{std::to_string(t.root)}, "*", "tv_1.selectionchanged"};
         }},
        {"a tree item double-clicked", "tv_1.doubleclicked",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->tv_1);
             t.doubleClick(tw->viewport(), tw->visualItemRect(tw->topLevelItem(0)->child(0)).center());
             return anyArgs("tv_1.clicked");
         }},
        {"right button on a tree item", "tv_1.rightclicked",
         [](T& t) {
             auto* tw = t.as<QTreeWidget>(*t.w->tv_1);
             t.rightClick(tw->viewport(), tw->visualItemRect(tw->topLevelItem(0)).center());
             return Expect{{std::to_string(t.root)}};
         }},
        {"a tab clicked", "tab_1.selectionchanged",
         [](T& t) {
             QTabBar* bar = t.as<QTabWidget>(*t.w->tab_1)->tabBar();
             t.click(bar, bar->tabRect(1).center());
             EXPECT_EQ(t.w->tab_1->selectedTab(), 2);
             // The arguments are the page left and the page entered, both counted from 1.
             return Expect{{"1", "2"}};
         }},
        {"button down on a tab its owner draws", "tab_drawn.lbuttondown",
         [](T& t) {
             t.press(t.widgetOf(*t.w->tab_drawn), {30, 8}, Qt::ControlModifier);
             t.release(t.widgetOf(*t.w->tab_drawn), {30, 8}, Qt::ControlModifier);
             // Ctrl counts 8 and the left button 1, hence 9.
             return Expect{{"9", ux(30), uy(8)}, "CL"};
         }},
        {"pointer moved over a tab its owner draws", "tab_drawn.mousemove",
         [](T& t) {
             t.move(t.widgetOf(*t.w->tab_drawn), {40, 9});
             return Expect{{"0", ux(40), uy(9)}};
         }},
        {"button up on a tab its owner draws", "tab_drawn.lbuttonup",
         [](T& t) {
             t.press(t.widgetOf(*t.w->tab_drawn), {30, 8});
             t.release(t.widgetOf(*t.w->tab_drawn), {30, 8});
             return Expect{{"0", ux(30), uy(8)}, "", "tab_drawn.lbuttondown"};
         }},
        // ---- date picker, scroll bar ----
        {"a date stepped with the keyboard", "dp_1.valuechanged",
         [](T& t) {
             QWidget* de = t.widgetOf(*t.w->dp_1);
             // The click at the left edge puts the cursor into the first section of the date, and
             // Up steps the section the cursor is in. The check on the year therefore holds only
             // while the year is shown first.
             t.click(de, {8, de->height() / 2});
             QTest::keyClick(de, Qt::Key_Up);
             EXPECT_NE(t.w->dp_1->value().date.year, 2024);
             return anyArgs();
         }},
        {"a scroll bar's down arrow", "vsb_1.linedown",
         [](T& t) {
             auto* bar = t.as<QScrollBar>(*t.w->vsb_1);
             QStyleOptionSlider opt;
             opt.initFrom(bar);
             // initFrom copies the widget's size and state but not the slider fields, and the
             // option starts out horizontal. Without this line the style would work out the
             // arrow's place for a horizontal bar.
             opt.orientation = Qt::Vertical;
             // The style is asked where it draws the arrow, so the case does not depend on the
             // measurements of one style.
             const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, bar);
             t.click(bar, r.center());
             return anyArgs();
         }},
        {"a scroll bar's up arrow", "vsb_1.lineup",
         [](T& t) {
             auto* bar = t.as<QScrollBar>(*t.w->vsb_1);
             QStyleOptionSlider opt;
             opt.initFrom(bar);
             opt.orientation = Qt::Vertical;
             // The same lookup for the opposite arrow.
             const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, bar);
             t.click(bar, r.center());
             return anyArgs();
         }},
        // ---- owner-drawn user objects ----
        {"button down on an owner-drawn object, Ctrl held", "uo_plain.lbuttondown",
         [](T& t) {
             t.press(t.widgetOf(*t.w->uo_plain), {7, 8}, Qt::ControlModifier);
             t.release(t.widgetOf(*t.w->uo_plain), {7, 8}, Qt::ControlModifier);
             return Expect{{"9", ux(7), uy(8)}, "CL"};
         }},
        {"button up on an owner-drawn object", "uo_plain.lbuttonup",
         [](T& t) {
             t.click(t.widgetOf(*t.w->uo_plain), {7, 8});
             return Expect{{"0", ux(7), uy(8)}, "", "uo_plain.lbuttondown"};
         }},
        {"click on an owner-drawn object", "uo_plain.clicked",
         [](T& t) {
             t.click(t.widgetOf(*t.w->uo_plain), {7, 8});
             // The order on an owner-drawn object is button down, button up, then the click.
             return anyArgs("uo_plain.lbuttonup");
         }},
        {"pointer moved over an owner-drawn object", "uo_plain.mousemove",
         [](T& t) {
             t.move(t.widgetOf(*t.w->uo_plain), {11, 12});
             return Expect{{"0", ux(11), uy(12)}};
         }},
        {"right button on an owner-drawn object", "uo_plain.rbuttondown",
         [](T& t) {
             t.rightClick(t.widgetOf(*t.w->uo_plain), {7, 8});
             // The flags name the right button as 2, followed by the position. The grid's event of
             // the same name has no flags argument.
             return Expect{{"2", ux(7), uy(8)}};
         }},
        {"double-click on an owner-drawn object", "uo_plain.doubleclicked",
         [](T& t) {
             t.doubleClick(t.widgetOf(*t.w->uo_plain), {7, 8});
             return anyArgs();
         }},
        {"key on a focused owner-drawn object", "uo_plain.key",
         [](T& t) {
             // The focus is given by the program here and not by a click, and "getfocus" is still
             // expected ahead of the key.
             t.w->uo_plain->setFocus();
             QTest::keyClick(t.widgetOf(*t.w->uo_plain), Qt::Key_Space);
             return Expect{{std::to_string(rt::KeySpace), "0"}, "*", "uo_plain.getfocus"};
         }},
        {"button down on an object hearing the \"ue_\" names", "uo_user.ue_lbuttondown",
         [](T& t) {
             t.press(t.widgetOf(*t.w->uo_user), {5, 6});
             t.release(t.widgetOf(*t.w->uo_user), {5, 6});
             return Expect{{"1", ux(5), uy(6)}};
         }},
        {"button up on an object hearing the \"ue_\" names", "uo_user.ue_lbuttonup",
         [](T& t) {
             t.click(t.widgetOf(*t.w->uo_user), {5, 6});
             return Expect{{"0", ux(5), uy(6)}, "", "uo_user.ue_lbuttondown"};
         }},
        {"pointer moved over an object hearing the \"ue_\" names", "uo_user.ue_mousemove",
         [](T& t) {
             t.move(t.widgetOf(*t.w->uo_user), {9, 10});
             return Expect{{"0", ux(9), uy(10)}};
         }},
        // ---- a control made of controls ----
        {"press and release on a composite control's caption", "uo_comp.ue_lbuttonup",
         [](T& t) {
             QWidget* cap = t.widgetOf(*t.w->uo_comp->st_part);
             t.click(cap, {6, 7});
             // The press lands on the caption, but the composite hears it, with the position in
             // its own terms. The expected point is therefore the caption's (6, 7) moved by the
             // caption's place inside the composite.
             const QPoint in = cap->mapTo(t.widgetOf(*t.w->uo_comp), QPoint(6, 7));
             return Expect{{"0", ux(in.x()), uy(in.y())}, "", "uo_comp.ue_lbuttondown"};
         }},
        {"press and release on a composite control's picture", "uo_comp.ue_lbuttonup",
         [](T& t) {
             t.click(t.widgetOf(*t.w->uo_comp->p_part));
             return anyArgs("uo_comp.ue_lbuttondown");
         }},
        {"press on a composite control's part, release outside it", "uo_comp.ue_lbuttonup",
         [](T& t) {
             QWidget* cap = t.widgetOf(*t.w->uo_comp->st_part);
             t.press(cap, {6, 7});
             // Well outside the caption on both axes. Qt sends the release to the widget that took
             // the press, and the composite must still hear it, or it would stay drawn as pressed.
             t.release(cap, {cap->width() + 200, cap->height() + 200});
             return anyArgs("uo_comp.ue_lbuttondown");
         }},
        {"key in a field of a composite control reaches the window once", "w_event_kinds.key",
         [](T& t) {
             QWidget* field = t.widgetOf(*t.w->uo_comp->sle_part);
             t.click(field);
             QApplication::processEvents();
             // Drops what the click and the focus change raised, so that the counts below cover
             // the one key alone.
             t.log.clear();
             QTest::keyClick(field, Qt::Key_F5);
             QApplication::processEvents();
             auto count = [&](const char* e) {
                 return std::count_if(t.log.begin(), t.log.end(), [e](const Heard& h) { return h.event == e; });
             };
             // The field hears the key first and the window once after it. The composite in
             // between has a "key" handler bound too and must stay silent.
             EXPECT_EQ(count("w_event_kinds.key"), 1);
             EXPECT_EQ(count("sle_part.key"), 1);
             EXPECT_EQ(count("uo_comp.key"), 0);
             return Expect{{std::to_string(rt::KeyF5), "0"}, "*", "sle_part.key"};
         }},
        {"press on an object following the capture, two moves well off it, release elsewhere", "uo_capt.ue_lbuttonup",
         [](T& t) {
             QWidget* b = t.widgetOf(*t.w->uo_capt);
             // This move is what makes the object take the capture; the press then happens while
             // it is held.
             t.move(b, {10, 10});
             EXPECT_EQ(rt::app().mouseCapture(), t.w->uo_capt);
             t.press(b, {10, 10});
             // Points left of it and above (in the window's terms: the helpers take a negative point for the centre).
             const QPoint off(-60, -30), further(-90, -50);
             // Turns a point relative to the object into the window's terms, where it is positive
             // and can be passed to the helpers.
             auto inWindow = [&](QPoint p) { return b->mapTo(t.client(), p); };
             // The object still holds the capture, so it hears this move with a negative x and
             // gives the capture up. The next move must not reach it.
             t.move(t.client(), inWindow(off));
             t.move(t.client(), inWindow(further));
             // The first move off let the capture go; the platform gives it no move outside after that, so
             // it does not take the capture back for the release.
             EXPECT_EQ(rt::app().mouseCapture(), nullptr);
             // Recognises the first outside move by its x of -60 pixels in units. The size is
             // tested before the argument is read.
             const auto movesOff = std::count_if(t.log.begin(), t.log.end(), [&](const Heard& h) {
                 return h.event == "uo_capt.ue_mousemove" && h.args.size() == 3 && h.args[1] == ux(off.x());
             });
             EXPECT_EQ(movesOff, 1);
             // Although the capture is gone, the release still has to reach the object, because
             // the press was made on it.
             t.release(t.client(), inWindow(further));
             return anyArgs("uo_capt.ue_lbuttondown");
         }},
        // ---- grid ----
        {"click on a grid cell, Ctrl held", "dw_1.clicked",
         [](T& t) {
             const QPoint p = t.onGrid("id", 3);
             t.click(t.grid(), p, Qt::ControlModifier);
             // The grid's click carries position, row and column name and has no flags. "CL" shows
             // it is raised while the button is down, unlike the window's click, and the current
             // row has already moved by then.
             return Expect{{ux(p.x()), uy(p.y()), "3", "id"}, "CL", "dw_1.rowfocuschanged"};
         }},
        {"a click on another row asks before it moves", "dw_1.rowfocuschanged",
         [](T& t) {
             // The case before left row 3 current, so a click on row 2 is a real change and raises
             // both events.
             t.click(t.grid(), t.onGrid("id", 2));
             return Expect{{"2"}, "*", "dw_1.rowfocuschanging"};
         }},
        {"button down on a grid's heading", "dw_1.ue_lbuttondown",
         [](T& t) {
             const QPoint p = t.onGrid("name_t", -1);
             // The row that goes with a heading is not fixed by the case, so the presenter's full
             // answer is read here and expected unchanged as the fourth argument.
             const std::string under = t.grid()->presenter().objectAtPoint({p.x(), p.y()});
             EXPECT_EQ(under.rfind("name_t\t", 0), 0u) << under;
             t.click(t.grid(), p, Qt::ShiftModifier);
             // Left button and Shift give 1 + 4 = 5.
             return Expect{{"5", ux(p.x()), uy(p.y()), under}, "SL"};
         }},
        {"button up on a grid's row", "dw_1.ue_lbuttonup",
         [](T& t) {
             const QPoint p = t.onGrid("id", 4);
             t.click(t.grid(), p, Qt::ControlModifier);
             // The left button is up and only Ctrl remains, hence 8 and "C". The object under the
             // pointer is passed as its name, a tab and the row.
             return Expect{{"8", ux(p.x()), uy(p.y()), "id\t4"}, "C", "dw_1.clicked"};
         }},
        {"pointer moved over a grid", "dw_1.ue_mousemove",
         [](T& t) {
             const QPoint p = t.onGrid("id", 1);
             t.move(t.grid(), p);
             return Expect{{"0", ux(p.x()), uy(p.y()), "id\t1"}};
         }},
        {"right button on a grid row", "dw_1.rbuttondown",
         [](T& t) {
             const QPoint p = t.onGrid("id", 5);
             t.rightClick(t.grid(), p);
             return Expect{{ux(p.x()), uy(p.y()), "5", "id"}};
         }},
        {"double-click on a grid row", "dw_1.doubleclicked",
         [](T& t) {
             const QPoint p = t.onGrid("id", 2);
             t.doubleClick(t.grid(), p);
             return Expect{{ux(p.x()), uy(p.y()), "2", "id"}};
         }},
        {"click into a grid", "dw_1.getfocus",
         [](T& t) {
             t.focusElsewhere();
             t.click(t.grid(), t.onGrid("id", 1));
             return anyArgs("cb_1.losefocus");
         }},
        {"focus leaves a grid", "dw_1.losefocus",
         [](T& t) {
             t.click(t.grid(), t.onGrid("id", 1));
             t.focusElsewhere();
             return anyArgs();
         }},
        {"typing in a grid cell", "dw_1.editchanged",
         [](T& t) {
             t.click(t.grid(), t.onGrid("name", 1));
             t.click(t.grid(), t.onGrid("name", 1));
             // After the two clicks on the enterable cell the grid should have an editor open. The
             // check records a failure, and the test of the pointer lets the remaining cases run
             // even so.
             QWidget* ed = t.grid()->editor();
             EXPECT_NE(ed, nullptr);
             if (ed) QTest::keyClicks(ed, "t");
             return anyArgs();
         }},
        {"Enter after typing in a grid cell", "dw_1.itemchanged",
         [](T& t) {
             t.click(t.grid(), t.onGrid("name", 1));
             t.click(t.grid(), t.onGrid("name", 1));
             QWidget* ed = t.grid()->editor();
             EXPECT_NE(ed, nullptr);
             if (!ed) return anyArgs();
             // The cell already holds text from SetUp and from earlier typing. Selecting it makes
             // the new text replace it, so the argument is exactly "soup".
             qobject_cast<QLineEdit*>(ed)->selectAll();
             QTest::keyClicks(ed, "soup");
             QTest::keyClick(ed, Qt::Key_Return);
             // Row, column name and the new text, raised when Enter finishes the edit and after
             // the typing has been reported.
             return Expect{{"1", "name", "soup"}, "*", "dw_1.editchanged"};
         }},
    };
    for (const Case& c : cases) {
        // Names the case in every failure raised while it runs, including those of the checks
        // inside its action.
        SCOPED_TRACE(std::string(c.name) + " -> " + c.event);
        log.clear();
        const Expect want = c.act(*this);
        // Runs what Qt has queued, such as focus changes, before the log is judged.
        QApplication::processEvents();
        // Some time the event came with the arguments and key state expected, after the event that must
        // precede it (a key held down comes first with its own code; focus changes of the case before may
        // come first).
        auto prefix = [&](const Heard& h) {
            // Cuts a copy of the arguments to the wanted length: an event with four arguments and
            // a case wanting one are compared on the first alone. An event with fewer than wanted
            // stays shorter and so never compares equal.
            std::vector<std::string> got = h.args;
            got.resize(std::min(got.size(), want.args.size()));
            return got;
        };
        bool found = false;
        // Every event of the right name gets its chance. A first one with other arguments, or
        // without the required predecessor, does not fail the case if a later one fits.
        for (auto it = log.begin(); it != log.end() && !found; ++it) {
            if (it->event != c.event || (want.checkArgs && prefix(*it) != want.args) || (want.keys != "*" && it->keys != want.keys))
                continue;
            // Searches only the part of the log before this event; getting `it` back means the
            // predecessor was not heard in time.
            found = want.after.empty() ||
                    std::find_if(log.begin(), it, [&](const Heard& h) { return h.event == want.after; }) != it;
        }
        // The failure prints the whole log with arguments and key states, and does not stop the
        // loop, so one run reports all cases that fail.
        if (!found) {
            std::string heard;
            for (const Heard& h : log) {
                heard += "\n  " + h.event + "(";
                for (const std::string& a : h.args) heard += a + ",";
                heard += ")" + h.keys;
            }
            std::string wanted;
            for (const std::string& a : want.args) wanted += a + ",";
            ADD_FAILURE() << "wanted " << c.event << "(" << wanted << ")" << want.keys
                          << (want.after.empty() ? "" : " after " + want.after) << "; heard:" << heard;
        }
        // Nothing stays held once the input is over.
        EXPECT_FALSE(rt::keyDown(rt::KeyControl) || rt::keyDown(rt::KeyShift) || rt::keyDown(kLeftButtonKey));
    }
}

// A key the program takes is not acted on by the widget too: F4 that the window answers opens no list of
// the focused drop-down, Space that presses a button clicks it once. A key the program leaves is the widget's.
TEST_F(EventDeliveryTest, AKeyTheProgramTakesIsNotTheWidgetsToo) {
    auto* combo = as<QComboBox>(*w->ddlb_1);
    ASSERT_NE(combo, nullptr);
    // The keyboard comes to the drop-down as Tab brings it (a click would open its list).
    auto focusCombo = [&] {
        // The check for a closed list guards both uses below: an F4 sent to an open list would
        // prove nothing.
        combo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_FALSE(combo->view()->isVisible());
    };
    focusCombo();
    // The baseline. The recorders return 0, so nobody takes F4 and the list must open; without
    // this, the closed list further down could just mean that F4 does nothing.
    QTest::keyClick(combo, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(combo->view()->isVisible()) << "a key nobody takes is the drop-down's";
    combo->hidePopup();
    QApplication::processEvents();

    int queries = 0;
    // Added beside the recorder on the same event, and its 1 has to count although the recorder
    // returns 0. Keys other than F4 are still left to the widgets.
    w->on("key", [&](rt::EventArgs& a) { return a.argLong(0) == rt::KeyF4 ? (++queries, 1L) : 0L; });
    focusCombo();
    QTest::keyClick(combo, Qt::Key_F4);
    QApplication::processEvents();
    // The key goes to the drop-down, and the window must be asked about it exactly once.
    EXPECT_EQ(queries, 1);
    EXPECT_FALSE(combo->view()->isVisible());

    focusOn(*w->cb_1);
    // focusOn clicks the button to give it the focus, so that click is dropped before the clicks
    // caused by Space are counted.
    log.clear();
    QTest::keyClick(widgetOf(*w->cb_1), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const Heard& h) { return h.event == "cb_1.clicked"; }), 1);
}

}  // namespace
