/*
 * Sorts the grid through a press and release pair that shares its state in members. The press
 * finds the header under the pointer, remembers its column and sinks its border; the release
 * compares the object under the pointer with that header and, if they match, moves the marker and
 * sorts. Both handlers record the pointer position first, because the band and object lookups read
 * it from there.
 */
#include "widgets/uo_dw_gridsort.h"

#include "runtime/sys/format.h"
#include "widgets/grid_behaviour.h"

namespace widgets {

namespace {

std::string beforeTab(const std::string& s) { return s.substr(0, s.find('\t')); }

// Maps the marker to its header, "name_t_lag" to "name_t", so a click on the triangle counts as a
// click on the header below it.
std::string withoutMarkerSuffix(std::string s) {
    if (s.size() >= 4 && s.compare(s.size() - 4, 4, "_lag") == 0) s.resize(s.size() - 4);
    return s;
}

}  // namespace

uo_dw_gridsort::uo_dw_gridsort() {
    declareClass("uo_dw_gridsort");
    on("ue_lbuttondown", [this](rt::EventArgs& a) {
        notePointer(a);
        return press();
    });
    on("ue_lbuttonup", [this](rt::EventArgs& a) {
        notePointer(a);
        return release();
    });
}

// The pointer events carry [flags, x, y] in layout units; the presentation is asked in pixels.
void uo_dw_gridsort::notePointer(const rt::EventArgs& a) {
    // An event with fewer than three values leaves the last known position in place.
    if (a.values.size() >= 3) {
        pointerX_ = rt::unitsToPixelsX(static_cast<int>(a.argLong(1)));
        pointerY_ = rt::unitsToPixelsY(static_cast<int>(a.argLong(2)));
    }
}

std::string uo_dw_gridsort::getBandAtPointer() { return bandAtPointer(*this, pointerX_, pointerY_); }
std::string uo_dw_gridsort::getObjectAtPointer() { return objectAtPointer(*this, pointerX_, pointerY_); }

long uo_dw_gridsort::press() {
    if (beforeTab(getBandAtPointer()) != "header") return 0;
    std::string header = beforeTab(getObjectAtPointer());
    if (header.empty()) return 0;
    header = withoutMarkerSuffix(header);
    // the column is the header text's name without its last two characters ("_t")
    const std::string column = header.size() >= 2 ? header.substr(0, header.size() - 2) : std::string();
    // "!" means the grid knows no such column, so header texts without a matching column cannot be
    // pressed.
    if (Describe(column + ".band") == "!") return 0;
    is_pressed_column = column;
    Modify(header + ".border='5'");
    is_button_down = "1";
    capture_ = true;
    return 0;
}

long uo_dw_gridsort::release() {
    // The lookup uses the position of the release, which may be over another object than the
    // press.
    const std::string under = getObjectAtPointer();
    capture_ = false;
    const std::string header = is_pressed_column + "_t";
    // Only an accepted press sets "1", so a release without one does not sort.
    if (is_button_down == "1") {
        const long x = static_cast<long>(rt::toLong(Describe(header + ".x")));
        const long y = static_cast<long>(rt::toLong(Describe(header + ".y")));
        (void)Describe(header + ".width");
        const long height = static_cast<long>(rt::toLong(Describe(header + ".height")));
        std::string target = beforeTab(under);
        if (!target.empty()) {
            target = withoutMarkerSuffix(target);
            if (target == header) {
                // Descending only if this column is already sorted ascending: clicks on one column
                // give A, D, A, and a click on another starts at A.
                const bool descending = is_sorted_column == is_pressed_column && is_sort_direction == "A";
                const std::string direction = descending ? "D" : "A";
                const std::string glyph = descending ? "6" : "5";
                // The old marker is removed before its name is overwritten, as the name is the
                // only way to reach it.
                Modify("destroy " + is_marker_name);
                is_marker_name = header + "_lag";
                Modify("create text(band=header alignment=\"0\" text=\"" + glyph +
                       "\" border=\"0\" color=\"16711680\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" height=\"" + std::to_string(height) + "\" width=\"10\" name=" + is_marker_name +
                       " visible=\"1\"  font.face=\"Webdings\" font.height=\"-12\" font.weight=\"400\"  "
                       "font.family=\"1\" font.pitch=\"2\" font.charset=\"2\" background.mode=\"1\" "
                       "background.color=\"553648127\" )");
                SetSort(is_pressed_column + " " + direction);
                Sort();
                is_sorted_column = is_pressed_column;
                is_pressed_column.clear();
                is_sort_direction = direction;
            }
        }
    }
    // `header` was built before is_pressed_column was cleared, so the right text is raised, also
    // when the release came elsewhere and nothing was sorted.
    Modify(header + ".border='6'");
    is_button_down = "0";
    return 0;
}

}  // namespace widgets
