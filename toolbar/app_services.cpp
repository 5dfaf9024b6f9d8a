#include "toolbar/app_services.h"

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
    rt::sql::Transaction* shared = corefun::SQLCA();
    if (!shared) rt::runtimeError(rt::kErrNullObject, "Null object reference: SQLCA");
    const std::vector<rt::Value> params{rt::Value(corefun::globals().gs_operator_name),
                                        rt::Value(std::string(operation))};
    if (shared->isConnected()) {
        rt::sql::Transaction own;
        own.DBMS = shared->DBMS;
        own.Database = shared->Database;
        own.DBParm = shared->DBParm;
        own.BusyTimeout = 2000;
        if (own.connect() == 0) {
            if (own.execute(kLogInsert, params) == 0 && own.commit() == 0) {
                own.disconnect();
                return;
            }
            own.rollback();
            own.disconnect();
        }
    }
    shared->execute(kLogInsert, params);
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

}  // namespace toolbar
