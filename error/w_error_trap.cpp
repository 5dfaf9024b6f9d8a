/*
 * Gathers the Error object and a transaction's codes into one report, shows it as a record in a
 * modal window, appends it to a log file and can mail it. The open event drives this: it takes the
 * transaction from the message parameter, closes at once when no code is set, and otherwise
 * translates the codes, writes the log and fills the grid. Writing the log also keeps the text in
 * is_report_text, which the mail button sends later. A timer scrolls the grid while it has the
 * focus, using a position and an interval that the grid's events share.
 */
#include "error/w_error_trap.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "corefun/globals.h"
#include "error/w_error_mail_address.h"
#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/files.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

// The process environment, handed on unchanged to the mail program.
extern char** environ;

namespace error_lib {

namespace {

constexpr const char* kLogFile = "err_info.txt";
constexpr const char* kSettingsFile = "app_ini.txt";
constexpr const char* kRule = "        **********************************************";
// Of fixed length, so it does not show how long the hidden value is.
constexpr const char* kMask = "******";

// The record grid: fourteen text columns, one row, shown as labelled fields.
constexpr const char* kRecordSyntax = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=67108864 processing=0 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=1480 color="536870912" )
table(column=(type=char(20) name=errornum dbname="errornum" )
 column=(type=char(4000) name=message dbname="message" )
 column=(type=char(255) name=where dbname="where" )
 column=(type=char(255) name=object dbname="object" )
 column=(type=char(255) name=event dbname="event" )
 column=(type=char(20) name=line dbname="line" )
 column=(type=char(60) name=datetime_error dbname="datetime_error" )
 column=(type=char(255) name=server_name_error dbname="server_name_error" )
 column=(type=char(255) name=database_error dbname="database_error" )
 column=(type=char(255) name=APPLICATION_ERROR dbname="APPLICATION_ERROR" )
 column=(type=char(20) name=SQLCA_error dbname="SQLCA_error" )
 column=(type=char(20) name=SQLDBCA_error dbname="SQLDBCA_error" )
 column=(type=char(4000) name=SQLTEXT_error dbname="SQLTEXT_error" )
 column=(type=char(255) name=UserID dbname="UserID" )
 )
text(band=detail alignment="1" text="日期时间:" border="0" color="0" x="9" y="8" height="64" width="500" name=t_1 )
column(band=detail id=7 alignment="0" tabsequence=0 border="0" color="0" x="520" y="8" height="64" width="1300" name=datetime_error )
text(band=detail alignment="1" text="错误代码:" border="0" color="0" x="9" y="88" height="64" width="500" name=t_2 )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="0" x="520" y="88" height="64" width="1300" name=errornum )
text(band=detail alignment="1" text="错误信息:" border="0" color="0" x="9" y="168" height="64" width="500" name=t_3 )
column(band=detail id=2 alignment="0" tabsequence=0 border="0" color="0" x="520" y="168" height="140" width="1300" name=message )
text(band=detail alignment="1" text="SQL语句错误代码:" border="0" color="0" x="9" y="320" height="64" width="500" name=t_4 )
column(band=detail id=11 alignment="0" tabsequence=0 border="0" color="0" x="520" y="320" height="64" width="1300" name=SQLCA_error )
text(band=detail alignment="1" text="数据库错误代码:" border="0" color="0" x="9" y="400" height="64" width="500" name=t_5 )
column(band=detail id=12 alignment="0" tabsequence=0 border="0" color="0" x="520" y="400" height="64" width="1300" name=SQLDBCA_error )
text(band=detail alignment="1" text="数据库错误信息:" border="0" color="0" x="9" y="480" height="64" width="500" name=t_6 )
column(band=detail id=13 alignment="0" tabsequence=0 border="0" color="0" x="520" y="480" height="140" width="1300" name=SQLTEXT_error )
text(band=detail alignment="1" text="窗口/菜单:" border="0" color="0" x="9" y="632" height="64" width="500" name=t_7 )
column(band=detail id=3 alignment="0" tabsequence=0 border="0" color="0" x="520" y="632" height="64" width="1300" name=where )
text(band=detail alignment="1" text="对象:" border="0" color="0" x="9" y="712" height="64" width="500" name=t_8 )
column(band=detail id=4 alignment="0" tabsequence=0 border="0" color="0" x="520" y="712" height="64" width="1300" name=object )
text(band=detail alignment="1" text="事件/函数:" border="0" color="0" x="9" y="792" height="64" width="500" name=t_9 )
column(band=detail id=5 alignment="0" tabsequence=0 border="0" color="0" x="520" y="792" height="64" width="1300" name=event )
text(band=detail alignment="1" text="行号:" border="0" color="0" x="9" y="872" height="64" width="500" name=t_10 )
column(band=detail id=6 alignment="0" tabsequence=0 border="0" color="0" x="520" y="872" height="64" width="1300" name=line )
text(band=detail alignment="1" text="应用程序名:" border="0" color="0" x="9" y="952" height="64" width="500" name=t_11 )
column(band=detail id=10 alignment="0" tabsequence=0 border="0" color="0" x="520" y="952" height="64" width="1300" name=APPLICATION_ERROR )
text(band=detail alignment="1" text="数据库名:" border="0" color="0" x="9" y="1032" height="64" width="500" name=t_12 )
column(band=detail id=9 alignment="0" tabsequence=0 border="0" color="0" x="520" y="1032" height="64" width="1300" name=database_error )
text(band=detail alignment="1" text="服务器名:" border="0" color="0" x="9" y="1112" height="64" width="500" name=t_13 )
column(band=detail id=8 alignment="0" tabsequence=0 border="0" color="0" x="520" y="1112" height="64" width="1300" name=server_name_error )
text(band=detail alignment="1" text="用户名:" border="0" color="0" x="9" y="1192" height="64" width="500" name=t_14 )
column(band=detail id=14 alignment="0" tabsequence=0 border="0" color="0" x="520" y="1192" height="64" width="1300" name=UserID )
)DW";

// A local static is built on first use, so the path is there whatever order the statics of other
// files are built in.
std::string& mailProgramSlot() {
    static std::string p = "/usr/sbin/sendmail";
    return p;
}

// Appends to a file of the program directory, opened shared; failures pass silently. The files are kept in
// the Chinese code page, as the tools that read them expect.
void appendFile(const char* name, const std::string& text) { rt::appendCp936(name, text); }

// The part of a transaction the report needs, copied so that the code using it need not test for a
// null pointer.
struct TxStatus {
    long sqlCode = 0, dbCode = 0;
    std::string errText, database, server;
};

TxStatus statusOf(rt::sql::Transaction* tx) {
    TxStatus s;
    // No transaction reads as codes 0 and empty texts, the same as one without an error.
    if (!tx) return s;
    s.sqlCode = tx->SQLCode;
    s.dbCode = tx->SQLDBCode;
    s.errText = tx->SQLErrText;
    s.database = tx->Database;
    s.server = tx->ServerName;
    return s;
}

// An address a mail header can carry safely: local@domain of plain characters, nothing a header or a
// command line could read as more (no blanks, line breaks, commas, quotes or a leading '-').
bool plainAddress(const std::string& a) {
    if (a.empty() || a[0] == '-') return false;
    size_t at = a.find('@');
    // Exactly one '@' with something on both sides: "a@b" passes, while "@b", "a@" and "a@b@c" do
    // not.
    if (at == std::string::npos || at == 0 || at + 1 >= a.size() || a.find('@', at + 1) != std::string::npos)
        return false;
    for (char c : a) {
        // isalnum is undefined for negative values, which a plain char of a UTF-8 text can have.
        unsigned char u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '.' || c == '_' || c == '-' || c == '+' || c == '@' || c == '%')) return false;
    }
    return true;
}

// The recipients typed in the address dialog, separated by ';' or ','; empty when any is unusable.
std::vector<std::string> recipients(const std::string& typed) {
    std::vector<std::string> out;
    std::string cur;
    // Ends the address collected so far. Empty pieces are skipped, so "a@b; ;c@d;" gives two
    // recipients. False means an unusable address, and the whole list is then dropped, so the mail
    // does not go out to only some of those typed.
    auto flush = [&]() -> bool {
        std::string a = rt::trim(cur);
        cur.clear();
        if (a.empty()) return true;
        if (!plainAddress(a)) return false;
        out.push_back(a);
        return true;
    };
    for (char c : typed) {
        if (c == ';' || c == ',') {
            if (!flush()) return {};
        } else {
            cur += c;
        }
    }
    // The last address has no separator after it to end it.
    if (!flush()) return {};
    return out;
}

// Runs the mail program without a shell, feeding the message on its standard input; true when it exits 0.
bool sendThroughProgram(const std::string& program, const std::string& message) {
    int fds[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of the child, which gets only the copy that
    // dup2 places on its standard input. If the child held the write end too, it would not see the
    // end of its input and the wait below could hang.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // With -t sendmail takes the recipients from the message's To: header, and with -i a line
    // holding a single dot does not end the message. The list must end in a null pointer.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("-t"), const_cast<char*>("-i"),
                            nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno; 0 means the child was
    // started.
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) {
        ::close(fds[1]);
        return false;
    }
    // A program that exits before reading everything makes the write raise SIGPIPE, which by
    // default ends this process. With the signal ignored, the write fails with EPIPE instead and
    // `written` turns false. The setting holds for the whole process, so the old one is put back
    // after the last write.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    bool written = true;
    // A pipe may accept only part of the buffer, so `done` moves by what was taken and the rest is
    // offered again. A write interrupted by a signal is repeated.
    for (size_t done = 0; done < message.size();) {
        ssize_t n = ::write(fds[1], message.data() + done, message.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            written = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fds[1]);
    ::sigaction(SIGPIPE, &old, nullptr);
    int status = 0;
    // The write end is closed by now, so the child sees the end of its input and can finish. The
    // wait also collects the child, which would otherwise stay as a zombie, and it holds up the
    // caller until the program ends.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // A child ended by a signal counts as failed, and so does a message written only in part, even
    // if the program exits 0.
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Gives a suffix for the error text, hence the leading blanks. An unknown number gives "", which
// leaves the text as it was.
std::string errorTranslation(long number) {
    switch (number) {
        case 1004: return "  译文: 对象没有被提及 !";
        case 1008: return "  译文: 数据窗口没有指定的行号或列号（列名）!";
        case 1014: return "  译文: 数据窗口列的数据类型和 GetItem 类函数不匹配 !";
        default: return {};
    }
}

// The same kind of suffix for the database's own code, added to the transaction's error text.
std::string databaseTranslation(long code) {
    switch (code) {
        case 1105: return "  译文: 数据库日志满,请通知系统管理员清日志!";
        case 2627: return "  译文: 您新增的记录已存在，插入失败! 也许是网络冲突，请您稍后再做此项操作。";
        case -932: return "  译文: 请检查网络是否正常工作!";
        case 10004: return "  译文: 请检查数据库是否正常工作!";
        case 999: return "  译文: 请检查服务器是否正常工作!";
        default: return {};
    }
}

std::string reportDateTime(const rt::DateTime& when) {
    return rt::formatDate(when.date, "YYYY年M月D日") + "     " + rt::formatTime(when.time, "h:mm:ss am/pm");
}

// Copies the text character by character. Where an item named PWD or PASSWORD is followed by '=',
// the key is copied and the mask takes the place of what follows, up to the next ';' or single
// quote mark. For example "DSN=x;PWD=abc;UID=y" becomes "DSN=x;PWD=******;UID=y".
std::string maskConnectPasswords(std::string_view p) {
    std::string out;
    size_t i = 0;
    while (i < p.size()) {
        // An item starts at the beginning, after ';', after a quote, or after a blank or comma.
        bool itemStart = i == 0 || p[i - 1] == ';' || p[i - 1] == '\'' || p[i - 1] == '"' || p[i - 1] == ' ' ||
                         p[i - 1] == ',';
        // Stays 0 when no key starts here. Keys match in any letter case, but only at the start of
        // an item, so "MYPWD=" is copied unchanged.
        size_t keyLength = 0;
        if (itemStart && i + 8 <= p.size() && rt::upper(p.substr(i, 8)) == "PASSWORD")
            keyLength = 8;
        else if (itemStart && i + 3 <= p.size() && rt::upper(p.substr(i, 3)) == "PWD")
            keyLength = 3;
        if (keyLength) {
            size_t j = i + keyLength;
            while (j < p.size() && p[j] == ' ') ++j;
            // Without a '=' after it the word is ordinary text and falls through to the plain copy
            // at the end of the loop.
            if (j < p.size() && p[j] == '=') {
                out.append(p.substr(i, j + 1 - i));
                size_t k = j + 1;
                if (k < p.size() && p[k] == '{') {
                    size_t close = p.find('}', k);
                    // A brace that is not closed hides the rest of the text.
                    k = close == std::string_view::npos ? p.size() : close + 1;
                } else {
                    // A quote doubled inside the quoted parameter is part of the value, not its end.
                    while (k < p.size() && p[k] != ';') {
                        if (p[k] == '\'' || p[k] == '"') {
                            if (k + 1 < p.size() && p[k + 1] == p[k]) {
                                // Both quotes of the pair are passed over: in "PWD=a''b'" the
                                // value runs to the last quote, giving "PWD=******'".
                                k += 2;
                                continue;
                            }
                            break;
                        }
                        ++k;
                    }
                }
                out += kMask;
                // Goes on at the character that ended the value. It is copied as ordinary text and
                // then marks the start of the next item.
                i = k;
                continue;
            }
        }
        out += p[i++];
    }
    return out;
}

// The path is not checked here; wf_send_mail refuses to send when it is empty or cannot be
// executed.
void setMailProgram(std::string path) { mailProgramSlot() = std::move(path); }
const std::string& mailProgram() { return mailProgramSlot(); }

// Builds the controls and connects their events. The error itself is read only in the open event.
w_error_trap::w_error_trap() {
    declareClass("w_error_trap");
    setTitle("系统错误！");
    setWindowType(rt::WindowType::Response);
    resize(2011, 1800);

    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("发送邮件(&M)");
    cb_1->move(60, 1600);
    cb_1->resize(400, 100);
    cb_1->setTabOrder(10);
    cb_print = add<rt::CommandButton>("cb_print");
    cb_print->setText("打印(&P)");
    cb_print->move(540, 1600);
    cb_print->resize(400, 100);
    cb_print->setTabOrder(20);
    cb_continue = add<rt::CommandButton>("cb_continue");
    cb_continue->setText("继续(&C)");
    cb_continue->move(1020, 1600);
    cb_continue->resize(400, 100);
    cb_continue->setTabOrder(30);
    cb_continue->setDefault(true);
    cb_exit = add<rt::CommandButton>("cb_exit");
    cb_exit->setText("退出(&X)");
    cb_exit->move(1500, 1600);
    cb_exit->resize(400, 100);
    cb_exit->setTabOrder(40);
    cb_exit->setCancel(true);
    dw_error = add<rt::dw::DataWindow>("dw_error");
    dw_error->move(60, 60);
    dw_error->resize(1880, 1480);
    dw_error->setTabOrder(50);
    std::string error;
    // The open event fills the columns by the names this syntax declares, so the grid has to be
    // created before it.
    dw_error->Create(kRecordSyntax, &error);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, 1560);
    gb_1->resize(1960, 180);

    on("open", [this](rt::EventArgs&) {
        wf_center_window();
        // Kept because a click on the grid pauses the scrolling by setting the interval to 0, and
        // the next click needs the value back.
        idc_saved_interval = idc_scroll_interval;
        rt::sql::Transaction* tx = nullptr;
        // `tx` stays null when the parameter holds no transaction pointer, and statusOf accepts
        // that.
        if (auto* p = rt::message().valueAs<rt::sql::Transaction*>()) tx = *p;
        rt::ErrorObject& err = rt::errorObject();
        TxStatus st = statusOf(tx);
        // With all three codes at 0 the window closes before anything is logged or shown.
        if (st.sqlCode == 0 && st.dbCode == 0 && err.number == 0) {
            rt::close(*this);
            return 0L;
        }
        std::string appName = rt::app().className();
        std::string user = rt::userName();
        // The translation goes into the shared Error object, so the log and the grid both show it.
        // The database text is extended in a local copy instead, and the transaction stays as it
        // was.
        err.text += errorTranslation(err.number);
        std::string dbText = st.errText + databaseTranslation(st.dbCode);
        // Also sets is_report_text, so the mail button has its text from here on.
        wf_write_log(tx, dbText, user, appName);

        // Row 0 means after the last row; the new row's number comes back and is used for every
        // field below.
        long row = dw_error->InsertRow(0);
        dw_error->SetItem(row, "errornum", rt::Value(std::to_string(err.number)));
        dw_error->SetItem(row, "message", rt::Value(err.text));
        dw_error->SetItem(row, "where", rt::Value(err.windowMenu));
        dw_error->SetItem(row, "object", rt::Value(err.object));
        dw_error->SetItem(row, "event", rt::Value(err.objectEvent));
        dw_error->SetItem(row, "line", rt::Value(std::to_string(err.line)));
        dw_error->SetItem(row, "datetime_error", rt::Value(reportDateTime(rt::DateTime::now())));
        dw_error->SetItem(row, "server_name_error", rt::Value(rt::upper(st.server)));
        dw_error->SetItem(row, "database_error", rt::Value(rt::lower(st.database)));
        dw_error->SetItem(row, "APPLICATION_ERROR", rt::Value(rt::upper(appName)));
        dw_error->SetItem(row, "SQLCA_error", rt::Value(std::to_string(st.sqlCode)));
        dw_error->SetItem(row, "SQLDBCA_error", rt::Value(std::to_string(st.dbCode)));
        dw_error->SetItem(row, "SQLTEXT_error", rt::Value(dbText));
        dw_error->SetItem(row, "UserID", rt::Value(user));
        // Filling the fields marks them as changed; this clears the marks, as the record is only
        // for display.
        dw_error->ResetUpdate();
        return 0L;
    });
    // A double click on the window appends the connection settings to kSettingsFile without any
    // message.
    on("doubleclicked", [this](rt::EventArgs&) {
        wf_write_settings();
        return 0L;
    });
    on("timer", [this](rt::EventArgs&) {
        // The maximum is asked anew at each tick, not remembered from an earlier one.
        wf_scroll_step(rt::toLong(dw_error->Describe("DataWindow.VerticalScrollMaximum")));
        return 0L;
    });

    cb_1->on("clicked", [this](rt::EventArgs&) {
        wf_send_mail();
        return 0L;
    });
    cb_print->on("clicked", [this](rt::EventArgs&) {
        cb_continue->setFocus();
        return 0L;
    });
    cb_continue->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    cb_exit->on("clicked", [this](rt::EventArgs&) {
        timer(0);
        rt::close(*this);
        return 0L;
    });

    // Scrolling is tied to the focus: gaining it starts the timer, and losing it or pressing the
    // right button stops it.
    dw_error->on("getfocus", [this](rt::EventArgs&) {
        startScroll();
        return 0L;
    });
    dw_error->on("losefocus", [this](rt::EventArgs&) {
        timer(0);
        return 0L;
    });
    dw_error->on("rbuttondown", [this](rt::EventArgs&) {
        timer(0);
        return 0L;
    });
    dw_error->on("clicked", [this](rt::EventArgs&) {
        // A click switches between pause and scrolling: an interval other than 0 becomes 0, and 0
        // becomes the saved one. restartScroll then puts the new interval into effect.
        idc_scroll_interval = idc_scroll_interval.isZero() ? idc_saved_interval : rt::Decimal(0);
        restartScroll();
        return 0L;
    });
    dw_error->on("scrollvertical", [this](rt::EventArgs& a) {
        // Takes over the position the grid reports, so the next timer step goes on from where the
        // user scrolled to.
        il_scroll_position = static_cast<long>(a.argLong(0));
        return 0L;
    });
    // An error of the record grid itself is noted in the Error object and goes no further: reporting it
    // would open this window again from inside itself.
    auto swallow = [](rt::EventArgs&) {
        rt::ErrorObject& e = rt::errorObject();
        // The same fixed number and text are set whatever went wrong in the grid.
        e.number = 5;
        e.text = "The value entered is not a date.";
        return 1L;
    };
    dw_error->on("dberror", swallow);
    dw_error->on("error", swallow);
}

// Returns -1 and leaves the window in place when the screen size is below one unit. Otherwise each
// direction is centred on its own: a width of 2011 on a screen of 4000 units gives 2000 - 1005.5,
// cut to x = 994. In a direction where the window does not fit, the position is 1, so its top left
// corner stays in view.
int w_error_trap::wf_center_window() {
    rt::Application& a = rt::app();
    int h = rt::pixelsToUnitsY(a.screenHeight);
    int w = rt::pixelsToUnitsX(a.screenWidth);
    if (h < 1 || w < 1) return -1;
    int x = 1, y = 1;
    if (w > width()) x = static_cast<int>(w * 0.5 - width() * 0.5);
    if (h > height()) y = static_cast<int>(h * 0.5 - height() * 0.5);
    move(x, y);
    return 1;
}

// Builds the labelled block for the log and also stores it in is_report_text for the mail. The
// codes are read from `tx` again, but the database text is passed in because it already carries
// its translation.
std::string w_error_trap::wf_format_report(rt::sql::Transaction* tx, const std::string& dbText,
                                           const std::string& user, const std::string& appName) {
    const rt::ErrorObject& e = rt::errorObject();
    TxStatus st = statusOf(tx);
    // The labels are padded so that the colons line up. The user name is in upper case here, while
    // the grid shows it as it came.
    const std::string lines[] = {
        "       日期时间 : " + reportDateTime(rt::DateTime::now()),
        "       错误代码 : " + std::to_string(e.number),
        "       错误信息 : " + e.text,
        "SQL语句错误代码 : " + std::to_string(st.sqlCode),
        " 数据库错误代码 : " + std::to_string(st.dbCode),
        " 数据库错误信息 : " + dbText,
        "      窗口/菜单 : " + e.windowMenu,
        "           对象 : " + e.object,
        "      事件/函数 : " + e.objectEvent,
        "           行号 : " + std::to_string(e.line),
        "     应用程序名 : " + rt::upper(appName),
        "       数据库名 : " + rt::lower(st.database),
        "       服务器名 : " + rt::upper(st.server),
        "         用户名 : " + rt::upper(user),
    };
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    text += "\r\n";
    text += kRule;
    text += "\r\n\r\n";
    is_report_text = text;
    return text;
}

int w_error_trap::wf_write_log(rt::sql::Transaction* tx, const std::string& dbText, const std::string& user,
                               const std::string& appName) {
    // One write per report, so readers never see half a block.
    appendFile(kLogFile, wf_format_report(tx, dbText, user, appName) + "\r\n");
    // The result is 1 even when the file could not be written, as appendFile reports no failure.
    return 1;
}

void w_error_trap::wf_write_settings() {
    rt::sql::Transaction empty;
    // An empty transaction steps in when there is no shared one, so the block has the same lines
    // either way.
    rt::sql::Transaction* tx = corefun::SQLCA() ? corefun::SQLCA() : &empty;
    std::string block;
    auto line = [&block](const std::string& l) { block += l + "\r\n"; };
    line(" \t ");
    line(std::string(kRule) + "\t");
    line(" \t ");
    line("       sqlca.DBMS : " + tx->DBMS + "\t");
    line("    sqlca.Database: " + tx->Database + "\t");
    line("      sqlca.LogID : " + tx->LogId + "\t");
    // Neither password is read from the transaction at all; only the mask is written. DBParm is
    // free text that can contain one, so it goes through maskConnectPasswords.
    line("    sqlca.LogPass : " + std::string(kMask) + "\t");
    line(" sqlca.ServerName : " + tx->ServerName + "\t");
    line("     sqlca.UserID : " + tx->UserId + "\t");
    line("     sqlca.DBPass : " + std::string(kMask) + "\t");
    line("       sqlca.Lock : " + tx->Lock + "\t");
    line("     sqlca.DbParm : " + maskConnectPasswords(tx->DBParm) + "\t");
    line(" \t ");
    line(std::string(kRule) + "\t");
    line(" \t ");
    // The block is collected first and appended in one call, like a report in the log.
    appendFile(kSettingsFile, block);
}

void w_error_trap::wf_send_mail() {
    const std::string& program = mailProgram();
    // Tested before the address dialog opens, so the user does not type recipients for a program
    // that cannot run.
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        rt::messageBox("邮件登录", "邮件登录失败!");
        return;
    }
    // Cancel answers "", which gives an empty list and so the same message as an unusable address.
    std::vector<std::string> to = recipients(w_error_mail_address::ask());
    if (to.empty()) {
        rt::messageBox("邮件地址", "邮件地址出错!");
        return;
    }
    // Two recipients give "To: a@b, c@d". The mail program reads them from this line, as they are
    // not on its command line.
    std::string header = "To: ";
    for (size_t i = 0; i < to.size(); ++i) header += (i ? ", " : "") + to[i];
    // The empty line ends the header. The body is the report as logged, but declared as UTF-8,
    // while the log file is written in code page 936.
    std::string message = header +
                          "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                          "Content-Transfer-Encoding: 8bit\r\n\r\n" +
                          is_report_text;
    if (!sendThroughProgram(program, message)) {
        rt::messageBox("邮件发送", "邮件发送失败!");
        return;
    }
    rt::messageBox("邮件发送", "邮件发送成功!");
}

// Moves on by 4 at each tick and starts again at 1 once the position has passed the maximum. With
// a maximum of 10 the positions run 1, 5, 9, 13 and then 1 again.
void w_error_trap::wf_scroll_step(long maximum) {
    if (maximum < il_scroll_position)
        il_scroll_position = 1;
    else
        il_scroll_position += 4;
    dw_error->Modify("DataWindow.VerticalScrollPosition='" + std::to_string(il_scroll_position) + "'");
}

// An interval of 0, as set by the pausing click, leaves the timer off.
void w_error_trap::startScroll() { timer(idc_scroll_interval.toDouble()); }

void w_error_trap::restartScroll() {
    // Stopped first, so that a changed interval starts afresh.
    timer(0);
    startScroll();
}

}  // namespace error_lib
