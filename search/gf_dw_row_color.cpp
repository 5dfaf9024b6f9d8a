/*
 * Recolours the columns of a grid or crosstab by walking the tab-separated object list and
 * modifying each object whose type is column.
 */
#include "search/gf_dw_row_color.h"

namespace search {

// The text before the tab is the plain value and the expression after it is worked out per row;
// the current-row test comes first, so a current even row is light blue.
const std::string kDefaultRowColor = std::string("536870912\t") +
                                     "if( getrow() =currentRow(),rgb(153,204,255)," +
                                     "if(mod( getrow(), 2 ) = 0,rgb(118,225,247),rgb(255,255,255)) )";

int gf_dw_row_color(rt::dw::Engine& dw, const std::string& color) {
    const std::string apply = color.empty() ? kDefaultRowColor : color;
    const std::string objects = dw.Describe("datawindow.objects");
    const std::string style = dw.Describe("DataWindow.Processing");
    if (style != "1" && style != "4") return 0;
    std::size_t start = 0;
    while (start <= objects.size()) {
        const std::size_t tab = objects.find('\t', start);
        std::string name = objects.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // The last name loses its trailing blanks; an all-blank one becomes empty, as npos + 1 is
        // 0, and is skipped.
        if (tab == std::string::npos) name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty() && dw.Describe(name + ".type") == "column")
            dw.Modify(name + ".background.color ='" + apply + "'");
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return 0;
}

}  // namespace search
