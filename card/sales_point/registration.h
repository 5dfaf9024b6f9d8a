// Registers the classes of the goods sales point (idempotent).
#pragma once

namespace card {

void registerSalesPointClasses();

}  // namespace card
