// The code item dialog: adds one row of a code-and-name record, or gives a stored row a new name. Opened
// without a parameter (or with an empty text) to add, with a row's name to change it; the title carries
// the mode. Adding refuses a name or a code already stored (the name first). The write is one unit: a
// failure is rolled back before its message and the dialog closes, as it does after a save. Whatever
// closes it, the named list window re-reads its list. Esc closes, F5 is OK.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace rt::sql {
class Transaction;
}

namespace sysmanager {

struct CodeItemMember {
    std::string record;
    std::string codeColumn;
    std::string nameColumn;
    std::string titleAdd;
    std::string titleChange;
    std::string emptyCode;
    std::string emptyName;
    std::string nameTaken;
    std::string codeTaken;
    std::string failed;
    // Windows asked to re-read their list when the dialog closes: (class, event), each when open.
    std::vector<std::pair<std::string, std::string>> refresh;
    bool loadByCode = false;  // the parameter names the row by its code (else by its name)
    std::string added = "添加类型成功";
    std::string updated = "更新类型成功";
};

class w_code_item_dialog : public sysadmin::w_setup_frame {
public:
    rt::StaticText* st_1;
    rt::SingleLineEdit* sle_1;  // code
    rt::StaticText* st_2;
    rt::SingleLineEdit* sle_2;  // name
    rt::CommandButton* cb_5;    // OK
    rt::CommandButton* cb_6;    // cancel

    void ok();

protected:
    explicit w_code_item_dialog(CodeItemMember member);
    // Inside the unit, after a row got its new name: records that hold the name follow (0, or -1).
    virtual int carryRename(rt::sql::Transaction& tx, const std::string& was, const std::string& now);

private:
    CodeItemMember member_;
    std::string parm_;
};

}  // namespace sysmanager
