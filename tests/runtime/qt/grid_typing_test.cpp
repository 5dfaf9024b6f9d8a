// Typing in a grid cell through the toolkit's input events: the text being typed is the grid's text for
// scripts (a button, a window key), the focus stays where the user put it, read-only cells take no typing,
// numeric cells take only numbers, Tab walks the typing columns, drop-down cells open from the keyboard and
// the pointer reports press, release and the held keys.
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "runtime/core/core.h"
#include "runtime/dw/controls.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "tests/runtime/qt/grid_input.h"

namespace {

// The grid definition used by the tests. Column ids follow the order of the table's column list,
// so name is column 2, the number the edit-change test expects. The id column has tab sequence 0,
// while the others run from 10 to 50 in the order Tab walks them. The protect expression on code
// gives 1 where id is 2 and 0 elsewhere, so one column has both locked and open cells. The values
// list of state pairs each shown name with the code that is stored, as in 占用 with 1.
const char* kTypingGrid = R"DW(release 9;
datawindow(units=0 color=16777215 processing=0 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=80 color="536870912" )
table(column=(type=long name=id dbname="id" )
 column=(type=char(20) name=name dbname="name" )
 column=(type=long name=qty dbname="qty" )
 column=(type=decimal(2) name=price dbname="price" )
 column=(type=char(10) name=code dbname="code" )
 column=(type=long name=state dbname="state" values="空闲	0/占用	1/预定	2/" )
 )
text(band=header x="220" y="8" height="64" width="400" text="名称" name=name_t font.height="-9" )
column(band=detail id=1 tabsequence=0 x="10" y="8" height="64" width="200" name=id font.height="-9" )
column(band=detail id=2 tabsequence=10 x="220" y="8" height="64" width="400" name=name font.height="-9" )
column(band=detail id=3 tabsequence=20 x="630" y="8" height="64" width="200" name=qty font.height="-9" )
column(band=detail id=4 tabsequence=30 x="840" y="8" height="64" width="200" name=price font.height="-9" )
column(band=detail id=5 tabsequence=40 protect="0~tif(id = 2, 1, 0)" x="1050" y="8" height="64" width="200" name=code font.height="-9" )
column(band=detail id=6 tabsequence=50 x="1260" y="8" height="64" width="300" name=state ddlb.limit=0 font.height="-9" )
)DW";

// Window with the grid and a button outside it, so that a test can take the focus out of a cell by
// clicking something else. The button starts at y 1100, beyond the grid's height of 1000.
struct w_typing_test : rt::Window {
    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_save;
    w_typing_test() {
        declareClass("w_typing_test");
        resize(1800, 1400);
        dw_1 = add<rt::dw::DataWindow>("dw_1");
        dw_1->resize(1700, 1000);
        cb_save = add<rt::CommandButton>("cb_save");
        cb_save->setText("保存");
        cb_save->move(100, 1100);
        cb_save->resize(300, 100);
    }
};

class GridTypingTest : public ::testing::Test {
protected:
    // Declared before the front end, which is built on it: members are destroyed in reverse order,
    // so the application outlives the front end.
    rt::Application application;
    rt::qt::QtFrontEnd front{application};
    rt::Ref<w_typing_test> w;
    // Looked up from the renderer in SetUp and null until then; the fixture never deletes it.
    rt::qt::DataWindowWidget* grid = nullptr;
    // One entry for each itemchanged event, holding the column name and the new text, as in
    // "itemchanged name Kungpao". The handler registered in SetUp fills it.
    std::vector<std::string> log;

    // Opens the window, builds the grid from the definition, fills three rows and shows the
    // result. A fatal assertion here keeps the test body from running, so the tests use the grid
    // pointer without checking it again.
    void SetUp() override {
        w = application.openObject(std::make_shared<w_typing_test>()).cast<w_typing_test>();
        ASSERT_EQ(w->dw_1->Create(kTypingGrid), 1);
        // InsertRow(0) appends, so the new row's number equals r and the SetItem calls reach the
        // row just added. Each id equals its row number, which makes row 2 the one whose code cell
        // is protected. The price is left unset.
        for (long r = 1; r <= 3; ++r) {
            w->dw_1->InsertRow(0);
            w->dw_1->SetItem(r, "id", rt::Value(r));
            w->dw_1->SetItem(r, "name", rt::Value("菜品" + std::to_string(r)));
            w->dw_1->SetItem(r, "qty", rt::Value(1L));
            w->dw_1->SetItem(r, "code", rt::Value("C" + std::to_string(r)));
            w->dw_1->SetItem(r, "state", rt::Value(0L));
        }
        w->dw_1->ResetUpdate();
        w->dw_1->on("itemchanged", [this](rt::EventArgs& a) {
            log.push_back("itemchanged " + a.argString(1) + " " + a.argString(2));
            return 0L;
        });
        grid = dynamic_cast<rt::qt::DataWindowWidget*>(front.renderer().widgetOf(*w->dw_1));
        ASSERT_NE(grid, nullptr);
        QWidget* top = grid->window();
        top->show();
        // Keyboard focus needs an active window, and one test compares QApplication::focusWidget()
        // with the button. The events of showing and activating are run before the refresh, so
        // that cells are looked up on a grid already laid out.
        top->activateWindow();
        QApplication::setActiveWindow(top);
        settle();
        grid->refresh();
    }
    static void settle() { gridinput::settle(); }
    QPoint cell(const std::string& name, long row) { return gridinput::cellPoint(*grid, name, row); }
    static void userClick(QWidget* target, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        gridinput::userClick(target, at, mods);
    }
    QWidget* openCell(const std::string& name, long row) { return gridinput::openCell(*grid, name, row); }
    // Types over the cell's text and leaves the editor open, with no Enter, so the caller starts
    // with text that is still pending. Selecting everything first makes the first key replace the
    // old value. Returns nullptr when the cell opens no editor or one that is not a line edit, as
    // for a drop-down.
    QLineEdit* typeInto(const std::string& name, long row, const QString& text) {
        auto* le = qobject_cast<QLineEdit*>(openCell(name, row));
        if (!le) return nullptr;
        le->selectAll();
        QTest::keyClicks(le, text);
        return le;
    }
    QPushButton* saveButton() { return qobject_cast<QPushButton*>(front.renderer().widgetOf(*w->cb_save)); }
};

TEST_F(GridTypingTest, TextBeingTypedIsTheGridsTextForTheFirstClickOnAButton) {
    std::vector<std::string> seen;
    w->cb_save->on("clicked", [&](rt::EventArgs&) {
        // Read before AcceptText, so this is the pending text of the open editor; the second
        // entry, read after it, is the value stored in the row.
        seen.push_back(w->dw_1->GetText());
        w->dw_1->AcceptText();
        seen.push_back(w->dw_1->GetItemString(2, "name"));
        return 0L;
    });
    ASSERT_NE(typeInto("name", 2, "Kungpao"), nullptr);
    QPushButton* save = saveButton();
    ASSERT_NE(save, nullptr);
    userClick(save, save->rect().center());
    ASSERT_EQ(seen.size(), 2u) << "the first click on the button after typing is its click";
    EXPECT_EQ(seen[0], "Kungpao");
    EXPECT_EQ(seen[1], "Kungpao");
    EXPECT_EQ(QApplication::focusWidget(), save) << "the grid does not take the focus back";
    EXPECT_EQ(log, std::vector<std::string>{"itemchanged name Kungpao"});
    // Taken by the script, the text leaves the cell's editor to close.
    QTest::qWait(300);
    EXPECT_EQ(grid->editor(), nullptr);
    // Read once more after the editor has gone, to show that closing it did not put the old name
    // back. The log above must hold exactly one entry, so the text was also taken only once.
    EXPECT_EQ(w->dw_1->GetItemString(2, "name"), "Kungpao");
}

TEST_F(GridTypingTest, WindowKeysReachTheWindowWhileACellIsEditedAndReadTheTypedText) {
    std::vector<std::string> keys;
    w->on("key", [&](rt::EventArgs& a) {
        // Pressing Ctrl is a key event of its own, sent before the letter's. Leaving it out gives
        // one entry for each shortcut.
        if (a.argLong(1) == rt::KeyFlagCtrl && a.argLong(0) != rt::KeyControl) {
            w->dw_1->AcceptText();
            // The key is kept as its distance from A, which lets the runtime's key codes be
            // compared with Qt's: S gives "18 Mapo" and D gives "3 Mapo".
            keys.push_back(std::to_string(a.argLong(0) - rt::KeyA) + " " + w->dw_1->GetItemString(1, "name"));
        }
        return 0L;
    });
    QLineEdit* le = typeInto("name", 1, "Mapo");
    ASSERT_NE(le, nullptr);
    QTest::keyClick(le, Qt::Key_S, Qt::ControlModifier);
    // Goes to the same line edit as the first shortcut, so the editor has to outlive the
    // AcceptText made by that shortcut's handler.
    QTest::keyClick(le, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::to_string(Qt::Key_S - Qt::Key_A) + " Mapo");
    EXPECT_EQ(keys[1], std::to_string(Qt::Key_D - Qt::Key_A) + " Mapo");
}

TEST_F(GridTypingTest, EditChangedComesAtEachKeystrokeWithTheColumnAndTheGridsText) {
    std::vector<std::string> changes;
    w->dw_1->on("editchanged", [&](rt::EventArgs& a) {
        // The entry holds row, column number, the event's text and the grid's own text. After the
        // second key it is "3 2 ab ab": the event and GetText must agree at each keystroke, not
        // just at the end.
        changes.push_back(a.argString(0) + " " + a.argString(1) + " " + a.argString(2) + " " + w->dw_1->GetText());
        return 0L;
    });
    ASSERT_NE(typeInto("name", 3, "abc"), nullptr);
    EXPECT_EQ(changes, (std::vector<std::string>{"3 2 a a", "3 2 ab ab", "3 2 abc abc"}));
}

// A value an edit-change handler sets on another column of the row is painted at once, not when the cell
// is left.
TEST_F(GridTypingTest, WhatEditChangedSetsIsPaintedWhileTheTypingGoesOn) {
    w->dw_1->on("editchanged", [&](rt::EventArgs& a) {
        w->dw_1->SetItem(a.argLong(0), "code", rt::Value(a.argString(2).substr(0, 1)));
        return 0L;
    });
    // Found before the name editor opens, while the grid is in its plain state.
    const QPoint codeAt = cell("code", 3);
    ASSERT_GE(codeAt.x(), 0);
    QLineEdit* le = qobject_cast<QLineEdit*>(openCell("name", 3));
    ASSERT_NE(le, nullptr);
    le->selectAll();
    // Lets the repaints caused by opening the editor and selecting its text finish before the
    // watch starts; otherwise they could be counted as the result of the key.
    settle();
    // Adds up the regions the grid is asked to paint. Returning false passes each event on, so the
    // grid still paints as usual.
    struct PaintWatch : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } watch;
    // A filter on the grid sees the grid's own events, not those of child widgets, so the line
    // edit repainting itself does not count.
    grid->installEventFilter(&watch);
    QTest::keyClicks(le, "x");
    // Paint requests are normally posted and handled later, so events must run before the filter
    // is removed.
    settle();
    grid->removeEventFilter(&watch);
    EXPECT_EQ(w->dw_1->GetItemString(3, "code"), "x");
    EXPECT_TRUE(watch.painted.contains(codeAt)) << "the code cell is painted again while the name is typed";
}

// Covers three separate reasons for a cell to refuse typing: tab sequence 0 (id), a protect
// expression that is true on the row (code in row 2) and a read-only grid (name). Both clicking
// and typing on the grid itself must leave the cell without an editor and its value unchanged.
TEST_F(GridTypingTest, ReadOnlyCellsAndGridsTakeNoTyping) {
    struct Case {
        const char* column;
        long row;
        bool readOnlyGrid;
    };
    for (const Case& c : {Case{"id", 1, false}, Case{"code", 2, false}, Case{"name", 1, true}}) {
        SCOPED_TRACE(c.column);
        // Set to yes or no in every round, so that one case does not inherit the state of another.
        w->dw_1->Modify(std::string("DataWindow.ReadOnly=") + (c.readOnlyGrid ? "yes" : "no"));
        const std::string before = w->dw_1->GetItemString(c.row, c.column);
        const QPoint p = cell(c.column, c.row);
        ASSERT_NE(p.x(), -1);
        userClick(grid, p);
        // The first click may only make the cell current; a second one is what opens an editor
        // where there is one, as in openCell.
        userClick(grid, p);
        EXPECT_EQ(grid->editor(), nullptr);
        QTest::keyClicks(grid, "9");
        EXPECT_EQ(grid->editor(), nullptr);
        EXPECT_EQ(w->dw_1->GetItemString(c.row, c.column), before);
    }
    // The protect expression holds on its own row only.
    w->dw_1->Modify("DataWindow.ReadOnly=no");
    EXPECT_NE(openCell("code", 3), nullptr);
}

TEST_F(GridTypingTest, NumericCellsTakeOnlyWhatTheirColumnCanHold) {
    struct Case {
        const char* column;
        const char* typed;
        const char* shown;
    };
    // A point in a whole-number cell, or a place past a decimal one's, is refused with a message box
    // (tests/scenarios/whole_number_cell_refuses_a_fraction.scn), which this fixture does not answer.
    for (const Case& c : {Case{"qty", "ab6x", "6"}, Case{"price", "6x.12", "6.12"},
                          Case{"price", "-3.5", "-3.5"}, Case{"name", "6x", "6x"}}) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        // Typing starts on the grid itself: the first key already keeps to the column's rules.
        const QPoint p = cell(c.column, 1);
        ASSERT_NE(p.x(), -1);
        userClick(grid, p);
        // If the click has already opened the editor, it is closed again, because the first
        // character has to be typed on the grid itself.
        if (grid->editor()) {
            QTest::keyClick(grid->editor(), Qt::Key_Escape);
            settle();
        }
        ASSERT_EQ(grid->editor(), nullptr);
        grid->setFocus();
        // Only the first character goes to the grid and the rest go to the editor it opens. For
        // "ab6x" the a must open the editor without appearing in it, and of the remaining "b6x"
        // only the 6 stays.
        QTest::keyClicks(grid, QString::fromUtf8(c.typed).left(1));
        auto* le = qobject_cast<QLineEdit*>(grid->editor());
        ASSERT_NE(le, nullptr);
        QTest::keyClicks(le, QString::fromUtf8(c.typed).mid(1));
        EXPECT_EQ(le->text(), QString::fromUtf8(c.shown));
        QTest::keyClick(le, Qt::Key_Return);
        EXPECT_EQ(grid->editor(), nullptr);
        // Text is compared as text and numbers as decimals, so the way a number is formatted does
        // not matter. The shown text of a numeric case must parse as a decimal, since the parse
        // result is dereferenced unchecked.
        if (std::string(c.column) == "name") EXPECT_EQ(w->dw_1->GetItemString(1, c.column), c.shown);
        else EXPECT_EQ(w->dw_1->GetItemDecimal(1, c.column), *rt::Decimal::parse(c.shown));
    }
}

TEST_F(GridTypingTest, TabWalksTheTypingColumnsAndShiftTabWalksBack) {
    QWidget* ed = openCell("name", 1);
    ASSERT_NE(ed, nullptr);
    QTest::keyClick(ed, Qt::Key_Tab);
    EXPECT_EQ(w->dw_1->GetColumnName(), "qty");
    ASSERT_NE(grid->editor(), nullptr) << "the next column is edited at once";
    // The editor is fetched again after each move, as the earlier pointer belongs to the column
    // that was left.
    QTest::keyClick(grid->editor(), Qt::Key_Tab);
    EXPECT_EQ(w->dw_1->GetColumnName(), "price");
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(grid->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->dw_1->GetColumnName(), "qty");
    EXPECT_EQ(w->dw_1->GetRow(), 1);
}

TEST_F(GridTypingTest, ADropDownCellOpensFromTheKeyboardAndTakesItsChoice) {
    const QPoint p = cell("state", 1);
    ASSERT_NE(p.x(), -1);
    userClick(grid, p);
    if (grid->editor()) {
        QTest::keyClick(grid->editor(), Qt::Key_Escape);
        settle();
    }
    // F4 and Alt+Down must each open the editor and its list in one keystroke, starting from a
    // grid with no editor.
    for (const auto& [key, mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}}) {
        grid->setFocus();
        QTest::keyClick(grid, key, mods);
        auto* cb = qobject_cast<QComboBox*>(grid->editor());
        ASSERT_NE(cb, nullptr);
        EXPECT_TRUE(cb->view()->isVisible());
        // The list is closed first, so that Escape applies to the box and ends the editing.
        cb->hidePopup();
        QTest::keyClick(cb, Qt::Key_Escape);
        settle();
        EXPECT_EQ(grid->editor(), nullptr);
    }
    // Arrows on the closed box change the pending choice; Enter takes it.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    auto* cb = qobject_cast<QComboBox*>(grid->editor());
    ASSERT_NE(cb, nullptr);
    QTest::keyClick(cb, Qt::Key_Down);
    QTest::keyClick(cb, Qt::Key_Down);
    EXPECT_EQ(grid->editor(), cb);
    // Two steps down from 空闲 (0) pass 占用 (1) and reach 预定 (2). GetText gives the code, not the
    // shown name, and the editor is still open, so nothing has been stored yet.
    EXPECT_EQ(w->dw_1->GetText(), "2");
    QTest::keyClick(cb, Qt::Key_Return);
    EXPECT_EQ(grid->editor(), nullptr);
    EXPECT_EQ(w->dw_1->GetItem(1, "state").toLong(), 2);
    EXPECT_EQ(log.back(), "itemchanged state 2");
}

// A drop-down whose entries keep codes takes the code typed as well as the start of a shown name, on the
// closed box (Enter takes it) and in its open list (Enter picks it); what no entry starts with changes nothing.
TEST_F(GridTypingTest, ADropDownCellTakesItsEntryTypedByNameOrByCode) {
    // The typed text, where it is typed, the code expected in the row and the name expected on
    // screen before Enter. "9" starts neither a code nor a name, so the row keeps 0 and 空闲.
    struct Case {
        const char* typed;
        bool listOpen;
        long stored;  // the state after Enter; 0 is the row's own value
        const char* shown;
    } cases[] = {
        {"1", false, 1, "占用"}, {"2", false, 2, "预定"}, {"占", false, 1, "占用"}, {"9", false, 0, "空闲"},
        {"2", true, 2, "预定"},  {"预", true, 2, "预定"},  {"1", true, 1, "占用"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.listOpen ? " in the open list" : " on the closed box"));
        // Puts the row back to 0, so that a choice stored by one case cannot make the next one
        // pass.
        w->dw_1->SetItem(1, "state", rt::Value(0L));
        grid->refresh();
        auto* cb = qobject_cast<QComboBox*>(openCell("state", 1));
        ASSERT_NE(cb, nullptr);
        if (c.listOpen) {
            QTest::keyClick(cb, Qt::Key_F4);
            ASSERT_TRUE(cb->view()->isVisible());
        }
        // An open list takes its keys through its view, while a closed box takes them itself.
        QWidget* target = c.listOpen ? static_cast<QWidget*>(cb->view()) : cb;
        // Each character as a key that types it (a name's character as an input method's key would).
        for (const QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        // In the open list, typing moves only the highlighted entry until Enter picks it, so the
        // view's current index is read instead of the box's text.
        EXPECT_EQ((c.listOpen ? cb->view()->currentIndex().data().toString() : cb->currentText()).toStdString(), c.shown);
        QTest::keyClick(target, Qt::Key_Return);
        settle();
        // If the editor is still open after Enter, Escape closes it. The check below then shows
        // that the choice was stored by Enter and is not undone by Escape.
        if (grid->editor()) {
            QTest::keyClick(grid->editor(), Qt::Key_Escape);
            settle();
        }
        EXPECT_EQ(w->dw_1->GetItem(1, "state").toLong(), c.stored);
    }
}

TEST_F(GridTypingTest, PressReleaseAndTheHeldKeysReachTheGrid) {
    std::vector<std::string> seen;
    for (const char* e : {"ue_lbuttondown", "ue_lbuttonup"})
        w->dw_1->on(e, [&seen, e](rt::EventArgs& a) {
            seen.push_back(std::string(e) + " " + a.argString(0) + " " + a.argString(1) + " " + a.argString(2));
            return 0L;
        });
    w->dw_1->on("clicked", [&](rt::EventArgs& a) {
        // The keys are asked for inside the handler, while the click is being handled, so this
        // tests the held state that a script would see.
        seen.push_back("clicked " + a.argString(2) + (rt::keyDown(rt::KeyControl) ? " ctrl" : "") +
                       (rt::keyDown(rt::KeyShift) ? " shift" : ""));
        return 0L;
    });
    // A negative row matches the object on whatever row it is reported; the heading belongs to no
    // data row.
    const QPoint header = cell("name_t", -1);
    ASSERT_NE(header.x(), -1);
    // Pointer events carry layout units, like every pointer event of the front end.
    const std::string at =
        std::to_string(rt::pixelsToUnitsX(header.x())) + " " + std::to_string(rt::pixelsToUnitsY(header.y()));
    userClick(grid, header);
    userClick(grid, cell("id", 2), Qt::ControlModifier);
    userClick(grid, cell("id", 3), Qt::ShiftModifier);
    // Three clicks give three events each, in the order down, clicked, up. Entries 0 to 2 are the
    // heading's, 3 to 5 the Ctrl click's and 6 to 8 the Shift click's, which puts the clicked
    // events at 1, 4 and 7.
    ASSERT_EQ(seen.size(), 9u);
    // The first argument is 1 while the left button is down and 0 once it is released.
    EXPECT_EQ(seen[0], "ue_lbuttondown 1 " + at);
    EXPECT_EQ(seen[1], "clicked 0") << "a heading is no row";
    EXPECT_EQ(seen[2], "ue_lbuttonup 0 " + at);
    EXPECT_EQ(seen[4], "clicked 2 ctrl");
    EXPECT_EQ(seen[7], "clicked 3 shift");
    EXPECT_FALSE(rt::keyDown(rt::KeyControl));
}

TEST_F(GridTypingTest, ANewRowScrolledToIsShown) {
    for (int i = 0; i < 40; ++i) w->dw_1->InsertRow(0);
    grid->refresh();
    // With the 3 rows of SetUp and the 40 added above, this is row 44. The grid is not refreshed
    // after this insert, so ScrollToRow has to reach a row added since the last refresh.
    const long row = w->dw_1->InsertRow(0);
    w->dw_1->ScrollToRow(row);
    EXPECT_EQ(w->dw_1->GetRow(), row);
    EXPECT_LE(grid->presenter().firstRowOnScreen(), row);
    EXPECT_GE(grid->presenter().lastRowOnScreen(), row);
}

}  // namespace
