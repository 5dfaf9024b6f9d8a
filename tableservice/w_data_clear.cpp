/*
 * Deletes chosen kinds of records, most of them by a range of days, while keeping the balances
 * that are computed from them. clearKinds describes each kind as data: its deletes, an optional
 * follow-up and the sums to carry forward. clearData takes the chosen kinds through one unit of
 * work, and for each it reads the sums, runs the deletes and then writes the sums back as
 * carried-forward lines. The window supplies the dates and ticked boxes, asks for confirmation and
 * shows the progress.
 */
#include "tableservice/w_data_clear.h"

#include <algorithm>
#include <cstdio>

#include "corefun/globals.h"
#include "database/takings.h"
#include "corefun/window_utils.h"
#include "runtime/core/system.h"
#include "runtime/sql/busy_hint.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/datetime.h"
#include "tableservice/reservation_records.h"
#include "toolbar/w_diglog.h"

namespace tableservice {

namespace {

// Covers a half-open range whose two marks clearData binds to the first day and the day after the
// last. Leaving out the upper end takes in the whole last day: for a period ending 31 March the
// bound is 1 April, so a record of 31 March 23:59:59 is still deleted.
std::string between(const char* table, const char* column) {
    return std::string("delete from ") + table + " where \"" + column + "\" >= ? and \"" + column + "\" < ?";
}

// The same range as a bare condition with numbered parameters. ?1 and ?2 can occur several times
// in one statement, as in kPurchaseLinesCleared, and still take just the two values readCarries
// binds.
std::string within(const char* column) {
    return std::string("\"") + column + "\" >= ?1 and \"" + column + "\" < ?2";
}

// These two limit the carried sums to cards and goods that still have a master record. Records of
// other codes are deleted without leaving a carried line.
const char* kOfACard = " in (select \"会员卡号\" from member_card)";
const char* kOfAGoodsItem = " in (select \"商品编号\" from goods)";

// The lines a purchase clearing deletes: those of the purchases in the period, and any dated in it.
const std::string kPurchaseLinesCleared =
    "(id_2 in (select id from member_consumption where " + within("riqi") + ") or " + within("b_3") + ")";

// What card log lines add to a balance: deposits, rebates and carried-forward lines, less withdrawals.
const char* kCardLogMoney =
    "case \"状态类型\" when '充值' then \"操作金额\" when '返点' then \"操作金额\" when '结转' then \"操作金额\" "
    "when '取款' then -\"操作金额\" else 0 end";

// The sums queries share a column order that readCarries reads by position: code, amount, money
// and, for cash, a time. A card has no second figure, hence the null. The caller gives the sum the
// sign with which it acts on the balance, so payments of 90 arrive as -90.
std::string cardSums(const std::string& table, const char* card, const std::string& money, const std::string& where) {
    return std::string("select \"") + card + "\", money(" + money + "), null from " + table + " where " + where +
           " and \"" + card + "\"" + kOfACard + " group by \"" + card + "\"";
}

// Carries quantity and value side by side, so that both totals of a goods item survive the
// deletion.
std::string stockSums(const char* table, const char* time, const char* amount) {
    return std::string("select \"商品编号\", money(sum(\"商品数量\")), money(sum(\"") + amount + "\")) from " + table +
           " where " + within(time) + " and \"商品编号\"" + kOfAGoodsItem + " group by \"商品编号\"";
}

// The cash movements a kind deletes (`deleted`, a condition on the movements m), carried forward for each
// operator as one row of each stretch between two of his hand-overs, at the last of them: his cash on hand,
// and the cash each hand-over of his records, stay what they were.
std::string cashSums(const std::string& deleted) {
    // The subquery finds the operator's next hand-over after each movement, with ids deciding at
    // equal times; grouping by it gives one sum for each stretch. Movements of 100 at 9:00 and 50
    // at 11:00 before a hand-over at noon become 150 at 11:00, still on the same side of that
    // hand-over. Movements after the last hand-over find none and form a group under null.
    return "select m.operator, money(sum(m.amount)), null, max(m.at) from (" + db::cashMovementsSelect() +
           ") m where m.operator is not null and " + deleted +
           " group by m.operator, (select s.id from shift s where s.operator_id = m.operator and "
           "(s.handover_time > m.at or (s.handover_time = m.at and s.id > m.seq)) "
           "order by s.handover_time, s.id limit 1)";
}

// The check-outs whose cash a cleared joint payment gave (filed under the check-out's number, or by an
// earlier version under the number before it).
const std::string kJointCashCleared =
    "m.source = 'checkout' and m.ref in (select 单号 from checkout where 结账方式 = '联合结帐') and (m.ref in "
    "(select 单号 from joint_payment where " + std::string("\"付款时间\" >= ?1 and \"付款时间\" < ?2") +
    ") or substr(m.ref, 1, 6) || printf('%05d', cast(substr(m.ref, 7) as integer) - 1) in (select 单号 from "
    "joint_payment where \"付款时间\" >= ?1 and \"付款时间\" < ?2 and 单号 not in (select 单号 from checkout)))";

// Counts UTF-8 characters by skipping continuation bytes, those whose top bits are 10: "结转" has
// six bytes but counts as 2.
std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The document number of a goods item's carried-forward line for the period ending `to`: never a number of
// the numbering (goods-out numbers are 14 digits, so the text is kept off that length).
std::string carryNumber(CarryInto into, const rt::Date& to, const std::string& goods) {
    // The number depends only on the direction, the day and the goods code, so a second sum for
    // the same item and end day finds the line already written and is added to it.
    char day[16];
    std::snprintf(day, sizeof day, "%04d%02d%02d", to.year, to.month, to.day);
    std::string n = std::string(kCarriedForward) + day + "-" + goods;
    // With a prefix of two characters, a goods code of three gives 2 + 8 + 1 + 3 = 14, and the
    // added dash makes it 15.
    if (into == CarryInto::StockOut && characters(n) == 14) n += "-";
    return n;
}

// One row of a sums query, kept in memory because the records it was computed from are gone by the
// time it is written. A null money means that there is no second figure to carry.
struct CarriedSum {
    CarryInto into;
    std::string code;
    rt::Value amount, money;
    rt::Value at;  // cash: the time of the carried row
};

// Must run before the deletes of the same kind, since it sums the very rows they remove. It
// returns false when a query cannot be opened or breaks off.
bool readCarries(rt::sql::Transaction& tx, const ClearKind& kind, const rt::Value& first, const rt::Value& afterLast,
                 std::vector<CarriedSum>& out) {
    for (const Carry& c : kind.carries) {
        rt::sql::Cursor cur = tx.open(c.sums, {first, afterLast});
        if (!cur.isOpen()) return false;
        while (cur.next()) {
            const rt::Value amount = cur.get(1, rt::Kind::Decimal), money = cur.get(2, rt::Kind::Decimal);
            // A row is dropped when its amount is null, or when amount and money both come to
            // nothing. Stock lines of 5 and -5 pieces worth 50 and -40 sum to 0 pieces but 10 in
            // value, and are still carried.
            if (amount.isNull() || (amount.toDecimal().isZero() && (money.isNull() || money.toDecimal().isZero())))
                continue;
            out.push_back({c.into, cur.get(0, rt::Kind::String).toString(), amount, money,
                           c.into == CarryInto::Cash ? cur.get(3, rt::Kind::String) : rt::Value::null(rt::Kind::String)});
        }
        // Tested after the loop so that a read broken off midway is not taken for the end of the
        // rows; the records would otherwise be deleted with only part of their sum carried.
        if (tx.SQLCode == -1) return false;
    }
    return true;
}

// Adds one sum to the card's or goods item's carried-forward line of the period's end, made when missing.
bool writeCarry(rt::sql::Transaction& tx, const CarriedSum& c, const rt::Date& to, const rt::Value& endStamp) {
    const rt::Value code(c.code), op(corefun::globals().gs_operator_name);
    // Cash is inserted as a new row and not merged into an earlier one, because each sum has to
    // keep the time of its own stretch between hand-overs.
    if (c.into == CarryInto::Cash)
        return tx.execute("insert into cash_handover (kind, operator_id, account_id, handover_time, amount, remark) "
                          "values (?, ?, null, ?, ?, ?)",
                          {rt::Value(kCarriedForward), code, c.at, c.amount, rt::Value("数据清理结转")}) == 0;
    if (c.into == CarryInto::CardLog) {
        // Updates first and inserts only when no line exists yet. Several sums can meet in one
        // line: clearing member purchases yields up to two for the same card, one from the
        // purchases and one from their lines.
        const int rc = tx.execute("update card_operation_log set \"操作金额\" = coalesce(\"操作金额\", 0) + ?1 where id = "
                                  "(select id from card_operation_log where \"会员卡号\" = ?2 and \"状态类型\" = ?3 "
                                  "and \"操作时间\" = ?4 limit 1)",
                                  {c.amount, code, rt::Value(kCarriedForward), endStamp});
        // 100 means that no row matched. Any other code ends here, so a failed update is reported
        // and not followed by an insert.
        if (rc != 100) return rc == 0;
        return tx.execute("insert into card_operation_log (\"会员卡号\", \"状态类型\", \"操作金额\", \"操作时间\", \"操作员\") "
                          "values (?, ?, ?, ?, ?)",
                          {code, rt::Value(kCarriedForward), c.amount, endStamp, op}) == 0;
    }
    const bool in = c.into == CarryInto::StockIn;
    const rt::Value number(carryNumber(c.into, to, c.code));
    const std::string table = in ? "stock_in" : "stock_out";
    const std::string key = in ? "\"进货编号\"" : "\"出库编号\"";
    const std::string money = in ? "\"进货金额\"" : "\"出库金额\"";
    // A null ?2 leaves the value column untouched and adds only the quantity, as for member
    // purchases, whose sums carry no value.
    const int rc = tx.execute("update " + table + " set \"商品数量\" = coalesce(\"商品数量\", 0) + ?1, " + money +
                                  " = case when ?2 is null then " + money + " else coalesce(" + money + ", 0) + ?2 end "
                                  "where " + key + " = ?3",
                              {c.amount, c.money, number});
    if (rc != 100) return rc == 0;
    // Name, category and unit are copied from goods, so the insert needs the item to exist there;
    // the sums are limited to such codes for that reason.
    if (in)
        return tx.execute("insert into stock_in (\"进货编号\", \"入库时间\", \"商品编号\", \"商品名称\", \"商品类别\", "
                          "\"商品单位\", \"商品数量\", \"进货金额\") select ?1, ?2, \"商品编号\", \"商品名称\", "
                          "\"商品类别\", \"商品单位\", ?3, ?4 from goods where \"商品编号\" = ?5",
                          {number, endStamp, c.amount, c.money, code}) == 0;
    return tx.execute("insert into stock_out (\"出库编号\", \"出库时间\", \"出库类型\", \"商品编号\", \"商品名称\", "
                      "\"商品类别\", \"商品单位\", \"商品数量\", \"出库金额\") select ?1, ?2, ?3, \"商品编号\", "
                      "\"商品名称\", \"商品类别\", \"商品单位\", ?4, ?5 from goods where \"商品编号\" = ?6",
                      {number, endStamp, rt::Value(kCarriedForward), c.amount, c.money, code}) == 0;
}

}  // namespace

// Pairs a check box number with what ticking it clears. Where the flag after the caption is false,
// the deletes hold no date marks, so the chosen dates do not limit them: the customer and accident
// registrations are emptied whole, and attendant states except those '上钟'. A kind whose records
// feed a balance needs a matching sums query, or clearing it would change that balance.
const std::vector<std::pair<int, ClearKind>>& clearKinds() {
    static const std::vector<std::pair<int, ClearKind>> kinds = {
        {1, {"服务员计时状态(不在钟的)", false, {"delete from attendant_status where xy_fwszt_fwszd is null or xy_fwszt_fwszd <> '上钟'"}, nullptr, {}}},
        // The cash the cleared records moved stays in the operators' cash on hand (database/takings.h).
        {2, {"结帐单及结帐明细", true, {between("bill_history", "结账时间"), between("checkout", "结账时间")}, nullptr,
             {{CarryInto::Cash, cashSums("m.source = 'checkout' and " + within("at"))}}}},
        {3, {"顾客登记资料", false, {"delete from customer_register"}, nullptr, {}}},
        {4, {"事故登记资料", false, {"delete from accident_registration"}, nullptr, {}}},
        {5, {"联合结帐付款记录", true, {between("joint_payment", "付款时间")}, nullptr,
             {{CarryInto::Cash, cashSums(kJointCashCleared)}}}},
        {6, {"会员结帐付款记录", true, {between("member_payment", "付款时间")}, nullptr,
             {{CarryInto::CardLog, cardSums("member_payment", "会员卡号", "-sum(\"折后金额\")", within("付款时间"))}}}},
        // A table reserved by a booking cleared here is free again, unless another booking still holds it.
        {7, {"客人预定记录", true, {between("reservation", "开始时间")}, releaseTablesWithoutBookings, {}}},
        {8, {"系统操作日志", true, {between("operation_log", "操作时间")}, nullptr, {}}},
        {9, {"营业款上缴下放记录", true, {between("cash_handover", "handover_time")}, nullptr,
             {{CarryInto::Cash, cashSums("m.source = 'cash_handover' and " + within("at"))}}}},
        {10, {"操作员交班记录", true, {between("shift", "handover_time")}, nullptr,
              {{CarryInto::Cash, cashSums("m.source = 'shift' and " + within("at"))}}}},
        {11, {"服务员提成记录", true, {between("service_commission", "提成时间")}, nullptr, {}}},
        {12, {"会员卡操作记录", true, {between("card_operation_log", "操作时间")}, nullptr,
              {{CarryInto::CardLog, cardSums("card_operation_log", "会员卡号", std::string("sum(") + kCardLogMoney + ")",
                                             within("操作时间"))}}}},
        {15, {"会员消费及积分兑换记录", true,
              // The lines of a purchase go with it, whatever date the line itself carries.
              {"delete from member_consumption_line where id_2 in (select id from member_consumption where riqi >= ? "
               "and riqi < ?)",
               between("member_consumption_line", "b_3"), between("member_consumption", "riqi"),
               between("points_redemption", "riqi")},
              nullptr,
              {{CarryInto::CardLog, cardSums("member_consumption", "bianhao", "-sum(jine)",
                                             within("riqi") + " and \"付款方式\" = '会员卡'")},
               {CarryInto::CardLog, cardSums("member_consumption_line", "b_1", "-sum(jine)",
                                             kPurchaseLinesCleared + " and \"付款方式\" = '会员卡'")},
               // The quantities of member purchases count against stock (the sales point's lines do not:
               // their goods-out documents do).
               {CarryInto::StockOut, "select bianhao, money(sum(shu)), null from member_consumption_line "
                                     "where id_2 in (select id from member_consumption) and " + kPurchaseLinesCleared +
                                     " and bianhao" + kOfAGoodsItem + " group by bianhao"}}}},
        {13, {"商品入库记录", true, {between("stock_in", "入库时间")}, nullptr,
              {{CarryInto::StockIn, stockSums("stock_in", "入库时间", "进货金额")}}}},
        {14, {"商品出库记录", true, {between("stock_out", "出库时间")}, nullptr,
              {{CarryInto::StockOut, stockSums("stock_out", "出库时间", "出库金额")}}}},
    };
    return kinds;
}

// Clears all the chosen kinds or none: the first failure turns ok false, which stops the loops and
// leads to the rollback. An empty choice goes straight to the commit and counts as success.
bool clearData(rt::sql::Transaction& tx, const std::vector<const ClearKind*>& kinds, const rt::Date& from,
               const rt::Date& to, const std::function<void(std::size_t, std::size_t, const ClearKind&)>& progress) {
    const rt::Value first(from.toString());
    const rt::Value afterLast(to.addDays(1).toString());
    // Card and stock lines are stamped with the last second of the last day, which lies inside the
    // period. A later clearing that covers this day therefore sums them and carries them on.
    const rt::Value endStamp(*rt::DateTime::parse(to.toString() + " 23:59:59"));
    rt::sql::UnitOfWork unit(tx);
    bool ok = unit.ok();
    for (std::size_t i = 0; ok && i < kinds.size(); ++i) {
        // Called before the work on a kind starts, so i is the number of kinds already done. The
        // callback may be left empty.
        if (progress) progress(i, kinds.size(), *kinds[i]);
        std::vector<CarriedSum> carried;
        // Read kind by kind, not all at the start, because an earlier kind may have just written a
        // line that this one deletes. Clearing member payments of 90 leaves -90 in the card log;
        // if the card log is cleared too, its sum must include that -90 before the line goes.
        ok = readCarries(tx, *kinds[i], first, afterLast, carried);
        // The order of the statements counts. The lines of member purchases are found through
        // member_consumption, so they have to go before the purchases themselves.
        for (std::size_t k = 0; ok && k < kinds[i]->statements.size(); ++k) {
            const std::string& sql = kinds[i]->statements[k];
            // A kind without rows in the period is no failure.
            if ((kinds[i]->period ? tx.execute(sql, {first, afterLast}) : tx.execute(sql)) == -1) {
                ok = false;
                break;
            }
        }
        // Written after the deletes, because the new lines are dated within the period and would
        // be removed along with the records they stand for.
        for (std::size_t k = 0; ok && k < carried.size(); ++k) ok = writeCarry(tx, carried[k], to, endStamp);
        // The follow-up comes last, when the deletes have taken effect, and inside the same unit,
        // so its failure undoes them as well.
        if (ok && kinds[i]->then && kinds[i]->then(tx) == -1) ok = false;
    }
    if (ok) ok = unit.commit() == 0;
    if (!ok) unit.rollback();
    return ok;
}

w_data_clear::w_data_clear() {
    declareClass("w_data_clear");
    setTitle("数据总清");
    resize(2400, 1900);
    for (const auto& [box, kind] : clearKinds()) {
        auto* c = add<rt::CheckBox>("cbx_" + std::to_string(box));
        c->setText(kind.caption);
        // Place and array slot follow the box number, not the order of the list, where 15 stands
        // before 13. Box 4 gives i = 3: right column at x 1220, second row at y 270.
        const int i = box - 1;
        c->move(120 + (i % 2) * 1100, 160 + (i / 2) * 110);
        c->resize(1050, 80);
        cbx[static_cast<std::size_t>(i)] = c;
    }
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("开始日期：");
    st_1->move(120, 1100);
    st_1->resize(300, 72);
    em_1 = add<rt::EditMask>("em_1");
    em_1->move(420, 1090);
    em_1->resize(420, 88);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("结束日期：");
    st_2->move(1000, 1100);
    st_2->resize(300, 72);
    em_2 = add<rt::EditMask>("em_2");
    em_2->move(1300, 1090);
    em_2->resize(420, 88);
    st_3 = add<rt::StaticText>("st_3");
    st_3->move(120, 1240);
    st_3->resize(2100, 72);
    r_progress = add<rt::Rectangle>("r_progress");
    r_progress->move(120, 1330);
    r_progress->resize(0, 50);
    r_progress->setFillColor(0xB06020L);
    r_progress->setLineColor(0xB06020L);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("请选择要清除的数据");
    gb_1->move(60, 60);
    gb_1->resize(2260, 1360);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("清除");
    cb_1->move(800, 1520);
    cb_1->resize(320, 100);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(1200, 1520);
    cb_2->resize(320, 100);

    on("open", [this](rt::EventArgs&) {
        corefun::f_setwincenter(this);
        const std::string today = rt::Date::today().toString();
        // Both ends count as part of the period, so an untouched window covers just today.
        em_1->setText(today);
        em_2->setText(today);
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        clear();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

void w_data_clear::clear() {
    const std::string start = em_1->text();
    const std::string end = em_2->text();
    const std::optional<rt::Date> from = rt::Date::parse(start);
    const std::optional<rt::Date> to = rt::Date::parse(end);
    // The dates go into the deletes: only real dates are taken.
    if (!from || !to) {
        rt::messageBox("警告", "日期格式不对！", rt::Icon::Exclamation, rt::Buttons::OK, 1);
        return;
    }
    // A reversed period holds no day: nothing would be deleted, so it is refused rather than called done.
    if (*to < *from) {
        rt::messageBox("提示", toolbar::kStartAfterEnd, rt::Icon::Information, rt::Buttons::OK, 1);
        em_1->setFocus();
        return;
    }
    if (rt::messageBox("询问信息", "您是否真的要将" + start + "至" + end + "的资料删除?", rt::Icon::Question,
                       rt::Buttons::YesNo, 1) != 1)
        return;
    // The pointers lead into the static list of clearKinds and stay valid throughout. The kinds
    // are cleared in the order of that list.
    std::vector<const ClearKind*> chosen;
    for (const auto& [box, kind] : clearKinds())
        if (cbx[static_cast<std::size_t>(box - 1)]->checked()) chosen.push_back(&kind);
    const bool ok = clearData(corefun::sqlca(), chosen, *from, *to, [this](std::size_t i, std::size_t n, const ClearKind& k) {
        st_3->setText("正在清除：" + std::string(k.caption) + " (" + std::to_string(i + 1) + "/" + std::to_string(n) + ")");
        // With four kinds chosen the bar stands at 0, 525, 1050 and 1575, and reaches 2100 only
        // after the commit. n cannot be zero here, as the callback runs only for a chosen kind.
        r_progress->setWidth(static_cast<int>(2100 * i / n));
        // Lets the window handle waiting events, so that caption and bar are redrawn while the
        // clearing is still running.
        rt::yield();
    });
    // A failure sets the bar back to nothing, since the rollback also undid the kinds it had
    // already counted.
    r_progress->setWidth(ok ? 2100 : 0);
    st_3->setText("");
    if (ok) rt::messageBox("提示信息", "数据删除成功!", rt::Icon::Information, rt::Buttons::OK, 1);
    else
        rt::messageBox("错误信息", rt::sql::withBusyHint("删除不成功!", corefun::sqlca().SQLDBCode), rt::Icon::StopSign,
                       rt::Buttons::OK, 1);
}

}  // namespace tableservice
