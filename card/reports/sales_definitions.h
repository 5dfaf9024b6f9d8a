// The grid definitions of the goods sales summaries of the card library, registered once.
#pragma once

namespace card {

void registerSalesDefinitions();

}  // namespace card
