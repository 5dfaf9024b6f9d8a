/*
 * Rewrites `menu_item` from a live menu tree in one unit of work. The old rows are deleted, then
 * three nested loops insert each item's dotted text path, tag and position code. The commit is
 * tried only when every statement succeeded.
 */
#include "toolbar/menu_store.h"

#include "corefun/fail_unit.h"
#include "corefun/globals.h"
#include "runtime/core/error.h"
#include "runtime/core/menu.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

namespace toolbar {

void f_get_menu(rt::Menu& menu) {
    rt::sql::Transaction* tx = &corefun::sqlca();
    constexpr const char* kInsert = "insert into menu_item (path_text, tag_text, position_code) values (?, ?, ?)";
    // The stored menu is replaced whole, or stays as it was.
    rt::sql::UnitOfWork unit(*tx, rt::sql::UnitOfWork::Mode::JoinPending);
    if (!unit.ok()) {
        corefun::failUnit(unit, "错误", kMenuStoreFailed);
        return;
    }
    // Once `ok` is false, the `&&` chains below run no further insert, though the loops still walk
    // the tree.
    bool ok = tx->execute("delete from menu_item") != -1;
    const auto& top = menu.items();
    const std::size_t n1 = top.size();
    for (std::size_t p1 = 1; p1 <= n1; ++p1) {
        rt::Menu& a = *top[p1 - 1];
        // A separator gets no row but still uses up its position: with one at 3, the next item is
        // 4.
        if (a.text() == "-") continue;
        ok = ok && tx->execute(kInsert, {rt::Value(a.text()), rt::Value(a.tag()), rt::Value(std::to_string(p1) + "0000")}) == 0;
        const std::size_t n2 = a.items().size();
        for (std::size_t p2 = 1; p2 <= n2; ++p2) {
            rt::Menu& b = *a.items()[p2 - 1];
            if (b.text() == "-") continue;
            const std::string path2 = a.text() + "." + b.text();
            // The third item under the second item of the first drop-down has `code2` "12" and is
            // stored as "12300".
            const std::string code2 = std::to_string(p1) + std::to_string(p2);
            ok = ok && tx->execute(kInsert, {rt::Value(path2), rt::Value(b.tag()), rt::Value(code2 + "000")}) == 0;
            const std::size_t n3 = b.items().size();
            for (std::size_t p3 = 1; p3 <= n3; ++p3) {
                rt::Menu& c = *b.items()[p3 - 1];
                if (c.text() == "-") continue;
                ok = ok && tx->execute(kInsert, {rt::Value(path2 + "." + c.text()), rt::Value(c.tag()),
                                                 rt::Value(code2 + std::to_string(p3) + "00")}) == 0;
            }
        }
    }
    if (!ok || unit.commit() != 0) corefun::failUnit(unit, "错误", kMenuStoreFailed);
}

}  // namespace toolbar
