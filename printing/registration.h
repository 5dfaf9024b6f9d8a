// The class table of the printing library (registered at start-up; tests call these to be sure).
#pragma once

namespace printing {

void registerClasses();
// The layout tool, the query builder, the printer dialog and the preview with the scale bar.
void registerPrintToolClasses();

}  // namespace printing
