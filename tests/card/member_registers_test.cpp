// The customer register list, the accident registration form and the two card pick lists.
#include "card/w_card_pick_list.h"
#include "card/w_consumer_dengji_list.h"
#include "card/w_consumer_ziliao_list_search.h"
#include "card/w_member_card_ziliao_list_search.h"
#include <fstream>

#include "card/w_select_photo.h"
#include "card/w_shigu_dengji.h"
#include "card/w_shixiao_shijie.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

class RegistersTest : public MemberCardTest {
protected:
    std::string pick(const char* cls, std::function<void(card::w_card_pick_list&)> inside) {
        rt::message().stringParm = "unchanged";
        driver.onModal(cls, [&](rt::Window& w) { inside(dynamic_cast<card::w_card_pick_list&>(w)); });
        rt::open(cls);
        return rt::message().stringParm;
    }
};

TEST_F(RegistersTest, CustomerRegisterOpensOnOneRowSavesInsertsAndDeletes) {
    exec("insert into customer_register (\"顾客姓名\") values ('老客')");
    auto& w = open<card::w_consumer_dengji_list>("w_consumer_dengji_list");
    EXPECT_EQ(w.dw_1->RowCount(), 1);
    driver.answer("ok");
    user::click(*w.cb_保存);  // an untyped row is no change
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(count("select count(*) from customer_register"), 1);
    w.dw_1->SetItem(1, "顾客姓名", rt::Value("新客'甲"));
    for (int i = 0; i < 3; ++i) user::click(*w.cb_插入);
    EXPECT_EQ(w.dw_1->RowCount(), 4);
    EXPECT_EQ(w.dw_1->GetRow(), 4);
    w.dw_1->SetItem(4, "顾客姓名", rt::Value("新客乙"));
    driver.answer("ok");
    user::click(*w.cb_保存);
    EXPECT_EQ(count("select count(*) from customer_register"), 3);
    // Delete: the current row goes and the list shows every stored record.
    w.dw_1->SetRow(1);
    driver.answer("yes");
    user::click(*w.cb_删除);
    EXPECT_EQ(count("select count(*) from customer_register where \"顾客姓名\" = '新客''甲'"), 0);
    EXPECT_EQ(w.dw_1->RowCount(), 2);
}

// The accident form's second window only shows the form: no transaction, nothing read, whatever is stored.
TEST_F(RegistersTest, TheAccidentFormWindowShowsTheFormWithoutReading) {
    exec("insert into accident_registration (\"车辆牌号\", \"事故编号\") values ('京A1', 'S-01')");
    auto& form = open<card::w_shixiao_shijie>("w_shixiao_shijie");
    auto& entry = open<card::w_shigu_dengji>("w_shigu_dengji");
    EXPECT_FALSE(form.dw_1->DataObject().empty());
    EXPECT_EQ(form.dw_1->DataObject(), entry.dw_1->DataObject());
    EXPECT_EQ(form.dw_1->GetTransObject(), nullptr);
    EXPECT_EQ(form.dw_1->RowCount(), 0);
    EXPECT_EQ(lastMessage(), nullptr);
}

TEST_F(RegistersTest, AccidentRegistrationNeedsAPlateAndANewAccidentNumber) {
    exec("insert into accident_registration (\"车辆牌号\", \"事故编号\") values ('京A1', 'S-01')");
    auto& w = open<card::w_shigu_dengji>("w_shigu_dengji");
    const rt::Ref<rt::Window> wOpen(&w);  // outlives the window's close
    driver.answer("ok");
    user::key(w, rt::KeyF5);
    EXPECT_EQ(lastText(), "提示/车牌号码不能为空，请填写<车辆牌号>再登记!.....");
    w.dw_1->SetItem(1, "车辆牌号", rt::Value("京B2"));
    w.dw_1->SetItem(1, "事故编号", rt::Value("  S-01 "));
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "提示/<登记编号>数据重复，请重新输入!.....");
    w.dw_1->SetItem(1, "事故编号", rt::Value(" S-02"));
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(text("select \"事故编号\" from accident_registration where \"车辆牌号\" = '京B2'"), " S-02");
    // Saved again unchanged: its own number is no duplicate.
    driver.answer("ok");
    user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(count("select count(*) from accident_registration"), 2);
    user::click(*w.cb_2);  // nothing unsaved: closes without a question
    EXPECT_FALSE(wOpen.isValid());

    auto& again = open<card::w_shigu_dengji>("w_shigu_dengji");
    const rt::Ref<rt::Window> againOpen(&again);  // outlives the window's close
    again.dw_1->SetItem(1, "事故编号", rt::Value("S-03"));
    driver.answer("cancel");
    user::click(*again.cb_2);
    EXPECT_TRUE(againOpen.isValid());
    // Yes without a plate: the database refuses it, the list says why, the window that it was not saved;
    // the entry stays for a correction.
    driver.answer("yes");
    driver.answer("ok");
    driver.answer("ok");
    user::click(*again.cb_2);
    ASSERT_GE(driver.messages().size(), 2u);
    const rt::MessageRecord& why = driver.messages()[driver.messages().size() - 2];
    EXPECT_EQ(why.title, "数据库错误");
    EXPECT_NE(why.text.find("车辆牌号"), std::string::npos) << why.text;
    EXPECT_EQ(lastText(), "错误！！！/保存失败");
    EXPECT_TRUE(againOpen.isValid());
    // Esc asks as the close button does; No drops the entry.
    driver.answer("no");
    user::key(again, rt::KeyEscape);
    EXPECT_EQ(lastText(), "保存数据/你是否要保存你所填写的数据？");
    EXPECT_FALSE(againOpen.isValid());
}

TEST_F(RegistersTest, PickListsAnswerTheirColumns) {
    addCard("10000002", "李四", "启用", "0", rt::Value::null(rt::Kind::String));
    EXPECT_EQ(pick("w_member_card_ziliao_list_search", [&](card::w_card_pick_list& w) {
                  w.dw_1->SetRow(2);
                  user::key(*w.dw_1, rt::KeyEnter);
              }),
              "李四");
    EXPECT_EQ(pick("w_member_card_ziliao_list_search", [&](card::w_card_pick_list& w) {
                  w.dw_1->SetRow(2);
                  rt::app().deliver([&] {
                      w.dw_1->triggerEvent("doubleclicked", rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("")});
                  });
              }),
              "10000001");
    EXPECT_EQ(pick("w_consumer_ziliao_list_search", [&](card::w_card_pick_list& w) {
                  w.dw_1->SetRow(1);
                  user::key(*w.dw_1, rt::KeyEnter);
              }),
              "10000001");
    EXPECT_EQ(pick("w_consumer_ziliao_list_search", [&](card::w_card_pick_list& w) { user::key(*w.dw_1, rt::KeyEscape); }), "");
}

}  // namespace
}  // namespace cardtest

namespace cardtest {
namespace {

TEST_F(RegistersTest, PhotoPickerListsAFoldersFilesAndAnswersTheChosenName) {
    const auto photos = std::filesystem::current_path() / "photo";
    std::filesystem::create_directories(photos / "sub");
    for (const char* f : {"a.bmp", "Zhang.JPG", ".hidden", "locked.bmp"}) std::ofstream((photos / f).string()) << "x";
    std::filesystem::permissions(photos / "locked.bmp", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const auto other = std::filesystem::current_path() / "Other";
    std::filesystem::create_directories(other);
    std::ofstream((other / "b.bmp").string()) << "x";
    const auto cwd = std::filesystem::current_path();
    driver.onModal("w_select_photo", [&](rt::Window& w) {
        auto& p = dynamic_cast<card::w_select_photo&>(w);
        EXPECT_EQ(p.p_photo->tag(), "女方");
        EXPECT_EQ(p.sle_directory->text(), rt::lower(photos.string()));
        ASSERT_EQ(p.lb_pfile->totalItems(), 2);  // neither the hidden nor the read-only file
        user::select(*p.lb_pfile, 1);  // by name: capitals first
        EXPECT_EQ(p.p_photo->pictureName(), (photos / "Zhang.JPG").string());
        driver.answerFolder(other.string());
        rt::app().deliver([&] { p.uo_folder->triggerEvent("clicked"); });
        EXPECT_EQ(p.lb_pfile->totalItems(), 1);
        EXPECT_EQ(std::filesystem::current_path(), cwd);
        rt::app().deliver([&] { p.uo_ok->triggerEvent("clicked"); });
    });
    rt::openWithParm("w_select_photo", rt::Parm("female"));
    EXPECT_EQ(rt::message().stringParm, "Zhang.JPG");  // the earlier folder's file, as the list left it
    EXPECT_EQ(std::filesystem::current_path(), cwd);
}

// The photo picker lists every file of a folder, the database's own among them when it is the database's
// folder: choosing one of those is refused with a message, before the preview reads it.
TEST_F(RegistersTest, PhotoPickerRefusesTheDatabasesOwnFiles) {
    const std::filesystem::path folder = std::filesystem::path(database()).parent_path();
    std::ofstream((folder / "photo.bmp").string()) << "x";
    driver.onModal("w_select_photo", [&](rt::Window& w) {
        auto& p = dynamic_cast<card::w_select_photo&>(w);
        driver.answerFolder(folder.string());
        rt::app().deliver([&] { p.uo_folder->triggerEvent("clicked"); });
        int db = 0, photo = 0;
        for (int i = 1; i <= p.lb_pfile->totalItems(); ++i) {
            if (p.lb_pfile->item(i) == "mealdesk.db") db = i;
            if (p.lb_pfile->item(i) == "photo.bmp") photo = i;
        }
        ASSERT_GT(db, 0);
        ASSERT_GT(photo, 0);
        user::select(*p.lb_pfile, photo);
        EXPECT_EQ(p.p_photo->pictureName(), (folder / "photo.bmp").string());
        driver.answer("ok");
        user::select(*p.lb_pfile, db);
        EXPECT_EQ(lastText(), "提示/" + rt::databaseFileRefusal((folder / "mealdesk.db").string()));
        EXPECT_EQ(p.p_photo->pictureName(), (folder / "photo.bmp").string());
        rt::app().deliver([&] { p.uo_ok->triggerEvent("clicked"); });
    });
    rt::openWithParm("w_select_photo", rt::Parm("female"));
    EXPECT_EQ(rt::message().stringParm, "photo.bmp");
}

}  // namespace
}  // namespace cardtest
