// The date of a date picker as "yyyy-mm-dd": "[NONE]" when it holds no date, "" without a picker.
#pragma once

#include <string>

namespace search {
class uo_comctl_datetime;
}

namespace card {

std::string f_getdata(const search::uo_comctl_datetime* control);

}  // namespace card
