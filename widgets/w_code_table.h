// The code-table window: a small record of codes and names edited in one list, with add, save, delete and
// close, under the banner. Each member names its record, its code and name columns, the four refusal texts
// and its title. The save checks the current row only: code and name required, and neither held by another
// stored row (a stored row's own key does not count against it; a stored row left as it was is not
// checked); then the whole list is written as one unit of work. A confirmed delete writes every pending
// change of the list at once, as one unit, and the list is read again whatever the answer. A refused write
// is rolled back first, then the database's reason is told ("警告"); the list keeps its changes for a
// corrected save. Its own closes drop pending changes without a question; a close from outside (a change
// of operator, the end of the program) asks.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/dw/controls.h"
#include "widgets/w_banner_window.h"

namespace widgets {

struct CodeTableMember {
    std::string dataObject;  // the list's definition
    std::string record;
    std::string codeColumn;
    std::string nameColumn;
    std::string emptyCode;  // the four refusals, titled "提示"
    std::string emptyName;
    std::string codeTaken;
    std::string nameTaken;
    std::string title;          // window title and banner
    std::string listCode = {};  // the list's names of the two columns, when not the record's
    std::string listName = {};
    bool pairIsKey = false;     // code and name together are the key: only the pair must be new (codeTaken)
    // The list's column of the codes or of the names.
    const std::string& listColumn(bool code) const {
        if (code) return listCode.empty() ? codeColumn : listCode;
        return listName.empty() ? nameColumn : listName;
    }
};

// The save's check of the current row of `dw` (shows the refusal, and puts the focus on the list after a
// duplicate): true when the row may be written. Only a row the user changed is checked; a stored row's own
// key never counts against it.
bool codeTableRowPasses(rt::dw::DataWindow& dw, const CodeTableMember& member);

// A grid column that holds a name kept in another code table (a goods unit, a waiter grade): what the save
// accepts there is one of that table's names, or nothing.
struct ListedName {
    std::string column;      // the grid's column
    std::string table;       // the code table and its name column
    std::string listColumn;
    std::string caption;     // how the refusal names the column: "商品单位"
};
// The save's check of every row of `dw` the user added or changed: each listed column holds a name of its
// table or is empty. The first that does not is refused ("提示": "<caption><value>不是已有的<caption>，请重新
// 输入!"), with the cursor put on that cell; false then, and nothing may be written.
bool listedNamesPass(rt::dw::DataWindow& dw, const std::vector<ListedName>& names);

// Keeps the first database refusal `dw` reports in `into` instead of showing it at once: the unit it
// happened in is rolled back before anything is said.
void keepDbError(rt::dw::DataWindow& dw, std::string& into);

// Writes a list in one unit of work: `write` runs inside the unit (1 written). After the commit the list's
// flags are reset and "数据保存成功！" told; a refusal is rolled back and then `dbError` (the database's
// reason, titled "警告") told; a unit that cannot begin or commit tells kCodeTableSaveFailed with the reason.
// 1 written, -1 not.
int writeListInUnit(rt::dw::DataWindow& dw, const std::function<int()>& write, std::string& dbError);

// A record that holds a code table's names in one of its columns (the goods hold their category's name), or
// its codes (the consumption items hold their category's code).
struct CodeHolder {
    std::string record;
    std::string column;
    std::string refusal;  // why a name it holds cannot be deleted: "<name>还有N" + refusal + ",不能删除!"
    bool byCode = false;  // the column holds the table's codes, not its names
};

class w_code_table : public w_banner_window {
public:
    rt::StaticText* st_3;  // the banner's title
    rt::GroupBox* gb_1;    // frames around the list and the buttons (shown beside a button column)
    rt::GroupBox* gb_4;
    rt::dw::DataWindow* dw_1;
    rt::dw::DataWindow* dw_print;
    rt::CommandButton* cb_1;  // add
    rt::CommandButton* cb_4;  // save
    rt::CommandButton* cb_5;  // delete
    rt::CommandButton* cb_6;  // close

    const CodeTableMember& member() const { return member_; }
    void addRow();
    // The checked save: 1 written and committed, 0 nothing to write or a check refused it, -1 the write
    // failed (rolled back; the list keeps its changes).
    int save();
    void deleteCurrentRow();

protected:
    enum class Buttons { Below, Beside };
    // The window opens at `width` x `height`, the list filling it and the buttons in a row below it or in
    // a column at its right.
    w_code_table(CodeTableMember member, int width, int height, Buttons buttons = Buttons::Below);
    // Writes the list's pending changes inside the open unit (a member may add statements of its own):
    // 1 when written.
    virtual int writeList();
    // The unit of work around writeList(), with its messages: 1 or -1.
    int writeInUnit();
    // Records holding the names of this table: a renamed row carries them along in the save's unit, and a
    // row is not deleted while any of them holds its name (the save is refused, saying why).
    void heldBy(CodeHolder holder) { holders_.push_back(std::move(holder)); }
    std::string dbError_;

private:
    // Inside the save's unit, around the list's own update: false (with the reason in dbError_) when a
    // deleted name is still held or carrying a rename failed.
    using Renames = std::vector<std::pair<std::string, std::string>>;
    bool deletedNamesFree();
    bool carryRenames(const Renames& names, const Renames& codes);
    Renames renamedValues(const std::string& listColumn);

    CodeTableMember member_;
    std::vector<CodeHolder> holders_;
};

inline constexpr const char* kCodeTableSavedTitle = "数据";
inline constexpr const char* kCodeTableSaved = "数据保存成功！";
inline constexpr const char* kCodeTableDeleteQuestion = "是否真的删除当前行数据？";
inline constexpr const char* kCodeTableSaveFailed = "数据保存失败,错误原因:";

}  // namespace widgets
