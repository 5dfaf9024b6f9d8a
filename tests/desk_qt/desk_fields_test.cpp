// Fields of the front desk's windows on the Qt front end, typed into with keys: a date-time mask written
// over in place, a value that is no date refused before it is stored, numbers that take only what their
// column holds, and the password field that keeps the focus with its text selected after a refusal.
#include <QLineEdit>
#include <cstring>
#include <QPushButton>

#include "tableservice/reservations_registration.h"
#include "tableservice/table_operations_registration.h"
#include "tableservice/table_setup_registration.h"
#include "tableservice/w_customer_due.h"
#include "tableservice/w_customer_free_passord.h"
#include "tableservice/w_sys_table_setting_add.h"
#include "tableservice/w_user_change_turn_yajin.h"
#include "tests/common/qt_input.h"
#include "tests/tableservice/bk_fixture.h"

namespace deskqt {
namespace {

class FieldsOnScreen : public bktest::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        tableservice::registerTableOperationClasses();
        tableservice::registerReservationClasses();
        tableservice::registerTableSetupClasses();
        exec("insert into room_type values ('01', '大厅')");
        exec("insert into dining_table (\"餐台编号\", \"包厢类型\", \"餐台状态\", \"餐台名称\", \"初始费用\") values "
             "('A01', '大厅', '可供', '一号桌', 0)");
        screen = std::make_unique<qtinput::Screen>(application);
    }
    void TearDown() override {
        DeskTest::TearDown();
        screen.reset();
    }
    // Runs `inside` while the response window `cls` waits, shown and active.
    template <class W>
    void onScreen(const char* cls, const rt::Parm& parm, std::function<void(W&)> inside) {
        runModal(cls, parm, [&](rt::Window& w) {
            screen->activate(w);
            inside(dynamic_cast<W&>(w));
            if (w.isValid()) rt::close(w);
        });
    }
    QLineEdit* edit(const rt::Control& c) { return screen->as<QLineEdit>(c); }

    std::unique_ptr<qtinput::Screen> screen;
};

TEST_F(FieldsOnScreen, ADateTimeMaskIsWrittenOverInPlaceAndANonDateIsRefused) {
    onScreen<tableservice::w_customer_due>("w_customer_due", rt::Parm("A01"), [&](tableservice::w_customer_due& w) {
        qtinput::click(edit(*w.sle_1));
        qtinput::type(QStringLiteral("Li"));
        QLineEdit* start = edit(*w.em_1);
        qtinput::click(start);
        qtinput::key(start, Qt::Key_Home);
        struct Step {
            Qt::Key key;        // Qt::Key_unknown: type `text`
            const char* text;
            const char* shows;  // the first ten characters afterwards
            int caret;
        } steps[] = {
            {Qt::Key_unknown, "2025", "2025-", 5},        // the year written over, the caret past the dash
            {Qt::Key_unknown, "0101", "2025-01-01", 11},  // month and day likewise, on to the hour
            {Qt::Key_Home, "", "2025-01-01", 0},
            {Qt::Key_Delete, "", " 025-01-01", 0},        // blanked, nothing shifts
            {Qt::Key_Right, "", " 025-01-01", 1},
            {Qt::Key_unknown, "x", " 025-01-01", 1},      // no letters
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.shows);
            if (s.key == Qt::Key_unknown) qtinput::type(QString::fromUtf8(s.text));
            else qtinput::key(start, s.key);
            EXPECT_EQ(start->text().left(static_cast<int>(std::strlen(s.shows))), QString::fromUtf8(s.shows));
            EXPECT_EQ(start->text().size(), 19);
            EXPECT_EQ(start->cursorPosition(), s.caret);
        }
        EXPECT_EQ(w.em_1->text(), start->text().toStdString());
        // " 025-01-01 ..." is no date: saving says so and stores nothing.
        driver.answer("ok");
        qtinput::click(screen->widget(*w.cb_ok));
        ASSERT_NE(lastMessage(), nullptr);
        EXPECT_EQ(lastMessage()->text, tableservice::kBookingBadStart);
        EXPECT_EQ(count("select count(*) from reservation"), 0);
        EXPECT_EQ(qtinput::focused(), start);
        // The blank written over again: a date, stored as typed.
        qtinput::key(start, Qt::Key_Home);
        qtinput::type(QStringLiteral("2"));
        driver.answer("ok");
        qtinput::click(screen->widget(*w.cb_ok));
    });
    EXPECT_EQ(lastMessage()->text, tableservice::kBookingDone);
    EXPECT_EQ(text("select substr(开始时间, 1, 10) from reservation"), "2025-01-01");
}

TEST_F(FieldsOnScreen, NumberFieldsTakeOnlyWhatTheirColumnHolds) {
    // The table's capacity, an integer column: letters never get in.
    onScreen<tableservice::w_sys_table_setting_add>("w_sys_table_setting_add", rt::Parm(),
                                                   [&](tableservice::w_sys_table_setting_add& w) {
        qtinput::click(edit(*w.sle_3));
        qtinput::type(QStringLiteral("ab6x"));
        EXPECT_EQ(edit(*w.sle_3)->text(), QStringLiteral("6"));
        EXPECT_EQ(w.sle_3->text(), "6");
        // Past four digits: kept as typed, no box amid the typing (it would take the keys after it); leaving
        // the field refuses it by name and the focus stays.
        qtinput::type(QStringLiteral("1234"));
        EXPECT_EQ(edit(*w.sle_3)->text(), QStringLiteral("61234"));
        EXPECT_EQ(messageCount(), 0u);
        driver.answer("ok");
        qtinput::key(edit(*w.sle_3), Qt::Key_Tab);
        EXPECT_EQ(messageCount(), 1u);
        EXPECT_EQ(lastMessage()->text, "容纳人数必须是0到9999之间的整数，请重新输入!");
        EXPECT_EQ(qtinput::focused(), edit(*w.sle_3));
        EXPECT_EQ(edit(*w.sle_3)->text(), QStringLiteral("61234"));
    });
    // The hand-in deposit: "1x00" is 100, and OK answers it.
    std::optional<rt::Decimal> answer;
    onScreen<tableservice::w_user_change_turn_yajin>("w_user_change_turn_yajin", rt::Parm(),
                                                     [&](tableservice::w_user_change_turn_yajin& w) {
        ASSERT_EQ(qtinput::focused(), edit(*w.em_1));
        qtinput::type(QStringLiteral("1x00"));
        EXPECT_EQ(edit(*w.em_1)->text(), QStringLiteral("100"));
        qtinput::click(screen->widget(*w.cb_2));
    });
    answer = tableservice::depositAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, rt::Decimal(100));
}

TEST_F(FieldsOnScreen, ARefusedPasswordLeavesTheFocusOnTheFieldWithItsTextSelected) {
    exec("update operation_password set 免费密码 = ?", {rt::Value(rt::hashPassword("right"))});
    onScreen<tableservice::w_customer_free_passord>("w_customer_free_passord", rt::Parm(),
                                                    [&](tableservice::w_customer_free_passord& w) {
        QLineEdit* pw = edit(*w.sle_1);
        for (const char* wrong : {"abc", "xyz"}) {  // the same length twice: the second selection is shown too
            SCOPED_TRACE(wrong);
            qtinput::click(pw);
            pw->selectAll();
            qtinput::type(QString::fromUtf8(wrong));
            driver.answer("ok");
            qtinput::click(screen->widget(*w.cb_2));
            EXPECT_EQ(qtinput::focused(), pw);
            EXPECT_EQ(pw->selectedText(), QString::fromUtf8(wrong));
        }
    });
}

}  // namespace
}  // namespace deskqt
