// The DataWindow control on the screen: painted by the grid's presentation through the screen canvas,
// scrolled by its scroll bars and the wheel, rows chosen by clicks and keys, cells edited in place with the
// widget of the column's edit style (line edit, masked line edit, drop-down list, check box).
#pragma once

#include <cstdint>
#include <optional>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/dw/controls.h"
#include "runtime/dw/grid_actions.h"
#include "runtime/dw/present_view.h"

class QScrollBar;
class QLineEdit;
class QComboBox;

namespace rt {
class EditMask;
}

namespace rt::qt {

class DataWindowWidget : public QWidget {
public:
    DataWindowWidget(rt::dw::DataWindow& dw, QWidget* parent);
    ~DataWindowWidget() override;

    rt::dw::Presenter& presenter() { return *presenter_; }
    // The area rows are painted in (the widget less its scroll bars).
    QRect gridArea() const;
    // Starts editing the current cell (row and column of the grid); false when it cannot be edited. A check
    // box has no editor: it is toggled in place when `toggle` says so (a click, the space bar), and is
    // otherwise left as it is (false).
    bool editCurrentCell(bool toggle = false);
    // Whether the column is shown as a check box.
    bool isCheckBox(const std::string& column);
    // Whether the column is shown as a drop-down list (ddlb or dddw).
    bool isDropDown(const std::string& column);
    // Whether the current row's cell of the column takes typing: the grid enabled and not read-only, the
    // column in the tab order, not protected and not display-only.
    bool editable(const std::string& column);
    // The in-place editor while one is open (nullptr otherwise).
    QWidget* editor() const { return editor_; }
    // Takes the editor's text into the grid (SetText + AcceptText) and closes it; false when the grid refused
    // it (the editor stays).
    bool commitEdit();
    void cancelEdit();
    // After Tab: a grid that still has the keyboard edits the cell the key moved to, when it takes typing,
    // so the keys that follow go there and the editor shows where they go.
    void goOnEditing();
    // Brings scroll bars in step with the presentation and repaints.
    void refresh();
    // Every shown grid whose rows, values, marks or scroll position changed since it was painted repaints
    // (the front end calls it after each event it delivered to the program).
    static void delivered();

    // The tip of the object under a point ("<name>.tooltip.text", an expression evaluated on its row; a
    // column that widens to its texts and could not widen enough tips its whole text); "" when it has none.
    QString tipAt(QPoint p);
    // Whether column `name` widens to its texts (width.autosize=yes in a grid): as wide as its widest text
    // over the rows needs, never narrower than designed, within the room the grid's width leaves right of
    // its columns; the columns right of it move along, and a text still wider shows whole as its tip.
    bool widensToItsTexts(const std::string& name);
    // Whether the grid's width leaves room right of its columns that such a column could still take.
    bool roomToWiden();

    // Where object `name` of `row` shows (widget pixels; null when it is not on the screen), and the text it
    // shows there (the open editor's text while the cell is being edited): what a user sees and clicks.
    QRect objectRect(const std::string& name, long row);
    QString shownText(const std::string& name, long row);
    // Whether the cell's text fits its width as the screen paints it (not cut off at an edge).
    bool shownWhole(const std::string& name, long row);
    // Whether object `name` of `row` shows in full on the screen: not cut by an edge of the rows' area.
    bool shownInFull(const std::string& name, long row);
    // The column headings the screen shows cut: wider than their box, or past the right edge with no
    // scroll bar to reach them.
    std::vector<std::string> headingsCut();
    // The fields and cells whose data the screen shows cut (the widest text of each over all rows).
    std::vector<std::string> cellsCut();
    // The cells the rows of `other` (a store of this grid's definition) would show cut in this grid, painted
    // as this grid paints and sized as it is now: the values a grid may come to hold, not only those it holds.
    std::vector<std::string> cellsCutOf(rt::dw::Engine& other);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* poll_ = nullptr;  // the look for changes no event told of, while the grid is shown
    // The columns that widen to their texts, laid out again when the rows or the grid's width changed.
    void fitColumns();
    // The room right of the grid's columns as they stand (definition units; below 0 when they overhang).
    long roomRight();
    struct Fit {
        long designed = 0, heading = 0;  // the widths the definition (or a script since) gave
        long applied = 0;                // the width last given to fit
    };
    std::map<std::string, Fit> fits_;
    std::uint64_t fitStamp_ = 0;
    rt::dw::DataWindow* dw() const;
    // Object name and row under a point of the grid area ("" / 0 when none).
    std::pair<std::string, long> hit(QPoint p);
    QRect cellRect(QPoint inside, const std::string& name, long row);
    // "ue_lbuttondown", "ue_lbuttonup", "ue_mousemove" [flags, x, y (layout units), "name<TAB>row" under it].
    void raisePointer(const char* event, QMouseEvent* e);
    // The text the open editor gives the grid (the data value for drop-downs and masks).
    std::string editorText() const;
    // What is being typed is the grid's edit text at every keystroke, so that AcceptText, Update and the
    // scripts of a button, a key or closing read it.
    void syncEditText();
    // Closes an editor the grid no longer edits: its row or column moved, or its text was taken by a script
    // while the focus is elsewhere.
    void dropStaleEditor();
    // Closes an editor whose row has left its place (deleted, moved by a row put before it, gone with the
    // rows a filter, a sort or a retrieve replaced) or whose cell was given another value from elsewhere
    // with nothing typed. Asked after every event and before every message box, so the editor never shows
    // a value over another row.
    void dropEditorOfGoneRow();
    // The row that stands at `row` of the primary buffer as the editor remembers it: the row store and the
    // row's slot in it (a row keeps its slot while it lives, deleted rows included).
    struct RowIdentity {
        const void* store = nullptr;
        std::uint32_t slot = 0;
        bool operator==(const RowIdentity&) const = default;
    };
    RowIdentity rowIdentity(long row);
    RowIdentity editRowIdentity_;
    std::string editHeld_;  // the cell's value under the editor, as its own typing last left it
    rt::dw::RowBeforeEdit editRowBefore_;  // the edited row as the editing began, for Esc to put back
    // Esc: the editor closes and the typing is dropped, with what its handlers wrote into the row.
    void dropTyping();
    bool syncing_ = false;  // while the editor's text is given to the grid
    // The row-selection services read Ctrl and Shift as held during a click.
    void deliverWithKeys(Qt::KeyboardModifiers m, const std::function<void()>& f);
    // Reads the rows of the drop-down grids of dddw columns that hold none (once per column).
    void fillDropDowns();
    std::set<std::string> filledChildren_;
    void openDropDown();
    void moveToRow(long row);
    void layoutBars();
    long contentWidth();  // the right edge of the grid's objects, definition units
    static std::vector<DataWindowWidget*>& liveGrids();
    // What the grid shows as it stands (its presentation stamp and the scroll position); repainted when it
    // differs from the one painted last.
    std::uint64_t shownStamp();
    void repaintIfChanged();
    std::uint64_t paintedStamp_ = 0;
    long contentWidth_ = -1;  // kept between refreshes (-1: to be measured)

    rt::dw::DataWindow* dw_;
    std::shared_ptr<rt::ObjectLife> life_;
    std::unique_ptr<rt::dw::Presenter> presenter_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    QPointer<QWidget> editor_;
    std::string editColumn_;
    std::string editOriginal_;  // the text the editor opened with (data value for drop-downs)
    std::string editSynced_;    // the editor's text the grid was last given
    // The mask rules of an edit-mask column's editor: an EditMask holding the column's mask, so the cell keeps
    // to the same rules as the control.
    std::unique_ptr<rt::EditMask> editMask_;
    long editRow_ = 0;
    QPoint lastClick_;
    // When the press that opened the cell's editor came (the event's time, as the toolkit times a
    // double-click): a second press on the editor within the double-click time is the second half of a
    // double-click on the cell. None once the pointer has done anything else.
    std::optional<quint64> editorOpenedAt_;
    bool updatingBars_ = false;
};

}  // namespace rt::qt
