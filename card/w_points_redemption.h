// The redemption windows: the points redemption on the card look (the desk's) and on the auto-size window
// (the two that follow their size).
#pragma once

#include "card/points_redemption_window.h"
#include "card/w_autosize_other.h"
#include "card/w_card_window.h"

namespace card {

using w_points_redemption = points_redemption_window<w_card_window>;
using w_points_redemption_autosize = points_redemption_window<w_autosize_other>;

extern template class points_redemption_window<w_card_window>;
extern template class points_redemption_window<w_autosize_other>;

}  // namespace card
