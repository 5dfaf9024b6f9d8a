// The code-table window on its members: the current row's checks (a stored row's own key never counts
// against it, a real duplicate is refused), one unit for the save and the delete, and the EAN-13 texts.
#include "sm_fixture.h"

#include "sysmanager/ean13.h"
#include "sysmanager/w_code_item_dialog.h"
#include "sysmanager/w_sys_bargain_large_setting.h"
#include "sysmanager/w_sys_bargain_setting_add.h"
#include "sysmanager/w_sys_debt_dep_setting.h"
#include "sysmanager/w_sys_room_type_setting.h"

namespace smtest {
namespace {

using widgets::w_code_table;

class CodeTableTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        exec("insert into room_type values ('01', '大厅'), ('02', '包间')");
        exec("insert into dining_table (餐台编号, 包厢类型) values ('A1', '包间'), ('A2', '大厅')");
    }
    w_code_table& rooms() { return open<w_code_table>("w_sys_room_type_setting"); }
    void save(w_code_table& w) { rt::user::click(*w.cb_4); }
};

TEST_F(CodeTableTest, OpensWithTheLastRowCurrentAndSavesNothingWithoutAChange) {
    auto& w = rooms();
    ASSERT_EQ(w.dw_1->RowCount(), 2);
    EXPECT_EQ(w.dw_1->GetRow(), 2);
    save(w);
    EXPECT_EQ(messageCount(), 0u);
    rt::user::click(*w.cb_1);  // a row nothing was typed into is no change either
    save(w);
    EXPECT_EQ(messageCount(), 0u);
    EXPECT_EQ(count("select count(*) from room_type"), 2);
}

TEST_F(CodeTableTest, AStoredRowRenamedIsSavedAndItsTablesFollow) {
    auto& w = rooms();
    typeCell(*w.dw_1, rowOf(*w.dw_1, "餐厅类型编号", "02"), "餐厅类型", "雅间");
    driver.answer("ok");
    save(w);
    EXPECT_EQ(lastText(), "数据保存成功！");
    EXPECT_EQ(text("select 餐厅类型 from room_type where 餐厅类型编号 = '02'"), "雅间");
    EXPECT_EQ(text("select 包厢类型 from dining_table where 餐台编号 = 'A1'"), "雅间");
    EXPECT_EQ(text("select 包厢类型 from dining_table where 餐台编号 = 'A2'"), "大厅");
    // saving again with that stored row current and nothing changed writes nothing and says nothing
    const auto before = messageCount();
    save(w);
    EXPECT_EQ(messageCount(), before);
}

TEST_F(CodeTableTest, RealDuplicatesAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* code;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"01", "新厅", "<餐厅类型编号 >数据重复，请重新输入!....."},
        {"03", "大厅", "请不要输入相同的餐厅类型!....."},
        {"", "新厅", "餐厅类型编号不能为空，请填写<餐厅类型编号>再保存!....."},
        {"03", "", "餐厅类型不能为空，请填写<Is_餐厅类型>再保存!....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.name);
        auto& w = rooms();
        rt::user::click(*w.cb_1);
        const long row = w.dw_1->GetRow();
        if (*c.code) typeCell(*w.dw_1, row, "餐厅类型编号", c.code);
        if (*c.name) typeCell(*w.dw_1, row, "餐厅类型", c.name);
        driver.answer("ok");
        save(w);
        EXPECT_EQ(lastText(), c.message);
        EXPECT_EQ(count("select count(*) from room_type"), 2);
        rt::close(w);
    }
    // a stored row given the name of another stored row is refused as well
    auto& w = rooms();
    typeCell(*w.dw_1, rowOf(*w.dw_1, "餐厅类型编号", "02"), "餐厅类型", "大厅");
    driver.answer("ok");
    save(w);
    EXPECT_EQ(lastText(), "请不要输入相同的餐厅类型!.....");
    EXPECT_EQ(text("select 餐厅类型 from room_type where 餐厅类型编号 = '02'"), "包间");
}

TEST_F(CodeTableTest, ADeleteWritesPendingChangesInOneUnitOrNothing) {
    // The delete writes the deletion and the pending rename together; a failure at the second statement
    // leaves both as they were, and the list is read again from the stored rows.
    auto& w = rooms();
    typeCell(*w.dw_1, rowOf(*w.dw_1, "餐厅类型编号", "02"), "餐厅类型", "雅间");
    rt::app().deliver([&] { w.dw_1->SetRow(rowOf(*w.dw_1, "餐厅类型编号", "01")); });
    tx->failNthStatement(2, 19 /* SQLITE_CONSTRAINT */);
    driver.answer("yes");
    driver.answer("ok");  // the database's refusal, told after the rollback
    rt::user::click(*w.cb_5);
    EXPECT_EQ(rows("select 餐厅类型编号, 餐厅类型 from room_type order by 1"),
              (std::vector<std::string>{"01|大厅", "02|包间"}));
    EXPECT_EQ(text("select 包厢类型 from dining_table where 餐台编号 = 'A1'"), "包间");
    EXPECT_EQ(w.dw_1->RowCount(), 2);
    EXPECT_EQ(w.dw_1->ModifiedCount(), 0);
    EXPECT_FALSE(tx->inUnitOfWork());

    // the same delete without a failure goes through; No deletes nothing and drops pending edits
    rt::app().deliver([&] { w.dw_1->SetRow(rowOf(*w.dw_1, "餐厅类型编号", "01")); });
    driver.answer("yes");
    rt::user::click(*w.cb_5);
    EXPECT_EQ(rows("select 餐厅类型编号 from room_type"), (std::vector<std::string>{"02"}));
    typeCell(*w.dw_1, 1, "餐厅类型", "改");
    driver.answer("no");
    rt::user::click(*w.cb_5);
    EXPECT_EQ(w.dw_1->GetItemString(1, "餐厅类型"), "包间");
    EXPECT_EQ(count("select count(*) from room_type"), 1);
}

TEST_F(CodeTableTest, ARefusedWriteIsRolledBackBeforeItsMessageAndTheEditsStay) {
    auto& w = open<w_code_table>("w_sys_debt_dep_setting");
    exec("insert into credit_unit values ('甲公司', '张三')");
    rt::user::click(*w.cb_1);
    long first = w.dw_1->GetRow();
    typeCell(*w.dw_1, first, "责任人", "李四");  // no unit name: the database refuses this row
    rt::user::click(*w.cb_1);
    const long second = w.dw_1->GetRow();
    typeCell(*w.dw_1, second, "挂帐单位", "乙公司");
    typeCell(*w.dw_1, second, "责任人", "王五");
    driver.answer("ok");
    save(w);
    EXPECT_EQ(lastMessage()->title, "警告");
    EXPECT_FALSE(tx->inUnitOfWork());
    EXPECT_EQ(count("select count(*) from credit_unit"), 1);
    EXPECT_GT(w.dw_1->ModifiedCount(), 0);  // kept for a corrected save
    typeCell(*w.dw_1, first, "挂帐单位", "丙公司");
    rt::app().deliver([&] { w.dw_1->SetRow(second); });
    driver.answer("ok");
    save(w);
    EXPECT_EQ(lastText(), "数据保存成功！");
    EXPECT_EQ(count("select count(*) from credit_unit"), 3);
}

TEST_F(CodeTableTest, CategoryTableDoubleClickOpensTheDialogOnTheRowDoubleClicked) {
    auto& w = open<sysmanager::w_sys_bargain_large_setting>("w_sys_bargain_large_setting");
    const auto expectChange = [&](const char* name) {
        driver.onModal("w_sys_bargain_setting_add", [name](rt::Window& d) {
            auto& dlg = dynamic_cast<sysmanager::w_code_item_dialog&>(d);
            EXPECT_EQ(dlg.st_3->text(), "消费项目类别修改");
            EXPECT_EQ(dlg.sle_2->text(), name);
            rt::close(d);
        });
    };
    expectChange("服务类");
    clickRow(*w.dw_1, rowOf(*w.dw_1, "消费项目类别编号", "01"), "doubleclicked");
    // A name typed into one row and not saved: another row double-clicked opens on its own category, and
    // the typed row on the category it stores.
    const long typed = rowOf(*w.dw_1, "消费项目类别编号", "02");
    typeCell(*w.dw_1, typed, "消费项目类别名称", "零售类");
    expectChange("基础类");
    clickRow(*w.dw_1, rowOf(*w.dw_1, "消费项目类别编号", "03"), "doubleclicked");
    expectChange("商品类");
    clickRow(*w.dw_1, typed, "doubleclicked");
    // Below the rows: no dialog.
    clickRow(*w.dw_1, 0, "doubleclicked");
}

TEST(Ean13, CheckDigitAndBarcodeText) {
    using sysmanager::of_ean13_check;
    using sysmanager::of_ean13_text;
    struct Case {
        const char* code;
        const char* check;
    };
    const Case checks[] = {{"590123412345", "5901234123457"},
                           {"978030640615", "9780306406157"},
                           {"471234567890", "4712345678900"},
                           {"4712345678909999", "4712345678900"},  // the 13th onwards replaced
                           {"12345", "123453"},
                           {"", "0"}};
    for (const Case& c : checks) EXPECT_EQ(of_ean13_check(rt::Value(c.code)).toString(), c.check) << c.code;
    EXPECT_TRUE(of_ean13_check(rt::Value::null(rt::Kind::String)).isNull());

    // Every first digit of the parity table over the same twelve digits after it ("123456" on the left, so
    // digits 3 to 7 show 2 to 6 in set A "23456" or set B "BCDEF"), and a book number.
    const Case texts[] = {{"0123456789012", "!a23456|WXYPQr"},
                          {"1123456789012", "\"a2C4EF|WXYPQr"},
                          {"2123456789012", "#a2CD5F|WXYPQr"},
                          {"3123456789012", "$a2CDE6|WXYPQr"},
                          {"4123456789012", "%aB34EF|WXYPQr"},
                          {"5123456789012", "&aBC45F|WXYPQr"},
                          {"6123456789012", "'aBCD56|WXYPQr"},
                          {"7123456789012", "(aB3D5F|WXYPQr"},
                          {"8123456789012", ")aB3DE6|WXYPQr"},
                          {"9123456789012", "*aBC4E6|WXYPQr"},
                          {"9780306406157", "*gH@3@6|TPVQUw"},
                          {"5901234123457", "&i@A23D|QRSTUw"},
                          {"4712345678900", "%gA23DE|VWXYPp"},
                          {"47123456789001", "%gA23DE|VWXYPp"},
                          {"471234", "%gA23D"},
                          {"", ""}};
    for (const Case& c : texts) EXPECT_EQ(of_ean13_text(rt::Value(c.code)), c.check) << c.code;
    EXPECT_EQ(of_ean13_text(rt::Value::null(rt::Kind::String)), "");
}

}  // namespace
}  // namespace smtest
