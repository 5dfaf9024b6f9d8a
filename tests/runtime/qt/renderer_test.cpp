// The renderer: every control kind shows the model's values, user edits come back as the runtime's events
// in its order, script changes raise none; response windows, keys, menus, MDI sheets, owner drawing.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QElapsedTimer>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "runtime/core/core.h"
#include "runtime/draw/canvas.h"
#include "runtime/dw/controls.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/menus.h"

namespace {

using rt::EventArgs;

// Each entry is the object's name, a dot and the event name, such as "sle_1.getfocus", so one log
// shows the order across several controls. The handlers hold references to the log and to the
// object, so both have to stay alive as long as an event can still be raised. Watching does not
// empty the log: tests clear it after their own setup.
void watch(rt::Object& o, std::vector<std::string>& log, std::initializer_list<const char*> events) {
    for (const char* ev : events) {
        // A string is made for each pass and captured by value, because the handler runs long
        // after the loop variable is gone.
        std::string e = ev;
        o.on(e, [&log, &o, e](EventArgs&) {
            log.push_back(o.name() + "." + e);
            return 0L;
        });
    }
}

// A window with one control of nearly each kind, so a single fixture window serves tests on very
// different widgets. The raw pointers are shortcuts to children the window itself holds (the
// constructor's last loop reaches the same objects through controls()), so they are good only
// while the window lives. Tests depend on the names, which appear in the log, and on the tab
// orders 10, 20, 30 and 40.
struct w_all_controls : rt::Window {
    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;
    rt::SingleLineEdit* sle_2;
    rt::MultiLineEdit* mle_1;
    rt::EditMask* em_1;
    rt::DropDownListBox* ddlb_1;
    rt::ListBox* lb_1;
    rt::CheckBox* cbx_1;
    rt::RadioButton *rb_1, *rb_2;
    rt::GroupBox* gb_1;
    rt::CommandButton* cb_ok;
    rt::CommandButton* cb_cancel;
    rt::Picture* p_1;
    rt::Line* ln_1;
    rt::Rectangle* r_1;
    rt::ListView* lv_1;
    rt::TreeView* tv_1;
    rt::Tab* tab_1;
    rt::SingleLineEdit* sle_page;
    rt::DatePicker* dp_1;
    rt::VScrollBar* vsb_1;
    rt::UserObject* uo_1;
    std::vector<std::string>* log;

    explicit w_all_controls(std::vector<std::string>& l) : log(&l) {
        declareClass("w_all_controls");
        setTitle("全部控件");
        resize(2400, 1600);
        st_1 = place(add<rt::StaticText>("st_1"), 0);
        sle_1 = place(add<rt::SingleLineEdit>("sle_1"), 1);
        sle_1->setTabOrder(10);
        sle_2 = place(add<rt::SingleLineEdit>("sle_2"), 2);
        sle_2->setTabOrder(20);
        mle_1 = place(add<rt::MultiLineEdit>("mle_1"), 3);
        mle_1->setTabOrder(30);
        em_1 = place(add<rt::EditMask>("em_1"), 4);
        // Five optional digits, a point and two decimals. The edit mask test counts its refused
        // characters against exactly this mask, so changing it changes the number of message boxes
        // expected there.
        em_1->setMask("#####.00");
        em_1->setTabOrder(40);
        ddlb_1 = place(add<rt::DropDownListBox>("ddlb_1"), 5);
        lb_1 = place(add<rt::ListBox>("lb_1"), 6);
        cbx_1 = place(add<rt::CheckBox>("cbx_1"), 7);
        rb_1 = place(add<rt::RadioButton>("rb_1"), 8);
        rb_2 = place(add<rt::RadioButton>("rb_2"), 9);
        gb_1 = place(add<rt::GroupBox>("gb_1"), 10);
        cb_ok = place(add<rt::CommandButton>("cb_ok"), 11);
        // Enter in an edit field ends up at this button, so a test that presses Enter sees
        // "cb_ok.clicked" in its log when the button is watched and enabled.
        cb_ok->setDefault(true);
        cb_ok->setText("确定(&O)");
        cb_cancel = place(add<rt::CommandButton>("cb_cancel"), 12);
        cb_cancel->setCancel(true);
        p_1 = place(add<rt::Picture>("p_1"), 13);
        // A line has end points instead of a position and a size, so it does not go through
        // place() and takes no cell of the grid.
        ln_1 = add<rt::Line>("ln_1");
        ln_1->setBeginX(10);
        ln_1->setEndX(500);
        r_1 = place(add<rt::Rectangle>("r_1"), 14);
        lv_1 = place(add<rt::ListView>("lv_1"), 15);
        tv_1 = place(add<rt::TreeView>("tv_1"), 16);
        tab_1 = place(add<rt::Tab>("tab_1"), 17);
        // The page returned here is the parent of sle_page, which makes that edit a child of the
        // page and not of the window. The second page stays empty and exists so that a test can
        // switch to it.
        auto* page1 = tab_1->addPage("tabpage_1", "基本");
        tab_1->addPage("tabpage_2", "积分");
        sle_page = page1->add<rt::SingleLineEdit>("sle_page");
        dp_1 = place(add<rt::DatePicker>("dp_1"), 18);
        vsb_1 = place(add<rt::VScrollBar>("vsb_1"), 19);
        uo_1 = place(add<rt::UserObject>("uo_1"), 20);
        // Only the four edits are on the Tab path.
        for (const auto& c : controls())
            if (c.get() != sle_1 && c.get() != sle_2 && c.get() != mle_1 && c.get() != em_1) c->setTabOrder(0);
    }
    // Lays controls out in rows of four without overlap: cells are 580 by 260 units and controls
    // 540 by 220, which leaves gaps of 40. Index 5, for example, gives column 1 and row 1, so x is
    // 600 and y is 280. The last index, 20, starts at y 1320 and ends at 1540, still inside the
    // window's height of 1600. The width of 540 is checked again in pixels by the first test.
    template <class T>
    T* place(T* c, int i) {
        c->move(20 + (i % 4) * 580, 20 + (i / 4) * 260);
        c->resize(540, 220);
        return c;
    }
};

// googletest builds a new fixture for each test, so each one starts with its own application,
// front end and empty log. The order of the members matters: the front end is constructed from the
// application, so it has to be declared after it, and it is destroyed before it.
class RendererTest : public ::testing::Test {
protected:
    rt::Application application;
    rt::qt::QtFrontEnd front{application};
    std::vector<std::string> log;

    // Builds the window first and opens it second, so constructor arguments can be passed that
    // opening by class name has no place for. Forwarding keeps an lvalue an lvalue: the window
    // receives the fixture's own log by reference and not a copy. The result is cast back to the
    // concrete type, which lets tests reach the fields of their window.
    template <class W, class... A>
    rt::Ref<W> openWindow(A&&... a) {
        auto w = std::make_shared<W>(std::forward<A>(a)...);
        return application.openObject(w).template cast<W>();
    }
    // Looks the widget up anew at each call and gives null when the object has no widget or one of
    // another class. The list view tests rely on both: changing the view swaps the widget, and the
    // class asked for tells which kind is there now.
    template <class T>
    T* widget(rt::Object& o) {
        return qobject_cast<T*>(front.renderer().widgetOf(o));
    }
    // The events go straight to the given widget and are handled before sendEvent returns, so a
    // test can check the result on the next line, whatever the platform thinks has the focus.
    // sendEvent does not take ownership, which is why the events can live on the stack.
    void key(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(w, &release);
    }
    // Sends one press and release for each UTF-16 unit, with the text set and no key code. Two
    // Chinese characters therefore count as two edits, and a character outside the basic plane
    // would arrive as two halves.
    void typeText(QWidget* w, const QString& text) {
        for (QChar ch : text) key(w, 0, Qt::NoModifier, QString(ch));
    }
};

// Sets values from the script side on nearly all the controls, then reads them back from the
// widgets. The log must still be empty at the end: Qt widgets emit change signals for programmatic
// changes too, and those must not come back as user events.
TEST_F(RendererTest, ScriptChangesShowWithoutEvents) {
    auto w = openWindow<w_all_controls>(log);
    for (rt::Control* c : {static_cast<rt::Control*>(w->sle_1), static_cast<rt::Control*>(w->mle_1),
                           static_cast<rt::Control*>(w->ddlb_1), static_cast<rt::Control*>(w->cbx_1),
                           static_cast<rt::Control*>(w->rb_1), static_cast<rt::Control*>(w->lb_1)})
        watch(*c, log, {"editchanged", "modified", "clicked", "selectionchanged", "getfocus", "losefocus"});
    QWidget* top = front.renderer().topWidget(*w);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->windowTitle(), QStringLiteral("全部控件"));
    EXPECT_TRUE(top->isVisible());
    // Opening the window may already have moved the focus and been logged. The log is emptied here
    // so that what is in it at the end comes from the changes below.
    log.clear();
    w->st_1->setText("会员卡号");
    w->sle_1->setText("8801");
    w->mle_1->setText("第一行\n第二行");
    w->ddlb_1->addItem("现金");
    w->ddlb_1->addItem("会员卡");
    // The model counts items from 1 and Qt from 0. Item 2 is the second one added, and the combo
    // box must show its text. The same shift applies to the list box, the tab, where selectTab(2)
    // is index 1, and the cells of the list view.
    w->ddlb_1->selectItem(2);
    w->lb_1->addItem("大厅");
    w->lb_1->addItem("包厢");
    w->lb_1->selectItem(1);
    w->cbx_1->setText("打印小票");
    w->cbx_1->setChecked(true);
    w->rb_2->setChecked(true);
    w->gb_1->setText("付款方式");
    w->cb_ok->setEnabled(false);
    w->sle_2->setVisible(false);
    w->tab_1->selectTab(2);
    w->dp_1->setValue(rt::DateTime{rt::Date{2024, 5, 6}, rt::Time{7, 8, 9, 0}});
    w->vsb_1->setPosition(40);
    // The report view is chosen before the columns are read back, because the columns and cells
    // are checked on a QTreeWidget, and the default icon view uses a QListWidget.
    w->lv_1->setView(rt::ListViewView::Report);
    w->lv_1->addColumn("台号", rt::Alignment::Left, 200);
    w->lv_1->addColumn("状态", rt::Alignment::Left, 200);
    w->lv_1->addItem("A01");
    w->lv_1->setItem(1, 2, "空闲");
    // insertItemLast returns a handle, which is then the parent for the next item; 0 stands for
    // the top level. The child is added before the expand, so there is something to open when it
    // is called.
    const long root = w->tv_1->insertItemLast(0, "餐厅");
    w->tv_1->insertItemLast(root, "一楼");
    w->tv_1->expandItem(root);
    EXPECT_EQ(widget<QLabel>(*w->st_1)->text(), QStringLiteral("会员卡号"));
    EXPECT_EQ(widget<QLineEdit>(*w->sle_1)->text(), QStringLiteral("8801"));
    EXPECT_EQ(widget<QPlainTextEdit>(*w->mle_1)->toPlainText(), QStringLiteral("第一行\n第二行"));
    auto* combo = widget<QComboBox>(*w->ddlb_1);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("会员卡"));
    EXPECT_EQ(widget<QListWidget>(*w->lb_1)->item(0)->isSelected(), true);
    EXPECT_TRUE(widget<QCheckBox>(*w->cbx_1)->isChecked());
    EXPECT_EQ(widget<QCheckBox>(*w->cbx_1)->text(), QStringLiteral("打印小票"));
    EXPECT_TRUE(widget<QRadioButton>(*w->rb_2)->isChecked());
    EXPECT_EQ(widget<QGroupBox>(*w->gb_1)->title(), QStringLiteral("付款方式"));
    EXPECT_FALSE(widget<QPushButton>(*w->cb_ok)->isEnabled());
    EXPECT_EQ(widget<QPushButton>(*w->cb_ok)->text(), QStringLiteral("确定(&O)"));
    EXPECT_FALSE(widget<QLineEdit>(*w->sle_2)->isVisible());
    EXPECT_EQ(widget<QTabWidget>(*w->tab_1)->currentIndex(), 1);
    EXPECT_EQ(widget<QDateTimeEdit>(*w->dp_1)->date(), QDate(2024, 5, 6));
    EXPECT_EQ(widget<QScrollBar>(*w->vsb_1)->value(), 40);
    auto* lv = widget<QTreeWidget>(*w->lv_1);
    ASSERT_EQ(lv->topLevelItemCount(), 1);
    EXPECT_EQ(lv->topLevelItem(0)->text(1), QStringLiteral("空闲"));
    EXPECT_EQ(lv->headerItem()->text(0), QStringLiteral("台号"));
    auto* tv = widget<QTreeWidget>(*w->tv_1);
    ASSERT_EQ(tv->topLevelItemCount(), 1);
    EXPECT_EQ(tv->topLevelItem(0)->child(0)->text(0), QStringLiteral("一楼"));
    EXPECT_TRUE(tv->topLevelItem(0)->isExpanded());
    // The page's own control lives inside the page widget.
    QWidget* pageEdit = front.renderer().widgetOf(*w->sle_page);
    ASSERT_NE(pageEdit, nullptr);
    EXPECT_EQ(pageEdit->parentWidget(), widget<QTabWidget>(*w->tab_1)->widget(0));
    // Geometry in layout units became pixels.
    EXPECT_EQ(widget<QLineEdit>(*w->sle_1)->width(), rt::unitsToPixelsX(540));
    // The message after << is evaluated only when the check fails, and then the log has at least
    // one entry, so calling front() is valid there.
    EXPECT_TRUE(log.empty()) << log.front();
}

// Follows one edit from the focus coming in to the focus leaving, and compares the whole log in
// one go, so an extra or a repeated event fails the test as much as a missing one.
TEST_F(RendererTest, UserEditsRaiseEventsInTheRuntimesOrder) {
    auto w = openWindow<w_all_controls>(log);
    watch(*w->sle_1, log, {"getfocus", "editchanged", "modified", "losefocus"});
    watch(*w->sle_2, log, {"getfocus"});
    watch(*w->cb_ok, log, {"clicked"});
    // The focus is put on the second edit first, so that moving it to the first one is a real
    // change and raises getfocus.
    w->sle_2->setFocus();
    log.clear();
    auto* le = widget<QLineEdit>(*w->sle_1);
    le->setFocus();
    typeText(le, QStringLiteral("张三"));
    EXPECT_EQ(w->sle_1->text(), "张三");
    key(le, Qt::Key_Return);
    // Tab goes to the next control of the tab order.
    key(le, Qt::Key_Tab);
    // Two typed characters give two editchanged. Enter commits the edit, which raises modified,
    // and then presses the default button. Since the edit is already committed, the Tab that
    // follows raises losefocus without a second modified.
    EXPECT_EQ(log, (std::vector<std::string>{"sle_1.getfocus", "sle_1.editchanged", "sle_1.editchanged",
                                             "sle_1.modified", "cb_ok.clicked", "sle_1.losefocus",
                                             "sle_2.getfocus"}));
    EXPECT_EQ(w->focusedControl(), w->sle_2) << (w->focusedControl() ? w->focusedControl()->name() : "none");
    // The offscreen platform may not give any widget the focus. The check then accepts no focus
    // widget at all, but not a focus on a different one; the model's focused control was checked
    // strictly before.
    EXPECT_TRUE(widget<QLineEdit>(*w->sle_2)->hasFocus() || !QApplication::focusWidget());
}

TEST_F(RendererTest, LeavingAfterAnEditRaisesModifiedBeforeLosefocus) {
    auto w = openWindow<w_all_controls>(log);
    watch(*w->mle_1, log, {"getfocus", "editchanged", "modified", "losefocus"});
    watch(*w->em_1, log, {"getfocus"});
    auto* te = widget<QPlainTextEdit>(*w->mle_1);
    te->setFocus();
    // The focus is set on the widget and on the model, so that the model takes mle_1 as focused
    // even when the offscreen platform is late with its focus event. The log is emptied only after
    // that.
    w->mle_1->setFocus();
    log.clear();
    te->insertPlainText(QStringLiteral("备注"));
    EXPECT_EQ(w->mle_1->text(), "备注");
    widget<QLineEdit>(*w->em_1)->setFocus();
    QApplication::processEvents();
    w->em_1->setFocus();  // offscreen focus may lag; the model's own move gives the same order
    // Three entries are the least that keeps size() - 3 from wrapping below zero. The last three
    // are then compared from the end, so further editchanged entries in front of them do no harm.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "mle_1.editchanged");
    EXPECT_EQ(log[log.size() - 3], "mle_1.modified");
    EXPECT_EQ(log[log.size() - 2], "mle_1.losefocus");
    EXPECT_EQ(log.back(), "em_1.getfocus");
}

TEST_F(RendererTest, AnEditMaskShowsOnlyWhatItsMaskTakes) {
    auto w = openWindow<w_all_controls>(log);
    auto* le = widget<QLineEdit>(*w->em_1);
    le->setFocus();
    w->em_1->setFocus();
    // The letter is refused and the rest kept, so "1a2.5" becomes "12.5" in the model and in the
    // field alike. Both are checked, because the widget could keep showing a character the model
    // has dropped.
    typeText(le, QStringLiteral("1a2.5"));
    EXPECT_EQ(w->em_1->text(), "12.5");
    EXPECT_EQ(le->text(), QStringLiteral("12.5"));
    // A letter after the digits never shows, though the kept text stays the same.
    typeText(le, QStringLiteral("b"));
    EXPECT_EQ(le->text(), QStringLiteral("12.5"));
    // "#####.00" holds five digits before the point and two after: more is refused whole, each time with
    // a message.
    le->clear();
    w->em_1->setText("");
    int boxes = 0;
    QStringList shownBehind;
    // A message box runs its own event loop inside the key press that caused it, so typeText does
    // not return while one is open. The timer keeps firing in that inner loop, finds the box,
    // notes what the field shows behind it and accepts it, which lets the typing go on.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++boxes;
            shownBehind << le->text();
            box->accept();
        }
    });
    closer.start(10);
    // Traced by character: 1 to 5 fill the five places, 6 and 7 are refused, the point is taken, 8
    // and 9 fill the decimals and the last 1 is refused. That leaves 12345.89 and three boxes.
    typeText(le, QStringLiteral("1234567.891"));
    closer.stop();
    EXPECT_EQ(w->em_1->text(), "12345.89");
    EXPECT_EQ(le->text(), QStringLiteral("12345.89"));
    EXPECT_EQ(boxes, 3);  // the 6, the 7 and the third decimal
    // Behind each box the field shows what it keeps, never the figure the box refuses ("123456").
    EXPECT_EQ(shownBehind, (QStringList{QStringLiteral("12345"), QStringLiteral("12345"), QStringLiteral("12345.89")}));
}

// Works from the widget towards the model. Where a real click would need a popup or exact
// coordinates, the signal Qt sends for a user's choice is emitted directly; the buttons are
// clicked through their own click().
TEST_F(RendererTest, ChoicesAndClicksReachTheModel) {
    auto w = openWindow<w_all_controls>(log);
    w->ddlb_1->addItem("现金");
    w->ddlb_1->addItem("会员卡");
    w->lb_1->addItem("大厅");
    w->lb_1->addItem("包厢");
    watch(*w->ddlb_1, log, {"selectionchanged"});
    watch(*w->lb_1, log, {"selectionchanged"});
    watch(*w->cbx_1, log, {"clicked"});
    watch(*w->rb_1, log, {"clicked"});
    watch(*w->cb_ok, log, {"clicked"});
    watch(*w->tab_1, log, {"selectionchanged"});
    log.clear();
    // activated is sent by Qt for a choice made by the user and not for setCurrentIndex. Emitting
    // it with index 1 must select the model's item 2, since the model counts from 1.
    emit widget<QComboBox>(*w->ddlb_1)->activated(1);
    EXPECT_EQ(w->ddlb_1->selectedIndex(), 2);
    EXPECT_EQ(w->ddlb_1->text(), "会员卡");
    auto* lw = widget<QListWidget>(*w->lb_1);
    emit lw->itemClicked(lw->item(1));
    EXPECT_EQ(w->lb_1->selectedIndex(), 2);
    widget<QCheckBox>(*w->cbx_1)->click();
    EXPECT_TRUE(w->cbx_1->checked());
    // The other radio button is chosen first, so that the click below has something to undo. The
    // model and the widget of rb_2 must both lose their mark.
    w->rb_2->setChecked(true);
    widget<QRadioButton>(*w->rb_1)->click();
    EXPECT_TRUE(w->rb_1->checked());
    EXPECT_FALSE(w->rb_2->checked());
    EXPECT_FALSE(widget<QRadioButton>(*w->rb_2)->isChecked());
    widget<QPushButton>(*w->cb_ok)->click();
    emit widget<QTabWidget>(*w->tab_1)->tabBar()->tabBarClicked(1);
    EXPECT_EQ(w->tab_1->selectedTab(), 2);
    EXPECT_EQ(widget<QTabWidget>(*w->tab_1)->currentIndex(), 1);
    widget<QDateTimeEdit>(*w->dp_1)->setDate(QDate(2025, 1, 2));
    EXPECT_EQ(w->dp_1->value().date.year, 2025);
    // One entry for each watched action, in the order they were done. A choice that travelled back
    // from the model to the widget and raised its event again would show up here as a duplicate.
    EXPECT_EQ(log, (std::vector<std::string>{"ddlb_1.selectionchanged", "lb_1.selectionchanged", "cbx_1.clicked",
                                             "rb_1.clicked", "cb_ok.clicked", "tab_1.selectionchanged"}));
}

TEST_F(RendererTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    auto w = openWindow<w_all_controls>(log);
    watch(*w->cb_ok, log, {"clicked"});
    watch(*w->cb_cancel, log, {"clicked"});
    w->cb_ok->setEnabled(true);
    w->sle_1->setFocus();
    log.clear();
    // Both keys are sent to the edit field and not to a button. The clicks in the log therefore
    // prove that the keys were passed on to the default and the cancel button of the window.
    key(widget<QLineEdit>(*w->sle_1), Qt::Key_Return);
    key(widget<QLineEdit>(*w->sle_1), Qt::Key_Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"cb_ok.clicked", "cb_cancel.clicked"}));
}

// The first argument of the key event is the key code and the second the modifier flags, where 1
// is Shift and 2 is Ctrl. The helper sends a press and a release for each key, and three entries
// for three keys show that the releases raise nothing.
TEST_F(RendererTest, KeysReachTheWindowWithCodesAndFlags) {
    auto w = openWindow<w_all_controls>(log);
    std::vector<std::pair<long long, long long>> keys;
    w->on("key", [&](EventArgs& a) {
        keys.emplace_back(a.argLong(0), a.argLong(1));
        return 0L;
    });
    w->sle_1->setFocus();
    auto* le = widget<QLineEdit>(*w->sle_1);
    key(le, Qt::Key_F9);
    key(le, Qt::Key_D, Qt::ControlModifier);
    key(le, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(keys, (std::vector<std::pair<long long, long long>>{{rt::KeyF9, 0}, {'D', 2}, {rt::KeyPageDown, 1}}));
}

// A modal question with one button. Its click closes the window with a text, which the opener
// finds in rt::message().stringParm once its open call returns. Tests open it by name, so they
// have to register the class first.
struct w_answer : rt::Window {
    rt::CommandButton* cb_yes;
    w_answer() {
        declareClass("w_answer");
        setWindowType(rt::WindowType::Response);
        setTitle("请确认");
        resize(800, 400);
        cb_yes = add<rt::CommandButton>("cb_yes");
        cb_yes->setText("是");
        cb_yes->resize(300, 100);
        cb_yes->on("clicked", [this](EventArgs&) {
            rt::closeWithReturn(*this, rt::Parm(std::string("已确认")));
            return 0L;
        });
    }
};

// Checks that rt::open blocks inside the click handler for as long as the response window is up,
// and that the answer can be read directly after it.
TEST_F(RendererTest, ResponseWindowReturnsItsAnswerToTheWaitingOpener) {
    rt::registerClass<w_answer>("w_answer", "window");
    auto main = openWindow<w_all_controls>(log);
    QString seenTitle;
    bool modal = false;
    // This has to be scheduled before the click below, because the click does not return until the
    // window is closed. The timer fires in the modal loop, notes the title and modality, and
    // presses the button as a user would.
    QTimer::singleShot(50, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        seenTitle = dlg->windowTitle();
        modal = dlg->isModal();
        for (auto* b : dlg->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("是")) b->click();
    });
    std::string answer;
    bool returned = false;
    // These three lines run in one go from the opener's side: the open waits, the answer is read
    // and the flag is set. If the open returned early, the answer would not be there yet.
    main->cb_ok->on("clicked", [&](EventArgs&) {
        rt::open("w_answer");
        answer = rt::message().stringParm;
        returned = true;
        return 0L;
    });
    widget<QPushButton>(*main->cb_ok)->click();
    EXPECT_TRUE(returned);
    EXPECT_EQ(answer, "已确认");
    EXPECT_EQ(seenTitle, QStringLiteral("请确认"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(application.findWindow("w_answer"), nullptr);
}

// Ways a response window leaves the screen: every one ends the opener's wait, so no hidden modal window
// is left to swallow the program's clicks.
TEST_F(RendererTest, AResponseWindowThatHidesOrIsRejectedEndsItsModalLoop) {
    rt::registerClass<w_answer>("w_answer", "window");
    auto main = openWindow<w_all_controls>(log);
    // Each case gets the dialog and the model's window and uses the one it needs. The text names
    // the case in the failure messages, since all of them run through the same loop.
    const std::vector<std::pair<const char*, std::function<void(QDialog*, rt::Window*)>>> ways = {
        {"the script hides it", [](QDialog*, rt::Window* w) { w->setVisible(false); }},
        {"the toolkit rejects it (Esc on a widget of its own)", [](QDialog* d, rt::Window*) { d->reject(); }},
        {"the toolkit hides it", [](QDialog* d, rt::Window*) { d->hide(); }},
    };
    for (const auto& [what, act] : ways) {
        bool acted = false;
        // Fires inside the modal loop that rt::open starts further down. It may hold references to
        // the loop's variables because rt::open returns before they go out of scope. The flag
        // shows that the window was really left in the way under test and not by the guard alone.
        QTimer::singleShot(50, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr) << what;
            act(dlg, application.findWindow("w_answer"));
            acted = true;
        });
        // A guard in case the loop never ends: the test fails instead of hanging. It goes with the case, so it
        // never fires into a later test.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (rt::Window* w = application.findWindow("w_answer")) rt::close(*w);
        });
        guard.start(3000);
        rt::open("w_answer");
        EXPECT_TRUE(acted) << what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << what;
        QApplication::processEvents();
        // Hiding ends the wait but may leave the window open in the model. It is closed here so
        // that the next case opens a fresh one and finds no leftover by that name.
        if (rt::Window* w = application.findWindow("w_answer")) rt::close(*w);
    }
}

// Covers the notations a menu text can hold: & marks the access key, what follows a tab is the
// shortcut, and a lone "-" is a separator. The renderer has to split them, so "打开(&O)\tCtrl+O"
// becomes the text "打开(&O)" and the key sequence Ctrl+O.
struct m_test_menu : rt::Menu {
    rt::Menu* m_file;
    rt::Menu* m_open;
    rt::Menu* m_exit;
    m_test_menu() {
        declareClass("m_test_menu");
        m_file = addItem("m_file", "文件(&F)");
        m_open = m_file->addItem("m_open", "打开(&O)\tCtrl+O");
        m_file->addItem("m_sep", "-");
        m_exit = m_file->addItem("m_exit", "退出(&X)");
    }
};

// An MDI frame with the small menu. Tests cast frame->menu() back to m_test_menu to reach its
// items, so the class of the menu set here must stay in step with those casts.
struct w_frame_test : rt::Window {
    w_frame_test() {
        declareClass("w_frame_test");
        setWindowType(rt::WindowType::MDI);
        setTitle("前台");
        resize(3000, 2000);
        setMenu(std::make_shared<m_test_menu>());
    }
};

// A titled window with no controls, no menu and no window type set. Tests use it as the owner or
// the parent of other windows, and rely on its client area holding nothing of its own.
struct w_painted_host : rt::Window {
    w_painted_host() {
        declareClass("w_painted_host");
        setTitle("宿主");
        resize(2000, 1600);
    }
};

// A window of the child type. It is used in two ways: as a sheet in a frame through openSheet, and
// placed straight into another window's client area through openObject.
struct w_sheet_test : rt::Window {
    w_sheet_test() {
        declareClass("w_sheet_test");
        setWindowType(rt::WindowType::Child);
        setTitle("餐台");
        resize(1000, 800);
    }
};

// Follows the menu from the model to Qt's actions and back through a trigger, then opens and
// closes a sheet in the frame's MDI area.
TEST_F(RendererTest, FrameShowsMenusAndSheets) {
    rt::registerClass<w_sheet_test>("w_sheet_test", "window");
    auto frame = openWindow<w_frame_test>();
    auto* menu = static_cast<m_test_menu*>(frame->menu());
    bool exited = false;
    menu->m_exit->on("clicked", [&](EventArgs&) {
        exited = true;
        return 0L;
    });
    menu->m_open->setEnabled(false);
    QApplication::processEvents();  // menu rebuilds are coalesced
    auto* mw = qobject_cast<QMainWindow*>(front.renderer().topWidget(*frame));
    ASSERT_NE(mw, nullptr);
    QList<QAction*> top = mw->menuBar()->actions();
    ASSERT_GE(top.size(), 1);
    EXPECT_EQ(top[0]->text(), QStringLiteral("文件(&F)"));
    QList<QAction*> items = top[0]->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("打开(&O)"));
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isSeparator());
    // menuItemOf goes from Qt's action back to the model's item. That link lets a trigger of the
    // action reach the "clicked" handler set on m_exit above.
    EXPECT_EQ(rt::qt::menuItemOf(items[2]), menu->m_exit);
    items[2]->trigger();
    EXPECT_TRUE(exited);
    EXPECT_EQ(top.size(), 1) << "no menu of the renderer's own beside the window's";

    auto sheet = application.openSheet("w_sheet_test", *frame);
    ASSERT_TRUE(sheet.isValid());
    auto* area = mw->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList()[0]->windowTitle(), QStringLiteral("餐台"));
    rt::close(*sheet.get());
    QApplication::processEvents();
    // Widgets released with deleteLater are not destroyed by a plain processEvents at this level.
    // Asking for the DeferredDelete events by type carries the deletions out now, so the count
    // below does not include a sheet that is only waiting to go.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), 0);
}

// A window disabled and enabled again (the screen lock) shows its menu as the items stand: a disabled
// drop-down keeps its title disabled, an enabled one comes back.
TEST_F(RendererTest, ADisabledDropDownStaysDisabledWhenItsWindowIsEnabledAgain) {
    auto frame = openWindow<w_frame_test>();
    auto* menu = static_cast<m_test_menu*>(frame->menu());
    rt::Menu* other = menu->addItem("m_other", "其它");
    other->addItem("m_more", "更多");
    menu->m_file->setEnabled(false);
    QApplication::processEvents();  // menu rebuilds are coalesced
    auto* mw = qobject_cast<QMainWindow*>(front.renderer().topWidget(*frame));
    ASSERT_NE(mw, nullptr);
    // Reads the actions from the bar at each call and keeps none of them, because a rebuild may
    // have replaced them in between.
    auto titles = [&] {
        std::vector<bool> enabled;
        for (QAction* a : mw->menuBar()->actions()) enabled.push_back(a->isEnabled());
        return enabled;
    };
    // The starting state is asserted first: the file drop-down disabled, the added one enabled.
    // The same pair is expected after the window has been switched off and on.
    ASSERT_EQ(titles(), (std::vector<bool>{false, true}));
    for (bool on : {false, true}) {
        frame->setEnabled(on);
        QApplication::processEvents();
    }
    EXPECT_EQ(titles(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(mw->menuBar()->actions()[0]->menu()->isEnabled());
}

// A frame's menu of three drop-downs, and sheets of two sizes.
struct m_three_menu : rt::Menu {
    // Each drop-down has an entry of its own, which lets a test tell from the texts which one the
    // sheet list was added to. m_toggle is the second entry of the second drop-down, and the
    // rebuild test finds its action by that position.
    rt::Menu* m_a;
    rt::Menu* m_b;
    rt::Menu* m_c;
    rt::Menu* m_toggle;
    m_three_menu() {
        declareClass("m_three_menu");
        m_a = addItem("m_a", "甲(&A)");
        m_a->addItem("m_a1", "甲一");
        m_b = addItem("m_b", "乙(&B)");
        m_b->addItem("m_b1", "乙一");
        m_toggle = m_b->addItem("m_toggle", "切换");
        m_c = addItem("m_c", "丙(&C)");
        m_c->addItem("m_c1", "丙一");
    }
};

// The same kind of frame as w_frame_test but with three drop-downs, because the place of the sheet
// list, such as "next to last", can only be told apart when there are several.
struct w_frame3_test : rt::Window {
    w_frame3_test() {
        declareClass("w_frame3_test");
        setWindowType(rt::WindowType::MDI);
        setTitle("前台");
        resize(3000, 2000);
        setMenu(std::make_shared<m_three_menu>());
    }
};

// A sheet that is smaller than the other one and remembers the last size its resize event
// reported. A test can thus see whether the sheet was told its new size and not just stretched by
// Qt.
struct w_sheet2_test : rt::Window {
    w_sheet2_test() {
        declareClass("w_sheet2_test");
        setWindowType(rt::WindowType::Child);
        setTitle("会员卡");
        resize(600, 400);
        on("resize", [this](EventArgs& a) {
            // The new width and height are the event's arguments 1 and 2. The test compares the
            // stored width with width(), so both have to be in the same units.
            resized = {static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2))};
            return 0L;
        });
    }
    std::pair<int, int> resized{0, 0};
};

// The texts a drop-down shows once opened (it lists the frame's sheets as it opens).
QStringList shownEntries(QMenu* drop) {
    // popup() returns at once, unlike exec(), so the entries can be read while the menu is open.
    // Events are run after showing and after hiding, to let the menu finish filling itself and
    // closing before the next step.
    drop->popup(QPoint(0, 0));
    QApplication::processEvents();
    QStringList texts;
    for (QAction* a : drop->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    drop->hide();
    QApplication::processEvents();
    return texts;
}

TEST_F(RendererTest, SheetsOpenAsAskedAndAreListedUnderTheDropDownTheOpenNames) {
    rt::registerClass<w_sheet_test>("w_sheet_test", "window");
    rt::registerClass<w_sheet2_test>("w_sheet2_test", "window");
    auto frame = openWindow<w_frame3_test>();
    auto* mw = qobject_cast<QMainWindow*>(front.renderer().topWidget(*frame));
    ASSERT_NE(mw, nullptr);
    // The client area is given a size before any sheet opens. The layered sheet is compared with
    // it later, and it has to be larger than the 600 by 400 the second sheet asks for.
    frame->mdiClient()->resize(2800, 1800);
    QApplication::processEvents();
    auto* area = mw->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    // Looks the drop-down up in the bar each time, since opening or closing a sheet may rebuild
    // it. value() yields a null action for an index past the end; the count asserted below makes
    // indexes 0 to 2 valid.
    auto dropDown = [&](int i) { return mw->menuBar()->actions().value(i)->menu(); };
    ASSERT_EQ(mw->menuBar()->actions().size(), 3);

    // Position 0: the next-to-last drop-down lists the sheets.
    auto first = application.openSheet("w_sheet_test", *frame, {}, 0, rt::ArrangeOpen::Original);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(shownEntries(dropDown(1)), (QStringList{"乙一", "切换", "-", "&1 餐台"}));
    EXPECT_EQ(shownEntries(dropDown(0)), QStringList{"甲一"});
    // Layered, listed under the third: the sheet covers the client area and lays itself out at that size.
    auto second = application.openSheet("w_sheet2_test", *frame, {}, 3, rt::ArrangeOpen::Layered);
    ASSERT_TRUE(second.isValid());
    QApplication::processEvents();
    QMdiSubWindow* sub = nullptr;
    // The subwindow is found by the widget it holds and not by its place in the list, so the test
    // does not depend on the order in which the area keeps its sheets.
    for (QMdiSubWindow* s : area->subWindowList())
        if (s->widget() == front.renderer().topWidget(*second)) sub = s;
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->geometry(), area->viewport()->rect());
    auto* sheet2 = static_cast<w_sheet2_test*>(second.get());
    // 600 and 400 are the size the sheet gave itself. Larger values prove that a resize event with
    // the layered size arrived after the constructor's own resize.
    EXPECT_GT(sheet2->resized.first, 600);
    EXPECT_GT(sheet2->resized.second, 400);
    EXPECT_EQ(sheet2->width(), sheet2->resized.first);
    // The second open names the third drop-down, so the list moves there as a whole: the second
    // one loses its separator and sheet entry, and the first sheet is now listed under the third.
    EXPECT_EQ(shownEntries(dropDown(1)), (QStringList{"乙一", "切换"}));
    const QStringList third = shownEntries(dropDown(2));
    EXPECT_EQ(third, (QStringList{"丙一", "-", "&1 餐台", "&2 会员卡"}));
    // The active sheet is checked; choosing another brings it to the front.
    dropDown(2)->popup(QPoint(0, 0));
    QApplication::processEvents();
    QList<QAction*> entries = dropDown(2)->actions();
    // The four entries are the drop-down's own item, the separator and the two sheets, so indexes
    // 2 and 3 are the sheets in the order they were opened. The later one is active and checked.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_FALSE(entries[2]->isChecked());
    EXPECT_TRUE(entries[3]->isChecked());
    entries[2]->trigger();
    dropDown(2)->hide();
    QApplication::processEvents();
    EXPECT_EQ(frame->activeSheet(), first.get());
    EXPECT_EQ(area->activeSubWindow()->widget(), front.renderer().topWidget(*first));
    // A closed sheet leaves the list.
    rt::close(*first.get());
    QApplication::processEvents();
    // The remaining sheet moves up from &2 to &1: the numbers are given by position in the list
    // and not kept with the sheet.
    EXPECT_EQ(shownEntries(dropDown(2)), (QStringList{"丙一", "-", "&1 会员卡"}));
}

TEST_F(RendererTest, CascadedSheetsStepDownFromTheCorner) {
    rt::registerClass<w_sheet_test>("w_sheet_test", "window");
    rt::registerClass<w_sheet2_test>("w_sheet2_test", "window");
    auto frame = openWindow<w_frame3_test>();
    frame->mdiClient()->resize(2800, 1800);
    auto a = application.openSheet("w_sheet_test", *frame, {}, 0, rt::ArrangeOpen::Cascaded);
    auto b = application.openSheet("w_sheet2_test", *frame, {}, 0, rt::ArrangeOpen::Cascaded);
    ASSERT_TRUE(a.isValid() && b.isValid());
    QApplication::processEvents();
    // The renderer's top widget of a sheet is the content of a QMdiSubWindow. Its parent is
    // therefore the widget that carries the position inside the MDI area.
    QWidget* subA = front.renderer().topWidget(*a)->parentWidget();
    QWidget* subB = front.renderer().topWidget(*b)->parentWidget();
    EXPECT_EQ(subA->pos(), QPoint(0, 0));
    EXPECT_GT(subB->pos().x(), 0);
    // Only the direction is fixed: the second sheet is moved by the same amount right and down.
    // The size of the step is left open, so a change of style or title bar height does not break
    // the test.
    EXPECT_EQ(subB->pos().x(), subB->pos().y());
}

// Each change of an item rebuilds the bar: the drop-downs it replaces are deleted, though never while a
// command chosen from one of them still runs.
TEST_F(RendererTest, RebuildingTheMenuBarFreesTheDropDownsItReplaces) {
    auto frame = openWindow<w_frame3_test>();
    auto* menu = static_cast<m_three_menu*>(frame->menu());
    auto* mw = qobject_cast<QMainWindow*>(front.renderer().topWidget(*frame));
    ASSERT_NE(mw, nullptr);
    // Settles everything before it counts: first the pending rebuild, then the deletions it
    // caused. Without the second step the replaced drop-downs would still be children of the bar
    // and the count would grow.
    auto dropDowns = [&] {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return mw->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size();
    };
    // The bar's three drop-downs, and the one the bar keeps for items it has no room for.
    const auto menus = dropDowns();
    EXPECT_GE(menus, 3);
    for (int i = 0; i < 5; ++i) {
        // item() counts from 1, and m_a has a single entry, so this switches m_a1. The last pass,
        // with i at 4, leaves it enabled, which makes disabling it inside the command below a real
        // change.
        menu->m_a->item(1)->setEnabled(i % 2 == 0);
        EXPECT_EQ(dropDowns(), menus);
    }
    // A command that changes the menu and lets the events run (as a window it opens does) still has its
    // drop-down and its action while it runs.
    QPointer<QMenu> chosenFrom = mw->menuBar()->actions().value(1)->menu();
    QAction* toggle = chosenFrom->actions().value(1);
    ASSERT_EQ(rt::qt::menuItemOf(toggle), menu->m_toggle);
    bool aliveInside = false;
    menu->m_toggle->on("clicked", [&](EventArgs&) {
        menu->m_a->item(1)->setEnabled(false);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Two things must hold at once: the old drop-down still exists, and the bar already shows
        // a different one in its place. The second part proves that a rebuild really took place
        // during the command.
        aliveInside = !chosenFrom.isNull() && mw->menuBar()->actions().value(1)->menu() != chosenFrom;
        return 0L;
    });
    toggle->trigger();
    EXPECT_TRUE(aliveInside) << "the bar was rebuilt while the command ran, and its drop-down kept";
    EXPECT_EQ(dropDowns(), menus);
    // Keeping the drop-down is only a delay. After the command has returned and the deletions have
    // run, it must be gone like the others.
    EXPECT_TRUE(chosenFrom.isNull());
}

// A pop-up that is moved only when a coordinate other than zero is passed. With the defaults
// move() is never called, which is the "no position given" case; a window placed on purpose at 0,0
// cannot be made with this class.
struct w_popup_test : rt::Window {
    explicit w_popup_test(int x = 0, int y = 0) {
        declareClass("w_popup_test");
        setWindowType(rt::WindowType::Popup);
        setTitle("弹出");
        resize(800, 600);
        if (x || y) move(x, y);
    }
};

// Without a window manager nothing places a window: one its script gave no position opens centred on its
// opener (a sheet: in the frame's client area); one given a position keeps it.
TEST_F(RendererTest, WindowsWithoutAPositionOpenCentredOnTheirOpener) {
    // Within a few pixels: sizes are whole pixels converted from layout units.
    auto near = [](QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 4 && std::abs(a.y() - b.y()) <= 4; };
    auto host = openWindow<w_painted_host>();
    QWidget* hostTop = front.renderer().topWidget(*host);
    ASSERT_NE(hostTop, nullptr);
    ASSERT_NE(hostTop->screen(), nullptr);
    EXPECT_TRUE(near(hostTop->frameGeometry().center(), hostTop->screen()->availableGeometry().center()))
        << hostTop->frameGeometry().x() << "," << hostTop->frameGeometry().y();
    // The opener is moved away from the middle of the screen. Otherwise a pop-up centred on the
    // screen would pass for one centred on its opener.
    hostTop->move(40, 30);  // the user moved the opener
    auto pop = application.openObject(std::make_shared<w_popup_test>(), {}, host.get());
    ASSERT_TRUE(pop.isValid());
    QWidget* top = front.renderer().topWidget(*pop);
    ASSERT_TRUE(top->isWindow());
    EXPECT_TRUE(near(top->frameGeometry().center(), hostTop->frameGeometry().center()))
        << top->frameGeometry().x() << "," << top->frameGeometry().y();
    // resizing it later does not send it back to the corner
    const QPoint was = top->pos();
    // The position is compared before and after a resize made by the script. Centring happens on
    // opening and must not be done again, nor undone, when the size changes later.
    pop->resize(900, 700);
    EXPECT_EQ(top->pos(), was);

    auto placed = application.openObject(std::make_shared<w_popup_test>(300, 200), {}, host.get());
    ASSERT_TRUE(placed.isValid());
    // The position is given in layout units and shown in pixels, so the expected point goes
    // through the same conversion. Here the match is exact, with no tolerance.
    EXPECT_EQ(front.renderer().topWidget(*placed)->pos(), QPoint(rt::unitsToPixelsX(300), rt::unitsToPixelsY(200)));

    rt::registerClass<w_sheet_test>("w_sheet_test", "window");
    auto frame = openWindow<w_frame_test>();
    auto* mw = qobject_cast<QMainWindow*>(front.renderer().topWidget(*frame));
    ASSERT_NE(mw, nullptr);
    EXPECT_EQ(mw->pos(), QPoint(0, 0));  // the frame keeps its place
    frame->mdiClient()->resize(2800, 1800);  // the frame sizes its sheet area, as the program's frame does
    auto sheet = application.openSheet("w_sheet_test", *frame);
    ASSERT_TRUE(sheet.isValid());
    auto* area = mw->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* sub = area->subWindowList()[0];
    // The subwindow's geometry is relative to the area's viewport, so its centre is compared with
    // the centre of the viewport's rectangle. On failure the sizes of both are printed.
    EXPECT_TRUE(near(sub->geometry().center(), area->viewport()->rect().center()))
        << sub->geometry().x() << "," << sub->geometry().y() << " in " << area->viewport()->width() << "x"
        << area->viewport()->height() << " sheet " << sub->width() << "x" << sub->height();
}

TEST_F(RendererTest, ListViewShowsIconsOrAReportAsItsViewSays) {
    auto w = openWindow<w_all_controls>(log);
    w->lv_1->on("clicked", [&](EventArgs& a) {
        log.push_back("clicked " + a.argString(0));
        return 0L;
    });
    w->lv_1->addItem("A01", 1);
    w->lv_1->addItem("A02", 1);
    QApplication::processEvents();
    // The default view is large icons: a flowing list of items.
    auto* icons = widget<QListWidget>(*w->lv_1);
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->viewMode(), QListView::IconMode);
    ASSERT_EQ(icons->count(), 2);
    EXPECT_EQ(icons->item(1)->text(), QStringLiteral("A02"));
    // Index 1 in the widget must arrive as item 2 in the event's first argument, since the model
    // counts from 1.
    emit icons->itemClicked(icons->item(1));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "clicked 2");
    w->lv_1->setView(rt::ListViewView::List);
    // Switching between the icon and list views keeps the widget and changes its mode, so the same
    // pointer must come back. The report view needs another widget class, and the old pointer is
    // not used after that switch.
    EXPECT_EQ(widget<QListWidget>(*w->lv_1), icons);
    EXPECT_EQ(icons->viewMode(), QListView::ListMode);
    EXPECT_EQ(icons->flow(), QListView::TopToBottom);
    // Report: a tree with columns in the same place; back to icons: a list again.
    w->lv_1->setView(rt::ListViewView::Report);
    auto* report = widget<QTreeWidget>(*w->lv_1);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->geometry(), QRect(rt::unitsToPixelsX(w->lv_1->x()), rt::unitsToPixelsY(w->lv_1->y()),
                                        rt::unitsToPixelsX(w->lv_1->width()), rt::unitsToPixelsY(w->lv_1->height())));
    EXPECT_EQ(report->topLevelItemCount(), 2);
    // The lookup also works from the widget to the object. After a swap the new widget has to be
    // registered in that direction too, or what happens on it could not be traced to the model's
    // control.
    EXPECT_EQ(front.renderer().objectOf(report), w->lv_1);
    w->lv_1->setView(rt::ListViewView::SmallIcon);
    ASSERT_NE(widget<QListWidget>(*w->lv_1), nullptr);
    EXPECT_EQ(widget<QListWidget>(*w->lv_1)->iconSize(), QSize(16, 16));
}

// A list view whose redraw is off keeps what it showed while a script fills it (the board adds its tables
// one by one) and shows every item once the redraw is on again, in the icon and the report views alike;
// with the redraw on every item shows at once.
TEST_F(RendererTest, AListViewWithItsRedrawOffShowsItsItemsWhenTheRedrawComesBack) {
    auto w = openWindow<w_all_controls>(log);
    rt::ListView& lv = *w->lv_1;
    for (const rt::ListViewView view : {rt::ListViewView::LargeIcon, rt::ListViewView::Report}) {
        lv.deleteItems();
        lv.setView(view);
        const bool report = view == rt::ListViewView::Report;
        // Reads the texts from the widget that fits the view being tested. It looks the widget up
        // again at each call, and it returns an empty list when the widget is of the other class,
        // which then fails the comparison.
        auto shown = [&]() -> std::vector<std::string> {
            std::vector<std::string> texts;
            if (auto* tw = widget<QTreeWidget>(lv); report && tw)
                for (int i = 0; i < tw->topLevelItemCount(); ++i) texts.push_back(tw->topLevelItem(i)->text(0).toStdString());
            if (auto* lw = widget<QListWidget>(lv); !report && lw)
                for (int i = 0; i < lw->count(); ++i) texts.push_back(lw->item(i)->text().toStdString());
            return texts;
        };
        lv.addItem("A01", 1);
        ASSERT_EQ(shown(), std::vector<std::string>{"A01"}) << report;

        lv.setRedraw(false);
        // Deleting while the redraw is off must not show either. The widget still lists "A01"
        // after this line and the three additions, though the model by then holds B01 to B03.
        lv.deleteItems();
        for (const char* t : {"B01", "B02", "B03"}) lv.addItem(t, 1);
        EXPECT_EQ(shown(), std::vector<std::string>{"A01"}) << report;
        lv.setRedraw(true);
        EXPECT_EQ(shown(), (std::vector<std::string>{"B01", "B02", "B03"})) << report;

        // Adds one more item with the redraw on again, to show that the switch is really back to
        // immediate updates and not just a single refresh.
        lv.addItem("B04", 1);
        EXPECT_EQ(shown(), (std::vector<std::string>{"B01", "B02", "B03", "B04"})) << report;
    }
}

// A double-click with the mouse on an icon: the first click selects the item in the model (which
// redraws the list) and the second still reaches the same item as a double-click.
TEST_F(RendererTest, ADoubleClickWithTheMouseReachesTheItemAClickJustSelected) {
    auto w = openWindow<w_all_controls>(log);
    w->lv_1->addItem("A01", 1);
    w->lv_1->addItem("A02", 1);
    w->lv_1->on("clicked", [&](EventArgs& a) {
        // The handler changes the selection and an item while the mouse click is still being
        // handled. This is the condition under test: if the redraw replaced the items, the second
        // click could miss its target.
        w->lv_1->selectItem(static_cast<int>(a.argLong(0)));
        w->lv_1->setItem(1, 1, "A01");  // the board redraws on a click
        log.push_back("clicked " + a.argString(0));
        return 0L;
    });
    w->lv_1->on("doubleclicked", [&](EventArgs& a) {
        log.push_back("doubleclicked " + a.argString(0));
        return 0L;
    });
    QApplication::processEvents();
    auto* icons = widget<QListWidget>(*w->lv_1);
    ASSERT_NE(icons, nullptr);
    QListWidgetItem* second = icons->item(1);
    // The point is taken once, before the first click, and used for all four events, as a mouse
    // that does not move. The item pointer is not used again after this, because the redraw may
    // replace the items.
    const QPoint at = icons->visualItemRect(second).center();
    QWidget* vp = icons->viewport();
    auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
        // Item views receive the mouse on their viewport, so the events go there with local and
        // global positions that match. On a release the button is named as the cause but no longer
        // counts as held, hence the separate argument.
        QMouseEvent e(t, QPointF(at), QPointF(vp->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Qt reports a double click as press, release, double-click, release: the second press comes
    // as MouseButtonDblClick and not as another MouseButtonPress.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_NE(std::find(log.begin(), log.end(), "clicked 2"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "doubleclicked 2"), log.end());
    // The window knows where the pointer was: a pop-up menu placed from it opens there.
    const QPoint inClient = front.renderer().clientWidget(*w)->mapFromGlobal(vp->mapToGlobal(at));
    EXPECT_EQ(w->pointerX(), rt::pixelsToUnitsX(inClient.x()));
    EXPECT_EQ(w->pointerY(), rt::pixelsToUnitsY(inClient.y()));
}

// A rectangle made after a text over it (a title band) stays behind the text, as drawing objects do.
struct w_band : rt::Window {
    // The rectangle is created after the text and covers it: 1000 by 200 against 600 by 100, both
    // left at their default position. Stacking by creation order alone would hide the text.
    rt::StaticText* st_title;
    rt::Rectangle* r_band;
    w_band() {
        declareClass("w_band");
        resize(1000, 800);
        st_title = add<rt::StaticText>("st_title");
        st_title->setText("客人预定一览");
        st_title->resize(600, 100);
        r_band = add<rt::Rectangle>("r_band");
        r_band->resize(1000, 200);
    }
};

TEST_F(RendererTest, DrawingObjectsStayBehindTheControls) {
    auto w = openWindow<w_band>();
    QWidget* client = front.renderer().clientWidget(*w);
    QWidget* text = front.renderer().widgetOf(*w->st_title);
    QWidget* band = front.renderer().widgetOf(*w->r_band);
    ASSERT_TRUE(client && text && band);
    const QObjectList order = client->children();  // back to front
    EXPECT_LT(order.indexOf(band), order.indexOf(text));
}

// A pick list declared before the grid it drops down over (as the report windows declare theirs), a
// frame shown with it, and a drop-down list box.
struct w_pick_over_grid : rt::Window {
    // The sizes make the overlap the test needs. The list covers x 600 to 1200 and y 100 to 800,
    // the grid x 20 to 1520 and y 300 to 1300, so the list's centre at 900, 450 lies over the
    // grid. The group box surrounds both. The list and the box start hidden, so the test can show
    // them later than the grid.
    rt::dw::DataWindow* dw_2;
    rt::GroupBox* gb_1;
    rt::DropDownListBox* ddlb_1;
    rt::dw::DataWindow* dw_1;
    w_pick_over_grid() {
        declareClass("w_pick_over_grid");
        resize(1600, 1400);
        dw_2 = add<rt::dw::DataWindow>("dw_2");
        dw_2->move(600, 100);
        dw_2->resize(600, 700);
        dw_2->setVisible(false);
        gb_1 = add<rt::GroupBox>("gb_1");
        gb_1->move(0, 0);
        gb_1->resize(1600, 1300);
        gb_1->setVisible(false);
        ddlb_1 = add<rt::DropDownListBox>("ddlb_1");
        ddlb_1->move(20, 20);
        ddlb_1->resize(500, 600);
        ddlb_1->addItem("全部");
        ddlb_1->addItem("商品");
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->move(20, 300);
        dw_1->resize(1500, 1000);
    }
};

TEST_F(RendererTest, DropDownsOpenInFrontOfTheGridsBelowThem) {
    auto w = openWindow<w_pick_over_grid>();
    QWidget* client = front.renderer().clientWidget(*w);
    QWidget* list = front.renderer().widgetOf(*w->dw_2);
    QWidget* grid = front.renderer().widgetOf(*w->dw_1);
    ASSERT_TRUE(client && list && grid);
    // What the user sees at a point of the client area (the centre of the list; a corner of the grid
    // away from the list): the direct child of the client there.
    auto shownAt = [client, list](QWidget* over) {
        // childAt finds the deepest visible child at the point, which may be a part inside the
        // grid. The loop climbs from there until it reaches a direct child of the client area, and
        // gives null when nothing is there.
        const QRect r = over->geometry();
        const QPoint p = over == list ? r.center() : r.bottomLeft() + QPoint(10, -10);
        QWidget* hit = client->childAt(p);
        while (hit && hit->parentWidget() != client) hit = hit->parentWidget();
        return hit;
    };
    EXPECT_EQ(shownAt(list), grid);  // hidden: the grid shows there
    w->dw_2->setVisible(true);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(shownAt(list), list);
    // Hidden and shown again, it still drops down in front.
    w->dw_2->setVisible(false);
    EXPECT_EQ(shownAt(list), grid);
    w->dw_2->setVisible(true);
    EXPECT_EQ(shownAt(list), list);
    // A frame shown later stays behind the controls it surrounds.
    w->gb_1->setVisible(true);
    EXPECT_EQ(shownAt(list), list);
    EXPECT_EQ(shownAt(grid), grid);
    // The drop-down list box opens its list as a window of its own above the window.
    auto* combo = widget<QComboBox>(*w->ddlb_1);
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    // The view of a combo box sits in a container that is a window of its own. Because it is a
    // Qt::Popup and not a child of the client area, the stacking of the controls does not apply to
    // it.
    QWidget* popup = combo->view()->window();
    EXPECT_TRUE(popup->isWindow());
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
    EXPECT_TRUE(popup->isVisible());
    combo->hidePopup();
}

TEST_F(RendererTest, WidgetsWithoutAFaceShowChineseInSimplifiedForms) {
    // The application font holds a list of families that Qt tries in order for characters a face
    // lacks. The first CJK face in it decides which regional forms Chinese text gets, so the loop
    // stops at the first one it meets.
    const QStringList fams = QApplication::font().families();
    ASSERT_GE(fams.size(), 2);
    // A Latin face first, then the simplified Chinese face before any other CJK face.
    EXPECT_FALSE(fams.front().contains("CJK"));
    for (const QString& f : fams)
        if (f.contains("CJK")) {
            EXPECT_EQ(f, QStringLiteral("Noto Sans CJK SC"));
            break;
        }
}

// A top-level window belongs to the window that opened it: the window manager keeps it in front of that one
// (transient for it), as a tool's settings dialog in front of the tool and a tip in front of the frame
// that is shown after it. Once the owner is gone the window goes to the owner's owner.
TEST_F(RendererTest, AWindowStaysInFrontOfTheWindowThatOpenedIt) {
    auto frame = openWindow<w_frame_test>();
    auto tool = application.openObject(std::make_shared<w_painted_host>(), {}, frame.get());
    ASSERT_TRUE(tool.isValid());
    QWidget* frameTop = front.renderer().topWidget(*frame);
    QWidget* toolTop = front.renderer().topWidget(*tool);
    // windowHandle() is null until the native window has been created, and the transient parent is
    // kept on that handle, so this is asserted before it is used.
    ASSERT_NE(toolTop->windowHandle(), nullptr);
    EXPECT_EQ(toolTop->windowHandle()->transientParent(), frameTop->windowHandle());
    // Opened while the tool is the active window: the tool's.
    application.setActiveWindow(tool.get());
    auto settings = application.openObject(std::make_shared<w_painted_host>());
    ASSERT_TRUE(settings.isValid());
    QWidget* settingsTop = front.renderer().topWidget(*settings);
    ASSERT_NE(settingsTop->windowHandle(), nullptr);
    EXPECT_EQ(settingsTop->windowHandle()->transientParent(), toolTop->windowHandle());
    // X window managers honour that only for a window of a dialog type; it keeps a normal window's buttons
    // (maximise only for a window that resizes).
    for (QWidget* owned : {toolTop, settingsTop}) {
        EXPECT_EQ(owned->windowType(), Qt::Dialog);
        EXPECT_TRUE(owned->windowFlags().testFlags(Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint));
    }
    EXPECT_EQ(frameTop->windowType(), Qt::Window);
    rt::close(*tool.get());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(settings->isOpen());
    // Closing the tool leaves the settings window open. Its owner was the tool, and the tool's
    // owner was the frame, so the frame must have taken the tool's place.
    EXPECT_EQ(settingsTop->windowHandle()->transientParent(), frameTop->windowHandle());
    // The frame itself belongs to nobody.
    EXPECT_EQ(frameTop->windowHandle()->transientParent(), nullptr);
}

TEST_F(RendererTest, ChildWindowLivesInsideItsOpener) {
    auto host = openWindow<w_painted_host>();
    auto child = application.openObject(std::make_shared<w_sheet_test>(), {}, host.get());
    ASSERT_TRUE(child.isValid());
    // Moved after it was opened, so the test also covers a change of position reaching the widget.
    // The position is relative to the opener's client area, not to the screen.
    child->move(100, 80);
    QWidget* top = front.renderer().topWidget(*child);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->isWindow());
    EXPECT_EQ(top->parentWidget(), front.renderer().clientWidget(*host));
    EXPECT_EQ(top->pos(), QPoint(rt::unitsToPixelsX(100), rt::unitsToPixelsY(80)));
    // isVisibleTo asks whether the widget would be visible if its parent were, so the result does
    // not depend on the host being shown on the platform.
    EXPECT_TRUE(top->isVisibleTo(top->parentWidget()));
    rt::close(*child.get());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The host has no controls, so a QFrame found directly in its client area would be what is
    // left of the closed child.
    EXPECT_TRUE(front.renderer().clientWidget(*host)->findChildren<QFrame*>(Qt::FindDirectChildrenOnly).isEmpty());
}

TEST_F(RendererTest, AnInstalledPainterSizesAndDrawsDropDownItems) {
    std::vector<std::string> drawn;
    rt::qt::MenuItemPainter painter;
    // Returning no size leaves an item to the native style, as returning false from draw does.
    // Both functions make the same choice by name: m_exit is taken over and the other items are
    // not.
    painter.measure = [](rt::Menu& item, QSize native) -> std::optional<QSize> {
        if (item.name() != "m_exit") return std::nullopt;  // the other items stay native
        return QSize(native.width() + 40, 33);
    };
    painter.draw = [&drawn](rt::Menu& item, QPainter& p, const QRect& r, bool) {
        if (item.name() != "m_exit") return false;
        p.fillRect(r, Qt::red);
        drawn.push_back(item.name());
        return true;
    };
    rt::qt::setMenuItemPainter(painter);
    // The painter is global and its draw function refers to the local list. This guard removes it
    // at the end of the test, even when an ASSERT returns early. It is declared after the list, so
    // it is destroyed first and no paint can reach a list that is gone.
    struct Off {
        ~Off() { rt::qt::setMenuItemPainter({}); }
    } off;
    auto frame = openWindow<w_frame_test>();
    QApplication::processEvents();
    auto* mw = qobject_cast<QMainWindow*>(front.renderer().topWidget(*frame));
    ASSERT_NE(mw, nullptr);
    QMenu* drop = mw->menuBar()->actions()[0]->menu();
    ASSERT_NE(drop, nullptr);
    drop->popup(QPoint(0, 0));
    QApplication::processEvents();
    const QList<QAction*> items = drop->actions();
    ASSERT_EQ(items.size(), 3);
    // The height of 33 comes from measure above. The first item must have some other height, which
    // shows that the measure applies to one item and not to the whole menu.
    EXPECT_EQ(drop->actionGeometry(items[2]).height(), 33);
    EXPECT_NE(drop->actionGeometry(items[0]).height(), 33);
    // grab() renders the menu into an image at once, so the pixels can be checked without a real
    // screen. Red in the middle of m_exit's row comes from the draw function.
    const QImage img = drop->grab().toImage();
    const QRect exitRect = drop->actionGeometry(items[2]);
    EXPECT_EQ(img.pixelColor(exitRect.center()), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(drop->actionGeometry(items[0]).center()), QColor(Qt::red));
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(rt::qt::menuItemAt(drop, exitRect.center()), static_cast<m_test_menu*>(frame->menu())->m_exit);
    drop->hide();
}

// An owner-drawn object that counts its paints and records the mouse events it gets. It paints a
// small red square on a white background and leaves the rest alone, so a test can tell its own
// drawing from the background by two pixels.
struct uo_painted : rt::UserObject {
    int paints = 0;
    std::vector<std::string> mouse;
    uo_painted() {
        declareClass("uo_painted");
        setBackColor(rt::rgb(255, 255, 255));
        on("ue_paint", [this](EventArgs& a) {
            // The canvas travels in the event's extra value as a pointer. any_cast throws if
            // something else is stored there, so the cast type has to match exactly what the
            // renderer puts in.
            auto* canvas = std::any_cast<rt::draw::Canvas*>(a.extra);
            canvas->fillRect({0, 0, 10, 10}, rt::draw::Brush::solid(rt::draw::rgb(255, 0, 0)));
            ++paints;
            return 1L;
        });
        for (const char* e : {"lbuttondown", "lbuttonup", "mousemove"}) {
            std::string name = e;
            on(name, [this, name](EventArgs& a) {
                // Entries have the form "lbuttondown:x,y", with the position taken from arguments
                // 1 and 2 in layout units.
                mouse.push_back(name + ":" + std::to_string(a.argLong(1)) + "," + std::to_string(a.argLong(2)));
                return 0L;
            });
        }
    }
};

// Puts the object at 0,0 with a size of 400 by 400 units, large enough for the red square and for
// a pixel of plain background beside it.
struct w_painted : rt::Window {
    uo_painted* uo;
    w_painted() {
        declareClass("w_painted");
        resize(1000, 800);
        uo = add<uo_painted>("uo");
        uo->move(0, 0);
        uo->resize(400, 400);
    }
};

struct w_opens_objects : rt::Window {
    rt::Control* opened = nullptr;
    w_opens_objects() {
        declareClass("w_opens_objects");
        resize(1000, 800);
        // User objects opened while the window opens, as a toolbar builds its buttons.
        on("open", [this](EventArgs&) {
            // The object is created by class name while the open event is still running, so the
            // class has to be registered before the window is opened. It is resized afterwards,
            // and the test expects the widget to have this later size.
            opened = openUserObject("uo_painted", "uo_late", 40, 40);
            opened->resize(200, 100);
            return 0L;
        });
    }
};

// A paint script that tells the front end it painted (as the owner-drawn tab does after drawing on the
// screen) is in the picture being painted: it asks for no further paint. Before, it painted itself over and
// over while the window stayed open (积分规则设置, 120% of a core).
struct uo_tells_painted : uo_painted {
    // The base constructor runs first, so this paint handler is registered after the one it sets.
    // Calling changed("Painted") from inside the paint is the point of this class: it reports a
    // change while the picture is still being made.
    uo_tells_painted() {
        declareClass("uo_tells_painted");
        on("ue_paint", [this](EventArgs&) {
            ++paints;
            changed("Painted");
            return 1L;
        });
    }
};

struct w_tells_painted : rt::Window {
    uo_tells_painted* uo;
    w_tells_painted() {
        declareClass("w_tells_painted");
        resize(1000, 800);
        uo = add<uo_tells_painted>("uo");
        uo->resize(400, 400);
    }
};

TEST_F(RendererTest, AnOwnerDrawnControlsOwnPaintAsksForNoFurtherPaint) {
    auto w = openWindow<w_tells_painted>();
    QWidget* host = front.renderer().widgetOf(*w->uo);
    ASSERT_NE(host, nullptr);
    host->window()->show();
    // Gives the first paints time to finish, so the count taken next is a settled one. Half a
    // second is then waited, in which a control that asks for its own repaint would add many more.
    QTest::qWait(200);
    ASSERT_GT(w->uo->paints, 0);
    const int painted = w->uo->paints;
    QTest::qWait(500);
    // One further paint is allowed, since the window system may ask for one by itself. An endless
    // repaint would go far beyond that in 500 ms.
    EXPECT_LE(w->uo->paints - painted, 1) << "the control kept painting itself";
    // Told from outside a paint, it paints again.
    const int before = w->uo->paints;
    // The same message sent from outside a paint must still cause one. Ignoring "Painted"
    // altogether would pass the check above but fail here.
    rt::app().deliver([&] { w->uo->changed("Painted"); });
    QTest::qWait(100);
    EXPECT_GT(w->uo->paints, before);
}

TEST_F(RendererTest, UserObjectsOpenedDuringTheOpenEventGetWidgets) {
    rt::registerClass<uo_painted>("uo_painted", "userobject");
    auto w = openWindow<w_opens_objects>();
    ASSERT_NE(w->opened, nullptr);
    QWidget* widget = front.renderer().widgetOf(*w->opened);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), front.renderer().clientWidget(*w));
    EXPECT_EQ(widget->geometry(), QRect(rt::unitsToPixelsX(40), rt::unitsToPixelsY(40), rt::unitsToPixelsX(200),
                                        rt::unitsToPixelsY(100)));
    EXPECT_TRUE(widget->isVisibleTo(widget->parentWidget()));
}

TEST_F(RendererTest, OwnerDrawnUserObjectPaintsThroughTheCanvasAndGetsTheMouse) {
    auto w = openWindow<w_painted>();
    QWidget* host = front.renderer().widgetOf(*w->uo);
    ASSERT_NE(host, nullptr);
    // grab() makes the widget paint itself into the image right away, so the paint handler has run
    // when the counter is read on the next line.
    const QImage img = host->grab().toImage();
    EXPECT_GT(w->uo->paints, 0);
    // Pixel 2,2 lies in the red square, while 50,50 lies outside it and must show the white back
    // colour set in the constructor.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(50, 50), QColor(255, 255, 255));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(7, 8), QPointF(7, 8), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(host, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(7, 8), QPointF(7, 8), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(host, &up);
    ASSERT_EQ(w->uo->mouse.size(), 2u);
    // The mouse is sent at pixel 7,8 and arrives in layout units, so the expected text is built
    // with the same conversion for each axis.
    EXPECT_EQ(w->uo->mouse[0], "lbuttondown:" + std::to_string(rt::pixelsToUnitsX(7)) + "," +
                                   std::to_string(rt::pixelsToUnitsY(8)));
}

// One click runs a command once: an object whose release raises its own "clicked" and answers 1 (as a toolbar
// button does) gets no second "clicked" from the widget; a plain one gets it from the widget.
struct uo_clickable : rt::UserObject {
    int clicks = 0;
    // ownRelease chooses between the two kinds. With it, the release handler raises "clicked" and
    // returns 1 to say the release was dealt with; without it, there is no release handler and the
    // click has to come from the widget. Both count in the same handler.
    explicit uo_clickable(bool ownRelease) {
        declareClass("uo_clickable");
        if (ownRelease)
            on("ue_lbuttonup", [this](EventArgs&) {
                triggerEvent("clicked");
                return 1L;
            });
        on("clicked", [this](EventArgs&) {
            ++clicks;
            return 0L;
        });
    }
};

struct w_clickables : rt::Window {
    uo_clickable* own;
    uo_clickable* plain;
    w_clickables() {
        declareClass("w_clickables");
        resize(1000, 800);
        // adopt takes an object that already exists. It is used here because the constructor needs
        // an argument, while the other windows name the class and let add create the object.
        own = static_cast<uo_clickable*>(adopt(std::make_shared<uo_clickable>(true), "own"));
        plain = static_cast<uo_clickable*>(adopt(std::make_shared<uo_clickable>(false), "plain"));
        own->resize(200, 200);
        plain->move(400, 0);
        plain->resize(200, 200);
    }
};

// An owner-drawn part inside another (a toolbar button's icon) that scripts no mouse event: a click on it
// is the click of the object it sits in.
struct uo_part : rt::UserObject {
    // Has no handlers at all, which is its purpose: a mouse event that lands on it finds no script
    // and has to go on to the object around it.
    uo_part() { declareClass("uo_part"); }
};

TEST_F(RendererTest, AClickOnAPartThatScriptsNoMouseReachesItsHolder) {
    auto w = openWindow<w_clickables>();
    // The part is put into the object after the window has opened, so it gets its widget late. The
    // parent check below confirms that this widget sits inside the holder's and not directly in
    // the window.
    auto* part = static_cast<uo_part*>(w->own->adopt(std::make_shared<uo_part>(), "part"));
    part->move(40, 40);
    part->resize(80, 80);
    QApplication::processEvents();
    QWidget* host = front.renderer().widgetOf(*part);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->parentWidget(), front.renderer().widgetOf(*w->own));
    const QPoint at(3, 3);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(host->mapToGlobal(at)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(host->mapToGlobal(at)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(host, &up);
    // The holder is the one whose release raises "clicked" itself, so the forwarded release must
    // run its handler exactly once and must not add a click from the widget.
    EXPECT_EQ(w->own->clicks, 1);
}

TEST_F(RendererTest, AClickOnAnOwnerDrawnObjectRaisesClickedOnce) {
    auto w = openWindow<w_clickables>();
    for (uo_clickable* c : {w->own, w->plain}) {
        QWidget* host = front.renderer().widgetOf(*c);
        ASSERT_NE(host, nullptr);
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(host, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(host, &up);
        // Both kinds must come to exactly one: 2 would mean that the object and the widget each
        // raised the event, 0 that neither did.
        EXPECT_EQ(c->clicks, 1) << c->name();
    }
}

// Starts a timer of 0.05 seconds and posts an event while it opens, and counts both. Neither can
// run before the Qt loop gets a turn, so the counters show that the loop drives them.
struct w_ticking : rt::Window {
    int ticks = 0;
    int posted = 0;
    w_ticking() {
        declareClass("w_ticking");
        on("open", [this](EventArgs&) {
            timer(0.05);
            postEvent("ue_later");
            return 0L;
        });
        on("timer", [this](EventArgs&) {
            ++ticks;
            return 0L;
        });
        on("ue_later", [this](EventArgs&) {
            ++posted;
            return 0L;
        });
    }
};

TEST_F(RendererTest, TimersAndPostedEventsRunFromTheQtLoop) {
    auto w = openWindow<w_ticking>();
    QElapsedTimer t;
    // The loop below runs until two ticks have come or three seconds have passed, so a timer that
    // never fires ends in a failed check and not in a hang. Two ticks are needed to show that the
    // timer repeats.
    t.start();
    while (w->ticks < 2 && t.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(w->ticks, 2);
    EXPECT_EQ(w->posted, 1);
}

}  // namespace

namespace {

TEST_F(RendererTest, AListFollowsTheKeysAndADropDownShowsTheTextItWasGiven) {
    auto w = openWindow<w_all_controls>(log);
    for (const char* s : {"A4", "B5", "Letter"}) w->lb_1->addItem(s);
    watch(*w->lb_1, log, {"selectionchanged"});
    auto* lw = widget<QListWidget>(*w->lb_1);
    lw->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->lb_1->selectedIndex(), 0);  // the focus coming in chooses nothing
    log.clear();
    // The first row is chosen with real mouse events on the viewport, so that the list's current
    // row is set as a user would set it and the arrow keys have a starting point.
    QRect first = lw->visualItemRect(lw->item(0));
    QMouseEvent down(QEvent::MouseButtonPress, first.center(), lw->viewport()->mapToGlobal(first.center()),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lw->viewport(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, first.center(), lw->viewport()->mapToGlobal(first.center()),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(lw->viewport(), &up);
    EXPECT_EQ(w->lb_1->selectedIndex(), 1);
    key(lw, Qt::Key_Down);
    key(lw, Qt::Key_Down);
    // The click chose item 1 and the two Down keys lead over 2 to 3, the last of the three items.
    // Up then goes back to 2. Each step changes the selection once, which makes the four entries
    // compared below.
    EXPECT_EQ(w->lb_1->selectedIndex(), 3);
    EXPECT_EQ(w->lb_1->item(w->lb_1->selectedIndex()), "Letter");
    key(lw, Qt::Key_Up);
    EXPECT_EQ(w->lb_1->selectedIndex(), 2);
    EXPECT_EQ(log, (std::vector<std::string>(4, "lb_1.selectionchanged")));

    // A drop-down list given a text by the script shows it, whether an item has it or not.
    for (const char* s : {"大厅", "包厢"}) w->ddlb_1->addItem(s);
    auto* cb = widget<QComboBox>(*w->ddlb_1);
    // The three cases are a text no item has, a text that is also an item, and the empty text.
    struct Case {
        const char* text;
        const char* shows;
    } cases[] = {{"所有包厢", "所有包厢"}, {"包厢", "包厢"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w->ddlb_1->setText(c.text);
        QApplication::processEvents();
        // A combo box that is not editable can show a text outside its items only as placeholder,
        // with no current item. What the user sees is therefore the current text when an item is
        // chosen and the placeholder otherwise.
        const QString shown = cb->currentIndex() >= 0 ? cb->currentText() : cb->placeholderText();
        EXPECT_EQ(shown, QString::fromUtf8(c.shows));
    }
}

}  // namespace

namespace {

TEST_F(RendererTest, QuickPressesOnTwoTreeRowsAreTwoPressesNotADoubleClick) {
    auto w = openWindow<w_all_controls>(log);
    const long a = w->tv_1->insertItemLast(0, "甲", 1), b = w->tv_1->insertItemLast(0, "乙", 1);
    std::vector<long> pressed;
    w->tv_1->on("ue_lbuttondown", [&](EventArgs& e) {
        // The handle of the pressed row is argument 3. Recording handles and not just a count
        // shows which row each press was counted for.
        pressed.push_back(e.argLong(3));
        return 0L;
    });
    watch(*w->tv_1, log, {"doubleclicked"});
    log.clear();
    QApplication::processEvents();
    auto* tw = widget<QTreeWidget>(*w->tv_1);
    ASSERT_NE(tw, nullptr);
    auto send = [&](QEvent::Type t, QTreeWidgetItem* it) {
        // The position is worked out from the row for each event, so the same helper can aim at
        // either row. The release is sent with no button held, as Qt does.
        const QPoint p = tw->visualItemRect(it).center();
        QMouseEvent e(t, p, tw->viewport()->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tw->viewport(), &e);
    };
    // Press, release on the first row; the second press arrives as a double-click, on the other row.
    send(QEvent::MouseButtonPress, tw->topLevelItem(0));
    send(QEvent::MouseButtonRelease, tw->topLevelItem(0));
    // Qt decides on a double-click by time and distance, so a quick press on a neighbouring row
    // can arrive as one. It must count as a first press on the second row and raise no
    // doubleclicked.
    send(QEvent::MouseButtonDblClick, tw->topLevelItem(1));
    send(QEvent::MouseButtonRelease, tw->topLevelItem(1));
    EXPECT_EQ(pressed, (std::vector<long>{a, b}));
    EXPECT_TRUE(log.empty());
    // On the same row it stays a double-click.
    send(QEvent::MouseButtonPress, tw->topLevelItem(1));
    send(QEvent::MouseButtonRelease, tw->topLevelItem(1));
    send(QEvent::MouseButtonDblClick, tw->topLevelItem(1));
    // The plain press on the second row adds one more entry, while the double-click after it adds
    // none: on the same row it is not turned into a press.
    EXPECT_EQ(pressed, (std::vector<long>{a, b, b}));
}

// A tree whose redraw is off keeps what it showed while a script fills or ticks it, and shows all of it, boxes
// included, once the redraw is on again; with the redraw on every change shows at once.
TEST_F(RendererTest, ATreeWithItsRedrawOffShowsItsItemsWhenTheRedrawComesBack) {
    auto w = openWindow<w_all_controls>(log);
    rt::TreeView& tv = *w->tv_1;
    auto* tw = widget<QTreeWidget>(tv);
    ASSERT_NE(tw, nullptr);
    const long first = tv.insertItemLast(0, "甲", 1);
    ASSERT_EQ(tw->topLevelItemCount(), 1);

    tv.setRedraw(false);
    rt::TreeViewItem item;
    item.label = "乙";
    // State picture 2 stands for a ticked box, which the widget must show as Qt::Checked once the
    // redraw is back.
    item.statePictureIndex = 2;
    const long second = tv.insertItemLast(0, item);
    // A child is added under an item the widget has not shown yet. When the redraw comes back, the
    // tree has to be built from the model with its nesting, not only with the top level.
    tv.insertItemLast(second, "丙", 1);
    EXPECT_EQ(tw->topLevelItemCount(), 1);
    tv.setRedraw(true);
    ASSERT_EQ(tw->topLevelItemCount(), 2);
    QTreeWidgetItem* shown = tw->topLevelItem(1);
    EXPECT_EQ(shown->text(0), QStringLiteral("乙"));
    EXPECT_EQ(shown->checkState(0), Qt::Checked);
    EXPECT_EQ(shown->childCount(), 1);

    // The item is read back first, which overwrites the values left in it from the second row.
    // Only the label is then changed, so the first row keeps its other settings when it is written
    // back.
    ASSERT_EQ(tv.getItem(first, item), 1);
    item.label = "甲一";
    tv.setItem(first, item);
    EXPECT_EQ(tw->topLevelItem(0)->text(0), QStringLiteral("甲一"));
}

}  // namespace
