// The check-out tests: the table fixture (demo database, fixed server clock, board stand-in) with the
// check-out windows registered, a recording printer, and helpers to open the check-out and answer its
// questions.
#pragma once

#include <memory>
#include <string>

#include "runtime/draw/recording_canvas.h"
#include "runtime/dw/present_print.h"
#include "runtime/sql/password.h"
#include "tableservice/checkout_closing.h"
#include "tableservice/checkout_registration.h"
#include "tableservice/desk_payments_registration.h"
#include "tableservice/w_customer_tale_check_out_leave.h"
#include "tableservice/w_customer_tale_check_out_leave1.h"
#include "tests/tableservice/ts_fixture.h"
#include "widgets/print_services.h"

namespace cotest {

// Forwards one print job to the fixture's recorder (the provider hands out a device per job).
class ForwardingDevice : public rt::dw::PrintDevice {
public:
    // Only a reference is kept, so a device destroyed at the end of its job leaves the recorder
    // and its sheets intact. The recorder has to outlive every device made for it.
    explicit ForwardingDevice(rt::dw::RecordingPrintDevice& r) : r_(r) {}
    bool open(const rt::dw::PrintJobSettings& s) override { return r_.open(s); }
    rt::draw::Canvas* beginPage() override { return r_.beginPage(); }
    bool endPage() override { return r_.endPage(); }
    bool writeRaw(std::string_view b) override { return r_.writeRaw(b); }
    bool close() override { return r_.close(); }
    void cancel() override { r_.cancel(); }

private:
    rt::dw::RecordingPrintDevice& r_;
};

class CheckoutTest : public tstest::TableTest {
protected:
    using Window = tableservice::w_customer_tale_check_out_leave1;

    void SetUp() override {
        TableTest::SetUp();
        // openCheckout asks for its window by class name, so registration has to come before a
        // test opens one.
        tableservice::registerCheckoutClasses();
        tableservice::registerDeskPaymentClasses();
        printer = std::make_unique<rt::dw::RecordingPrintDevice>();
        // Captures the fixture and looks up printer at each call, so every job of a test ends up
        // in the same recorder.
        widgets::setPrintDeviceProvider([this] { return std::make_unique<ForwardingDevice>(*printer); });
    }
    void TearDown() override {
        // The provider holds a pointer to this fixture and the hook is set outside it, so both are
        // emptied here; otherwise they would carry over into the next test.
        widgets::setPrintDeviceProvider({});
        tableservice::setClosingStatementHook({});
        TableTest::TearDown();
    }

    // The caller gets a plain reference that does not keep the window alive. Once a click or key
    // closes the window, the reference must not be used again; hold an rt::Ref to check for that.
    Window& openCheckout(const std::string& table) {
        auto w = rt::openWithParm("w_customer_tale_check_out_leave1", rt::Parm(table));
        auto* c = dynamic_cast<Window*>(w.get());
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // The tree item labelled `label` (0 when none).
    static long itemOf(rt::TreeView& tv, const std::string& label) {
        // Handles are tried upwards from 1, so with duplicate labels the lowest handle wins, and 0
        // stays free to mean "not found".
        for (long h = 1; h < 10000; ++h)
            if (const rt::TreeViewItem* i = tv.item(h); i && i->label == label) return h;
        return 0;
    }
    static std::vector<std::string> roots(rt::TreeView& tv) {
        std::vector<std::string> out;
        // Handle 0 stands for the parent of the top-level items.
        for (long h : tv.childrenOf(0)) out.push_back(tv.item(h)->label);
        return out;
    }
    static std::vector<std::string> children(rt::TreeView& tv, long h) {
        std::vector<std::string> out;
        for (long c : tv.childrenOf(h)) out.push_back(tv.item(c)->label);
        return out;
    }

    // Everything a check-out writes or removes, for all-or-nothing comparisons.
    std::vector<std::string> deskState() {
        // The rows of all queries go into one flat list in a fixed order, and each query here
        // sorts its rows, so two snapshots can be compared with ==. For table_service only whether
        // the end time is null is recorded, not the time itself.
        auto a = billState();
        for (auto q : {"select 单号, 餐台编号, 消费项目, 总金, 结账方式 from bill_history order by id",
                       "select 单号, 应收金额, 结账方式, 餐台编号, 挂帐单位 from checkout order by 单号",
                       "select 单号, 应收金额 from joint_payment order by 单号",
                       "select 单号, 折后金额 from member_payment order by 单号",
                       "select 会员卡号, 卡余额, 卡积分, 累计消费金额 from member_card order by 会员卡号",
                       "select 餐台编号, 结束时间 is null from table_service order by id"}) {
            auto b = rows(q);
            a.insert(a.end(), b.begin(), b.end());
        }
        return a;
    }

    // Merges the bill of `child` under `master` as the merge leaves it.
    void merge(const std::string& child, const std::string& master) {
        // Only 餐台类型 changes; the bill and its lines keep their own table number. After
        // merge("A07", "A03") the bill still has 主单餐台 A07 but belongs to group A03. Bills merged
        // under the child earlier are not moved along.
        exec("update bill set 餐台类型 = ? where 主单餐台 = ?", {rt::Value(master), rt::Value(child)});
        exec("update bill_item set 餐台类型 = ? where 餐台编号 = ?", {rt::Value(master), rt::Value(child)});
    }
    // Opens a bill on a free table with lines (amounts as decimal texts).
    void openBill(const std::string& table, const std::vector<std::pair<std::string, std::string>>& lines,
                  const std::string& opened = "2026-12-16 09:30:00") {
        // 主单餐台 and 餐台类型 both get the table's own number, so the bill heads its own group until
        // merge changes that.
        exec("insert into bill (主单餐台, 餐台类型, 包厢类型, 初始消费, 开台时间, 操作员) values (?, ?, '大厅', ?, ?, 'admin')",
             {rt::Value(table), rt::Value(table), rt::Value(rt::Decimal(0)), rt::Value(opened)});
        exec("update dining_table set 餐台状态 = '占用' where 餐台编号 = ?", {rt::Value(table)});
        // Quantity is 1, so the one amount serves as unit price and line total: {"套餐", "158"}
        // stores 158 in both.
        for (const auto& [item, amount] : lines)
            exec("insert into bill_item (餐台编号, 消费项目, 单价, 数量, 总金, 主单餐台, 餐台类型, 消费开始时间, 操作员) "
                 "values (?, ?, ?, 1, ?, ?, ?, ?, 'admin')",
                 {rt::Value(table), rt::Value(item), rt::Value(rt::Decimal::fromText(amount)),
                  rt::Value(rt::Decimal::fromText(amount)), rt::Value(table), rt::Value(table), rt::Value(opened)});
    }
    void setRule(const std::string& type, const std::string& rule) {
        // A column name cannot be a bound parameter, so it is joined into the text; pass only
        // fixed names. Without a where clause the update reaches every row.
        exec("update password_rule set " + type + " = ?", {rt::Value(rule)});
    }
    void setPassword(const std::string& column, const std::string& pw) {
        exec("update operation_password set " + column + " = ?", {rt::Value(rt::hashPassword(pw))});
    }

    // All texts the printer drew, joined.
    std::string printedText() const {
        // Sheets follow each other with no page mark between them, and each drawn line ends in a
        // newline.
        std::string out;
        for (const auto& s : printer->sheets())
            for (const auto& l : s.canvas->lines()) out += l + "\n";
        return out;
    }

    std::unique_ptr<rt::dw::RecordingPrintDevice> printer;
};

}  // namespace cotest
