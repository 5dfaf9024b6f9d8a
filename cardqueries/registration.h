// The member-card and goods query windows, registered by class name for the menu's opens.
#pragma once

namespace cardqueries {

void registerClasses();

}  // namespace cardqueries
