/*
 * Shows a month as a grid of 42 text cells and keeps one note per day in an ini file. A new year
 * or month, from a list or an arrow, goes through monthChanged, which offers to save, lays out the
 * month with ue_show_month and selects the same cell again with ue_select_cell, which shows its
 * date and note. The controls hold the state: wf_get_date rebuilds the date from the cell, the
 * grid heading and the month list, saveNote takes its key from sle_date, and uo_1 being enabled
 * means an unsaved note. So wf_check_save has to run before the selection changes.
 */
#include "staffkit/w_calendar_1.h"

#include "staffkit/app_staffkit.h"

#include <sys/stat.h>

#include <array>

#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/library.h"
#include "runtime/sys/dates.h"
#include "runtime/sys/files.h"
#include "runtime/sys/format.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/text.h"

namespace staffkit {

namespace {

// These names fill the month list and are looked up again by wf_month_number, where the position
// gives the number. arrow also compares the list's text with the first and last of them, so the
// spellings must stay the same there.
constexpr std::array<const char*, 12> kMonths = {"一月", "二月", "三月", "四月", "五月", "六月",
                                                 "七月", "八月", "九月", "十月", "十一月", "十二月"};
// The colours are kept as text because they are pasted into Modify expressions. The number is red
// + 256 * green + 65536 * blue, here 15 + 64000 + 2621440 = 2685455.
constexpr const char* kChosen = "2685455";       // RGB(15, 250, 40)
constexpr const char* kHover = "12381951";       // RGB(255, 238, 188)
constexpr const char* kWeekendBack = "15780518";  // RGB(166, 202, 240)
constexpr const char* kWeekdayBack = "15793151";  // RGB(255, 251, 240)
// Appended after the two figures of the day, so wf_get_date can still take the day from the first
// two characters.
constexpr const char* kMark = "\r\n        ●";
// Also a marker: ue_select_cell puts it in sle_date when no day is chosen, and saveNote refuses to
// save while it stands there.
constexpr const char* kNoDate = "没选中日期!";
constexpr const char* kUnsaved = "修改内容未保存!需要保存吗?";
constexpr int kCellW = 200, kCellH = 136, kHeadH = 176;

// The cell number of a cell name: characters 3 and 4 ("t_5" 5, "t_12" 12), 0 when they are no number.
int cellNumber(const std::string& name) {
    // Positions count from 1 here. Names in the heading, such as "t_week0" or "t_date", have no
    // figure at that place and give 0, which wf_is_weekend does not count as a weekend.
    const std::string digits = rt::mid(name, 3, 2);
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Writes the grid as DataWindow source text. The cells are plain text objects, not columns; the
// one column is a dummy. Other methods find the objects by name, so t_date, t_time and t_1 to t_42
// must keep theirs. With 200 units to a cell, the heading's title is 1040 wide and the time starts
// at x 1050.
std::string buildDefinition() {
    std::string d = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=16777215 processing=0 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=)DW" + std::to_string(kHeadH) +
                    R"DW( color="16777215" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=)DW" + std::to_string(6 * kCellH) +
                    R"DW( color="16777215" )
table(column=(type=char(1) updatewhereclause=no name=dummy dbname="dummy" ) )
text(band=header alignment="2" text="" border="0" color="8388608" x="4" y="8" height="76" width=")DW" +
                    std::to_string(7 * kCellW - 360) +
                    R"DW(" name=t_date font.face="宋体" font.height="-14" font.weight="700" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="" border="0" color="8421504" x=")DW" + std::to_string(7 * kCellW - 350) +
                    R"DW(" y="20" height="60" width="340" name=t_time font.face="宋体" font.height="-10" background.mode="1" background.color="536870912" )
)DW";
    static const char* names[] = {"日", "一", "二", "三", "四", "五", "六"};
    for (int c = 0; c < 7; ++c)
        d += "text(band=header alignment=\"2\" text=\"" + std::string(names[c]) +
             "\" border=\"0\" color=\"" + (c == 0 || c == 6 ? "128" : "0") + "\" x=\"" +
             std::to_string(c * kCellW) + "\" y=\"104\" height=\"64\" width=\"" + std::to_string(kCellW - 4) +
             "\" name=t_week" + std::to_string(c) +
             " font.face=\"宋体\" font.height=\"-10\" font.weight=\"700\" background.mode=\"2\" background.color=\"14737632\" )\n";
    for (int n = 1; n <= 42; ++n) {
        // Cells run row by row with Sunday first: n = 9 gives column 1, row 1, so x = 200 and y =
        // 136. ue_show_month and wf_is_weekend rely on this numbering.
        const int col = (n - 1) % 7, row = (n - 1) / 7;
        const bool weekend = col == 0 || col == 6;
        d += "text(band=detail alignment=\"0\" text=\"\" border=\"0\" color=\"" + std::string(weekend ? "128" : "0") +
             "\" x=\"" + std::to_string(col * kCellW) + "\" y=\"" + std::to_string(row * kCellH) +
             "\" height=\"" + std::to_string(kCellH - 4) + "\" width=\"" + std::to_string(kCellW - 4) +
             "\" name=t_" + std::to_string(n) +
             " font.face=\"宋体\" font.height=\"-9\" background.mode=\"2\" background.color=\"" +
             (weekend ? kWeekendBack : kWeekdayBack) + "\" )\n";
    }
    return d;
}

// The stamp by which a change of the notes file is noticed (size and time of its last change).
std::string fileStamp(const std::string& name) {
    auto path = rt::findFile(name);
    struct stat st{};
    // A file that is not there has a stamp of its own, so creating or deleting it counts as a
    // change too.
    if (!path || ::stat(path->c_str(), &st) != 0) return "-";
    // The inode number is included so that a file replaced by another of the same size and time is
    // noticed as well.
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

}  // namespace

// The string is static inside the lambda, so the pointer stays valid for the rest of the run.
const char* const kCalendarDefinition = [] {
    static const std::string d = buildDefinition();
    return d.c_str();
}();

// Creates and places the controls with coordinates that ignore the caption strip, moves them down
// below it, fills the lists, and last connects the events. The month is laid out in "open", not
// here.
w_calendar_1::w_calendar_1() {
    declareClass("w_calendar_1");
    setTitle("日历工具");
    setWindowType(rt::WindowType::Popup);
    setMinBox(true);
    resize(7 * kCellW + 120, 1900);
    setBackColor(rt::rgb(245, 245, 240));

    st_2 = add<rt::StaticText>("st_2");
    st_2->move(60, 1330);
    st_2->resize(300, 64);
    st_2->setText("备忘录：");
    st_2->setBackColor(0x20000000L);
    uo_2 = add<uo_xp_button>("uo_2");
    uo_2->move(7 * kCellW - 250, 1760);
    uo_1 = add<uo_xp_button>("uo_1");
    uo_1->move(7 * kCellW - 580, 1760);
    mle_record = add<rt::MultiLineEdit>("mle_record");
    mle_record->move(60, 1400);
    mle_record->resize(7 * kCellW, 340);
    mle_record->setVScrollBar(true);
    mle_record->setTabOrder(10);
    sle_date = add<rt::SingleLineEdit>("sle_date");
    sle_date->move(7 * kCellW - 560, 1320);
    sle_date->resize(620, 76);
    sle_date->setDisplayOnly(true);
    sle_date->setBorder(0);
    sle_date->setBackColor(rt::rgb(245, 245, 240));
    st_month = add<rt::StaticText>("st_month");
    st_month->move(610, 24);
    st_month->resize(180, 100);  // two figures in the large bold face
    st_month->setAlignment(rt::Alignment::Center);
    st_month->setTextSize(-18);
    st_month->setWeight(700);
    st_month->setTextColor(rt::rgb(0, 64, 128));
    st_month->setBackColor(0x20000000L);
    ddlb_month = add<rt::DropDownListBox>("ddlb_month");
    ddlb_month->move(840, 40);
    ddlb_month->resize(300, 500);
    for (const char* m : kMonths) ddlb_month->addItem(m);
    st_nextmonth = add<rt::StaticText>("st_nextmonth");
    st_nextmonth->move(1160, 40);
    st_nextmonth->resize(100, 76);
    st_nextmonth->setText("▶");
    st_nextmonth->setAlignment(rt::Alignment::Center);
    st_nextmonth->setBackColor(0x20000000L);
    st_nextmonth->setPointerName("HyperLink!");
    st_priormonth = add<rt::StaticText>("st_priormonth");
    st_priormonth->move(500, 40);
    st_priormonth->resize(100, 76);
    st_priormonth->setText("◀");
    st_priormonth->setAlignment(rt::Alignment::Center);
    st_priormonth->setBackColor(0x20000000L);
    st_priormonth->setPointerName("HyperLink!");
    ddlb_year = add<rt::DropDownListBox>("ddlb_year");
    ddlb_year->move(60, 40);
    ddlb_year->resize(360, 600);
    dw_calendar = add<rt::dw::DataWindow>("dw_calendar");
    dw_calendar->move(60, 160);
    dw_calendar->resize(7 * kCellW + 4, kHeadH + 6 * kCellH + 8);
    dw_calendar->setBorder(0);
    // The six weeks fill the grid exactly: it never scrolls.
    dw_calendar->setVScrollBar(false);
    dw_calendar->setHScrollBar(false);
    // The definition is shared by name, so a second calendar window finds it already registered.
    if (!rt::dw::findDefinition("d_calendar")) rt::dw::registerDefinition("d_calendar", kCalendarDefinition);
    dw_calendar->SetDataObject("d_calendar");
    rr_1 = add<rt::RoundRectangle>("rr_1");
    rr_1->move(40, 1300);
    rr_1->resize(7 * kCellW + 40, 450);
    rr_1->setLineColor(rt::rgb(160, 160, 160));
    rr_1->setFillPattern(7);  // hollow
    // Everything stands below the frame's caption strip.
    for (const auto& c : controls())
        if (c.get() != uo_caption) c->setY(c->y() + captionUnits());
    // The window grows by the same amount, which keeps the room under the lowest controls as laid
    // out above.
    setHeight(height() + captionUnits());

    // The lists fill themselves as they are created: the current month and year.
    const rt::Date today = rt::Date::today();
    // List positions count from 1, so the month number is the position. For years the position is
    // the year less 1999: 2000 is item 1 and 2099 is item 100.
    ddlb_month->selectItem(today.month);
    for (int y = 2000; y <= 2099; ++y) ddlb_year->insertItem(std::to_string(y), y - 1999);
    // The text is set as well, so a current year outside the list is still shown and used.
    ddlb_year->setText(std::to_string(today.year));
    if (today.year >= 2000 && today.year <= 2099) ddlb_year->selectItem(today.year - 1999);
    // The note editor's normal colours.
    ib_record_hot = false;
    mle_record->setBackColor(rt::rgb(237, 237, 237));
    mle_record->setTextColor(rt::rgb(26, 39, 54));

    on("open", [this](rt::EventArgs&) {
        uo_1->of_set_default(true);
        uo_1->of_set_text("保  存");
        uo_2->of_set_text("关  闭");
        uo_2->of_set_default(true);
        // The name goes into the shared globals because wf_load_skin reads it from there. The
        // release drops a skin that may already be loaded, and does no harm if there is none.
        corefun::globals().gs_skin = "defaultskin";
        wf_release_skin();
        wf_load_skin();
        timer(1);
        dw_calendar->Modify("t_date.text='" + rt::formatDate(rt::Date::today(), "yyyy年mm月") + "'");
        // The month has to be laid out first: ue_select_date leads to wf_get_date, which reads the
        // day from the cell's text.
        ue_show_month(ddlb_year->text(), ddlb_month->text());
        ue_select_date(rt::formatDate(rt::Date::today(), "yyyy/mm/dd"));
        // Set last, so the window starts with no note marked as unsaved.
        uo_1->setEnabled(false);
        return 0L;
    });
    on("timer", [this](rt::EventArgs&) {
        dw_calendar->Modify("t_time.text='" + rt::Time::now().toString().substr(0, 8) + "'");
        return 0L;
    });
    // The pointer is over the window itself, off both the editor and the grid, so both hover looks
    // end. giveBackHover needs the cell's name, which is why it is cleared afterwards.
    on("mousemove", [this](rt::EventArgs&) {
        if (ib_record_hot) {
            mle_record->setBackColor(rt::rgb(237, 237, 237));
            mle_record->setTextColor(rt::rgb(26, 39, 54));
            ib_record_hot = false;
        }
        giveBackHover();
        is_hover_cell.clear();
        return 0L;
    });

    // The note editor.
    mle_record->on("ue_mousemove", [this](rt::EventArgs&) {
        // The flag keeps the colours from being set again on each move inside the editor.
        if (!ib_record_hot) {
            mle_record->setBackColor(rt::rgb(238, 255, 238));
            mle_record->setTextColor(rt::rgb(0, 0, 255));
            ib_record_hot = true;
        }
        return 0L;
    });
    // Typing marks the note as unsaved; saveNote, or a No in wf_check_save, takes the mark away.
    mle_record->on("editchanged", [this](rt::EventArgs&) {
        uo_1->setEnabled(true);
        return 0L;
    });
    uo_1->on("ue_clicked", [this](rt::EventArgs&) {
        saveNote();
        return 0L;
    });
    uo_2->on("ue_clicked", [this](rt::EventArgs&) {
        closeAction();
        return 0L;
    });
    // Every way of closing (关闭, the close box, the skin's close button) offers to save an unsaved note;
    // Cancel (Esc) keeps the window open with the note as typed, only No drops it.
    corefun::saveBeforeClosing(*this, {[this] { return uo_1->enabled(); }, [this] { saveNote(); }, "提示", kUnsaved,
                                       rt::Icon::Question});

    // Navigation.
    ddlb_month->on("selectionchanged", [this](rt::EventArgs&) {
        monthChanged();
        return 0L;
    });
    // A year change is passed to the month list's event, so both lists share monthChanged.
    ddlb_year->on("selectionchanged", [this](rt::EventArgs&) {
        rt::triggerEvent(*ddlb_month, "selectionchanged");
        return 0L;
    });
    st_nextmonth->on("clicked", [this](rt::EventArgs&) {
        nextMonth();
        return 0L;
    });
    st_priormonth->on("clicked", [this](rt::EventArgs&) {
        priorMonth();
        return 0L;
    });

    // The grid.
    dw_calendar->on("ue_init", [this](rt::EventArgs&) {
        ue_init();
        return 0L;
    });
    dw_calendar->on("ue_show_month", [this](rt::EventArgs& a) {
        ue_show_month(a.argString(0), a.argString(1));
        return 0L;
    });
    dw_calendar->on("ue_select_date", [this](rt::EventArgs& a) {
        ue_select_date(a.argString(0));
        return 0L;
    });
    dw_calendar->on("ue_select_cell", [this](rt::EventArgs& a) {
        ue_select_cell(a.argString(0));
        return 0L;
    });
    dw_calendar->on("ue_mousemove", [this](rt::EventArgs& a) {
        ue_mousemove(a.argString(3));
        return 0L;
    });
    dw_calendar->on("clicked", [this](rt::EventArgs& a) {
        const rt::Value& row = a.arg(2);
        // A row of 0 or less means the click was outside the day cells, as in the heading, and is
        // ignored; a null row is let through.
        if (!row.isNull() && row.toLong() <= 0) return 0L;
        const std::string cell = a.argString(3);
        // A click on a day, the chosen one too (it reads the stored note again), first offers to save the
        // note being edited.
        if (rt::sameName(rt::lower(dw_calendar->Describe(cell + ".type")), "text"))
            wf_check_save();
        ue_select_cell(cell);
        return 0L;
    });
    dw_calendar->on("dberror", [](rt::EventArgs&) { return 1L; });
}

// ---- window functions ----

int w_calendar_1::wf_is_weekend(int cell) const {
    return cell >= 1 && cell <= 42 && ((cell - 1) % 7 == 0 || (cell - 1) % 7 == 6) ? 1 : -1;
}

// "五月" gives "05", the two-figure form used in the note keys. For an unknown name the user is told
// and the text "Error" comes back.
std::string w_calendar_1::wf_month_number(const std::string& name) const {
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (name == kMonths[i]) return rt::formatLong(static_cast<long long>(i + 1), "00");
    rt::messageBox("错误", "不能识别的月份!", rt::Icon::Information, rt::Buttons::OK);
    return "Error";
}

// Puts the date together from the screen: the year from the first four characters of the heading,
// the month from the list, the day from the chosen cell, as in "2024/05/07". "Error" means that no
// cell is chosen or that the chosen one is blank. A part other than year, month or day gives the
// full date.
std::string w_calendar_1::wf_get_date(const std::string& part) {
    if (idwo_selected.empty()) return "Error";
    std::string day = rt::trim(dw_calendar->Describe(idwo_selected + ".Text"));
    if (day.empty() || day == "!" || day == "?") return "Error";
    // A marked day still starts with its two figures. If the text starts with some other
    // character, such as a quote, that one is skipped and the next two are taken.
    day = day[0] >= '0' && day[0] <= '9' ? day.substr(0, 2) : rt::mid(day, 2, 2);
    const std::string year = rt::left(dw_calendar->Describe("t_date.Text"), 4);
    const std::string month = wf_month_number(ddlb_month->text());
    const std::string lowerPart = rt::lower(part);
    if (lowerPart == "year") return year;
    if (lowerPart == "month") return month;
    if (lowerPart == "day") return day;
    return year + "/" + month + "/" + day;
}

std::string w_calendar_1::wf_week_name(const rt::Date& d) const {
    static const std::map<std::string, std::string> names = {
        {"sunday", "星期日"},   {"monday", "星期一"}, {"tuesday", "星期二"}, {"wednesday", "星期三"},
        {"thursday", "星期四"}, {"friday", "星期五"}, {"saturday", "星期六"}};
    // The name is looked up in lower case, and one that is not in the table gives an empty text.
    auto it = names.find(rt::lower(rt::dayName(d)));
    return it == names.end() ? std::string() : it->second;
}

// Counts the days from the first of this month to the first of the next, so leap years need no
// rule: February 2024 gives 29. December goes on to January of the next year. If either date
// cannot be parsed the result is 0, and ue_show_month then writes no days.
int w_calendar_1::wf_days_in_month(const std::string& year, const std::string& month) const {
    auto first = rt::Date::parse(year + "/" + month + "/01");
    std::optional<rt::Date> next;
    if (month == "12") {
        next = rt::Date::parse(std::to_string(rt::Value(year).toLong() + 1) + "/01/01");
    } else {
        // The next month is written without a leading zero, as in "2024/3/01", so the date parser
        // has to accept that form.
        next = rt::Date::parse(year + "/" + std::to_string(rt::Value(month).toLong() + 1) + "/01");
    }
    if (!first || !next) return 0;
    return static_cast<int>(rt::daysAfter(*first, *next));
}

// Each date is read from the file once and then served from notes_. Empty results are kept too, so
// days without a note are not looked up again. ue_show_month empties the store when the file's
// stamp changes.
std::string w_calendar_1::wf_get_note(const std::string& date) {
    auto it = notes_.find(date);
    if (it != notes_.end()) return it->second;
    std::string note = rt::profileString(kNotesFile, "RECORD", date, "", rt::TextCoding::Cp936);
    notes_.emplace(date, note);
    return note;
}

// 6 January 1980 was a Sunday, so the remainder runs from 0 for Sunday to 6 for Saturday. The
// second step is for earlier dates, where % gives a negative result: one day before gives -1, then
// 6, a Saturday.
int w_calendar_1::wf_day_of_week(const rt::Date& d) const {
    const long long n = rt::daysAfter(rt::Date{1980, 1, 6}, d);
    return static_cast<int>(((n % 7) + 7) % 7);
}

// Call it only when wf_get_date gives a real date, as ue_select_cell does.
void w_calendar_1::wf_show_note() { mle_record->setText(wf_get_note(wf_get_date("date"))); }

// Has to be called while sle_date still shows the date of the note being edited, because saveNote
// takes its key from there. Yes saves through the button's own event; No only takes the unsaved
// mark away, and the caller's next selection replaces the text.
int w_calendar_1::wf_check_save() {
    if (!uo_1->enabled()) return 1;
    const int answer = rt::messageBox("提示", kUnsaved, rt::Icon::Question, rt::Buttons::YesNo, 1);
    if (answer == 1) {
        uo_1->triggerEvent("ue_clicked");
        return 1;
    }
    uo_1->setEnabled(false);
    return -1;
}

// ---- the grid ----

void w_calendar_1::ue_init() {
    rt::setRedraw(*dw_calendar, false);
    dw_calendar->InsertRow(0);
    std::string all;
    // All 42 cells are blanked in one Modify call, so nothing of the previous month stays in the
    // cells before the first day or after the last.
    for (int n = 1; n <= 42; ++n) all += "t_" + std::to_string(n) + ".text = '' ";
    dw_calendar->Modify(all);
    rt::setRedraw(*dw_calendar, true);
}

void w_calendar_1::ue_show_month(const std::string& year, const std::string& month) {
    // The notes are read again when the file changed since the last layout.
    const std::string stamp = fileStamp(kNotesFile);
    if (stamp != notesStamp_) {
        notes_.clear();
        notesStamp_ = stamp;
    }
    const std::string m = wf_month_number(month);
    // Gives 0 for a month that could not be recognised, which leaves the grid blank.
    const int days = wf_days_in_month(year, m);
    rt::triggerEvent(*dw_calendar, "ue_init");
    // Not only a caption: wf_get_date reads the year back from the first four characters.
    dw_calendar->Modify("t_date.text='" + year + "年" + m + "月'");
    auto firstDay = rt::Date::parse(year + "/" + m + "/01");
    // The first of May 2024 is a Wednesday, 3, so it goes to cell 4 and the 31st to cell 34. The
    // latest case is a month of 31 days starting on a Saturday, which ends in cell 37.
    const int first = firstDay ? wf_day_of_week(*firstDay) + 1 : 1;
    for (int i = 1; i <= days; ++i) {
        std::string text = rt::formatLong(i, "00");
        const std::string note = wf_get_note(year + "/" + m + "/" + text);
        // A note of nothing but blanks counts as none and gets no mark.
        if (!rt::trim(note).empty()) text += kMark;
        dw_calendar->Modify("t_" + std::to_string(first + i - 1) + ".text='" + text + "'");
    }
    st_month->setText(std::to_string(rt::Value(m).toLong()));
}

// Works on the month already on show and does not change it. For "2024/05/07" the first of the
// month gives 3, so the cell is 3 + 7 = 10, the one where ue_show_month wrote that day.
void w_calendar_1::ue_select_date(const std::string& date) {
    const int day = static_cast<int>(rt::Value(rt::right(date, 2)).toLong());
    auto first = rt::Date::parse(rt::left(date, 8) + "01");
    if (!first) return;
    const int cell = wf_day_of_week(*first) + day;
    if (cell >= 1 && cell <= 37) rt::triggerEvent(*dw_calendar, "ue_select_cell", {rt::Value("t_" + std::to_string(cell))});
}

// Moves the selection and then refreshes the date line and the editor. A name that is not a text
// object leaves the selection alone, but the refresh is still done.
void w_calendar_1::ue_select_cell(const std::string& cell) {
    rt::setRedraw(*dw_calendar, false);
    if (!cell.empty() && rt::lower(dw_calendar->Describe(cell + ".type")) == "text") {
        // The old cell is restored before the new one is read. If the same cell is chosen again,
        // its border is therefore back to normal when it is stored below.
        if (!idwo_selected.empty()) {
            dw_calendar->Modify(idwo_selected + ".Background.Color='" + is_selected_color + "'");
            dw_calendar->Modify(idwo_selected + ".Border='" + is_selected_border + "'");
        }
        idwo_selected = cell;
        // Worked out from the column and not read from the cell, because a cell being clicked
        // usually has the hover colour at that moment.
        is_selected_color = wf_is_weekend(cellNumber(cell)) == 1 ? kWeekendBack : kWeekdayBack;
        // The pointer may still be over this cell; when it leaves, giveBackHover has to put back
        // the chosen colour and not the earlier one.
        is_hover_color = kChosen;
        is_selected_border = dw_calendar->Describe(cell + ".Border");
        dw_calendar->Modify(cell + ".Background.Color='" + std::string(kChosen) + "'");
        // Border 5 is also how ue_mousemove recognises the chosen cell.
        dw_calendar->Modify(cell + ".Border='5'");
    }
    rt::setRedraw(*dw_calendar, true);
    const std::string date = wf_get_date("date");
    // The chosen cell may be blank, for example after a month change. The editor is emptied and
    // locked, as there is no date to save a note under.
    if (date == "Error") {
        sle_date->setText(kNoDate);
        mle_record->setText("");
        mle_record->setEnabled(false);
    } else {
        sle_date->setText("日期：" + date);
        wf_show_note();
        mle_record->setEnabled(true);
    }
}

// Leaves is_hover_cell as it is; the callers clear or replace it afterwards.
void w_calendar_1::giveBackHover() {
    if (!rt::trim(is_hover_cell).empty())
        dw_calendar->Modify(is_hover_cell + ".Background.Color='" + is_hover_color + "'");
}

void w_calendar_1::ue_mousemove(const std::string& objectUnderPointer) {
    if (ib_record_hot) {
        mle_record->setBackColor(rt::rgb(237, 237, 237));
        mle_record->setTextColor(rt::rgb(26, 39, 54));
        ib_record_hot = false;
    }
    // The text holds the object's name, then a tab and more; without a tab the whole text is the
    // name.
    const std::string name = objectUnderPointer.substr(0, objectUnderPointer.find('\t'));
    // Still over the same cell, so there is nothing to repaint.
    if (!is_hover_cell.empty() && name == is_hover_cell) return;
    if (!name.empty() && dw_calendar->Describe(name + ".Border") == "5") {
        giveBackHover();
        is_hover_cell.clear();
        return;
    }
    // The figure after "t_" tells day cells from t_date, t_time and the weekday heads.
    if (name.find("t_") != std::string::npos && name.size() > 2 && name[2] >= '0' && name[2] <= '9') {
        rt::setRedraw(*dw_calendar, false);
        // The old cell has to get its colour back before is_hover_cell and is_hover_color are
        // overwritten for the new one.
        giveBackHover();
        is_hover_cell = name;
        is_hover_color =
            dw_calendar->Describe(name + ".Border") == "0" ? dw_calendar->Describe(name + ".Background.Color") : kChosen;
        dw_calendar->Modify(name + ".Background.Color='" + std::string(kHover) + "'");
        rt::setRedraw(*dw_calendar, true);
        return;
    }
    giveBackHover();
    is_hover_cell.clear();
}

// ---- notes ----

void w_calendar_1::saveNote() {
    const std::string date = rt::trim(sle_date->text());
    if (date.empty() || date == kNoDate) return;
    // The line reads like "日期：2024/05/07", so its last ten characters are the key.
    const std::string key = rt::right(date, 10);
    const std::string text = mle_record->text();
    // A note of only blanks is stored as an empty value, and the day then loses its mark.
    const std::string value = rt::trim(text).empty() ? std::string() : text;
    if (rt::setProfileString(kNotesFile, "RECORD", key, value, rt::TextCoding::Cp936) != 1) {
        // The note stays in the editor, still marked unsaved.
        rt::messageBox("错误", "备忘录保存失败:" + rt::profileError(), rt::Icon::StopSign, rt::Buttons::OK);
        return;
    }
    // The store and the stamp are brought up to date together, so that the next layout does not
    // take this window's own write for an outside change and read the notes again.
    notes_[key] = value;
    notesStamp_ = fileStamp(kNotesFile);
    uo_1->setEnabled(false);
    // Lays out the month again so that the mark on the day appears or goes. Only the texts change,
    // so the chosen cell keeps its colour and border.
    rt::triggerEvent(*dw_calendar, "ue_show_month", {rt::Value(ddlb_year->text()), rt::Value(ddlb_month->text())});
}

void w_calendar_1::closeAction() { rt::close(*this); }

// ---- navigation ----

void w_calendar_1::monthChanged() {
    wf_check_save();
    rt::triggerEvent(*dw_calendar, "ue_show_month", {rt::Value(ddlb_year->text()), rt::Value(ddlb_month->text())});
    rt::triggerEvent(*dw_calendar, "ue_select_cell", {rt::Value(idwo_selected)});
}

// Steps the month by one and rolls over the year at either end. At the limit of the years it tells
// the user and leaves both lists as they were.
void w_calendar_1::arrow(bool next) {
    wf_check_save();
    const int year = static_cast<int>(rt::Value(rt::trim(ddlb_year->text())).toLong());
    const std::string month = rt::trim(ddlb_month->text());
    if (month == (next ? "十二月" : "一月")) {
        // The lists end at 2099: no year beyond the list is set either.
        if (year == (next ? 2050 : 2000) || (next && year >= 2099)) {
            rt::messageBox("提示", next ? "已经到达年份上限!" : "已经到达年份下限!", rt::Icon::Information, rt::Buttons::OK);
            return;
        }
        const int y = next ? year + 1 : year - 1;
        if (y >= 2000 && y <= 2099) ddlb_year->selectItem(y - 1999);
        ddlb_year->setText(std::to_string(y));
        ddlb_month->selectItem(next ? 1 : 12);
    } else {
        const int m = static_cast<int>(rt::Value(wf_month_number(month)).toLong());
        // January backwards and December forwards were dealt with above, so the position stays
        // within 1 to 12: from "五月" the next arrow selects item 6.
        ddlb_month->selectItem(next ? m + 1 : m - 1);
    }
    // Raised once, after both lists are set, so the new month is laid out with the right year.
    rt::triggerEvent(*ddlb_year, "Selectionchanged");
}

void w_calendar_1::nextMonth() { arrow(true); }
void w_calendar_1::priorMonth() { arrow(false); }

// The ancestor is registered before the calendar, which names it as its parent class.
void registerCalendar() {
    rt::registerClass<w_anc_xe>("w_anc_xe", "window");
    registerXpButton();
    rt::registerClass<w_calendar_1>("w_calendar_1", "w_anc_xe");
    registerStaffkitApp();
}

namespace {
const bool registered = (registerCalendar(), true);
}

}  // namespace staffkit
