/*
 * Builds the prompt and turns what was typed into the number its opener reads back from the shared
 * message. The open handler takes the prompt text from that message, and both buttons and the
 * close handler leave their answer there.
 */
#include "toolbar/w_extend_units.h"

#include <cctype>

#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace toolbar {

namespace {

// A whole number of units as typed (blanks around it allowed); 0 for anything else.
long long parseUnits(const std::string& text) {
    // Only spaces are trimmed: " 12 " gives b = 1, e = 2 and so "12"; empty or all-blank text
    // gives 0.
    size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    if (b == std::string::npos) return 0;
    std::string s = text.substr(b, e - b + 1);
    // Six digits at most, which keeps stoll within range; "1000000" yields 0 rather than a capped
    // value.
    if (s.empty() || s.size() > 6) return 0;
    // Signs and decimal points are refused too, so "-1" and "1.5" both give 0.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return std::stoll(s);
}

}  // namespace

w_extend_units::w_extend_units() {
    declareClass("w_extend_units");
    setTitle("加钟");
    setWindowType(rt::WindowType::Response);
    setWidth(1400);
    setHeight(560);
    setCenter(true);
    st_1 = add<rt::StaticText>("st_1");
    st_1->move(40, 30);
    st_1->resize(1300, 80);
    st_2 = add<rt::StaticText>("st_2");
    st_2->setText("加钟数量:");
    st_2->move(40, 150);
    st_2->resize(300, 80);
    sle_units = add<rt::SingleLineEdit>("sle_units");
    sle_units->move(360, 140);
    sle_units->resize(400, 90);
    sle_units->setTabOrder(10);
    sle_units->setText("1");
    cb_ok = add<rt::CommandButton>("cb_ok");
    cb_ok->setText("确定");
    cb_ok->move(360, 300);
    cb_ok->resize(300, 100);
    cb_ok->setTabOrder(20);
    cb_ok->setDefault(true);
    cb_cancel = add<rt::CommandButton>("cb_cancel");
    cb_cancel->setText("取消");
    cb_cancel->move(720, 300);
    cb_cancel->resize(300, 100);
    cb_cancel->setTabOrder(30);
    cb_cancel->setCancel(true);

    on("open", [this](rt::EventArgs&) {
        st_1->setText(rt::message().stringParm);
        sle_units->setFocus();
        return 0L;
    });
    cb_ok->on("clicked", [this](rt::EventArgs&) {
        // Set before closing, or the close handler would overwrite the returned number with 0.
        answered_ = true;
        // Refused input still closes the window, and the opener cannot tell it from Cancel.
        rt::closeWithReturn(*this, rt::Parm(static_cast<double>(parseUnits(sle_units->text()))));
        return 0L;
    });
    cb_cancel->on("clicked", [this](rt::EventArgs&) {
        answered_ = true;
        rt::closeWithReturn(*this, rt::Parm(0.0));
        return 0L;
    });
    // Closed without an answer: no units.
    on("close", [this](rt::EventArgs&) {
        if (!answered_) rt::message().doubleParm = 0;
        return 0L;
    });
}

}  // namespace toolbar
