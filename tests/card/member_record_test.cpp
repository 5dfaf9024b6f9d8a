// Issuing and modifying member cards: required fields, a number in use refused, the password stored
// hashed, the referral award in the same unit as the new card, the display-only columns of a modify, the
// close question, and the member card list refreshed when the record window closes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "card/card_account.h"
#include "card/w_member_make_card_start.h"
#include "card/w_member_list.h"
#include "card/w_member_make_card_view.h"
#include "database/database.h"
#include "runtime/draw/image.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/files.h"
#include "tests/common/db_checks.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

using card::w_member_make_card_start;

class MemberRecordTest : public MemberCardTest {
protected:
    void fill(w_member_make_card_start& w, std::initializer_list<std::pair<const char*, rt::Value>> values) {
        for (const auto& [column, value] : values) w.dw_1->SetItem(1, column, value);
    }
    void setReferral(const char* sw, int points) {
        exec("update points_setting set switch_2 = ?, amount_2 = ?", {rt::Value(std::string(sw)), rt::Value(rt::Decimal(points))});
    }
};

TEST_F(MemberRecordTest, IssuingChecksTheRequiredFieldsInOrderAndWritesNothingMeanwhile) {
    auto& w = open<w_member_make_card_start>("w_member_make_card_start");
    EXPECT_EQ(w.st_3->text(), "会员信息录入");
    EXPECT_FALSE(w.dw_1->GetItem(1, "卡余额").isNull());
    EXPECT_TRUE(w.dw_1->GetItem(1, "卡余额").toDecimal().isZero());
    const char* messages[] = {"会员卡号不能为空，请填写<会员卡号>再登记!.....", "会员姓名不能为空，请填写<会员姓名>再登记!.....",
                              "卡类型不能为空，请填写<卡类型>再登记!.....", "卡状态不能为空，请填写<卡状态>再登记!....."};
    const std::pair<const char*, const char*> typed[] = {
        {"会员卡号", "20000001"}, {"会员姓名", "新会员"}, {"卡类型", "储值卡"}, {"卡状态", "启用"}};
    for (int i = 0; i < 4; ++i) {
        driver.answer("ok");
        user::key(w, rt::KeyF5);
        EXPECT_EQ(lastText(), std::string("提示/") + messages[i]);
        w.dw_1->SetItem(1, typed[i].first, rt::Value(std::string(typed[i].second)));
    }
    EXPECT_EQ(count("select count(*) from member_card"), 1);
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(cardText("会员姓名", "20000001"), "新会员");
    EXPECT_EQ(card("卡余额", "20000001"), "0");
    EXPECT_NE(cardText("发卡日期", "20000001"), "<null>");
    // A fresh blank record follows, for the next card.
    EXPECT_EQ(w.dw_1->RowCount(), 1);
    EXPECT_EQ(w.dw_1->GetItemString(1, "会员卡号"), "");
}

TEST_F(MemberRecordTest, ANumberInUseIsRefusedAndThePasswordIsStoredHashed) {
    auto& w = open<w_member_make_card_start>("w_member_make_card_start");
    fill(w, {{"会员卡号", rt::Value("10000001")}, {"会员姓名", rt::Value("重号")}, {"卡类型", rt::Value("储值卡")},
             {"卡状态", rt::Value("启用")}, {"卡密码", rt::Value("s3cret")}});
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), std::string("提示/") + card::kCardNumberRepeated);
    EXPECT_EQ(cardText("会员姓名"), "张三");
    w.dw_1->SetItem(1, "会员卡号", rt::Value("10000009"));
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    const std::string stored = cardText("卡密码", "10000009");
    EXPECT_TRUE(rt::isPasswordHash(stored));
    EXPECT_TRUE(rt::verifyPassword("s3cret", rt::Value(stored)));
}

TEST_F(MemberRecordTest, ReferralPointsGoToTheReferrerInTheSameUnit) {
    exec("update member_card set \"卡积分\" = ?", {rt::Value(rt::Decimal(5))});
    addCard("10000002", "积分空", "启用", "0", rt::Value::null(rt::Kind::String));
    exec("update member_card set \"卡积分\" = null where \"会员卡号\" = '10000002'");
    struct Case {
        const char* sw;
        int points;
        const char* referrer;
        const char* card;
        const char* referrerPoints;  // after
    } cases[] = {
        {"t", 3, "10000001", "30000001", "8"},   {"f", 3, "10000001", "30000002", "8"},
        {"t", 3, "", "30000003", "8"},           {"t", 3, "99999999", "30000004", "8"},
        {"t", 99999, "10000001", "30000005", "100007"},  // points never wrap
        {"t", 2, "10000002", "30000006", "2"},   // no points yet count as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        setReferral(c.sw, c.points);
        auto& w = open<w_member_make_card_start>("w_member_make_card_start");
        fill(w, {{"会员卡号", rt::Value(c.card)}, {"会员姓名", rt::Value("新")}, {"卡类型", rt::Value("储值卡")},
                 {"卡状态", rt::Value("启用")}, {"推荐人", rt::Value(c.referrer)}});
        driver.answer("ok");
        user::click(*w.cb_3);
        EXPECT_EQ(lastText(), "数据/数据保存成功！");
        const std::string referrer = std::string(c.referrer) == "10000002" ? "10000002" : "10000001";
        EXPECT_EQ(card("卡积分", referrer), c.referrerPoints);
        rt::close(w);
    }
    // The new card's save fails (its number taken by another workstation meanwhile): no award either.
    setReferral("t", 3);
    auto& w = open<w_member_make_card_start>("w_member_make_card_start");
    fill(w, {{"会员卡号", rt::Value("40000001")}, {"会员姓名", rt::Value("新")}, {"卡类型", rt::Value("储值卡")},
             {"卡状态", rt::Value("启用")}, {"推荐人", rt::Value("10000001")}});
    // The save's statements: the number length setting, the number count, the server time, the four
    // settings reads, the award and its points line, then the insert of the card, which fails here.
    tx->failNthStatement(10, 19);
    driver.answer("ok");  // the list's database error
    driver.answer("ok");
    user::click(*w.cb_3);
    tx->failNthStatement(0, 0);
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(lastText(), "数据/数据保存失败！");
    EXPECT_EQ(card("卡积分"), "100007");
    EXPECT_EQ(count("select count(*) from member_card where \"会员卡号\" = '40000001'"), 0);
    EXPECT_EQ(w.dw_1->GetItemString(1, "会员卡号"), "40000001");  // the entry stays for another try
}

TEST_F(MemberRecordTest, ModifyKeepsMoneyTypeStateAndPointsDisplayOnly) {
    auto& w = open<w_member_make_card_start>("w_member_make_card_start", "10000001");
    EXPECT_EQ(w.st_3->text(), "会员信息修改");
    // The state too: it changes in the card-state windows, under their rule.
    for (const char* c : {"卡余额", "卡类型", "卡积分", "累计消费金额", "卡密码", "卡状态"})
        EXPECT_EQ(w.dw_1->Describe(std::string(c) + ".edit.displayonly"), "true") << c;
    w.dw_1->SetItem(1, "会员姓名", rt::Value("张三丰"));
    driver.answer("ok");
    user::click(*w.cb_3);  // type and state are not required when modifying
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(cardText("会员姓名"), "张三丰");
    EXPECT_EQ(count("select count(*) from card_operation_log where \"会员卡号\" = '10000001'"),
              count("select count(*) from card_operation_log where \"会员卡号\" = '10000001' and \"状态类型\" = '充值'"));
    EXPECT_EQ(card("卡余额"), "100");
    EXPECT_EQ(w.dw_1->RowCount(), 1);
}

// The card list (会员卡发卡) laid out for a larger or maximised size: its list takes the room, its button
// row keeps to the bottom with 退出 at the right, and its banner spans the width; content no longer stays in
// the corner it was drawn in.
TEST_F(MemberRecordTest, TheCardListFollowsItsSize) {
    auto& list = open<card::w_member_make_card_view>("w_member_make_card_view");
    const int dx = 1600, dy = 900;
    const int listW = list.dw_1->width(), listH = list.dw_1->height(), rowY = list.cb_1->y(), exitX = list.cb_退出->x();
    const int queryX = list.cb_查询->x(), bandW = list.gb_2->width();
    user::resizeWindow(list, list.width() + dx, list.height() + dy);
    EXPECT_EQ(list.dw_1->width(), listW + dx);
    EXPECT_EQ(list.dw_1->height(), listH + dy);
    for (rt::CommandButton* b : {list.cb_查询, list.cb_1, list.cb_退出}) EXPECT_EQ(b->y(), rowY + dy) << b->name();
    EXPECT_EQ(list.cb_退出->x(), exitX + dx);
    EXPECT_EQ(list.cb_查询->x(), queryX);
    EXPECT_EQ(list.gb_2->width(), bandW + dx);
    EXPECT_EQ(list.p_1->x() + list.p_1->width(), list.width());
    // Back to its size, it is as it was drawn.
    user::resizeWindow(list, list.width() - dx, list.height() - dy);
    EXPECT_EQ(list.dw_1->width(), listW);
    EXPECT_EQ(list.cb_退出->x(), exitX);
    EXPECT_EQ(list.cb_1->y(), rowY);
}

TEST_F(MemberRecordTest, CloseQuestionAndTheListRefreshedOnClose) {
    auto& list = open<card::w_member_make_card_view>("w_member_make_card_view");
    EXPECT_EQ(list.dw_1->RowCount(), 1);
    user::click(*list.cb_1);
    auto* w = dynamic_cast<w_member_make_card_start*>(rt::app().openWindows().back().get());
    ASSERT_NE(w, nullptr);
    const rt::Ref<rt::Window> wOpen(w);  // outlives the window's close
    // Nothing typed: the blank record counts as changed; Yes stops at the first required field.
    driver.answer("yes");
    driver.answer("ok");
    user::click(*w->cb_2);
    EXPECT_EQ(lastText(), "提示/会员卡号不能为空，请填写<会员卡号>再登记!.....");
    EXPECT_TRUE(wOpen.isValid());
    fill(*w, {{"会员卡号", rt::Value("50000001")}, {"会员姓名", rt::Value("关窗存")}});
    driver.answer("yes");
    user::click(*w->cb_2);
    EXPECT_FALSE(wOpen.isValid());
    EXPECT_EQ(cardText("会员姓名", "50000001"), "关窗存");
    EXPECT_EQ(list.dw_1->RowCount(), 2);

    // Modify by key opens the current row's card.
    list.dw_1->SetRow(2);
    user::click(*list.cb_修改);
    auto* m = dynamic_cast<w_member_make_card_start*>(rt::app().openWindows().back().get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->dw_1->GetItemString(1, "会员卡号"), "50000001");
    rt::close(*m);

    // A card holding money is not deleted: said before any question.
    list.dw_1->SetRow(1);
    driver.answer("ok");
    user::click(*list.cb_删除);
    EXPECT_EQ(lastText(), std::string("注意/") + card::kCardKeepsBalance);
    EXPECT_EQ(count("select count(*) from member_card"), 2);
    // A confirmed delete removes a card that has nothing; No keeps it.
    list.dw_1->SetRow(2);
    driver.answer("no");
    user::click(*list.cb_删除);
    EXPECT_EQ(count("select count(*) from member_card"), 2);
    list.dw_1->SetRow(2);
    driver.answer("yes");
    user::click(*list.cb_删除);
    EXPECT_EQ(count("select count(*) from member_card"), 1);
    EXPECT_EQ(list.dw_1->RowCount(), 1);
}

TEST_F(MemberRecordTest, LookUpNarrowsByAnyPartOfTheNumberAndFillsTheReferrer) {
    for (const char* no : {"10005120", "12880000", "34120000", "99999999"})
        addCard(no, "客", "启用", "0", rt::Value::null(rt::Kind::String));
    auto& record = open<w_member_make_card_start>("w_member_make_card_start");
    record.dw_1->SetItem(1, "推荐人", rt::Value("旧的"));
    user::click(*record.pb_1);
    auto* look = dynamic_cast<card::w_member_list*>(rt::app().openWindows().back().get());
    ASSERT_NE(look, nullptr);
    const rt::Ref<rt::Window> lookOpen(look);  // outlives the window's close
    EXPECT_EQ(look->dw_1->RowCount(), 5);
    struct Case {
        const char* typed;
        long rows;
    } cases[] = {{"12", 3}, {"'", 0}, {"%", 0}, {" ", 0}, {"9999", 1}};
    for (const Case& c : cases) {
        enter(*look->sle_1, c.typed);
        EXPECT_EQ(look->dw_1->RowCount(), c.rows) << c.typed;
    }
    enter(*look->sle_1, "", 1);
    EXPECT_EQ(lastText(), "会员卡查询/找不到相关的会员卡 !!!");
    EXPECT_EQ(look->dw_1->RowCount(), 1);  // the previous search still shows
    enter(*look->sle_1, "'");
    user::click(*look->cb_save);  // nothing to choose: stays open
    EXPECT_TRUE(lookOpen.isValid());
    enter(*look->sle_1, "5120");
    user::click(*look->cb_save);
    EXPECT_FALSE(lookOpen.isValid());
    EXPECT_EQ(record.dw_1->GetItemString(1, "推荐人"), "10005120");
    EXPECT_EQ(count("select count(*) from member_card"), 5);  // the look-up writes nothing
}

// A photo taken from a picked picture is a real BMP of that picture under the card's photo name, whatever
// the picked file's own format; a file that is no picture is refused and names nothing.
TEST_F(MemberRecordTest, ATakenPhotoIsStoredAsARealBmp) {
    rt::draw::Image picture(3, 2, rt::draw::Image::pixel(0x00FF00));
    picture.at(0, 0) = rt::draw::Image::pixel(0x0000FF);
    picture.at(2, 1) = rt::draw::Image::pixel(0xFF0000);
    const std::string png = (dir / "picked.png").string();
    ASSERT_TRUE(picture.writePng(png));
    const std::string text = (dir / "notes.jpg").string();
    { std::ofstream(text) << "not a picture"; }

    auto& w = open<w_member_make_card_start>("w_member_make_card_start");
    w.dw_1->SetItem(1, "会员卡号", rt::Value("20000001"));
    driver.answerFileOpen(text);
    driver.answer("ok");
    user::click(*w.cb_1);
    EXPECT_NE(lastText().find("照片保存失败"), std::string::npos) << lastText();
    EXPECT_EQ(w.dw_1->GetItemString(1, "会员照片"), "");

    driver.answerFileOpen(png);
    user::click(*w.cb_1);
    const std::string stored = w.dw_1->GetItemString(1, "会员照片");
    ASSERT_NE(stored.find("20000001-"), std::string::npos) << stored;
    ASSERT_EQ(stored.substr(stored.size() - 4), ".bmp");
    std::ifstream in(stored, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes.size(), 54u + 2 * 12);  // two rows of 9 bytes padded to 12
    const auto back = rt::draw::Image::load(stored);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(rt::draw::Image::colorOf(back->at(x, y)), rt::draw::Image::colorOf(picture.at(x, y))) << x << "," << y;
}

// The photo is never taken from the database's own files, whatever name reaches them: the picked file is
// refused with a message before it is read, and the card names no photo.
TEST_F(MemberRecordTest, APhotoPickedFromTheDatabasesOwnFilesIsRefusedUnread) {
    namespace fs = std::filesystem;
    fs::create_hard_link(database(), dir / "photo.bmp");
    auto& w = open<w_member_make_card_start>("w_member_make_card_start");
    w.dw_1->SetItem(1, "会员卡号", rt::Value("20000001"));
    for (const std::string& path : {database(), database() + "-wal", database() + "-shm", database() + "-journal",
                                    (dir / "photo.bmp").string()}) {
        SCOPED_TRACE(path);
        driver.answerFileOpen(path);
        driver.answer("ok");
        user::click(*w.cb_1);
        EXPECT_EQ(lastText(), "提示/" + rt::databaseFileRefusal(path));
        EXPECT_EQ(w.dw_1->GetItemString(1, "会员照片"), "");
        driver.answerFileOpen(path);
        driver.answer("ok");
        w.dw_1->triggerEvent("doubleclicked", rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("会员照片")});
        EXPECT_EQ(lastText(), "提示/" + rt::databaseFileRefusal(path));
        EXPECT_EQ(w.dw_1->GetItemString(1, "会员照片"), "");
    }
}

// The lock the photo would have broken, with a second program: this program commits, reads the picked
// database file as the photo does, a second program opens and closes the database, this program commits
// again and is killed. Reading the file through a handle of its own would drop this program's locks on the
// database (they are per process): the second program, believing itself the last, would then remove the
// write-ahead log holding the later commit. Both commits must be there after the kill.
TEST(PhotoOfTheDatabase, NoCommitIsLostToASecondProgram) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("md_photo_lock_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "mealdesk.db").string();
    std::string error;
    ASSERT_TRUE(db::createDatabase(file, false, &error)) << error;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rt::sql::Transaction tx;
        tx.Database = file;
        if (tx.connect() != 0) ::_exit(2);
        auto commit = [&](const char* id) {
            rt::sql::UnitOfWork unit(tx);
            if (!unit.ok() || tx.execute("insert into room_type values (?, ?)", {rt::Value(id), rt::Value(id)}) != 0 ||
                unit.commit() != 0)
                ::_exit(3);
        };
        commit("91");
        for (const char* side : {"", "-wal", "-shm"}) (void)rt::draw::Image::load(file + side);  // the photo's read
        const std::string second = "sqlite3 '" + file + "' 'select count(*) from room_type' > /dev/null";
        if (std::system(second.c_str()) != 0) ::_exit(4);
        commit("92");
        ::kill(::getpid(), SIGKILL);  // a crash: the connection is never closed
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);
    EXPECT_EQ(dbchecks::rows(file, "select 餐厅类型编号 from room_type where 餐厅类型编号 in ('91', '92') order by 1"),
              (std::vector<std::string>{"91", "92"}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace cardtest
