// The query builder: conditions on the columns of another window's list, one a row (column, relation,
// value, joining word), shown as the select they give on the second page and applied with one retrieve.
#pragma once

#include <string>

#include "runtime/core/core.h"
#include "runtime/dw/controls.h"

namespace printing {

class w_query : public rt::Window {
public:
    w_query();

    rt::Tab* tab_1 = nullptr;
    rt::TabPage* tabpage_1 = nullptr;
    rt::TabPage* tabpage_2 = nullptr;
    rt::CommandButton* cb_3 = nullptr;
    rt::CommandButton* cb_2 = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    rt::dw::DataWindow* dw_1 = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::MultiLineEdit* mle_1 = nullptr;

    rt::dw::Engine* idw_target = nullptr;
    std::string is_saved_select;

    // The saved select with the grid's complete conditions appended; incomplete rows are dropped first.
    // A row whose column, relation or joining word is not one the grid offers gives a message and the
    // saved select.
    std::string of_build_select();

private:
    // The list the conditions apply to. Using it while it is missing (opened without one) or gone is the
    // runtime's null-object error, never a crash.
    rt::dw::Engine& target() const;
    rt::Ref<rt::Object> targetLife_;
    long itemChanged(long row, const std::string& column, const std::string& text);
    void setSelect(const std::string& select);
    std::string databaseColumn(const std::string& name) const;  // the quoted database column of a grid column
};

}  // namespace printing
