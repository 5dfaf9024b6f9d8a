/*
 * Holds what the user windows share: the grid definitions over app_user, the checks on edited rows
 * before a save, and the reads and writes of passwords and rights. The checks give the first
 * offending row with its message, or an empty refusal when there is none, and leave the rows as
 * they are. The functions that delete or write rights run in the caller's transaction and leave
 * commit and rollback to the caller.
 */
#include "sysadmin/user_records.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/sql/password.h"
#include "runtime/sql/transaction.h"
#include "toolbar/w_main.h"

namespace sysadmin {

namespace {

// The rights window's user list: read only there (its columns are protected when the window opens).
constexpr const char* kUserListDefinition = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=80 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes key=yes name=u_id dbname="app_user.u_id" )
 column=(type=char(40) updatewhereclause=yes name=u_name dbname="app_user.u_name" )
 column=(type=char(40) updatewhereclause=yes name=u_yd dbname="app_user.u_yd" )
 retrieve="select u_id, u_name, u_yd from app_user order by u_id" )
text(band=header alignment="2" text="用户名" border="0" color="0" x="9" y="8" height="64" width="400" name=u_id_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="姓名" border="0" color="0" x="420" y="8" height="64" width="400" name=u_name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="备注" border="0" color="0" x="830" y="8" height="64" width="400" name=u_yd_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="33554432" x="9" y="4" height="72" width="400" name=u_id edit.limit=20 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=0 border="0" color="33554432" x="420" y="4" height="72" width="400" name=u_name edit.limit=40 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=0 border="0" color="33554432" x="830" y="4" height="72" width="400" name=u_yd edit.limit=40 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// 使用权限 takes what the login reads: "1" may log in, "0" may not; the built-in administrator always may.
const std::string kUseRightRule = std::string("edit.limit=4 validation=\"qx = '1' or (qx = '0' and u_id <> 'admin')\" "
                                              "validationmsg=\"") + kUseRightHint + "\"";

// The users as an editable list (operator list) or entry form (add-user window): every column of
// app_user but the on-duty mark, written back to app_user by its key. The password is masked.

std::string userEditDefinition(bool form) {
    // The form has no header band, because its captions stand in the detail band beside their
    // fields.
    const char* header = form ? "0" : "80";
    std::string d = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=)DW";
    // Processing 1 lays the rows out as a grid, 0 as a free form.
    d += form ? "0" : "1";
    d += R"DW( print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=)DW";
    d += header;
    d += R"DW( color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=)DW";
    // The form stacks six fields 84 apart from y = 8: the last one starts at 428 and ends at 500,
    // inside the 520. A seventh would need a higher band.
    d += form ? "520" : "84";
    d += R"DW( color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=u_id dbname="app_user.u_id" )
 column=(type=char(40) update=yes updatewhereclause=yes name=u_name dbname="app_user.u_name" )
 column=(type=char(200) update=yes updatewhereclause=yes name=u_password dbname="app_user.u_password" )
 column=(type=char(4) update=yes updatewhereclause=yes name=qx dbname="app_user.qx" )
 column=(type=char(40) update=yes updatewhereclause=yes name=mdbh dbname="app_user.mdbh" )
 column=(type=char(40) update=yes updatewhereclause=yes name=u_yd dbname="app_user.u_yd" )
 retrieve="select u_id, u_name, u_password, qx, mdbh, u_yd from app_user order by u_id" update="app_user" updatewhere=0 updatekeyinplace=yes )
)DW";
    struct C {
        int id;
        const char* name;
        const char* caption;
        std::string extra;
    };
    // The id is the column's position in the table(...) part above, so both lists must keep the
    // same order; otherwise a field shows and edits another column's value.
    const C cols[] = {{1, "u_id", "用户名", "edit.limit=20"},
                      {2, "u_name", "姓名", "edit.limit=40"},
                      {3, "u_password", "密码", "edit.password=yes"},
                      {4, "qx", "使用权限", kUseRightRule},
                      {5, "mdbh", "门店编号", "edit.limit=40"},
                      {6, "u_yd", "备注", "edit.limit=40"}};
    int i = 0;
    for (const C& c : cols) {
        // The list runs across and the form runs down. For qx, i is 3: in the list it stands at x
        // = 9 + 3 * 330 = 999, y = 4, and in the form at x = 420, y = 8 + 3 * 84 = 260. The list's
        // step of 330 leaves 10 between columns 320 wide.
        const std::string x = form ? "420" : std::to_string(9 + i * 330);
        const std::string y = form ? std::to_string(8 + i * 84) : "4";
        const std::string tx = form ? "9" : x;
        const std::string ty = form ? y : "8";
        d += std::string("text(band=") + (form ? "detail" : "header") + " alignment=\"" + (form ? "1" : "2") +
             "\" text=\"" + c.caption + "\" border=\"0\" color=\"0\" x=\"" + tx + "\" y=\"" + ty +
             "\" height=\"64\" width=\"" + (form ? "400" : "320") + "\" name=" + c.name +
             "_t font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        // Tab numbers run from 10 to 60 in the order of the table. They are above 0, unlike those
        // in the rights window's list, because a column with tab sequence 0 cannot be entered.
        d += "column(band=detail id=" + std::to_string(c.id) + " alignment=\"0\" tabsequence=" +
             std::to_string((i + 1) * 10) + " border=\"" + (form ? "5" : "0") + "\" color=\"33554432\" x=\"" + x +
             "\" y=\"" + y + "\" height=\"72\" width=\"" + (form ? "500" : "320") + "\" name=" + c.name + " " +
             c.extra +
             " font.face=\"宋体\" font.height=\"-9\" background.mode=\"1\" background.color=\"536870912\" )\n";
        ++i;
    }
    return d;
}

}  // namespace

// d_rybm and d_user_manage come from the same builder and differ only in layout, so a change to
// the columns or to the update settings reaches both.
void registerDefinitions() {
    toolbar::ensureRightsDefinition();
    rt::dw::registerDefinition("d_user_list", kUserListDefinition);
    rt::dw::registerDefinition("d_rybm", userEditDefinition(false));
    rt::dw::registerDefinition("d_user_manage", userEditDefinition(true));
}

// Finds the first row whose save would store an empty password. Returns 0 when there is none, and
// also when the grid has no u_password column. Row numbers start at 1, so an `apart` of 0 excuses
// no row.
long rowWithoutPassword(rt::dw::Engine& dw, long apart) {
    const int col = dw.columnNumber("u_password");
    if (col <= 0) return 0;
    for (long row = 1; row <= dw.RowCount(); ++row) {
        // Column 0 asks for the status of the row as a whole. A new row counts once something has
        // been entered in it; an existing row counts only if the password itself was changed.
        // Correcting just the name of a user whose stored password is empty is therefore not
        // refused.
        const auto status = dw.GetItemStatus(row, 0);
        const bool written = status == rt::dw::RowStatus::NewModified ||
                             (status == rt::dw::RowStatus::DataModified &&
                              dw.GetItemStatus(row, col) == rt::dw::RowStatus::DataModified);
        if (!written || row == apart) continue;
        const rt::Value v = dw.GetItem(row, col);
        if (v.isNull() || v.toString().empty()) return row;
    }
    return 0;
}

// Missing passwords are looked for in all rows before any length is checked, so an empty password
// in row 5 is reported ahead of one too long in row 2. `apart` excuses its row from the first
// check only.
PasswordRefusal passwordRefusal(rt::dw::Engine& dw, long apart) {
    if (const long r = rowWithoutPassword(dw, apart)) return {r, userPasswordMissing(dw.GetItemString(r, "u_id"))};
    if (const long r = corefun::rowWithLongPassword(dw, "u_password")) return {r, corefun::passwordTooLong("密码")};
    return {};
}

// Gives null for an unknown user, for a failed read and for a stored null alike; the returned
// value alone does not tell them apart.
rt::Value storedPassword(rt::sql::Transaction& tx, const std::string& userId) {
    rt::Value stored = rt::Value::null(rt::Kind::String);
    if (tx.selectInto("select u_password from app_user where u_id = ?", {&stored}, {rt::Value(userId)}) != 0)
        return rt::Value::null(rt::Kind::String);
    return stored;
}

// Only compares: unlike signInUserPassword it does not hand the transaction on to the password
// routine.
bool checkUserPassword(rt::sql::Transaction& tx, const std::string& userId, std::string_view typed) {
    return rt::verifyPassword(typed, storedPassword(tx, userId));
}

// Hands over the transaction and the place of the stored value (table, password column, key column
// and key), which an upgrade of that value needs. The key must name the same user whose password
// was read.
bool signInUserPassword(rt::sql::Transaction& tx, const std::string& userId, std::string_view typed) {
    return rt::verifyAndUpgradePassword(tx, typed, storedPassword(tx, userId),
                                        {"app_user", "u_password", "u_id", rt::Value(userId)});
}

// The rights are numbered 1 to 4 in the table and 0 to 3 in the array. A missing row, a null, a
// failed read or a value other than "1" all count as not granted, and no error is passed back.
std::array<bool, 4> readExtraRights(rt::sql::Transaction& tx, const std::string& userId) {
    std::array<bool, 4> out{};
    for (int i = 0; i < 4; ++i) {
        // Made anew for each right, so that a read which finds no row cannot leave the previous
        // right's value in place.
        rt::Value abled = rt::Value::null(rt::Kind::String);
        tx.selectInto("select abled from user_extra_right where u_id = ? and right_no = ?", {&abled},
                      {rt::Value(userId), rt::Value(static_cast<long>(i + 1))});
        out[static_cast<std::size_t>(i)] = !abled.isNull() && abled.toString() == "1";
    }
    return out;
}

// Returns -1 at the first statement that fails. If that is the second one, the rows of user_right
// are already deleted in the open transaction, so the caller has to roll back to keep them.
long deleteUserRights(rt::sql::Transaction& tx, const std::string& userId) {
    for (const char* sql : {"delete from user_right where u_id = ?", "delete from user_extra_right where u_id = ?"})
        if (tx.execute(sql, {rt::Value(userId)}) == -1) return -1;  // no rows at all is no failure
    // A delete that matched nothing may leave a code other than 0, which a caller looking at
    // SQLCode would take for a failure.
    tx.SQLCode = 0;
    return 0;
}

// Replaces the user's whole set: the old rows go first, then four are written, refused rights
// included. {true, false, false, true} is stored as "1", "0", "0", "1" under the numbers 1 to 4. A
// failure half-way returns -1 with the earlier statements still pending in the transaction.
long writeExtraRights(rt::sql::Transaction& tx, const std::string& userId, const std::array<bool, 4>& rights) {
    if (tx.execute("delete from user_extra_right where u_id = ?", {rt::Value(userId)}) == -1) return -1;
    for (int i = 0; i < 4; ++i)
        if (tx.execute("insert into user_extra_right (u_id, right_no, abled) values (?, ?, ?)",
                       {rt::Value(userId), rt::Value(static_cast<long>(i + 1)),
                        rt::Value(rights[static_cast<std::size_t>(i)] ? "1" : "0")}) != 0)
            return -1;
    tx.SQLCode = 0;
    return 0;
}

// Looks only at new rows that hold entries; existing users and untouched blank rows are passed
// over. It reads the database once for each such row and stops at the first refusal.
UserIdRefusal newUserIdRefusal(rt::sql::Transaction& tx, rt::dw::Engine& dw) {
    for (long r = 1; r <= dw.RowCount(); ++r) {
        if (dw.GetItemStatus(r, 0) != rt::dw::RowStatus::NewModified) continue;
        const std::string id = dw.GetItemString(r, "u_id");
        if (id.empty()) return {r, "用户名不能为空，请输入用户名后再保存!"};
        rt::Value held = rt::Value(0LL);
        // A failed read refuses the row as well, since it leaves open whether the name is taken.
        if (tx.selectInto("select count(*) from app_user where u_id = ?", {&held}, {rt::Value(id)}) != 0)
            return {r, "读取用户失败，请重新保存!"};
        if (!held.isNull() && held.toLong() > 0) return {r, "用户名<" + id + ">已经有了，请换一个用户名再保存!"};
    }
    return {};
}

}  // namespace sysadmin
