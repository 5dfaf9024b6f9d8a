// The table set-up: room types and tables listed and filtered, the table windows (one table, a numbered
// range, an edit that renumbers a table in use), and the deletes with their guards, each one unit.
#include "sm_fixture.h"

#include "sysmanager/w_code_item_dialog.h"
#include "sysmanager/w_sys_desk_setting.h"
#include "sysmanager/w_sys_room_setting_add.h"
#include "tableservice/w_sys_table_setting_add.h"
#include "tableservice/w_sys_table_setting_edit.h"
#include "tableservice/w_sys_table_setting_large_add.h"

namespace smtest {
namespace {

using sysmanager::w_sys_desk_setting;

// Seeds two room types and three tables, then drives the real set-up window and its dialogs by
// simulated typing and clicks, checking the messages, the lists and the stored rows. Table 2 is in
// use, with a bill and a bill item, while 1 and V1 are free, so a delete can meet both cases. A
// dialog runs inside the click that opens it, so its handler and the answers to its messages are
// queued before that click. Failures injected at a chosen statement show that a delete, a range
// insert or a renumbering leaves nothing half done.
class DeskSettingTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // This value lives outside the window, so it is emptied here to keep one test's chosen
        // room type from reaching the next.
        sysmanager::gs_room_type().clear();
        exec("insert into room_type values ('01', '大厅'), ('02', '包间')");
        exec("insert into dining_table (餐台编号, 包厢类型, 餐台状态) values ('1', '大厅', '可供'), ('2', '大厅', '占用'),"
             " ('V1', '包间', '可供')");
        exec("insert into bill (主单餐台, 餐台类型, 包厢类型) values ('2', '2', '大厅')");
        // The table number stands in three columns of the item and two of the bill, and
        // renumbering has to change them all.
        exec("insert into bill_item (餐台编号, 主单餐台, 餐台类型, 包厢类型, 消费项目) values ('2', '2', '2', '大厅', '茶')");
    }
    // Call this after the rows a test needs are stored: the tests read the lists straight after
    // opening.
    w_sys_desk_setting& setup() { return open<w_sys_desk_setting>("w_sys_desk_setting"); }
    // Reads the numbers in list order from row 1, so comparing the result checks the filter and
    // the sorting together.
    std::vector<std::string> tablesShown(w_sys_desk_setting& w) {
        std::vector<std::string> out;
        for (long r = 1; r <= w.dw_2->RowCount(); ++r) out.push_back(w.dw_2->GetItemString(r, "餐台编号"));
        return out;
    }
};

TEST_F(DeskSettingTest, ListsFilterByRoomTypeAndTheRoomTypeDialogRefreshesTheList) {
    auto& w = setup();
    EXPECT_EQ(w.dw_3->RowCount(), 2);
    EXPECT_EQ(tablesShown(w), (std::vector<std::string>{"1", "2", "V1"}));
    ASSERT_EQ(w.ddplb_1->totalItems(), 3);  // the two types, then "所有包厢" (no repeated last name)
    EXPECT_EQ(w.ddplb_1->text(), "所有包厢");
    rt::user::select(*w.ddplb_1, 1);
    EXPECT_EQ(tablesShown(w), (std::vector<std::string>{"1", "2"}));
    rt::user::select(*w.ddplb_1, 3);
    EXPECT_EQ(tablesShown(w), (std::vector<std::string>{"1", "2", "V1"}));

    // a new room type through the dialog shows in the list when the dialog closes
    driver.onModal("w_sys_room_setting_add", [](rt::Window& d) {
        auto& dlg = dynamic_cast<sysmanager::w_code_item_dialog&>(d);
        EXPECT_EQ(dlg.st_3->text(), "餐厅类型添加");
        rt::user::type(*dlg.sle_1, "03");
        rt::user::type(*dlg.sle_2, "大厅");
        rt::user::click(*dlg.cb_5);  // the name is taken: refused, the dialog stays
        rt::user::type(*dlg.sle_2, "宴会厅");
        rt::user::click(*dlg.cb_5);
    });
    // Two answers for two messages: the refusal of the taken name, then the success after the
    // second click.
    driver.answer("ok");
    driver.answer("ok");
    rt::user::click(*w.cb_1);
    // The refusal is the message before last, since the success message followed it.
    EXPECT_EQ(driver.messages()[messageCount() - 2].text, "您所要添加的餐厅类型名称已经存在,请更换!");
    EXPECT_EQ(lastText(), "添加类型成功");
    EXPECT_EQ(w.dw_3->RowCount(), 3);
}

TEST_F(DeskSettingTest, RenamingARoomTypeInTheDialogCarriesItsTables) {
    auto& w = setup();
    clickRow(*w.dw_3, 1);  // 大厅
    driver.onModal("w_sys_room_setting_add", [](rt::Window& d) {
        auto& dlg = dynamic_cast<sysmanager::w_code_item_dialog&>(d);
        EXPECT_EQ(dlg.st_3->text(), "餐厅类型修改");
        EXPECT_EQ(dlg.sle_1->text(), "01");
        // The code is locked in an edit, so a rename can change the name but not the key.
        EXPECT_FALSE(dlg.sle_1->enabled());
        rt::user::type(*dlg.sle_2, "散台");
        rt::user::key(d, rt::KeyF5);
    });
    driver.answer("ok");
    rt::user::click(*w.cb_3);
    EXPECT_EQ(lastText(), "更新类型成功");
    // Tables hold the type's name, not its code 01, so the rename has to be written to tables 1
    // and 2 as well.
    EXPECT_EQ(rows("select 餐台编号 from dining_table where 包厢类型 = '散台' order by 1"),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(text("select 包厢类型 from bill where 主单餐台 = '2'"), "大厅");  // bills keep what they were opened with
}

TEST_F(DeskSettingTest, ATableInUseIsNeverDeletedAndAFreeOneIs) {
    auto& w = setup();
    // clicked while free, occupied since: the stored state decides
    clickRow(*w.dw_2, rowOf(*w.dw_2, "餐台编号", "1"));
    // Written behind the window's back: the list was loaded while table 1 was still free.
    exec("update dining_table set 餐台状态 = '占用' where 餐台编号 = '1'");
    // A single answer, because the refusal comes before any question whether to delete.
    driver.answer("ok");
    rt::user::click(*w.cb_7);
    EXPECT_EQ(lastText(), "不能删除此餐台,此餐台已有消费帐单,请结帐后再删除!");
    EXPECT_EQ(count("select count(*) from dining_table where 餐台编号 = '1'"), 1);

    clickRow(*w.dw_2, rowOf(*w.dw_2, "餐台编号", "V1"));
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_7);
    EXPECT_EQ(lastText(), "数据删除保存成功.");
    EXPECT_EQ(count("select count(*) from dining_table where 餐台编号 = 'V1'"), 0);
    EXPECT_EQ(rowOf(*w.dw_2, "餐台编号", "V1"), 0);
    // The successful delete forgets the chosen table, so another click must pass without a
    // question or a message; no answer is queued for it.
    const auto before = messageCount();
    rt::user::click(*w.cb_7);  // nothing remembered any more
    EXPECT_EQ(messageCount(), before);
}

TEST_F(DeskSettingTest, ARoomTypeGoesWithItsTablesInOneUnitOrNotAtAll) {
    auto& w = setup();
    clickRow(*w.dw_3, 1);  // 大厅: table 2 has an open bill
    // The first question comes before the check for open bills, so a refused delete takes one yes
    // and then the ok.
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_2);
    EXPECT_EQ(lastText(), "不能删除该包厢类型,该包厢类型内餐台有消费帐单没有结帐,\r\n请结帐后删除.");
    // Free table 1 is of the same type and stays too: one table in use holds back the whole
    // delete.
    EXPECT_EQ(count("select count(*) from dining_table"), 3);

    clickRow(*w.dw_3, 2);  // 包间, one free table; the delete of the type itself fails (after the bookings',
                           // the waiter services' and the tables' deletes)
    tx->failNthStatement(5, 10 /* SQLITE_IOERR */);
    driver.answer("yes");
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_2);
    EXPECT_EQ(lastMessage()->title, "错误");
    // The table's delete had already run when the type's delete failed, so finding the row again
    // proves the rollback.
    EXPECT_EQ(count("select count(*) from dining_table where 包厢类型 = '包间'"), 1);
    EXPECT_EQ(count("select count(*) from room_type"), 2);

    // The row is not clicked again: the chosen type outlives a failed delete and is cleared by the
    // successful one.
    driver.answer("yes");
    driver.answer("yes");
    driver.answer("ok");
    rt::user::click(*w.cb_2);
    EXPECT_EQ(lastText(), "数据删除保存成功.");
    EXPECT_EQ(count("select count(*) from dining_table where 包厢类型 = '包间'"), 0);
    EXPECT_EQ(rows("select 餐厅类型 from room_type"), (std::vector<std::string>{"大厅"}));
    // One remaining type plus the entry for all types.
    EXPECT_EQ(w.ddplb_1->totalItems(), 2);
    EXPECT_TRUE(sysmanager::gs_room_type().empty());
}

TEST_F(DeskSettingTest, OneTableIsAddedWithItsChecks) {
    auto& w = setup();
    driver.onModal("w_sys_table_setting_add", [this](rt::Window& d) {
        auto& a = dynamic_cast<tableservice::w_sys_table_setting_add&>(d);
        EXPECT_EQ(a.st_3->text(), "餐台信息添加");
        // Just the two stored types; the entry for all types belongs to the filter and is no
        // choice for a new table.
        EXPECT_EQ(a.ddlb_1->totalItems(), 2);
        // The four clicks meet the checks in order: number missing, type missing, number taken,
        // then the save.
        rt::user::click(*a.cb_5);
        rt::user::type(*a.sle_1, "1");
        rt::user::click(*a.cb_5);
        rt::user::select(*a.ddlb_1, 2);
        rt::user::click(*a.cb_5);  // number taken
        rt::user::type(*a.sle_1, "V2");
        rt::user::type(*a.sle_2, "二号雅间");
        rt::user::type(*a.sle_3, "8");
        rt::user::click(*a.cb_5);
    });
    for (int i = 0; i < 4; ++i) driver.answer("ok");
    rt::user::click(*w.cb_4);
    const auto& m = driver.messages();
    // Guards the subtractions below: the size is unsigned, and with fewer than four messages the
    // index would wrap around.
    ASSERT_GE(m.size(), 4u);
    EXPECT_EQ(m[m.size() - 4].text, "请输入餐台编号.");
    EXPECT_EQ(m[m.size() - 3].text, "请选择包厢类型.");
    EXPECT_EQ(m[m.size() - 2].text, "所要新增的餐台编号已经存在,请重新输入.");
    EXPECT_EQ(m.back().text, "新增保存成功.");
    // State and nature were not entered in the dialog; the save itself supplies them.
    EXPECT_EQ(rows("select 餐台编号, 包厢类型, 餐台名称, 容纳人数, 餐台状态, 餐台性质 from dining_table where 餐台编号 = 'V2'"),
              (std::vector<std::string>{"V2|包间|二号雅间|8|可供|不限"}));
    EXPECT_NE(rowOf(*w.dw_2, "餐台编号", "V2"), 0);
    EXPECT_FALSE(isOpen("w_sys_table_setting_add"));
}

TEST_F(DeskSettingTest, ANumberedRangeIsAddedWholeOrRefusedWhole) {
    auto& w = setup();
    // Fills the form for one attempt; the flag picks whether the text goes before or after the
    // number.
    auto fill = [](tableservice::w_sys_table_setting_large_add& a, const char* low, const char* high,
                   const char* text, bool before) {
        rt::user::type(*a.em_1, low);
        rt::user::type(*a.em_2, high);
        rt::user::type(*a.sle_1, text);
        rt::user::click(before ? *a.rb_1 : *a.rb_2);
        // The type is chosen on the first call and kept by later ones, so the tables become 大厅.
        if (a.ddlb_1->text().empty()) rt::user::select(*a.ddlb_1, 1);
    };
    // 1..3 meets the stored table "1": refused whole
    driver.onModal("w_sys_table_setting_large_add", [&](rt::Window& d) {
        auto& a = dynamic_cast<tableservice::w_sys_table_setting_large_add&>(d);
        fill(a, "1", "3", "", true);
        rt::user::click(*a.cb_5);
        EXPECT_EQ(a.ii_exist_count, 0);
        // the text after the number, 1..20, the 7th insert fails: none is kept
        fill(a, "1", "20", "号", false);
        // Statement 28 is the seventh insert: 21 statements run before the first one, and six rows
        // are already written when it fails.
        tx->failNthStatement(20 + 1 + 7, 19);
        rt::user::click(*a.cb_5);
        fill(a, "1", "20", "号", false);
        rt::user::click(*a.cb_5);
    });
    driver.answer("ok");
    driver.answer("ok");
    driver.answer("ok");
    rt::user::click(*w.cb_5);
    const auto& m = driver.messages();
    EXPECT_EQ(m[m.size() - 3].text, "此次批量添加不能操作,原因:所要添加的餐台范围内容存在,请重新输入.");
    EXPECT_EQ(m[m.size() - 2].title, "错误");
    EXPECT_EQ(m.back().text, "新增餐台保存成功.");
    EXPECT_EQ(count("select count(*) from dining_table where 餐台编号 like '%号'"), 20);
    EXPECT_EQ(count("select count(*) from dining_table where 餐台编号 = '20号' and 包厢类型 = '大厅' and 餐台状态 = '可供'"), 1);
    // 3 seeded tables + 20 new ones = 23, so neither the refused 1..3 nor the failed attempt left
    // a row behind.
    EXPECT_EQ(w.dw_2->RowCount(), 23);
}

TEST_F(DeskSettingTest, RenumberingATableInUseCarriesItsBillInOneUnit) {
    auto& w = setup();
    clickRow(*w.dw_2, rowOf(*w.dw_2, "餐台编号", "2"));
    // a failure at the fourth statement leaves every record as it was and the window open
    driver.onModal("w_sys_table_setting_edit", [this](rt::Window& d) {
        auto& e = dynamic_cast<tableservice::w_sys_table_setting_edit&>(d);
        EXPECT_EQ(e.sle_1->text(), "2");
        EXPECT_EQ(e.ddlb_1->text(), "大厅");
        rt::user::type(*e.sle_1, "V1");
        rt::user::click(*e.cb_5);  // taken by another table
        rt::user::type(*e.sle_1, "8");
        tx->failNthStatement(4, 10);
        rt::user::click(*e.cb_5);
        // The same click again, with nothing retyped: the window kept the 8, and the failure
        // strikes once.
        rt::user::click(*e.cb_5);
    });
    driver.answer("ok");
    driver.answer("ok");
    driver.answer("ok");
    rt::user::click(*w.cb_6);
    const auto& m = driver.messages();
    EXPECT_EQ(m[m.size() - 3].text, "所要修改的餐台编号已经存在了,请从新输入.");
    EXPECT_EQ(m[m.size() - 2].title, "错误");
    EXPECT_EQ(m.back().text, "修改餐台保存成功!");
    EXPECT_EQ(rows("select 主单餐台, 餐台类型 from bill"), (std::vector<std::string>{"8|8"}));
    EXPECT_EQ(rows("select 餐台编号, 主单餐台, 餐台类型 from bill_item"), (std::vector<std::string>{"8|8|8"}));
    // The new number keeps the occupied state; a table shown as free here would have lost its link
    // to the open bill.
    EXPECT_EQ(rows("select 餐台状态 from dining_table where 餐台编号 = '8'"), (std::vector<std::string>{"占用"}));
    EXPECT_EQ(count("select count(*) from dining_table where 餐台编号 = '2'"), 0);
}

}  // namespace
}  // namespace smtest
