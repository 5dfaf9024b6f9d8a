#include "sysmanager/w_option_window.h"

#include <algorithm>

#include "runtime/core/system.h"

namespace sysmanager {

w_option_window::w_option_window(const std::string& title) {
    setTitle(title);
    setBannerTitle(title);
    resize(1800, 1200);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存");
    cb_3->move(500, 900);
    cb_3->resize(320, 100);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(900, 900);
    cb_2->resize(320, 100);
    handleFrameKeys(cb_3);
    cb_3->on("clicked", [this](rt::EventArgs&) {
        // Its save may close it.
        rt::Ref<rt::Window> self(this);
        if (save() && self) entries_.saved();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
}

namespace {
bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::optional<long> smallWholeNumber(const std::string& text) {
    if (!allDigits(text) || aboveSmallWholeLimit(text)) return std::nullopt;
    return std::stol(text);
}

bool aboveSmallWholeLimit(const std::string& text) {
    if (!allDigits(text)) return false;
    const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    return digits.size() > 5 || (!digits.empty() && std::stol(digits) > kSmallWholeLimit);
}

}  // namespace sysmanager
