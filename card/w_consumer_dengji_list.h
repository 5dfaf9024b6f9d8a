// The customer register list: the editable member of the grid list windows. It opens on one empty row,
// saves every pending change, inserts rows, deletes with the question and exports without headings.
#pragma once

#include "widgets/w_grid_list.h"

namespace card {

class w_consumer_dengji_list : public widgets::w_grid_list {
public:
    w_consumer_dengji_list();

    rt::CommandButton* cb_插入;

    void save();
    void insertRow();
};

}  // namespace card
