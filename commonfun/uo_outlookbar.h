// The outlook bar: a side bar of grouped icons drawn by one grid. The group buttons are text objects made
// at run time in the header (the open group and those before it) and the footer (the groups after it);
// the open group's items are the detail rows between them. Every group and item lives in the hidden store
// `ids_data`. The owner calls of_init, adds groups and items, calls of_refresh and scripts
// `ue_itemclicked` (row, IconID, ObjectName, ObjectType, PostOrTrigger).
#pragma once

#include <memory>
#include <string>

#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"

namespace commonfun {

class uo_outlookbar : public rt::dw::DataWindow {
public:
    uo_outlookbar();
    ~uo_outlookbar() override;

    std::string is_item_border = "6";
    std::unique_ptr<rt::dw::DataStore> ids_data;
    int ii_current_group = 1;
    std::string is_current_group;
    rt::Value is_null = rt::Value::null(rt::Kind::String);
    bool ib_large_icons = true;  // the view is designed in the large-icon layout
    std::shared_ptr<rt::Object> im_popup;  // m_outlookbar_menu, created by class name

    int of_add_item(const rt::Value& group, const rt::Value& iconText, const rt::Value& bitmap, const rt::Value& iconId,
                    const rt::Value& objectName, const rt::Value& objectType, const rt::Value& postOrTrigger);
    int of_add_group(const rt::Value& group);
    int of_add_icon(const rt::Value& group, const rt::Value& iconText, const rt::Value& bitmap, const rt::Value& iconId);
    int of_add_icon(const rt::Value& group, const rt::Value& iconText, const rt::Value& bitmap, const rt::Value& iconId,
                    const rt::Value& objectName, const rt::Value& objectType);
    int of_add_icon(const rt::Value& group, const rt::Value& iconText, const rt::Value& bitmap, const rt::Value& iconId,
                    const rt::Value& objectName, const rt::Value& objectType, const rt::Value& postOrTrigger);
    void of_large_icons();
    void of_small_icons();
    int of_refresh();
    int of_build_groups();
    void of_fill_view();
    void of_init();

    // The events with the object under the pointer given as the grid reports it ("name<TAB>row").
    void clicked(const std::string& objectAtPointer, long row);
    void rbuttonDown(int x, int y, const std::string& objectAtPointer, long row);
    void lbuttonUp(const std::string& objectAtPointer);
    void mouseMove(const std::string& objectAtPointer);
    void resized();

    void destroy() override;

private:
    void popUpMenu();
    long groupCount();
};

// Registers the bar's class and its two grid definitions.
void registerOutlookBar();

}  // namespace commonfun
