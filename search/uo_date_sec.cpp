#include "search/uo_date_sec.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <memory>
#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace search {

namespace {

constexpr const char* kPresets[] = {"本日", "一周", "本月", "本年", "自定义"};

std::string hhmmss(const rt::Time& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

// The time of day a time box holds; a text that is no time counts as midnight.
rt::Time timeOf(const std::string& text) {
    auto t = rt::Time::parse(text);
    return t ? *t : rt::Time{};
}

std::string trimmedLower(std::string s) {
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

std::function<rt::DateTime()>& uo_date_sec::clock() {
    static std::function<rt::DateTime()> c = [] { return rt::DateTime::now(); };
    return c;
}

uo_date_sec::uo_date_sec() {
    declareClass("uo_date_sec");
    setWidth(2160);
    setHeight(180);
    setBackColor(67108864);  // button face

    uo_end = add<search::uo_comctl_datetime>("uo_end");
    em_2 = add<rt::EditMask>("em_2");
    em_1 = add<rt::EditMask>("em_1");
    st_start = add<rt::StaticText>("st_start");
    ddlb_section = add<rt::DropDownListBox>("ddlb_section");
    st_1 = add<rt::StaticText>("st_1");
    gb_title = add<rt::GroupBox>("gb_title");
    uo_start = add<search::uo_comctl_datetime>("uo_start");

    gb_title->move(0, 0);
    gb_title->resize(2160, 180);
    gb_title->setText("时间段");
    st_1->setText("时段");
    // The labels keep a few pixels from the boxes beside them (they touched them).
    st_1->move(30, 84);
    st_1->resize(110, 60);
    ddlb_section->move(160, 72);
    ddlb_section->resize(295, 400);
    for (const char* p : kPresets) ddlb_section->addItem(p);
    uo_start->move(470, 72);
    uo_start->resize(480, 80);
    em_1->move(960, 72);
    em_1->resize(290, 80);
    st_start->setText("至");
    st_start->setAlignment(rt::Alignment::Center);
    st_start->move(1262, 84);
    st_start->resize(66, 60);
    uo_end->move(1340, 72);
    uo_end->resize(480, 80);
    em_2->move(1830, 72);
    em_2->resize(300, 80);
    // The time boxes have the face of a field (white, as the date pickers beside them): a grey face reads as
    // locked while 自定义 lets them take typing.
    for (rt::EditMask* em : {em_1, em_2}) {
        em->setMask("hh:mm:ss", rt::EditMask::MaskType::Time);
        em->setBackColor(rt::rgb(255, 255, 255));
    }
    int order = 10;
    for (rt::Control* c : std::initializer_list<rt::Control*>{ddlb_section, uo_start, em_1, uo_end, em_2}) {
        c->setTabOrder(order);
        order += 10;
    }

    on("constructor", [this](rt::EventArgs&) {
        triggerEvent("ue_set_default");
        return 0L;
    });
    on("ue_set_default", [this](rt::EventArgs&) {
        ue_set_default();
        return 0L;
    });
    ddlb_section->on("selectionchanged", [this](rt::EventArgs&) {
        of_set_section(rt::Value(ddlb_section->item(ddlb_section->selectedIndex())));
        return 0L;
    });
    // The functions by name, for dialogs that reach the selector through the class registry.
    on("of_set_section", [this](rt::EventArgs& a) {
        of_set_section(a.arg(0));
        return 0L;
    });
    on("of_set_title", [this](rt::EventArgs& a) {
        of_set_title(a.argString(0));
        return 0L;
    });
    // By name the period comes back in the caller's std::shared_ptr<std::vector<rt::Value>> (extra).
    on("of_get_range", [this](rt::EventArgs& a) {
        auto* out = std::any_cast<std::shared_ptr<std::vector<rt::Value>>>(&a.extra);
        if (!out || !*out) return -1L;
        rt::Value start, end;
        of_get_range(start, end);
        **out = {start, end};
        return 1L;
    });
}

void uo_date_sec::ue_set_default() {
    ddlb_section->selectItem("本日", 0);
    of_set_section(rt::Value("本日"));
}

void uo_date_sec::setEditorsEnabled(bool on) {
    for (rt::Control* c : std::initializer_list<rt::Control*>{uo_start, uo_end, em_1, em_2}) c->setEnabled(on);
}

void uo_date_sec::of_set_section(const rt::Value& name) {
    if (name.isNull()) return;
    const std::string preset = trimmedLower(name.toString());
    const rt::DateTime now = clock()();
    const rt::Date today = now.date;
    rt::Date start;
    std::string endTime = hhmmss(now.time);
    bool custom = false;
    if (preset == "一周") {
        start = today.addDays(-7);
    } else if (preset == "本月") {
        start = rt::Date{today.year, today.month, 1};
    } else if (preset == "本年") {
        start = rt::Date{today.year, 1, 1};
    } else if (preset == "本日") {
        start = today;
    } else if (preset == "自定义") {
        start = today;
        endTime = "23:59:59";
        custom = true;
    } else {
        return;
    }
    preset_ = preset;
    uo_start->of_set_date(rt::Value(start));
    uo_end->of_set_date(rt::Value(today));
    em_1->setText("00:00:00");
    em_2->setText(endTime);
    setEditorsEnabled(custom);
}

long uo_date_sec::of_days_in_month(long year, long month) {
    static const long days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    month = std::clamp(month, 1L, 12L);
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[month - 1];
}

void uo_date_sec::of_set_title(const std::string& title) { gb_title->setText(title); }

void uo_date_sec::of_get_dates(rt::Value& start, rt::Value& end) const {
    uo_start->of_get_date(start);
    uo_end->of_get_date(end);
}

void uo_date_sec::of_get_range(rt::Value& start, rt::Value& end) {
    // A preset is the period of the moment it is read, not of the moment it was picked: a report left open
    // over midnight asks for today (本日, 本月 and 本年 on 1 January), its end the time of the query. The
    // editors show it too.
    if (!preset_.empty() && preset_ != "自定义") of_set_section(rt::Value(preset_));
    rt::Value sd, ed;
    uo_start->of_get_date(sd);
    uo_end->of_get_date(ed);
    start = sd.isNull() ? rt::Value::null(rt::Kind::DateTime)
                        : rt::Value(rt::DateTime{sd.toDate(), timeOf(em_1->text())});
    end = ed.isNull() ? rt::Value::null(rt::Kind::DateTime) : rt::Value(rt::DateTime{ed.toDate(), timeOf(em_2->text())});
}

}  // namespace search
