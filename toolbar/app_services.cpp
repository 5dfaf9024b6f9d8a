#include "toolbar/app_services.h"

#include <sqlite3.h>

#include "corefun/globals.h"
#include "runtime/core/error.h"
#include "runtime/core/menu.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"

namespace toolbar {

namespace {
constexpr const char* kLogInsert =
    "insert into operation_log (\"操作员\", \"操作时间\", \"操作内容\") values (?, getdate(), ?)";
}

void writeOperationLog(std::string_view operation) {
    rt::sql::Transaction& tx = corefun::sqlca();
    // A unit of another window pending: the line rides in it and its owner ends it. Otherwise it is a unit
    // of its own, committed at once.
    rt::sql::UnitOfWork unit(tx, rt::sql::UnitOfWork::Mode::JoinPending);
    if (!unit.ok()) return;
    if (tx.execute(kLogInsert, {rt::Value(corefun::globals().gs_operator_name), rt::Value(std::string(operation))}) == 0)
        unit.commit();
}

int runDesktopProgram(std::string_view key, std::string_view fallback, const std::vector<std::string>& extraArgs) {
    std::string line = rt::profileString(kSetupIni, kToolsSection, key, fallback);
    std::vector<std::string> words = rt::splitCommandLine(line);
    if (words.empty()) return -1;
    std::string program = words.front();
    words.erase(words.begin());
    words.insert(words.end(), extraArgs.begin(), extraArgs.end());
    return rt::run(program, words);
}

std::string helpPagePath() {
    std::string p = rt::portablePath(rt::profileString(kSetupIni, kToolsSection, kHelpKey, "help/index.htm"));
    if (!p.empty() && p.front() != '/') p = rt::getCurrentDirectory() + "/" + p;
    return p;
}

std::vector<MenuNode> menuNodes(rt::Menu& root) {
    std::vector<MenuNode> out;
    root.forEach([&](rt::Menu& m) {
        if (&m != &root) out.push_back(MenuNode{m.name(), m.text()});
    });
    return out;
}

std::vector<db::RightRow> menuRightRows(rt::Menu& root, const std::function<bool(const MenuNode&)>& granted) {
    std::vector<db::RightRow> rows;
    for (MenuNode& n : menuNodes(root)) {
        const bool on = granted(n);
        rows.push_back(db::RightRow{db::MenuItemRef{std::move(n.itemName), std::move(n.itemText)}, on ? "1" : "0"});
    }
    return rows;
}

}  // namespace toolbar
