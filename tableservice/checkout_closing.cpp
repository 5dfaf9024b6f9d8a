#include "tableservice/checkout_closing.h"

#include <map>

#include "runtime/core/number_edit.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/text.h"
#include "toolbar/m_main.h"

namespace tableservice {

namespace {

ClosingStatementHook& hookSlot() {
    static ClosingStatementHook h;
    return h;
}

// Frees the tables of the group. Besides the check-out table, every occupied table whose bill is gone by
// now is freed too, so a group is closed whole whatever per-row statements its kind runs.
constexpr const char* kFreeTables =
    "update dining_table set 餐台状态 = '可供' where 餐台编号 = ? or (餐台状态 = '占用' and 餐台编号 not in "
    "(select 主单餐台 from bill))";

// The group's lines in the database are the lines shown, each with the price, quantity and amount shown.
// False when the read fails (the error in tx); `same` tells the outcome.
bool linesAsShown(rt::sql::Transaction& tx, const std::string& where, const std::vector<rt::Value>& keys,
                  const std::vector<CheckoutLine>& lines, bool& same) {
    struct Shown {
        rt::Value price, quantity, amount;
    };
    std::map<long long, Shown> shown;
    for (const CheckoutLine& l : lines) {
        if (l.id.isNull()) continue;
        shown[l.id.toLong()] = {l.price, l.quantity, l.amount};
    }
    same = shown.size() == lines.size();
    auto equal = [](const rt::Value& a, const rt::Value& b) {
        if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
        return a.toDecimal() == b.toDecimal();
    };
    rt::Value id = rt::Value::null(rt::Kind::Long), price = rt::Value::null(rt::Kind::Decimal),
              quantity = rt::Value::null(rt::Kind::Long), amount = rt::Value::null(rt::Kind::Decimal);
    rt::sql::Cursor c = tx.open("select id, 单价, 数量, 总金 from bill_item where " + where, keys);
    if (!c.isOpen()) return false;
    std::size_t found = 0;
    while (c.fetchInto({&id, &price, &quantity, &amount}) == 0) {
        ++found;
        const auto it = shown.find(id.toLong());
        if (it == shown.end() || !equal(it->second.price, price) || !equal(it->second.quantity, quantity) ||
            !equal(it->second.amount, amount))
            same = false;
    }
    const bool failed = tx.SQLCode == -1;
    c.close();
    if (failed) return false;
    if (found != shown.size()) same = false;
    return true;
}

}  // namespace

void setClosingStatementHook(ClosingStatementHook hook) { hookSlot() = std::move(hook); }

rt::Decimal amountOfText(const std::string& text) {
    const rt::Value v = rt::numberOfText(text);
    return v.isNull() ? rt::Decimal(0) : v.toDecimal();
}

std::optional<rt::Decimal> amountOfBox(const std::string& text) {
    if (rt::trim(text).empty()) return rt::Decimal(0);
    const rt::Value v = rt::numberOfText(text);
    if (v.isNull()) return std::nullopt;
    return v.toDecimal();
}

bool runClosingStatements(rt::sql::Transaction& tx, const ClosingInput& in, const CheckoutQuote& q,
                          std::string* errorText) {
    int statementNo = 0;
    auto after = [&] {
        ++statementNo;
        if (hookSlot()) hookSlot()(statementNo);
    };
    auto failed = [&](bool mustChange) {
        if (tx.SQLCode == -1) {
            if (errorText) *errorText = tx.SQLErrText;
            return true;
        }
        if (mustChange && tx.SQLNRows == 0) {
            if (errorText) errorText->clear();
            return true;
        }
        return false;
    };

    // 1. Open time of the check-out table's bill. A table without a bill has nothing to settle: a check-out
    // row for it would be a sale that never was.
    rt::Value openTime = rt::Value::null(rt::Kind::DateTime);
    const int found = tx.selectInto("select 开台时间 from bill where 主单餐台 = ?", {&openTime}, {rt::Value(in.table)});
    after();
    if (found != 0) {
        if (errorText) *errorText = found == -1 ? tx.SQLErrText : std::string(toolbar::kCheckoutRefusal);
        return false;
    }

    // 2. One history row per line shown, with the line's bill, group head and room type.
    for (const CheckoutLine& l : q.lines) {
        tx.execute(
            "insert into bill_history (单号, 餐台编号, 消费项目, 单价, 数量, 总金, 消费开始时间, 操作员, 结账时间, "
            "结账操作员, 结账方式, 主单餐台, 餐台类型, 包厢类型) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {rt::Value(in.number), l.table, l.item, l.price, l.quantity, l.amount, l.started, l.operatorName,
             rt::Value(in.time), rt::Value(in.operatorName), rt::Value(in.type), l.master, l.group, l.roomType});
        if (tx.SQLCode != 0) {
            if (errorText) *errorText = tx.SQLErrText;
            return false;
        }
        after();
    }

    // 3. The check-out row.
    std::vector<rt::Value> row = {rt::Value(in.number), rt::Value(in.due),   rt::Value(in.received),
                                  rt::Value(in.paid),   rt::Value(in.change), rt::Value(in.operatorName),
                                  rt::Value(in.time),   in.remark,            rt::Value(in.type),
                                  openTime,             rt::Value(in.table)};
    if (in.withCreditUnit) {
        row.push_back(rt::Value(in.creditUnit));
        tx.execute("insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 备注, 结账方式, "
                   "开台时间, 餐台编号, 挂帐单位) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   row);
    } else {
        tx.execute("insert into checkout (单号, 应收金额, 实收金额, 宾客支付, 找零, 操作员, 结账时间, 备注, 结账方式, "
                   "开台时间, 餐台编号) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   row);
    }
    if (failed(false)) return false;
    after();

    // 4. Per bill record of the group.
    const rt::Value table(in.groupTable);
    std::string lastMaster, lastGroup;
    for (const CheckoutBill& bill : q.bills) {
        lastMaster = bill.master;
        lastGroup = bill.group;
        const rt::Value master(lastMaster), group(lastGroup);
        if (in.kind == CheckoutKind::Ordinary) {
            tx.execute("update dining_table set 餐台状态 = '可供' where 餐台编号 = ? and exists (select 1 from bill "
                       "where 主单餐台 = ? and (主单餐台 = ? or 餐台类型 = ?))",
                       {master, master, table, table});
            if (failed(true)) return false;
            after();
        } else if (in.kind == CheckoutKind::Joint) {
            tx.execute("update dining_table set 餐台状态 = '可供' where 餐台编号 = ? and exists (select 1 from bill "
                       "where 主单餐台 = ? and 餐台类型 = ?)",
                       {master, master, group});
            if (failed(true)) return false;
            after();
            tx.execute("delete from bill where 主单餐台 = ? and 餐台类型 = ?", {master, group});
            if (failed(true)) return false;
            after();
        }
    }

    // 5. The group as a whole, keyed by the last record's values and the check-out table.
    const rt::Value lastM(lastMaster), lastG(lastGroup);
    // The deletes below take every line of the group, but the history and the amounts hold only the lines
    // shown. A line added, removed or changed (a timed service given more time) by another window since they
    // were read would be lost or settled at its old amount: refuse then.
    const std::string groupLines = in.kind == CheckoutKind::Joint ? "餐台编号 = ? or 餐台类型 = ?"
                                                                  : "餐台编号 = ? or 餐台类型 = ? or 餐台编号 = ?";
    std::vector<rt::Value> groupKeys = {table, table};
    if (in.kind != CheckoutKind::Joint) groupKeys.push_back(lastM);
    bool asShown = false;
    if (!linesAsShown(tx, groupLines, groupKeys, q.lines, asShown)) {
        if (errorText) *errorText = tx.SQLErrText;
        return false;
    }
    if (!asShown) {
        if (errorText) *errorText = kLinesChanged;
        return false;
    }
    tx.execute("update table_service set 结束时间 = ? where 结束时间 is null and (餐台编号 = ? or 餐台编号 = ? or "
               "餐台编号 in (select 餐台编号 from bill_item where 餐台类型 = ?))",
               {rt::Value(in.releaseTime), lastM, lastG, lastG});
    if (failed(false)) return false;
    after();
    if (in.kind != CheckoutKind::Joint) {
        tx.execute("delete from bill_item where 餐台类型 = ? or 餐台编号 = ?", {table, lastM});
        if (failed(false)) return false;
        after();
    }
    tx.execute("delete from bill_item where 餐台编号 = ? or 餐台类型 = ?", {table, table});
    if (failed(false)) return false;
    after();
    tx.execute("delete from bill where 主单餐台 = ? or 餐台类型 = ?", {table, table});
    if (failed(false)) return false;
    after();
    tx.execute(kFreeTables, {table});
    if (failed(in.kind != CheckoutKind::Joint)) return false;
    after();
    return true;
}

}  // namespace tableservice
