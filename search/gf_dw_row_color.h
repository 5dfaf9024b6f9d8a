// Row colours of a grid or crosstab: every column's background becomes the colour text given, by default
// the current row light blue and the others alternating light cyan (even rows) and white (odd rows). Other
// presentation styles are left alone. Always 0.
#pragma once

#include <string>

#include "runtime/dw/datawindow.h"

namespace search {

extern const std::string kDefaultRowColor;

int gf_dw_row_color(rt::dw::Engine& dw, const std::string& color = {});

}  // namespace search
