// The scenario runner: runs a scenario file (one command a line, UTF-8) against a fresh database in a fresh
// program directory. By default through the Qt front end: every window is drawn by the program's Qt renderer
// (offscreen platform), the user's actions are Qt input events sent to the widget that shows the control (the
// pointer at a point of it, the keys to the focus window), and what is checked is read from the widgets. With
// --model the actions go straight to the program's objects (a quick extra, not the proof). In both modes
// message boxes, file, folder and print dialogs and pop-up menus are answered from the file, and the clock is
// the runner's (tick).
//
// Syntax: words separated by blanks; "double quoted" words may hold blanks and the escapes \" \\ \n \r \t;
// a line starting with # is a comment. Control names are looked up in the active window (the window last
// opened or activated), or written "w_class.control". Commands:
//
//   database demo|seed                   what the fresh database holds (before any other command; seed default)
//   database large SCALE                 the demo grown by two busy years times SCALE (bench/gen_large.h;
//                                        the environment's MD_LARGE_SCALE, when set, in its place)
//   allow-broken RULE                    the scenario means to leave this record rule (database/invariants.sql)
//                                        broken; every other rule is checked at the end of every scenario
//   allow-unlike-stored W                the scenario knows window W to show, after a save, what is not stored
//                                        (a fault left for later); every other window that saves is checked:
//                                        after each line that commits, and at each message box after it, every
//                                        grid of the window that saved shows, for the rows and columns it
//                                        shows, what a fresh read of them gives. W must then show it
//   start [ARGS]                         the scenario runs on the product's application object ("toolbar"),
//                                        whose open event starts the program in the fresh program directory
//   open W | openparm W VALUE            open a window (VALUE "text" -> StringParm, a bare number -> DoubleParm)
//   opensheet W FRAME | opensheetparm W FRAME VALUE
//   window W                             bring an open window to the front (its title bar clicked)
//   close W                              the user closes a window by its close box (closequery applies;
//                                        what it posts is delivered, as after every line)
//   (Qt mode: a window not shown or behind a response window fails these two lines)
//
// The user's actions (Qt mode: MODS are any of ctrl, shift, alt, held during the click or key; a control
// hidden, disabled, covered by another or behind a response window fails the line):
//   click C [MODS] | dblclick C [MODS] | rclick C [MODS]   at the control's centre (a check box: its box)
//   clickat C X Y [MODS]                 a click at a point of the control (pixels from its top-left corner)
//   press C [X Y] [MODS] | release C | release X Y   the left button pressed on a control (its centre or
//                                        a point of it), released over a control
//                                        or at a point of the active window's client area (the pressed
//                                        control keeps the pointer, so releasing elsewhere drags off it)
//   wheel C N                            (offscreen) the wheel turned N notches towards the user over the
//                                        control's centre (negative: away from the user)
//   moveto C X Y                         the pointer moved to a point of a control (a held button stays
//                                        held: the pressed control keeps the pointer, so this drags)
//   focus C                              the keyboard to a control: a click into an edit, list or grid;
//                                        any other control (a button, check box, a button the program
//                                        draws) gets it as Tab brings it: focusing never clicks, and a
//                                        control Tab cannot reach fails the line
//   set C TEXT                           replace a field's text: click into it (unless it has the focus),
//                                        select all (Ctrl+A), type TEXT as keys (empty: Delete)
//   selectall C                          click into a field (unless it has the focus) and press Ctrl+A
//   type TEXT                            keys typed at the caret of the focused widget (\n Enter, \t Tab;
//                                        Chinese arrives as the input method's committed text; on the
//                                        desktop as a typing tool sends it, through a spare key mapped to
//                                        the character while it is struck and until the program has read it;
//                                        hurried, for 75 ms whether or not the program has read it)
//   key C|W KEY [MODS]                   a key ("Enter", "Tab", "Esc", "F4", "Down", "A", ...; "Tab shift" is
//                                        Shift+Tab, "Down alt" Alt+Down) to the focused widget; a control gets
//                                        the focus first (as focus C), a window is brought to the front
//   select C TEXT|#N [MODS]              pick an item of a drop-down (its list opened by a click, on the arrow
//                                        when it is editable, then the item clicked) or of a list box; on a
//                                        grid, of the drop-down of the cell being edited
//   item C LABEL|#N [MODS] | dblitem ... | ritem ...   click an item of a list view or tree view (its
//                                        parents must be open) by its text, or by its place #N (from 1; a
//                                        tree's items counted in order, children after their parent).
//                                        A word of digits is a text: "item lv_1 1002" is the bill 1002
//   item C LABEL|#N box [MODS]           the click on the item's check box (a tree's state picture)
//   row C N [COLUMN] [MODS] | dblrow C N [COLUMN] [MODS]   click or double-click row N of a grid (0: below the
//                                        rows), on the column's cell (else between the row's objects); a
//                                        row off the screen is brought into view with the grid's scroll bar
//   cellclick C N COLUMN [MODS]          a click on a grid cell (the same as row C N COLUMN)
//   cell C N COLUMN TEXT                 click the cell, select all and type TEXT into its editor; the editor
//                                        stays open as after a user's typing (Tab, Enter or a click elsewhere
//                                        is the next line's business)
//   cellarrow C N COLUMN                 a click on the drop-down arrow at the right end of a grid cell
//                                        (the cell's editor and its list open; `select C ITEM` then picks
//                                        from that list)
//   tab C INDEX                          click a tab page's tab
//   menu ITEM                            choose an item of the active window's menu bar (or its frame's): its
//                                        action triggered; a disabled item, one under a disabled drop-down
//                                        or a menu bar behind a response window fails the line
//
// Scripted dialogs, the clock and the program directory:
//   answer N|NAME [after SECONDS]        the next message box answers button N or the button named ok, cancel,
//                                        yes, no, retry, abort, ignore (after the clock ran SECONDS)
//   answer-file PATH | cancel-file | answer-folder PATH | answer-menu ITEM [after SECONDS] | answer-print 0|1
//   answer-printsetup 0|1                the next printer set-up dialog is confirmed (1) or cancelled (0)
//   printers none                        from here on the print service answers with no printer installed
//                                        (the runner's own has one): the dialogs can print into files only
//   tick SECONDS                         advance the clock, delivering timer events
//   clock "yyyy-mm-dd hh:mm:ss" | now    the workstation's date and time (the program's and the database's
//                                        getdate()) stand at that instant (now: the present one) from here on
//                                        and move only with the runner's clock (tick, answer ... after)
//   exec SQL                             run a statement on the database and commit (set-up)
//   ini FILE SECTION KEY VALUE           write a setting into an INI file of the program directory
//   pictures                             draw the program's pictures into pics/, as a new program
//                                        directory of scripts/run gets them
//   remove PATH | mkdir PATH | mkfifo PATH   delete (a file or folder), make a folder or a named pipe in the
//                                        program directory
//
// Checks (Qt mode: texts, states and items as the widgets show them):
//   expect-file PATH | expect-no-file PATH
//   expect-pdf-text PATH TEXT            the PDF file's text (pdftotext) holds TEXT
//   expect-pdf-no-text PATH TEXT         the PDF file's text does not hold TEXT
//   expect-pdf-inset PATH MM             every word of the PDF file's first page stands at least MM
//                                        millimetres in from the paper's left and top edges
//   expect-pdf-within PATH MM            every word of every page of the PDF file stands at least MM
//                                        millimetres in from each of its page's four edges
//   expect-pdf-under PATH FIGURE HEADING the PDF file's first page prints FIGURE (its last one) in the column of
//                                        HEADING: from the heading's left edge to the next heading's on its line
//   expect-pdf-gap PATH LEFT RIGHT MM    on a line of the PDF file's first page the word RIGHT follows the word
//                                        LEFT at most MM millimetres after LEFT's right end
//   expect-pdf-in-cell PATH WORD MM      every WORD of the PDF file's first page stands inside its cell, at least
//                                        MM millimetres from the lines on both sides (the page rendered)
//   expect-pdf-span PATH LEFT RIGHT MM   on a line of the PDF file's first page, from the word LEFT's left edge
//                                        to the word RIGHT's right end is at least MM millimetres (the scale)
//   expect-pdf-page PATH W H             the PDF file's first page is W by H millimetres (to half a millimetre)
//   expect-xls-heading PATH C            the .xls file's first row holds the headings grid C shows (the texts
//                                        of its heading band, left to right), one a cell, and no other cell
//   expect-xls-number PATH ROW COLUMN TEXT   the .xls file's first sheet holds a number in this cell (ROW and
//                                        COLUMN from 1, the heading row 1) that the spreadsheet shows as TEXT
//   expect-registry KEY NAME VALUE       the registry store of the program directory holds this text value
//                                        ("{dir}" in VALUE stands for the program directory)
//   sql SQL = VALUE                      the first column of the first row equals VALUE (null: the bare word null)
//   expect-window W | expect-no-window W | expect-ended   (Qt mode: expect-window wants the window shown)
//   expect-opened W                      W was opened since the last expect-opened that matched (even if it
//                                        has closed again, as a response window has)
//   expect-message TITLE TEXT [ICON] [BUTTONS]   the next message box not yet checked has this title and
//                                        text (and icon "StopSign!" / buttons "YesNo!" when given)
//   expect-message-start TITLE TEXT [ICON] [BUTTONS]   the same, the text beginning with TEXT
//   expect-no-message                    every message box shown has been checked
//   expect-text C TEXT                   the text a field, drop-down, label or button shows (a control the
//                                        program draws: the texts its paint event paints, each once, one a
//                                        line)
//   expect-cell C ROW COLUMN TEXT        the text a grid shows in a cell (the open editor's while it is edited);
//                                        Qt mode: and the screen shows the grid painted as it holds its rows now
//   expect-whole C ROW COLUMN            (Qt mode) the cell's text fits its width on the screen, not cut off
//   expect-tip C ROW COLUMN TEXT         (Qt mode) the tip the pointer resting on the cell shows ("" for none)
//   expect-cell-in-view C ROW COLUMN     (Qt mode) the cell shows in full: on the screen, not cut by an edge
//                                        of the grid's rows
//   expect-under C OBJECT COLUMN         (Qt mode) the grid paints OBJECT (a figure below its rows: a total)
//                                        under COLUMN: its middle within the column's cells of row 1
//   expect-file-dialog-cell FILE HEADING TEXT   (Qt mode) the next file or folder dialog lists FILE with TEXT
//                                        under HEADING (大小, 类型, ...), as its list of files shows it
//   expect-texts-whole W                 (Qt mode) every text window W shows reads whole: its title bar, and
//                                        each shown caption, static text, button, check box and group box
//                                        title, drop-down and field text (a pick box's longest entry too),
//                                        item of a list, tree or report view (closed branches too), grid
//                                        column heading and grid field or cell (its widest text over all
//                                        the rows, and over the widest values the column may come to hold:
//                                        every row its query gives over any period, a row of the widest
//                                        date-times and numbers made from the clock their forms give,
//                                        amounts of 99,999.99, bank card numbers and names of goods,
//                                        gifts, members and tables as long as their fields take,
//                                        runner/longest_cells.h; a column that widens to its texts may
//                                        cut one only at the room the grid gives, showing it as its tip),
//                                        on the tab pages not shown too, fits the
//                                        room the screen gives it, no two of them are drawn over each other,
//                                        and no control is stacked over a static text, button, check box
//                                        or field (the room its text is drawn in);
//                                        and money reads as money: every grid cell and field holding money
//                                        (a decimal(2) column, a decimal computed field of two places or
//                                        the general format, a decimal mask of two places) shows two
//                                        places with a digit before the point, and a grid's stands right
//   sweep-typed-numbers W [LINE...]     (Qt mode) every figure of typed_numbers.h (-1, 0, 0.5, 0.05, "1,000",
//                                        twelve digits, a letter, nothing) typed into every number field and
//                                        number cell of W's current row that takes typing, each left by Tab
//                                        and then by Enter: refused with a message naming the input (nothing
//                                        written, the focus back), or taken as typed (held, shown, stored
//                                        where the window writes, handed back by a response window); none
//                                        below zero. Boxes get their least committing answer, response windows
//                                        the trials open are closed. The quoted LINEs open W again (or bring
//                                        its inputs back) after a trial closed it; without them the rest of
//                                        its trials wait for the next sweep of W, and the scenario fails at
//                                        its end while trials are left
//   keep-cell C ROW COLUMN NAME          keep the text a grid shows in a cell: "{NAME}" in the words of the
//                                        lines after it stands for that text (a number the window made up)
//   expect-scroll C H V                  a grid's scroll position (layout units across and down)
//   expect-selected C ROW                a grid shows the row selected (Qt mode: among the rows on the screen,
//                                        and the screen painted from what the grid holds: the runner
//                                        repaints nothing)
//   expect-title W TEXT | expect-focus C (Qt mode: the title bar's text; the widget with Qt's focus)
//   expect-no-popup                      (Qt mode) no drop-down's list or pop-up stands open over the windows
//   expect-in-front W OWNER              (Qt mode) the window manager keeps W in front of OWNER: W is of a
//                                        dialog-like type and transient for OWNER, or for a window in front of it
//   expect-enabled C|ITEM | expect-disabled C|ITEM (a menu item of the active window's menu or its frame's,
//                                        as its menu bar shows it; Qt mode: a disabled button, field,
//                                        drop-down or label also looks disabled: no pixel of its enabled
//                                        text colour, and a field shows no typing ground)
//   expect-visible C | expect-hidden C | expect-checked C | expect-unchecked C
//   expect-items C N                     a list has N items (a tree view: all its items)
//   expect-menu-end ITEM TEXT...         the drop-down ITEM, opened as a user opens it, ends with these
//                                        entries (texts as shown, access keys dropped; "-" a separator)
//   expect-error NUMBER                  the oldest run-time error not yet checked has this number
//   expect-opened-within MS              the line before (a menu item chosen, a click), what it posted and
//                                        the repaints after it took no more than MS milliseconds of the
//                                        program's processor time (a busy machine does not stretch it)
//   expect-opened-within-demo FACTOR MS  (database large) the line before took no more than FACTOR times
//                                        what it took on the demo database (the scenario's lines run there
//                                        first, without growing and without idle waits), or MS if more
//   expect-idle-cpu PERCENT SECONDS      (Qt mode) with nothing done for SECONDS (the program's clock running,
//                                        its windows' timers due as they fall) the program uses no more than
//                                        PERCENT of one core
//   expect-rules-hold                    the record rules hold now (those allow-broken names excepted), as
//                                        the runner checks them at the end
// (Qt mode: every line fails in which a control's paint changed a property of a control: a paint that
// asks for the next paint never lets the program rest.)
//
// The desktop mode (a line "# desktop" among the file's leading comments; md-scenario --desktop): the runner
// starts its own X server (Xvfb, a free display, 1280x1024x24) and window manager (openbox with
// runner/openbox.xml) and runs Qt on its xcb platform there. The pointer and keys go through the X server
// (XTest): the manager raises, focuses, moves and resizes windows as for a user, and Qt hears what it did.
// After each input the runner waits until the X server, the manager and Qt have all dealt with it (no fixed
// sleeps; a manager that does not answer fails the line). A press also fails where the screen shows another
// window in front of the control. `window W` clicks W's real title bar (a sheet's own within the frame),
// `close W` the real close box; `clickat` and `moveto` also take a window name (a point of its client area):
//   moveto C X Y [steps N]               (all modes) the pointer moves there in N even steps from where it is
//   wm W maximize|minimize|restore       asked of the manager as a task bar asks it; waits until it is done
//                                        (restore: a minimised window shown again, else a maximised one normal)
//   wm-resize W WIDTH HEIGHT | wm-move W X Y   the client area resized / moved, pixels, through the manager
//   hurry on|off                         on: the input of the lines that follow goes to the X server without
//                                        the runner waiting between them (a quick hand: the keys typed right
//                                        after a click arrive before the program has dealt with the click);
//                                        off: waits until all of it has been dealt with. Only inputs go
//                                        between them: a check reads the screen before it is in step
//   title-press W | title-release        the left button pressed and held on the window manager's title bar
//                                        of W (the manager takes it, the program is never given it), let go
//   idle MS                              the program runs for MS milliseconds of real time (what it times
//                                        on the wall clock, not the runner's: tick)
// Checks that read the X server:
//   expect-stacking W1 W2 ...            these top-level windows stand in this order, front first (others may
//                                        stand between them)
//   expect-geometry W X Y WIDTH HEIGHT   the client area on the screen, pixels; * for a value not checked
//   expect-state W normal|maximized|minimized   as the manager holds it (_NET_WM_STATE, WM_STATE)
//   expect-on-screen C                   the control lies wholly within the screen and its window's client area
//   expect-least-size W WIDTH HEIGHT     the manager keeps W's client area at least this large (its size
//                                        hints hold a least size of at least WIDTH x HEIGHT pixels)
//   expect-decorated W yes|no            the manager draws a frame with a title bar around W
//   expect-maximize-box W yes|no         the manager offers to maximise W (its allowed actions)
//   expect-pixel C|W X Y #RRGGBB [TOLERANCE]   the colour the screen shows at a point of a control or window
//   screenshot FILE                      the whole screen as a PNG in the program directory (to look at)
//   sweep-resizing-windows               every window class with resize rules (the Resizable style or a
//                                        "resize" script; not response windows, child windows or windows
//                                        without a title bar) is opened as the frame's menu opens it (plainly,
//                                        one that a button opens; the open frame where it stands; not one
//                                        the menu opens in a way of its own, a sheet, the screen lock, a
//                                        table's window, nor one that asks something opened plainly). One
//                                        opening maximised is restored (its frame within the screen); one that
//                                        resizes is made larger, maximised and restored by the manager (it
//                                        must offer to maximise it), and one that keeps a least size is made
//                                        smaller than it opened (it keeps that size); one of a fixed
//                                        size is minimised and shown again. After each, every shown control
//                                        (drawn shapes aside) lies within the client area and no two controls
//                                        of one parent apart at the opening stand over each other; larger or
//                                        maximised, the controls reach the right and bottom edges as near as
//                                        at the opening, in proportion, and a tab control's pages fill it as
//                                        it grows. Each page of a tab control is judged while it is shown (one
//                                        that asks for a choice first is left out). One failure lists every
//                                        window's faults
//   expect-in-front W OWNER              also: the X server stacks W in front of OWNER now
// These fail outside the desktop mode. Message boxes, dialogs, response windows and the clock stay scripted.
//
// Every message box and file or folder dialog is also laid out as the front end shows it (off the screen)
// and fails the line when it cuts a text: a message's, a file list's size, kind or date. On the desktop, a
// window without a title bar the program shows while it runs a statement (a notice over a long query) must
// be on the screen as its widgets paint it, with no frame of the window manager.
//
// While a response window waits, the lines that follow run inside it until it closes (a button held by the
// press that opened it is released first). Qt's events and the program's posted events are processed after
// each line. Failures: a failed
// expectation, a message box or window nothing answers, a scripted answer never used, a run-time error no
// expect-error checked, an unknown command, an action the pointer or keyboard cannot do, records that no longer
// hold together at the end (a record rule broken that no allow-broken line names). The first failure
// stops the scenario. Commands that work on the screen (type, clickat, cellclick, selectall, press, release,
// moveto, cellarrow, expect-cell) fail in the model mode.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace rt::sql {
class Transaction;
}

namespace scn {

// The runner's connection to the scenario's database (valid while a scenario runs): the `sql` and `exec`
// commands and the runner's own demo windows use it.
rt::sql::Transaction& transaction();

// Splits one line into words (quotes and escapes resolved; `quoted` tells which words were quoted).
// Returns false with a message on a bad line.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error,
                std::vector<bool>* quoted = nullptr);

struct Result {
    bool ok = true;
    std::vector<std::string> failures;  // "file:line: text"
    std::string programDir;             // where it ran (left in place with keep)
};

// How the user's actions reach the program: through the Qt front end (windows drawn by the Qt renderer
// offscreen, input as Qt events, texts read from the widgets), or straight on the program's objects (model).
enum class Mode { Qt, Model };

// Runs one scenario file. `workDir` is where the fresh program directory is made (a temporary folder by
// default); the directory is removed afterwards unless keep is set. The Qt mode needs a QApplication.
Result runScenario(const std::filesystem::path& file, const std::filesystem::path& workDir = {}, bool keep = false,
                   Mode mode = Mode::Qt);

}  // namespace scn
