// The card set-up's code lists: the checked save of goods units and card levels (a stored row is not its
// own duplicate), the card types and states whose delete keeps the last row, and the codes cards hold and
// the states the program writes, which are neither deleted nor recoded.
#include "card/w_card_code_table.h"
#include "card/w_card_level_weihu.h"
#include "card/w_card_state_weihu.h"
#include "card/w_card_type_weihu.h"
#include "card/w_goods_unit.h"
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

TEST_F(CodeTablesTest, CardListsDeleteButNeverTheLastRow) {
    // The types: 储值卡, which the card holds, and 折扣卡.
    auto& w = open<card::w_card_type_weihu>("w_card_type_weihu");
    ASSERT_EQ(w.dw_1->RowCount(), 2);
    driver.answer("ok");
    user::click(*w.cb_4);  // nothing to write: still saved and said
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    user::click(*w.cb_1);
    w.dw_1->SetItem(3, "卡类型", rt::Value("次卡"));
    w.dw_1->SetRow(2);
    driver.answer("cancel");
    user::click(*w.cb_5);
    EXPECT_EQ(w.dw_1->RowCount(), 3);
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_5);  // deletes the current row and saves the new one with it
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(rows("select 卡类型 from card_type order by 卡类型"), (std::vector<std::string>{"储值卡", "次卡"}));
    ASSERT_EQ(w.dw_1->GetItemString(2, "卡类型"), "次卡");
    w.dw_1->SetRow(2);
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_5);
    w.dw_1->SetRow(1);
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_5);
    EXPECT_EQ(lastText(), "提示/最后一个数据不能删除！");
    EXPECT_EQ(count("select count(*) from card_type"), 1);
}

// The states the card windows write stay whether or not a card holds them: neither deleted nor renamed,
// the state named and why. The others are the manager's.
TEST_F(CodeTablesTest, CardStatesTheProgramWritesStay) {
    auto& w = open<card::w_card_state_weihu>("w_card_state_weihu");
    ASSERT_EQ(w.dw_1->RowCount(), 5);
    for (long row = 1; row <= 5; ++row) {
        const std::string state = w.dw_1->GetItemString(row, "卡状态");
        if (state == "停用") continue;
        SCOPED_TRACE(state);
        w.dw_1->SetRow(row);
        driver.answer("ok");
        driver.answer("ok");
        user::click(*w.cb_5);
        EXPECT_EQ(lastText(), "警告/卡状态“" + state + "”是系统使用的卡状态，不能删除或修改！");
        w.dw_1->SetItem(row, "卡状态", rt::Value("冻结"));
        driver.answer("ok");
        user::click(*w.cb_4);
        EXPECT_EQ(lastText(), "警告/卡状态“" + state + "”是系统使用的卡状态，不能删除或修改！");
        w.dw_1->SetItem(row, "卡状态", rt::Value(state));
    }
    EXPECT_EQ(count("select count(*) from card_state"), 5);
    ASSERT_EQ(w.dw_1->GetItemString(1, "卡状态"), "停用");
    w.dw_1->SetItem(1, "卡状态", rt::Value("冻结"));
    driver.answer("ok");
    user::click(*w.cb_4);
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    w.dw_1->SetRow(1);
    driver.answer("ok");
    driver.answer("ok");
    user::click(*w.cb_5);
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(rows("select 卡状态 from card_state order by 卡状态"),
              (std::vector<std::string>{"启用", "挂失", "禁用", "退卡"}));
}

// A level, type or state a card holds stays: deleting or recoding it is refused with the code named, and
// nothing is written (a level gone would drop its members' discount); its name may change.
TEST_F(CodeTablesTest, CodesCardsHoldAreNeitherDeletedNorRecoded) {
    exec("insert into card_level (\"编号\", \"会员卡级别\", \"折扣\") values ('01', '普通', ?), ('02', '银卡', ?)",
         {rt::Value(rt::Decimal(100)), rt::Value(rt::Decimal(95))});
    exec("update member_card set \"会员卡级别\" = '02'");
    auto& levels = open<card::w_card_level_weihu>("w_card_level_weihu");
    ASSERT_EQ(levels.dw_1->GetItemString(2, "编号"), "02");
    levels.dw_1->SetRow(2);
    driver.answer("yes");
    driver.answer("ok");
    user::click(*levels.cb_5);
    EXPECT_EQ(lastText(), "警告/会员卡级别编号“02”已有会员卡使用，不能删除或修改！");
    EXPECT_EQ(levels.dw_1->RowCount(), 2);
    levels.dw_1->SetRow(2);
    levels.dw_1->SetItem(2, "编号", rt::Value("05"));
    driver.answer("ok");
    user::click(*levels.cb_4);
    EXPECT_EQ(lastText(), "警告/会员卡级别编号“02”已有会员卡使用，不能删除或修改！");
    EXPECT_EQ(rows("select \"编号\" from card_level order by 1"), (std::vector<std::string>{"01", "02"}));
    levels.dw_1->SetItem(2, "编号", rt::Value("02"));
    levels.dw_1->SetItem(2, "会员卡级别", rt::Value("银卡会员"));
    driver.answer("ok");
    user::click(*levels.cb_4);
    EXPECT_EQ(lastText(), "数据/数据保存成功！");
    EXPECT_EQ(text("select \"会员卡级别\" from card_level where \"编号\" = '02'"), "银卡会员");
    // The level no card holds goes.
    levels.dw_1->SetRow(1);
    driver.answer("yes");
    user::click(*levels.cb_5);
    EXPECT_EQ(rows("select \"编号\" from card_level"), (std::vector<std::string>{"02"}));
    rt::close(levels);

    auto& types = open<card::w_card_type_weihu>("w_card_type_weihu");
    ASSERT_EQ(types.dw_1->GetItemString(1, "卡类型"), "储值卡");
    types.dw_1->SetRow(1);
    driver.answer("ok");
    driver.answer("ok");
    user::click(*types.cb_5);
    EXPECT_EQ(lastText(), "警告/卡类型“储值卡”已有会员卡使用，不能删除或修改！");
    EXPECT_EQ(types.dw_1->RowCount(), 2);
    types.dw_1->SetItem(1, "卡类型", rt::Value("储蓄卡"));
    driver.answer("ok");
    user::click(*types.cb_4);
    EXPECT_EQ(lastText(), "警告/卡类型“储值卡”已有会员卡使用，不能删除或修改！");
    EXPECT_EQ(count("select count(*) from card_type where \"卡类型\" = '储值卡'"), 1);
}

}  // namespace
}  // namespace cardtest
