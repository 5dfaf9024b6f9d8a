// Presentation of a grid: its bands and objects laid out and painted on a canvas, on the screen (header at
// the top, rows scrolled by the vertical position, footer at the bottom), in print preview and on paper
// pages; hit testing; paging (page(), pageCount(), first and last row on a page).
//
// The layout is the sequence of band instances ("slices") the rows produce: for each row the group headers
// that start there, the detail band, the group trailers that end there; the summary after the last row.
// It is built once and kept until the rows or the definition change (invalidate(), or a change of the row
// count, which is noticed by itself); pages are cut from it, so painting page n costs the rows of page n.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw/canvas.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/eval_context.h"
#include "runtime/dw/present_paging.h"
#include "runtime/dw/present_units.h"

namespace rt::dw {

enum class BandKind { Header, Detail, Summary, Footer, GroupHeader, GroupTrailer };

// One band instance of the body. `row`: the detail's row; a group header's first row; a group trailer's
// last row; the summary's last row.
struct Slice {
    BandKind kind = BandKind::Detail;
    int level = 0;  // group level of group headers and trailers
    long row = 0;
    int height = 0;  // definition units
};

struct PageInfo {
    size_t firstSlice = 0;  // [firstSlice, endSlice) of the layout
    size_t endSlice = 0;
    long firstRow = 0;      // first and last detail row on the page, 0 when it has none
    long lastRow = 0;
    long rowsUpTo = 0;      // the last detail row on this page or an earlier one (ascending over the pages)
};

// A paper page: its size in inches and its margins in definition units, read from datawindow.print.*.
struct PageSetup {
    double paperWidthIn = 8.27;  // A4
    double paperHeightIn = 11.69;
    bool landscape = false;
    double marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    int scale = 100;  // print.scale, percent

    // From print.paper.size (1 to 41 the paper codes; 0 the default printer's paper, A4 unless the default
    // paper source names one),
    // print.orientation (1 landscape, 0 and 2 portrait), print.margin.* and print.scale.
    static PageSetup fromEngine(Engine& e);
    double widthIn() const { return landscape ? paperHeightIn : paperWidthIn; }
    double heightIn() const { return landscape ? paperWidthIn : paperHeightIn; }
};

// What a grid needs of a sheet to print on it: its header band (a report's title and headings), one detail
// row and its footer band (the foot line) one under the other at the sheet's print scale, within margins
// none of which is below zero, and some width between the left and the right margin. Less, and the bands
// would print over one another on a sheet for every row.
struct SheetRoom {
    double bandsIn = 0;        // the height the header, a row and the footer take on paper
    double downLimitIn = 0;    // the most the top and bottom margins may take together (below zero: the
                               // sheet is too low even without margins)
    double acrossLimitIn = 0;  // the width the left and right margins together must stay below
    double downIn = 0, acrossIn = 0;  // what the sheet's margins take
    bool negativeMargin = false;
    bool holds() const { return !negativeMargin && acrossIn < acrossLimitIn && downIn <= downLimitIn; }
};
SheetRoom sheetRoom(const Engine& e, const PageSetup& sheet);
// Why a print job refuses a sheet that does not hold a row (the print settings say it with the figures).
inline constexpr const char* kSheetTooSmall =
    "纸上可打印的地方放不下表头、一行和页脚，请在打印设置中改小页边距或换大一些的纸";

// On paper a text too wide for its cell is set narrower: words never below this many fifths of their face's
// width; digits (a text of nothing but digits, blanks and the signs of numbers, dates and times) as far as
// they must.
inline constexpr int kNarrowestFaceFifths = 3;
bool isWords(std::string_view text);

// The paper size of a print.paper.size code (1 to 41), in inches, width first; A4 for any other code.
std::pair<double, double> paperSizeOf(int code);

// The default printer's own paper in inches (width, height), nullopt when it keeps none of its own: what
// paper code 0 prints on. The printer set-up installs it; without one code 0 is A4.
using DefaultPaperSource = std::function<std::optional<std::pair<double, double>>()>;
void setDefaultPaperSource(DefaultPaperSource source);
// Makes a paper the default printer's own: `code` 1 to 41 the paper of that code, 256 a size of the user's
// own, `length` by `width` tenths of a millimetre. True when it was stored; false for a code or size the
// printer set-up refuses, without a default printer, and without a printer set-up installed.
using DefaultPaperSetter = std::function<bool(unsigned code, unsigned length, unsigned width)>;
void setDefaultPaperSetter(DefaultPaperSetter setter);
bool setDefaultPaper(unsigned code, unsigned length, unsigned width);

class Presenter;

// The expression context of painting: the engine's rows with page(), pageCount() and page ranges of the
// pagination in force; while a page is painted, page() is that page's number whatever row it is asked for.
class PresentContext : public EvalContext {
public:
    PresentContext(const Engine& e, const std::vector<PageInfo>* pages, long paintingPage = 0);
    long page(long row) const override;
    long pageCount() const override;
    std::pair<long, long> pageRows(long row) const override;
    void setPaintingPage(long page) { paintingPage_ = page; }

private:
    const std::vector<PageInfo>* pages_;
    long paintingPage_ = 0;
};

class Presenter : public PagingSource {
public:
    explicit Presenter(Engine& engine);  // attaches itself as the engine's paging source
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    Engine& engine() { return e_; }
    // The rows or the definition changed (values that decide groups, band heights, objects).
    void invalidate();

    // ---- layout
    const std::vector<Slice>& slices();
    int bandHeight(BandKind kind, int level = 0) const;  // definition units
    UnitScale screenScale() const;                         // units, 96 dpi, the grid's zoom

    // ---- screen
    void setClientSize(draw::Size px) { client_ = px; }
    draw::Size clientSize() const { return client_; }
    // Scroll positions in definition units; the vertical one is clamped to the body's length. They are
    // written to the grid's datawindow.verticalscrollposition / horizontalscrollposition, and a value a
    // script sets there by Modify is taken up at the next paint or hit test.
    void setVerticalScroll(long units);
    long verticalScroll() const { return vscroll_; }
    void setHorizontalScroll(long units);
    long horizontalScroll() const { return hscroll_; }
    // The position the next paint shows: a script's Modify taken up; in the preview, the sheet's pan.
    long paintedScroll(bool horizontal);
    long verticalScrollMaximum();
    // Scrolls so that `row` is the first row shown (ScrollToRow).
    void scrollToRow(long row);
    long firstRowOnScreen();
    long lastRowOnScreen();
    // Overrides the grid's own SetRowFocusIndicator for this presentation.
    void setFocusIndicator(FocusIndicator f) { focus_ = f; }

    // Paints the control: the rows on the screen, or the preview page when datawindow.print.preview is on.
    void paint(draw::Canvas& c);

    // ---- hit testing, points in client pixels (screen mode)
    // "name<TAB>row" of the object under the point, "" when none.
    std::string objectAtPoint(draw::Point p);
    // "band<TAB>row" ("detail", "header", "footer", "summary", "header.1", "trailer.1"), "" outside.
    std::string bandAtPoint(draw::Point p);

    // ---- pages
    // Screen pages (each a body-height of rows) or paper pages; paper pages are what printing and preview use.
    const std::vector<PageInfo>& screenPages();
    const std::vector<PageInfo>& printPages();
    long pageOfRow(long row, bool print = true);  // 0 when the row is not shown
    // Paints paper page `page` (1-based) with (0,0) at the paper's top-left corner, at the canvas's
    // resolution times `zoom`.
    void paintPage(draw::Canvas& c, long page, double zoom = 1.0);
    draw::Size pagePixels(const draw::Canvas& c, double zoom = 1.0);

    // ---- preview (datawindow.print.preview = yes): one paper page at the preview zoom, with centimetre
    // rulers when datawindow.print.preview.rulers is on
    bool previewMode();
    long previewPage() const { return previewPage_; }
    // In the preview the scroll positions pan the sheet (in pointer units at the preview zoom), within the
    // sheet's overhang over the control as last painted.
    long scrollLimit(bool horizontal) override;
    // The sheet with its border, shadow and rulers in pixels at the preview zoom: a control smaller than it
    // gets scroll bars over what overhangs.
    draw::Size previewExtent();
    double previewZoom() const { return previewZoom_; }
    void setPreviewPage(long page);
    void scrollNextPage() { setPreviewPage(previewPage_ + 1); }
    void scrollPriorPage() { setPreviewPage(previewPage_ - 1); }

    // datawindow.firstrowonpage / lastrowonpage: of the screen, or of the preview page.
    long firstRowOnPage() override;
    long lastRowOnPage() override;
    // PagingSource: the pages of the mode in force (paper pages in preview, screen pages otherwise).
    long page(long row) override;
    long pageCount() override;
    std::pair<long, long> pageRows(long row) override;
    // A page of the screen (the preview's next page), or a row of it.
    long scroll(int pages, int rows) override;
    void showRow(long row) override;
    long printPageCount() { return static_cast<long>(printPages().size()); }

    // The context expressions of this presentation are evaluated in (page numbers of paper pages in print
    // and preview, of screen pages on the screen).
    PresentContext context(bool print);

    // The text an object shows for `row` (texts, columns through their formats and code tables, computed
    // fields); for tests and for the Qt front end's edit control.
    std::string objectText(const Section& obj, long row, const ExprContext& ctx);
    // The text as painted on canvas `c`: a figure (the value of a number column or computed field) too wide
    // for its one-line object shows as "#" marks across it, never with its leading digits cut off.
    std::string paintedText(draw::Canvas& c, const Section& obj, long row, const ExprContext& ctx);
    // Whether the one-line text an object shows for `row` fits the object's width as canvas `c` measures
    // it (wider, it is cut off where it is painted).
    bool textFits(draw::Canvas& c, const Section& obj, long row);
    // The width canvas `c` gives `text` in the font the object paints `row` with (pixels).
    int textWidth(draw::Canvas& c, const Section& obj, long row, const std::string& text);
    // The width (definition units) object `obj` needs to show the widest one-line text it holds over
    // every row of the grid whole on the screen, as canvas `c` measures it, with its cell's insets.
    long widestTextUnits(draw::Canvas& c, const Section& obj);
    // The names of the header texts (the column headings) the screen does not show whole as canvas `c`
    // measures them: wider than their object, or reaching past the right edge of the client area when
    // no horizontal scroll bar can bring them into view (`scrollable` false).
    std::vector<std::string> headingsCut(draw::Canvas& c, bool scrollable);
    // The fields and cells whose one-line text the screen does not show whole, over every row the grid
    // holds (the widest text of each): "NAME row N \"TEXT\" (needs W px, has R)", or past the right edge
    // of the client area with no scroll bar to reach it.
    std::vector<std::string> cellsCut(draw::Canvas& c, bool scrollable);
    // A figure the grid shows: a number column's or computed field's value through its format.
    struct ShownFigure {
        std::string object;
        long row = 0;
        Value value;
        std::string text;
        int alignment = 0;  // 0 left, 1 right, 2 centre
    };
    // Every figure over every row the grid holds (the detail band), and over the rows the screen shows the
    // header, footer and summary for; hidden objects and those without width left out.
    std::vector<ShownFigure> shownFigures();
    // An attribute of an object or band, its expression ("default<TAB>expression") evaluated for `row`.
    std::string attribute(const AttrList& obj, std::string_view name, long row, const ExprContext& ctx,
                          std::string_view dflt = {});

private:
    // objectText, telling whether the text is a figure (a number the object shows through its format).
    std::string objectText(const Section& obj, long row, const ExprContext& ctx, bool* figure);
    struct PaintTarget;
    void ensureLayout();
    void buildLayout();
    std::vector<PageInfo> paginate(double bodyHeight, bool print);
    long rowForBand(BandKind kind, const PageInfo* page, long firstShown, long lastShown) const;
    void paintBand(draw::Canvas& c, const PaintTarget& t, BandKind kind, int level, long row, int yPx,
                   const ExprContext& ctx, bool selected);
    void paintObject(draw::Canvas& c, const PaintTarget& t, const Section& obj, long row, int bandTopPx,
                     const ExprContext& ctx);
    void paintBorder(draw::Canvas& c, const draw::Rect& r, int border);
    static int textInsetPx(int border);
    // The room a text keeps from the left and the right side of its object on the screen: inside a border,
    // and in a list ruled by the grid's lines, from the line at a cell's or a heading's right edge.
    struct Inset {
        int left = 0, right = 0;
    };
    Inset screenInset(const Section& obj, long row, const ExprContext& ctx);
    int pointerRoomPx() const;
    // The pixel x of the definition's x = 0 on the screen: the scroll and the current-row pointer's strip.
    int screenLeftPx() const;
    void paintGridLines(draw::Canvas& c, const PaintTarget& t, std::string_view band, int yPx, int hPx);
    void paintScreen(draw::Canvas& c);
    void syncScroll();
    void paintPreview(draw::Canvas& c);
    void paintRulers(draw::Canvas& c, draw::Point paperAt, double zoom);
    draw::Rect objectRect(const Section& obj, const UnitScale& s, int bandTopPx, int xOffsetPx, long row,
                          const ExprContext& ctx);
    std::string bandName(BandKind kind, int level) const;
    draw::Font fontOf(const AttrList& obj, const UnitScale& s, long row, const ExprContext& ctx);
    int bodyTopPx() const;
    int bodyBottomPx() const;
    long sliceAtOffset(long units);  // index of the slice covering a body offset
    std::shared_ptr<const Expression> compiled(const std::string& text);

    Engine& e_;
    draw::Size client_{0, 0};
    long vscroll_ = 0;
    long hscroll_ = 0;
    std::string seenV_ = "0", seenH_ = "0";  // the scroll texts last seen in the grid's properties
    long previewPage_ = 1;
    static constexpr int kRulerPx = 18;  // the rulers' strips
    double previewZoom_ = 1.0, previewDpiX_ = 96, previewDpiY_ = 96;  // at the last paint
    long previewScroll(bool horizontal);  // the position set, brought within the sheet
    std::optional<FocusIndicator> focus_;  // unset: the grid's own

    bool valid_ = false;
    std::vector<Slice> slices_;
    std::vector<long long> offsets_;  // offsets_[i]: body offset (units) where slice i starts; one extra at the end
    std::vector<PageInfo> screenPages_, printPages_;
    bool screenPaged_ = false, printPaged_ = false;
    int screenPagedFor_ = -1;
    std::string printPagedFor_;  // the page set-up the paper pages were cut for
    std::string layoutSignature_;
    // objects by band name (lower case), rebuilt for each paint or hit test: Modify may change them anytime
    std::map<std::string, std::vector<const Section*>> bandObjects_;
    void collectObjects();
    const std::vector<const Section*>& objectsOf(const std::string& band) const;
    std::map<std::string, std::shared_ptr<const Expression>> exprCache_;
};

}  // namespace rt::dw
