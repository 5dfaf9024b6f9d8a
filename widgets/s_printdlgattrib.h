// The print-dialog attribute record a print run fills, hands to a dialog step and applies, and the two
// page set-up records the library declares for its callers.
#pragma once

namespace widgets {

// Positions 4, 9 and 10 are kept as spare flags: nothing sets or reads them.
struct s_printdlgattrib {
    bool print_all = false;        // 1
    bool print_pages = false;      // 2: from_page .. to_page
    bool print_selection = false;  // 3: only the selected rows
    bool spare4 = false;           // 4
    bool no_selection = false;     // 5: no row is selected
    bool collate_copies = false;   // 6
    long copy_count = 0;           // 7
    bool to_file = false;          // 8
    bool spare9 = false;           // 9
    bool spare10 = false;          // 10
    long from_page = 0;            // 11
    long to_page = 0;              // 12
    long min_page = 0;             // 13
    long max_page = 0;             // 14
};

// Declared for callers that keep page set-up choices; nothing in the system fills or reads them.
struct s_pagesetupattrib {
    long margin_left = 0, margin_top = 0, margin_right = 0, margin_bottom = 0;
    long paper_size = 0;
    long orientation = 0;
};

struct s_paperattrib {
    long paper_size = 0;
    long width = 0, height = 0;
};

}  // namespace widgets
