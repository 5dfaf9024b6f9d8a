/*
 * Puts the shared class boxes, tie rule included, on the maintenance dialog frame.
 */
#include "sysadmin/w_data_dele_all_asa.h"

#include "sysadmin/w_data_dele_all.h"

namespace sysadmin {

w_data_dele_all_asa::w_data_dele_all_asa() : w_dialog_frame("数据清除", "确定") {
    declareClass("w_data_dele_all_asa");
    boxes = addClearClassBoxes(*this);
}

}  // namespace sysadmin
