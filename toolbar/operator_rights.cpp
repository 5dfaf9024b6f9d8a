#include "toolbar/operator_rights.h"

#include "corefun/globals.h"
#include "database/database.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sys/ini.h"
#include "toolbar/m_main.h"
#include "toolbar/w_main.h"

namespace toolbar {

namespace {

// Settings of the installation: operators whose code equals this one may use everything on the board.
constexpr const char* kExemptCodeKey = "board_exempt_code";

struct KeptRights {
    bool loaded = false;
    std::string user;
    RightsRows rows;
};

KeptRights& kept() {
    static KeptRights k;
    return k;
}

}  // namespace

bool operatorExemptOnBoard() {
    const corefun::str_czygl& op = corefun::globals().g_operator;
    if (op.code.isNull()) return false;
    const std::string exempt = rt::profileString(db::kInstallIni, db::kInstallSection, kExemptCodeKey, "");
    return !exempt.empty() && op.code.toString() == exempt;
}

RightsRows::RightsRows(rt::dw::Engine& rights) {
    for (long r = 1; r <= rights.RowCount(); ++r) {
        const rt::Value text = rights.GetItem(r, "item_text");
        if (text.isNull()) continue;
        const rt::Value abled = rights.GetItem(r, "abled");
        first_.emplace(text.toString(), !abled.isNull() && abled.toString() == "1");
    }
}

bool RightsRows::grants(const std::string& itemText) const {
    const auto at = first_.find(itemText);
    return at != first_.end() && at->second;
}

long loadOperatorRights() {
    KeptRights& k = kept();
    k = KeptRights{};
    k.loaded = true;
    k.user = corefun::globals().g_operator.user_id;
    if (k.user.empty()) return 0;
    rt::dw::DataStore rows;
    const long n = retrieveOperatorRights(rows, k.user);
    if (n > 0) k.rows = RightsRows(rows);
    return n;
}

const RightsRows& operatorRightsRows() {
    if (!kept().loaded || kept().user != corefun::globals().g_operator.user_id) loadOperatorRights();
    return kept().rows;
}

bool operatorMayUse(const std::string& itemText, RightsWay way) {
    const corefun::str_czygl& op = corefun::globals().g_operator;
    if (op.user_id.empty() || op.user_id == "sys") return true;
    if (way == RightsWay::Board && operatorExemptOnBoard()) return true;
    const RightsRows& rows = operatorRightsRows();
    // The item's drop-down too: a granted item under a drop-down without the right cannot be chosen.
    const m_main::Node* dropDown = nullptr;
    for (const m_main::Node& n : m_main::nodes()) {
        if (n.level == 1) dropDown = &n;
        if (itemText != n.text) continue;
        if (n.level == 2 && dropDown && !rows.grants(dropDown->text)) return false;
        break;
    }
    return rows.grants(itemText);
}

}  // namespace toolbar
