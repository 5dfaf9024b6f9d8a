// The card set-up's code lists: the checked save of goods units and card levels (a stored row is not its
// own duplicate), and the card types and states whose delete keeps the last row.
#include "card/card_code_tables.h"
#include "tests/card/member_card_fixture.h"

namespace cardtest {
namespace {

class CodeTablesTest : public MemberCardTest {};

TEST_F(CodeTablesTest, GoodsUnitsCheckTheCurrentRowThenWriteTheList) {
    exec("insert into goods_unit values ('01', '瓶'), ('02', '盒')");
    auto& w = open<card::w_goods_unit>("w_goods_unit");
    ASSERT_EQ(w.dw_1->RowCount(), 2);
    EXPECT_EQ(w.dw_1->GetRow(), 2);
    driver.clearRecords();
    user::click(*w.cb_4);  // nothing changed: nothing said
    EXPECT_EQ(lastMessage(), nullptr);
    user::click(*w.cb_1);
    struct Case {
        const char* code;
        const char* name;
        const char* message;
    } cases[] = {
        {"", "", "提示/产品单位编号不能为空，请填写<产品单位编号>再保存!....."},
        {"03", "", "提示/产品单位名称不能为空，请填写<Is_产品单位名称>再保存!....."},
        {"01", "包", "提示/<产品单位编号 >数据重复，请重新输入!....."},
        {"03", "瓶", "提示/请不要输入相同的产品单位名称!....."},
        {"03", "包'", "数据/数据保存成功！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        w.dw_1->SetItem(3, "产品单位编号", rt::Value(c.code));
        w.dw_1->SetItem(3, "产品单位名称", rt::Value(c.name));
        driver.answer("ok");
        user::click(*w.cb_4);
        EXPECT_EQ(lastText(), c.message);
    }
    EXPECT_EQ(rows("select 产品单位编号 || 产品单位名称 from goods_unit order by 1"),
              (std::vector<std::string>{"01瓶", "02盒", "03包'"}));
    // A stored row whose name alone changes is saved: it is not its own duplicate.
    w.dw_1->SetRow(1);
    w.dw_1->SetItem(1, "产品单位名称", rt::Value("大瓶"));
    driver.answer("ok");
    user::click(*w.cb_4);
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(text("select 产品单位名称 from goods_unit where 产品单位编号 = '01'"), "大瓶");
    // Delete: No keeps it and reads the list again; Yes removes it at once.
    w.dw_1->SetRow(2);
    driver.answer("no");
    user::click(*w.cb_5);
    EXPECT_EQ(count("select count(*) from goods_unit"), 3);
    w.dw_1->SetRow(2);
    driver.answer("yes");
    user::click(*w.cb_5);
    EXPECT_EQ(rows("select 产品单位编号 from goods_unit order by 1"), (std::vector<std::string>{"01", "03"}));
}

TEST_F(CodeTablesTest, CardStatesDeleteButNeverTheLastRow) {
    exec("delete from card_state where 卡状态 <> '启用' and 卡状态 <> '停用'");
    auto& w = open<card::w_card_state_weihu>("w_card_state_weihu");
    ASSERT_EQ(w.dw_1->RowCount(), 2);
    driver.answer("ok");
    user::click(*w.cb_4);  // nothing to write: still saved and said
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    user::click(*w.cb_1);
    w.dw_1->SetItem(3, "卡状态", rt::Value("冻结"));
    w.dw_1->SetRow(1);
    const std::string gone = w.dw_1->GetItemString(1, "卡状态");
    driver.answer("cancel");
    user::click(*w.cb_5);
    EXPECT_EQ(w.dw_1->RowCount(), 3);
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_5);  // deletes the current row and saves the new one with it
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(count("select count(*) from card_state where 卡状态 = ?", {rt::Value(gone)}), 0);
    EXPECT_EQ(count("select count(*) from card_state where 卡状态 = '冻结'"), 1);
    EXPECT_EQ(count("select count(*) from card_state"), 2);
    w.dw_1->SetRow(1);
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_5);
    w.dw_1->SetRow(1);
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_5);
    EXPECT_EQ(lastText(), "提示/最后一个数据不能删除！");
    EXPECT_EQ(count("select count(*) from card_state"), 1);
}

}  // namespace
}  // namespace cardtest
