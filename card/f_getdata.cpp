/*
 * Turns a picker's content into text: the control fills a local nvo_comctl_datetime, whose null
 * value means that no date is set.
 */
#include "card/f_getdata.h"

#include "runtime/sys/format.h"
#include "search/uo_comctl_datetime.h"

namespace card {

std::string f_getdata(const search::uo_comctl_datetime* control) {
    if (!control) return {};
    search::nvo_comctl_datetime picker;
    control->of_get_datetime_nvo(picker);
    const rt::Value v = picker.of_get_datetime();
    if (v.isNull()) return "[NONE]";
    return rt::formatDateTime(v.toDateTime(), "yyyy-mm-dd");
}

}  // namespace card
