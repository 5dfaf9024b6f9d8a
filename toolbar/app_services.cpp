/*
 * Carries out the toolbar's side jobs: logging an operation, starting desktop helpers and turning
 * a menu tree into rows of rights. The calculator, notepad and help commands share one path, in
 * which startTool passes a key and its candidate list to runDesktopProgram and shows a message
 * when that returns -1. The tool settings are read again at each call, so a changed setting needs
 * no restart here. The log writer works on the shared transaction, so it has to respect a unit
 * that another window has left open.
 */
#include "toolbar/app_services.h"

#include <sqlite3.h>

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/error.h"
#include "runtime/core/menu.h"
#include "runtime/core/system.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"

namespace toolbar {

namespace {
// The time is evaluated by the SQL, so just two values are bound: operator first, then the
// operation text.
constexpr const char* kLogInsert =
    "insert into operation_log (\"操作员\", \"操作时间\", \"操作内容\") values (?, getdate(), ?)";
}

void writeOperationLog(std::string_view operation) {
    rt::sql::Transaction& tx = corefun::sqlca();
    // A unit of another window pending: the line rides in it and its owner ends it. Otherwise it is a unit
    // of its own, committed at once.
    // A line that cannot be written is said, not dropped: the command itself still runs.
    constexpr const char* kLogFailed = "操作日志写入失败,错误原因:";
    rt::sql::UnitOfWork unit(tx, rt::sql::UnitOfWork::Mode::JoinPending);
    if (!unit.ok()) {
        corefun::failUnit(unit, "错误", kLogFailed);
        return;
    }
    // The || keeps commit from running after a failed insert; a nonzero result from either step
    // ends in the same failUnit call.
    if (tx.execute(kLogInsert, {rt::Value(corefun::globals().gs_operator_name), rt::Value(std::string(operation))}) != 0 ||
        unit.commit() != 0)
        corefun::failUnit(unit, "错误", kLogFailed);
}

// Lists are in order of preference. They are function statics, so the returned reference stays
// valid after the call; an unknown key gets the empty list.
const std::vector<std::string>& desktopCandidates(std::string_view key) {
    static const std::vector<std::string> calculators = {"gnome-calculator", "kcalc", "galculator", "mate-calc",
                                                         "qalculate-gtk", "xcalc"};
    static const std::vector<std::string> editors = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                                     "pluma", "xed", "featherpad", "leafpad"};
    static const std::vector<std::string> browsers = {"xdg-open", "sensible-browser", "x-www-browser", "firefox",
                                                      "chromium"};
    static const std::vector<std::string> none;
    if (key == kCalculatorKey) return calculators;
    if (key == kNotepadKey) return editors;
    if (key == kBrowserKey) return browsers;
    return none;
}

// A configured line replaces the fallbacks rather than going before them: if it fails to start,
// the result is -1 and no fallback is tried. Extra arguments follow the configured ones, so "kate
// -n" with extra "a.txt" runs kate with -n a.txt.
int runDesktopProgram(std::string_view key, const std::vector<std::string>& fallbacks,
                      const std::vector<std::string>& extraArgs) {
    const std::string line = rt::profileString(kSetupIni, kToolsSection, key, "");
    std::vector<std::vector<std::string>> tries;
    if (!line.empty()) tries.push_back(rt::splitCommandLine(line));
    else
        for (const std::string& f : fallbacks) tries.push_back({f});
    for (std::vector<std::string>& words : tries) {
        // A setting that splits into no words has no program to take, and front() on an empty
        // vector is undefined.
        if (words.empty()) continue;
        std::string program = words.front();
        words.erase(words.begin());
        words.insert(words.end(), extraArgs.begin(), extraArgs.end());
        if (rt::run(program, words) == 1) return 1;
    }
    return -1;
}

namespace {

int startTool(const char* key, const char* what, const std::vector<std::string>& extraArgs = {}) {
    if (runDesktopProgram(key, desktopCandidates(key), extraArgs) == 1) return 1;
    // Said as the cashier sees it: which program is missing and who can mend it, never the setting's file or key.
    const std::string line = rt::profileString(kSetupIni, kToolsSection, key, "");
    const std::string name(what);
    const std::string text = line.empty()
                                 ? "本机没有找到" + name + "，请安装" + name + "后再试，或请系统管理员为本系统指定" + name + "！"
                                 : "无法启动" + name + "：" + line + "\r\n请系统管理员检查为本系统指定的" + name + "！";
    rt::messageBox(kToolMissingTitle, text, rt::Icon::Information, rt::Buttons::OK, 1);
    return -1;
}

}  // namespace

int openCalculator() { return startTool(kCalculatorKey, "计算器程序"); }
int openNotepad() { return startTool(kNotepadKey, "记事本程序"); }

int openHelp() {
    const std::string page = helpPagePath();
    // Checked before the browser starts, so a missing page gets its own message.
    if (!rt::fileExists(page)) {
        rt::messageBox(kToolMissingTitle,
                       "没有找到帮助文件：" + page + "\r\n请系统管理员安装帮助文件，或为本系统指定帮助文件！",
                       rt::Icon::Information, rt::Buttons::OK, 1);
        return -1;
    }
    return startTool(kBrowserKey, "打开帮助的浏览器", {page});
}

std::string helpPagePath() {
    std::string p = rt::portablePath(rt::profileString(kSetupIni, kToolsSection, kHelpKey, "help/index.htm"));
    if (!p.empty() && p.front() != '/') p = rt::getCurrentDirectory() + "/" + p;
    return p;
}

std::vector<MenuNode> menuNodes(rt::Menu& root) {
    std::vector<MenuNode> out;
    root.forEach([&](rt::Menu& m) {
        // Compared by address, so a child that shares the root's name is still listed.
        if (&m != &root) out.push_back(MenuNode{m.name(), m.text()});
    });
    return out;
}

std::vector<db::RightRow> menuRightRows(rt::Menu& root, const std::function<bool(const MenuNode&)>& granted) {
    std::vector<db::RightRow> rows;
    for (MenuNode& n : menuNodes(root)) {
        // Must come before the next line, which moves the strings out of n; granted would
        // otherwise see a node without its name and text.
        const bool on = granted(n);
        rows.push_back(db::RightRow{db::MenuItemRef{std::move(n.itemName), std::move(n.itemText)}, on ? "1" : "0"});
    }
    return rows;
}

}  // namespace toolbar
