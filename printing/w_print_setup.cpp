/*
 * Asks for a page range and a number of copies and returns them as one text. The radio buttons
 * keep ii_range in step with the choice, and only the typed range opens its edit field, which
 * wf_check_range examines when it changes. OK first has the copies field pass its bound, then
 * fills is_range and ii_copies and closes with the joined answer. Cancel closes with a number
 * instead, so the two answers differ in type.
 */
#include "printing/w_print_setup.h"

#include <charconv>

#include "corefun/figure_meanings.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/text.h"

namespace printing {

namespace {

// The whole text must be one number that fits a short; "", "12 " and "40000" all give 0.
short toShort(const std::string& s) {
    short n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && p == s.data() + s.size() ? n : 0;
}

}  // namespace

w_print_setup::w_print_setup() {
    declareClass("w_print_setup");
    setTitle("打印选项");
    // A response window is modal, so the opener waits for the value given to closeWithReturn.
    setWindowType(rt::WindowType::Response);
    setWidth(1500);
    setHeight(1000);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->setText("页码范围");
    gb_2->move(40, 30);
    gb_2->resize(1400, 480);
    rb_all = add<rt::RadioButton>("rb_all");
    rb_all->setText("全部");
    // Matches the starting value 1 of ii_range; the two must agree, since OK reads ii_range and
    // not the buttons.
    rb_all->setChecked(true);
    rb_all->move(90, 110);
    rb_all->resize(400, 72);
    rb_curr = add<rt::RadioButton>("rb_curr");
    rb_curr->setText("当前页");
    rb_curr->move(90, 210);
    rb_curr->resize(400, 72);
    rb_range = add<rt::RadioButton>("rb_range");
    rb_range->setText("页码范围");
    rb_range->move(90, 310);
    rb_range->resize(330, 72);
    sle_page_range = add<rt::SingleLineEdit>("sle_page_range");
    sle_page_range->setEnabled(false);
    sle_page_range->move(430, 305);
    sle_page_range->resize(900, 84);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("例如: 1,3,5-12");
    st_1->move(430, 410);
    st_1->resize(900, 64);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("份数");
    gb_1->move(40, 540);
    gb_1->resize(1400, 200);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("打印份数");
    st_2->move(90, 620);
    st_2->resize(300, 64);
    em_copy = add<rt::EditMask>("em_copy");
    // Three digits at most, so the largest entry, 999, fits ii_copies.
    em_copy->setMask("###");
    em_copy->setText("1");
    em_copy->move(430, 610);
    em_copy->resize(300, 84);
    // At least one copy, told as the field is left (the focus stays in it) and again by 确定.
    corefun::giveBound(*em_copy, "打印份数", [](const rt::Value& v) {
        return v.isNull() || v.toDecimal() < rt::Decimal(1) || v.toDecimal().truncate(0) != v.toDecimal()
                   ? std::string(kBadCopies)
                   : std::string();
    });
    st_3 = add<rt::StaticText>("st_3");
    st_3->setText("份");
    st_3->move(750, 620);
    st_3->resize(100, 64);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("确定");
    cb_1->move(760, 800);
    cb_1->resize(300, 100);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("取消");
    cb_2->setCancel(true);  // Esc answers as 取消 does
    cb_2->move(1100, 800);
    cb_2->resize(300, 100);

    on("open", [this](rt::EventArgs&) {
        ii_range = 1;
        ii_copies = 1;
        return 0L;
    });
    rb_all->on("clicked", [this](rt::EventArgs&) {
        ii_range = 1;
        sle_page_range->setEnabled(false);
        return 0L;
    });
    rb_curr->on("clicked", [this](rt::EventArgs&) {
        // The modes do not follow the order on screen: the current page is 3 and the typed range
        // is 2.
        ii_range = 3;
        sle_page_range->setEnabled(false);
        return 0L;
    });
    rb_range->on("clicked", [this](rt::EventArgs&) {
        ii_range = 2;
        // Enabled before the focus is set, as a disabled field cannot take it.
        sle_page_range->setEnabled(true);
        sle_page_range->setFocus();
        return 0L;
    });
    sle_page_range->on("modified", [this](rt::EventArgs&) {
        wf_check_range();
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        // No answer of no copies: one that prints nothing would read as printed.
        if (!corefun::fieldsPass({em_copy})) return 0L;
        // Mode 1 always answers "0". Mode 2 takes the typed text, and an empty one falls back to
        // all pages, so 1&0&1 is returned instead of 2&&1. Mode 3 leaves is_range alone, which is
        // empty in a new window.
        if (ii_range == 1) is_range = "0";
        if (ii_range == 2) {
            is_range = sle_page_range->text();
            if (is_range.empty()) {
                ii_range = 1;
                is_range = "0";
            }
        }
        ii_copies = toShort(em_copy->text());
        // The range 1,3,5-12 with two copies gives "2&1,3,5-12&2".
        rt::closeWithReturn(*this, rt::Parm(std::to_string(ii_range) + "&" + is_range + "&" + std::to_string(ii_copies)));
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::closeWithReturn(*this, rt::Parm(-1.0));
        return 0L;
    });
}

// Stops at the first character that does not belong: "1,3,x" reports position 5, selects that
// character and returns 5. Empty text passes with 0. Only the characters are tested, so "5--"
// passes too.
long w_print_setup::wf_check_range() {
    const std::string text = sle_page_range->text();
    long pos = 1;
    // Walks whole code points, so a Chinese character is judged once and not byte by byte.
    for (char32_t c : rt::toCodePoints(text)) {
        const bool ok = (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == ',';
        if (!ok) {
            rt::messageBox("提示", "页码范围中第" + std::to_string(pos) + "位是非法字符，请修改!!!");
            sle_page_range->setFocus();
            sle_page_range->selectText(pos, 1);
            return pos;
        }
        pos += rt::cp936Width(c);
    }
    return 0;
}

}  // namespace printing
