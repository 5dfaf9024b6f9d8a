// The controls the card windows place, registered under their names by the libraries that hold them (the
// widgets' buttons, tooltips and tab painter; the search library's date pickers, grid-drawn button and period
// selector). Registered at start-up when the library is linked whole; programs that link it otherwise call
// registerControlClasses().
#pragma once

namespace card {

void registerControlClasses();

}  // namespace card
