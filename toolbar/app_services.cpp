#include "toolbar/app_services.h"

#include <sqlite3.h>

#include "corefun/globals.h"
#include "runtime/core/error.h"
#include "runtime/core/menu.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"

namespace toolbar {

namespace {
constexpr const char* kLogInsert =
    "insert into operation_log (\"操作员\", \"操作时间\", \"操作内容\") values (?, getdate(), ?)";
}

void writeOperationLog(std::string_view operation) {
    rt::sql::Transaction* tx = &corefun::sqlca();
    // Pending writes of another window must not be committed by a menu command: then the line waits for
    // their commit. Otherwise the line is committed at once (a second connection would spoil the shared
    // transaction's read snapshot for its next write, so the line goes through the shared one).
    sqlite3* h = tx->handle();
    const bool othersPending = h && sqlite3_txn_state(h, nullptr) == SQLITE_TXN_WRITE;
    tx->execute(kLogInsert, {rt::Value(corefun::globals().gs_operator_name), rt::Value(std::string(operation))});
    if (othersPending) return;
    if (tx->SQLCode == 0) tx->commit();
    else tx->rollback();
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
