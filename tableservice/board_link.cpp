/*
 * Finds the table board by class name on each call and raises its reload events, so no pointer to
 * it is kept between calls. The filtered reload reads the filter text first and picks the event by
 * it.
 */
#include "tableservice/board_link.h"

#include "runtime/core/application.h"
#include "runtime/core/controls.h"

namespace tableservice {

namespace {
rt::Window* board() { return rt::app().findWindow("w_main_splash"); }
}  // namespace

std::string boardRoomTypeFilter() {
    rt::Window* b = board();
    if (!b) return {};
    auto* filter = dynamic_cast<rt::DropDownListBox*>(b->findControl("ddlb_1"));
    // A missing control or one of another type also gives "".
    return filter ? filter->text() : std::string();
}

void refreshBoardAsFiltered() {
    rt::Window* b = board();
    if (!b) return;
    const std::string type = boardRoomTypeFilter();
    if (type == "全部")
        b->triggerEvent("wf_refresh_tables");
    else
        b->triggerEvent("wf_refresh_tables_by_type", rt::EventArgs{rt::Value(type)});
}

void refreshBoardAll() {
    if (rt::Window* b = board()) b->triggerEvent("wf_refresh_tables");
}

}  // namespace tableservice
