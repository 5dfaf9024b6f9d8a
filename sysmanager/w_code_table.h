// The code-table window: a small record of codes and names edited in one list, with add, save, delete
// and close, under the set-up banner. Each member names its record, its code and name columns, the four
// refusal texts and its title. The save checks the current row only: code and name required, and neither
// held by another stored row (a stored row's own key does not count against it; a stored row left as it
// was is not checked). A confirmed delete writes every pending change of the list at once, as one unit,
// and the list is read again whatever the answer. Closing drops pending changes without a question.
#pragma once

#include <string>

#include "runtime/dw/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace sysmanager {

struct CodeTableMember {
    std::string dataObject;  // the list's definition
    std::string record;
    std::string codeColumn;
    std::string nameColumn;
    std::string emptyCode;   // the four refusals, titled "提示"
    std::string emptyName;
    std::string codeTaken;
    std::string nameTaken;
    std::string title;       // window title and banner
    std::string listCode = {};  // the list's names of the two columns, when not the record's
    std::string listName = {};
};

// The save's check of the current row of `dw` (shows the refusal, and puts the focus on the list after a
// duplicate): true when the row may be written. Only a row the user changed is checked; a stored row's own
// key never counts against it.
bool codeTableRowPasses(rt::dw::DataWindow& dw, const CodeTableMember& member);

// The list definition of a code-and-name record: code (key) and name, both editable, ordered by code.
std::string codeTableDefinition(const std::string& record, const std::string& codeColumn,
                                const std::string& codeCaption, const std::string& nameColumn,
                                const std::string& nameCaption);

class w_code_table : public sysadmin::w_setup_frame {
public:
    rt::dw::DataWindow* dw_1;
    rt::CommandButton* cb_1;  // add
    rt::CommandButton* cb_4;  // save
    rt::CommandButton* cb_5;  // delete
    rt::CommandButton* cb_6;  // close

    const CodeTableMember& member() const { return member_; }
    void save();
    void deleteCurrentRow();

protected:
    explicit w_code_table(CodeTableMember member);
    // Writes the list's pending changes inside the open unit (a member may add statements of its own):
    // 1 when written.
    virtual int writeList(bool resetFlags);
    // Shows the database's refusal kept while the list wrote (after the rollback).
    void tellDbError();
    std::string dbError_;

private:
    CodeTableMember member_;
};

inline constexpr const char* kCodeTableSavedTitle = "数据";
inline constexpr const char* kCodeTableSaved = "数据保存成功！";
inline constexpr const char* kCodeTableDeleteQuestion = "是否真的删除当前行数据？";
inline constexpr const char* kCodeTableSaveFailed = "数据保存失败,错误原因:";

}  // namespace sysmanager
