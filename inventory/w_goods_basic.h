// The goods master: every goods record in one editable grid; save checks the current row's number and
// name against the other stored goods, delete asks and writes at once, export writes no heading row.
#pragma once

#include "inventory/checked_list_save.h"
#include "inventory/w_goods_list.h"

namespace inventory {

inline constexpr const char* kGoodsNoCode = "商品编号不能为空，请填写<商品编号>再保存!.....";
inline constexpr const char* kGoodsNoName = "商品名称不能为空，请填写<Is_商品名称>再保存!.....";
inline constexpr const char* kGoodsCodeTaken = "<商品编号 >数据重复，请重新输入!.....";
inline constexpr const char* kGoodsNameTaken = "请不要输入相同的商品名称!.....";
inline constexpr const char* kGoodsSaveFailed = "数据保存失败！\r\n有可能是输入的记录重复，请检查";
inline constexpr const char* kGoodsDeleteQuestion = "是否真的删除当前行数据？";
// "<name>还有N" + kGoodsHeldBy: goods that stock documents or sales name are not deleted.
inline constexpr const char* kGoodsHeldBy = "条入库、出库或销售记录,不能删除!";
inline constexpr const char* kGoodsCodeHeldBy = "条入库、出库或销售记录,不能修改商品编号!";
inline constexpr const char* kGoodsNotRead = "读取商品的入库、出库和销售记录失败,不能删除!";

// The editable goods lists (the goods master, the redemption goods): insert, checked save, asked delete,
// query and an export without a heading row.
class w_goods_basic : public w_goods_list {
public:
    w_goods_basic();

    rt::CommandButton* cb_保存;
    rt::CommandButton* cb_插入;
    rt::CommandButton* cb_删除;

    void save();
    void insertRow();
    void deleteCurrentRow();

protected:
    // A list of another table: its definition, its save texts and the column a new row starts in;
    // idColumn, when given, takes a clock identifier on insert.
    w_goods_basic(const char* title, const char* dataObject, CodeListTexts texts, std::string idColumn);

private:
    CodeListTexts texts_;
    std::string idColumn_;
    std::string dbError_;          // the database's refusal held for after the save's rollback
    bool holdingDbError_ = false;  // while the save writes
};

}  // namespace inventory
