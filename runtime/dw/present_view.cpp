/*
 * Lays out a grid's rows as a column of band slices, cuts that column into screen or paper pages,
 * and paints it on a canvas. ensureLayout rebuilds slices_ and their running offsets_ when its
 * signature changes; the page lists, scrolling, painting and hit testing all index into these two.
 * Object attributes and texts are evaluated per row through a PresentContext, which answers page
 * questions from the page list it was given. Painting and text checks need ensureLayout, then
 * syncScroll, then collectObjects, because visible rows depend on the scroll position and the
 * painted objects on bandObjects_. The Presenter also registers as its engine's paging source.
 */
#include "runtime/dw/present_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "runtime/draw/color.h"
#include "runtime/sys/files.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"

namespace rt::dw {

using draw::Brush;
using draw::Canvas;
using draw::Color;
using draw::Pen;
using draw::Point;
using draw::Rect;

namespace {

// A computed field whose expression is bitmap(...) draws the picture its value names, not text.
bool isBitmapExpression(const std::string& expr) {
    // Leading blanks and a double quote are stepped over, and case does not matter, so
    // "Bitmap(pic) counts. Seven is the length of the text compared.
    std::size_t i = expr.find_first_not_of(" \t\r\n\"");
    if (i == std::string::npos || expr.size() - i < 7) return false;
    std::string head = expr.substr(i, 7);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head == "bitmap(";
}

// Reads the leading whole number after blanks and quotes: "'12abc" gives 12 and "12.7" gives 12.
// The default comes back only when no digits stand there, so a text of 0 stays 0.
long long toLong(std::string_view s, long long dflt = 0) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '"' || s[i] == '\'')) ++i;
    if (i >= s.size()) return dflt;
    char* end = nullptr;
    const std::string t(s.substr(i));
    const long long v = std::strtoll(t.c_str(), &end, 10);
    return end == t.c_str() ? dflt : v;
}

// Unlike toLong, quotes are not stepped over: a number inside quotes gives the default.
double toDouble(std::string_view s, double dflt = 0) {
    const std::string t(s);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end == t.c_str() ? dflt : v;
}

bool isYes(std::string_view s) {
    const std::string l = lowerAscii(s);
    return l == "yes" || l == "1" || l == "true" || l == "y";
}

// The text form that the attribute readers parse again: a false expression becomes "0", which is
// what the visible tests compare with, and a Number of 3.0 becomes "3" with no decimals.
std::string valueText(const Value& v) {
    switch (v.kind()) {
        case Kind::Boolean: return v.toBool() ? "1" : "0";
        case Kind::Decimal: return v.toDecimal().normalized().toString();
        case Kind::Number: {
            const double d = v.toDouble();
            if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
            return v.toString();
        }
        default: return v.toString();
    }
}

// Code 5 draws nothing; an unknown code draws a solid line, so the object stays visible.
draw::PenStyle penStyleOf(long long code) {
    switch (code) {
        case 1: return draw::PenStyle::Dash;
        case 2: return draw::PenStyle::Dot;
        case 3: return draw::PenStyle::DashDot;
        case 4: return draw::PenStyle::DashDotDot;
        case 5: return draw::PenStyle::Null;
        default: return draw::PenStyle::Solid;
    }
}

// brush.hatch codes of definitions: 0 horizontal, 1 bdiagonal, 2 vertical, 3 cross, 4 fdiagonal,
// 5 diagcross, 6 solid, 7 transparent
Brush brushOf(long long hatch, Color color) {
    switch (hatch) {
        case 0: return Brush::hatched(draw::Hatch::Horizontal, color);
        case 1: return Brush::hatched(draw::Hatch::BDiagonal, color);
        case 2: return Brush::hatched(draw::Hatch::Vertical, color);
        case 3: return Brush::hatched(draw::Hatch::Cross, color);
        case 4: return Brush::hatched(draw::Hatch::FDiagonal, color);
        case 5: return Brush::hatched(draw::Hatch::DiagCross, color);
        case 7: return Brush::none();
        // Code 6 and unknown codes both fill solid.
        default: return Brush::solid(color);
    }
}

}  // namespace

// ------------------------------------------------------------------ paper

namespace {

// The paper codes 1 to 41 in centimetres, as the printer dialogs show them (width first).
constexpr double kPaperCm[41][2] = {
    {21.59, 27.94}, {21.59, 27.94}, {27.94, 43.18}, {43.18, 27.94}, {21.59, 35.56}, {13.97, 21.59},
    {18.42, 26.67}, {29.69, 42.01}, {21.00, 29.70}, {21.00, 29.70}, {14.80, 21.00}, {25.70, 36.40},
    {18.20, 25.70}, {21.59, 33.02}, {21.50, 27.50}, {25.40, 35.56}, {27.94, 43.18}, {21.59, 27.94},
    {9.83, 22.53},  {10.48, 24.13}, {11.43, 26.35}, {12.07, 27.94}, {12.70, 29.21}, {43.18, 55.88},
    {55.88, 86.36}, {86.36, 111.76}, {11.00, 22.00}, {16.20, 22.90}, {32.40, 45.80}, {22.90, 32.40},
    {11.40, 16.20}, {11.40, 22.90}, {25.00, 35.30}, {17.60, 25.00}, {17.60, 12.50}, {11.00, 23.00},
    {9.84, 19.05},  {9.22, 16.51},  {37.78, 27.94}, {21.59, 30.48}, {21.59, 33.02},
};

// The static inside the function is built at first use, so a source can be installed during
// program start without depending on the order in which globals are set up.
DefaultPaperSource& defaultPaperSourceRef() {
    static DefaultPaperSource source;
    return source;
}

}  // namespace

std::pair<double, double> paperSizeOf(int code) {
    if (code < 1 || code > 41) return {8.27, 11.69};  // A4
    return {kPaperCm[code - 1][0] / 2.54, kPaperCm[code - 1][1] / 2.54};
}

void setDefaultPaperSource(DefaultPaperSource source) { defaultPaperSourceRef() = std::move(source); }

namespace {
DefaultPaperSetter& defaultPaperSetterRef() {
    static DefaultPaperSetter setter;
    return setter;
}
}  // namespace

void setDefaultPaperSetter(DefaultPaperSetter setter) { defaultPaperSetterRef() = std::move(setter); }

// False when no setter is installed, or when the setter itself refuses.
bool setDefaultPaper(unsigned code, unsigned length, unsigned width) {
    return defaultPaperSetterRef() && defaultPaperSetterRef()(code, length, width);
}

// Reads the print properties as they stand now; nothing is cached, so a change made in a dialog
// counts at the next call. Paper sizes come out in inches, margins stay in the definition's units,
// and scale is a percentage.
PageSetup PageSetup::fromEngine(Engine& e) {
    auto d = [&](const char* p) { return e.Describe(std::string("datawindow.") + p); };
    PageSetup s;
    const int code = static_cast<int>(toLong(d("print.paper.size")));
    auto size = paperSizeOf(code);
    // Code 0 prints on the printer's default paper, which may be a size set up in the printer dialog.
    if (code == 0 && defaultPaperSourceRef())
        if (const auto own = defaultPaperSourceRef()()) size = *own;
    // Code 256 prints on the job's own size (tenths of a millimetre), kept where no printer can keep it.
    if (code == 256) {
        const long long w = toLong(d("print.paper.width")), h = toLong(d("print.paper.length"));
        // Both sides must be given, otherwise A4 stays. A width of 2100 tenths of a millimetre
        // becomes 2100 / 254 = 8.27 inches.
        if (w > 0 && h > 0) size = {w / 254.0, h / 254.0};
    }
    s.paperWidthIn = size.first;
    s.paperHeightIn = size.second;
    s.landscape = toLong(d("print.orientation")) == 1;
    s.marginLeft = toDouble(d("print.margin.left"));
    s.marginRight = toDouble(d("print.margin.right"));
    s.marginTop = toDouble(d("print.margin.top"));
    s.marginBottom = toDouble(d("print.margin.bottom"));
    const long long scale = toLong(d("print.scale"), 100);
    // A scale of 0 or less becomes 100, since printPages divides by it.
    s.scale = scale > 0 ? static_cast<int>(scale) : 100;
    return s;
}

namespace {

// A missing band and a negative height both count as 0, so callers can add heights without
// checking.
int definedBandHeight(const Engine& e, const char* band) {
    const Section* b = e.definition().band(band);
    return b ? static_cast<int>(std::max(0LL, toLong(b->get("height")))) : 0;
}

}  // namespace

SheetRoom sheetRoom(const Engine& e, const PageSetup& sheet) {
    const Section* dw = e.definition().datawindow();
    const UnitScale flat = UnitScale::of(dw ? static_cast<int>(toLong(dw->get("units"))) : 0);
    auto inchesX = [&](double units) { return flat.xf(units) / flat.dpiX; };
    auto inchesY = [&](double units) { return flat.yf(units) / flat.dpiY; };
    SheetRoom room;
    const int bands = definedBandHeight(e, "header") + definedBandHeight(e, "detail") + definedBandHeight(e, "footer");
    room.bandsIn = inchesY(bands) * (sheet.scale > 0 ? sheet.scale : 100) / 100.0;
    room.downLimitIn = sheet.heightIn() - room.bandsIn;
    // Across, the limit is the full sheet width: no column width is taken off it.
    room.acrossLimitIn = sheet.widthIn();
    room.downIn = inchesY(sheet.marginTop) + inchesY(sheet.marginBottom);
    room.acrossIn = inchesX(sheet.marginLeft) + inchesX(sheet.marginRight);
    room.negativeMargin = sheet.marginLeft < 0 || sheet.marginRight < 0 || sheet.marginTop < 0 || sheet.marginBottom < 0;
    return room;
}

// ------------------------------------------------------------------ context

PresentContext::PresentContext(const Engine& e, const std::vector<PageInfo>* pages, long paintingPage)
    : EvalContext(e, e.rows().primary, e.GetRow()), pages_(pages), paintingPage_(paintingPage) {}

// While a page is being painted its number wins over any row lookup, so a header or footer shows
// the sheet it is on. Otherwise pages ending at rows 10, 20 and 25 put row 11 on page 2 and row 26
// on page 3, the last.
long PresentContext::page(long row) const {
    if (paintingPage_ > 0) return paintingPage_;
    if (!pages_ || pages_->empty()) return 1;
    // the first page that reaches `row`; past the last row, the last page
    auto it = std::lower_bound(pages_->begin(), pages_->end(), row,
                               [](const PageInfo& p, long r) { return p.rowsUpTo < r; });
    if (it == pages_->end()) return static_cast<long>(pages_->size());
    return static_cast<long>(it - pages_->begin()) + 1;
}

long PresentContext::pageCount() const { return pages_ && !pages_->empty() ? static_cast<long>(pages_->size()) : 1; }

std::pair<long, long> PresentContext::pageRows(long row) const {
    if (!pages_ || pages_->empty()) return {1, rowCount()};
    const long p = page(row);
    const PageInfo& info = (*pages_)[std::clamp<long>(p, 1, static_cast<long>(pages_->size())) - 1];
    // A page holding only trailers or the summary has no detail row; {1, 0} is an empty range.
    if (info.firstRow == 0) return {1, 0};
    return {info.firstRow, info.lastRow};
}

// ------------------------------------------------------------------ layout

Presenter::Presenter(Engine& engine) : e_(engine) { attachPaging(&e_, this); }

// Another Presenter may have attached itself to the same engine since; its registration must stay.
Presenter::~Presenter() {
    if (pagingOf(&e_) == this) attachPaging(&e_, nullptr);
}

namespace {
// The lock guards the table only. A source returned by pagingOf() is used after the lock is gone,
// so it has to outlive that use.
std::mutex& pagingMutex() {
    static std::mutex m;
    return m;
}
std::map<const Engine*, PagingSource*>& pagingTable() {
    static std::map<const Engine*, PagingSource*> t;
    return t;
}
}  // namespace

void attachPaging(const Engine* engine, PagingSource* source) {
    std::lock_guard lock(pagingMutex());
    if (source)
        pagingTable()[engine] = source;
    else
        pagingTable().erase(engine);
}

PagingSource* pagingOf(const Engine* engine) {
    std::lock_guard lock(pagingMutex());
    auto it = pagingTable().find(engine);
    return it == pagingTable().end() ? nullptr : it->second;
}

// The mode is asked at each call, so the answers move from screen pages to paper pages as soon as
// the preview property changes.
long Presenter::page(long row) { return context(previewMode()).page(row); }
long Presenter::pageCount() { return context(previewMode()).pageCount(); }
std::pair<long, long> Presenter::pageRows(long row) { return context(previewMode()).pageRows(row); }

// Needed when cell values change: apart from the sort and filter texts, the layout signature does
// not see them, yet a changed group column moves the breaks. The rebuild itself waits for the next
// ensureLayout().
void Presenter::invalidate() { valid_ = false; }

// These names are also the keys under which collectObjects files the objects, in lower case, with
// group levels counted from 1 ("header.1").
std::string Presenter::bandName(BandKind kind, int level) const {
    switch (kind) {
        case BandKind::Header: return "header";
        case BandKind::Detail: return "detail";
        case BandKind::Summary: return "summary";
        case BandKind::Footer: return "footer";
        case BandKind::GroupHeader: return "header." + std::to_string(level);
        case BandKind::GroupTrailer: return "trailer." + std::to_string(level);
    }
    return "detail";
}

// A group level outside the definition has height 0. Group heights are not raised to 0 here as the
// other bands' are; buildLayout takes only those above 0.
int Presenter::bandHeight(BandKind kind, int level) const {
    const Definition& d = e_.definition();
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupTrailer) {
        const auto groups = d.groups();
        if (level < 1 || level > static_cast<int>(groups.size())) return 0;
        return static_cast<int>(toLong(groups[level - 1]->get(kind == BandKind::GroupHeader ? "header.height" : "trailer.height")));
    }
    return definedBandHeight(e_, bandName(kind, 0).c_str());
}

// Screen geometry is fixed at 96 dpi whatever canvas is used, so scrolling and hit testing agree
// with painting without needing a canvas. A zoom of 150 gives a factor of 1.5.
UnitScale Presenter::screenScale() const {
    const Section* dw = e_.definition().datawindow();
    const long long units = dw ? toLong(dw->get("units")) : 0;
    long long zoom = dw ? toLong(dw->get("zoom"), 100) : 100;
    if (zoom <= 0) zoom = 100;
    return UnitScale::of(static_cast<int>(units), 96, 96, zoom / 100.0);
}

// Call this before touching slices_ or offsets_. Twelve rows with header 80, detail 64, no summary
// and footer 60 give the signature "12/80/64/0/60"; as long as it stays the same and nobody called
// invalidate(), the old slices are kept.
void Presenter::ensureLayout() {
    // what the slices depend on besides the values: row count, band heights, groups
    std::string sig = std::to_string(e_.RowCount());
    for (BandKind k : {BandKind::Header, BandKind::Detail, BandKind::Summary, BandKind::Footer})
        sig += '/' + std::to_string(bandHeight(k));
    const auto groups = e_.definition().groups();
    // with groups the order of the rows decides the breaks
    if (!groups.empty()) sig += "/" + e_.Describe("datawindow.table.sort") + "/" + e_.Describe("datawindow.table.filter");
    for (const Section* g : groups) {
        sig += "/g" + g->get("header.height") + "," + g->get("trailer.height") + "," + g->get("newpage");
        if (const Node* by = g->find("by")) {
            for (const Node& it : by->items) sig += "," + it.value;
            sig += by->value;
        }
    }
    if (valid_ && sig == layoutSignature_) return;
    layoutSignature_ = sig;
    buildLayout();
    valid_ = true;
    // Page lists hold slice indexes, so new slices make both lists stale.
    screenPaged_ = printPaged_ = false;
}

// One pass over the rows writes the slices in painting order: the group headers a row opens,
// outermost first, its detail, then the trailers it closes, innermost first. Bands of height 0 get
// no slice, so later code meets only positive heights.
void Presenter::buildLayout() {
    slices_.clear();
    const Definition& d = e_.definition();
    const auto groups = d.groups();
    const int G = static_cast<int>(groups.size());
    std::vector<std::vector<int>> by(G);
    std::vector<int> headerH(G + 1), trailerH(G + 1);
    for (int L = 1; L <= G; ++L) {
        const Section* g = groups[L - 1];
        // The group columns come as a list or as a single name. Names that match no column are
        // passed over; a group left without columns breaks only together with an outer group.
        if (const Node* n = g->find("by")) {
            if (n->isList)
                for (const Node& it : n->items) {
                    const int c = d.columnIndex(it.value);
                    if (c > 0) by[L - 1].push_back(c);
                }
            else if (int c = d.columnIndex(n->value); c > 0)
                by[L - 1].push_back(c);
        }
        headerH[L] = bandHeight(BandKind::GroupHeader, L);
        trailerH[L] = bandHeight(BandKind::GroupTrailer, L);
    }
    const RowStore& store = e_.rows();
    const std::vector<Row>& rows = store.primary;
    const long n = static_cast<long>(rows.size());
    const int detailH = bandHeight(BandKind::Detail);
    // the shallowest level whose values differ between rows a and b (1-based); G + 1 when none
    auto breakLevel = [&](long a, long b) {
        for (int L = 1; L <= G; ++L)
            for (int c : by[L - 1]) {
                const Cell x = store.cell(rows[a - 1], c);
                const Cell y = store.cell(rows[b - 1], c);
                // A null beside a value counts as a break, and the outermost differing level is
                // returned because all levels inside it restart as well.
                if (x.isNull() != y.isNull() || Cell::compare(x, y) != 0) return L;
            }
        return G + 1;
    };
    slices_.reserve(static_cast<size_t>(n) + 1);
    int nextBreak = n > 1 && G > 0 ? breakLevel(1, 2) : 1;
    for (long r = 1; r <= n; ++r) {
        // The first row opens all levels; later rows open from the level that broke just before
        // them, worked out at the end of the previous turn.
        const int startLevel = r == 1 ? 1 : nextBreak;
        for (int L = startLevel; L <= G; ++L)
            if (headerH[L] > 0) slices_.push_back({BandKind::GroupHeader, L, r, headerH[L]});
        if (detailH > 0) slices_.push_back({BandKind::Detail, 0, r, detailH});
        // With two levels and rows (A,x), (A,y), (B,y): after row 1 level 2 breaks, so only
        // trailer 2 follows; after row 2 level 1 breaks, so trailers 2 and 1 follow. The last row
        // uses level 1 and closes all groups.
        if (G > 0) {
            nextBreak = r < n ? breakLevel(r, r + 1) : 1;
            for (int L = G; L >= nextBreak; --L)
                if (trailerH[L] > 0) slices_.push_back({BandKind::GroupTrailer, L, r, trailerH[L]});
        }
    }
    const int summaryH = bandHeight(BandKind::Summary);
    // The summary carries the last row's number, which is 0 for an empty grid, where it can be the
    // only slice.
    if (summaryH > 0) slices_.push_back({BandKind::Summary, 0, n, summaryH});
    // There is one offset more than there are slices: heights 80, 64, 64 give 0, 80, 144, 208. So
    // offsets_[i + 1] is the bottom of slice i, and offsets_.back() the full height, even with no
    // slices.
    offsets_.assign(slices_.size() + 1, 0);
    for (size_t i = 0; i < slices_.size(); ++i) offsets_[i + 1] = offsets_[i] + slices_[i].height;
}

const std::vector<Slice>& Presenter::slices() {
    ensureLayout();
    return slices_;
}

// Cuts the slices into pages of at most `body` units without splitting a slice. A body of 100 and
// slices of 40, 40, 40 give two slices on the first page and one on the second.
std::vector<PageInfo> Presenter::paginate(double body, bool print) {
    std::vector<PageInfo> pages;
    const auto groups = e_.definition().groups();
    PageInfo cur;
    double used = 0;
    for (size_t i = 0; i < slices_.size(); ++i) {
        const Slice& s = slices_[i];
        // A page takes its first slice even when that is taller than the body; without the test on
        // `used` such a slice would push out an empty page before it.
        bool newPage = used > 0 && used + s.height > body;
        // The group setting "newpage" counts on paper only, and not at the top of a page, where it
        // would leave a blank sheet.
        if (print && !newPage && used > 0 && s.kind == BandKind::GroupHeader && s.level >= 1 &&
            s.level <= static_cast<int>(groups.size()) && isYes(groups[s.level - 1]->get("newpage")))
            newPage = true;
        if (newPage) {
            cur.endSlice = i;
            pages.push_back(cur);
            // rowsUpTo is carried over, so a page without detail rows repeats the value of the
            // page before it. The list stays in ascending order, which the binary search in
            // PresentContext::page needs.
            cur = PageInfo{i, i, 0, 0, cur.rowsUpTo};
            used = 0;
        }
        used += s.height;
        if (s.kind == BandKind::Detail) {
            if (cur.firstRow == 0) cur.firstRow = s.row;
            cur.lastRow = s.row;
            cur.rowsUpTo = s.row;
        }
    }
    // The last page is added unconditionally, so even an empty grid has one page and the list can
    // be indexed after clamping.
    cur.endSlice = slices_.size();
    pages.push_back(cur);
    return pages;
}

// Paper pages, cut again when the layout or the page setup changed. The reference points at a
// member and its contents change with the next cut.
const std::vector<PageInfo>& Presenter::printPages() {
    ensureLayout();
    // The paper, orientation, margins and scale decide the pages: a change of them (the printer dialogs)
    // cuts the pages again.
    const PageSetup ps = PageSetup::fromEngine(e_);
    char key[160];
    std::snprintf(key, sizeof key, "%g/%g/%d/%g/%g/%g/%g/%d", ps.paperWidthIn, ps.paperHeightIn, ps.landscape ? 1 : 0,
                  ps.marginLeft, ps.marginRight, ps.marginTop, ps.marginBottom, ps.scale);
    if (!printPaged_ || printPagedFor_ != key) {
        printPagedFor_ = key;
        const UnitScale paper = screenScale();
        UnitScale flat = paper;
        // The screen zoom must have no say in where paper pages break.
        flat.zoom = 1.0;
        // In thousandths of an inch, a sheet 11 inches high with margins of 500 each leaves 10000.
        // At scale 50 that holds 20000 units of bands, and after a header of 800 and a footer of
        // 200 the slices get 19000.
        double body = flat.inchesToUnitsY(ps.heightIn()) - ps.marginTop - ps.marginBottom;
        // the bands shrink or grow with the print scale; the paper and its margins do not
        body = body / (ps.scale / 100.0) - bandHeight(BandKind::Header) - bandHeight(BandKind::Footer);
        // When header and footer leave no room, the floor of 1 still lets pagination go on, one
        // slice to a page.
        printPages_ = paginate(std::max(1.0, body), true);
        printPaged_ = true;
    }
    return printPages_;
}

const std::vector<PageInfo>& Presenter::screenPages() {
    ensureLayout();
    const int bodyPx = bodyBottomPx() - bodyTopPx();
    // The cut depends on the body's height in pixels, so a resize of the control is noticed here
    // without any call announcing it.
    if (!screenPaged_ || screenPagedFor_ != bodyPx) {
        // A control with no room for a body gets a practically endless one: all rows on one page
        // instead of a page for each row.
        const double body = bodyPx > 0 ? screenScale().unitsY(bodyPx) : 1e18;
        screenPages_ = paginate(std::max(1.0, body), false);
        screenPaged_ = true;
        screenPagedFor_ = bodyPx;
    }
    return screenPages_;
}

// 0 for a row that does not exist, where PresentContext::page would answer with the first or the
// last page.
long Presenter::pageOfRow(long row, bool print) {
    if (row < 1 || row > e_.RowCount()) return 0;
    PresentContext ctx(e_, print ? &printPages() : &screenPages());
    return ctx.page(row);
}

// The context points at the page list kept in this Presenter. Use it at once and do not hold it
// across a change of rows, layout or page setup.
PresentContext Presenter::context(bool print) { return PresentContext(e_, print ? &printPages() : &screenPages()); }

// ------------------------------------------------------------------ attributes and texts

std::shared_ptr<const Expression> Presenter::compiled(const std::string& text) {
    // Keyed by the expression's text, so objects with the same expression share one parse. A text
    // that does not parse is kept too and is not tried again for each row.
    auto it = exprCache_.find(text);
    if (it != exprCache_.end()) return it->second;
    auto ex = Expression::parse(text);
    exprCache_.emplace(text, ex);
    return ex;
}

// An attribute is a plain value, or a default and an expression with a tab between them: 0, tab,
// if(qty<0,255,0). The expression's value for this row wins; when it does not parse, fails or
// gives null, the default before the tab is used. `dflt` serves only when the attribute is missing
// altogether.
std::string Presenter::attribute(const AttrList& obj, std::string_view name, long row, const ExprContext& ctx,
                                 std::string_view dflt) {
    const Node* n = obj.find(name);
    if (!n) return std::string(dflt);
    const std::string& v = n->value;
    const size_t tab = v.find('\t');
    if (tab == std::string::npos) return v;
    std::string def = v.substr(0, tab);
    // the default may carry its own quotes ("0" written as '0')
    if (def.size() >= 2 && (def.front() == '\'' || def.front() == '"') && def.back() == def.front())
        def = def.substr(1, def.size() - 2);
    auto ex = compiled(v.substr(tab + 1));
    if (!ex) return def;
    std::string err;
    const Value r = ex->evaluate(ctx, row, &err);
    if (!err.empty() || r.isNull()) return def;
    return valueText(r);
}

namespace {

// Only these kinds may be replaced by "#" marks; a date or a text cut short is not mistaken for a
// smaller sum.
bool isFigure(const Value& v) {
    return !v.isNull() && (v.kind() == Kind::Long || v.kind() == Kind::Number || v.kind() == Kind::Decimal);
}

// The room a printed text keeps from its cell's edge: four screen pixels, about a millimetre.
constexpr double kCellPaddingIn = 4.0 / 96.0;

}  // namespace

// Decides how far narrowToFit may go: "2024-01-31" and "12.5%" are not words, "12 kg" is. Bytes of
// non-ASCII characters are not in the list, so such text counts as words.
bool isWords(std::string_view text) {
    for (const char c : text)
        if (!(c >= '0' && c <= '9') && std::string_view(" .,:-/+%()#*").find(c) == std::string_view::npos) return true;
    return false;
}

namespace {

// A figure wider than its object: "#" marks across the width (the font set on the canvas), as a spreadsheet
// shows a number its column cannot hold. A total cut at the left reads as a smaller sum.
std::string fitFigure(Canvas& c, std::string text, int width) {
    if (c.textExtent(text).cx <= width) return text;
    // In 50 pixels with marks 8 wide stand 6 marks. A mark width of at least 1 keeps the division
    // valid.
    const int mark = std::max(1, c.textExtent("#").cx);
    return std::string(static_cast<size_t>(std::max(0, width / mark)), '#');
}

// On paper a cell keeps its inset and its whole text: where a column laid out for the screen is too tight
// for the text and the inset on both sides, the text is set narrower (the face's width, not its height), just
// enough to stand inside: a cut card number or a figure in "#" marks misleads, a narrow one does not. Words
// are never set narrower than three fifths of the face's width, below which they no longer read: a longer
// text stands at that width in the middle of its cell (the print tool widens such a column; the rows are
// one line high, so it cannot wrap). Digits (numbers, dates, times, card numbers) stay legible narrower and
// narrow as far as they must. A canvas whose face does not narrow keeps its font.
void narrowToFit(Canvas& c, const std::string& text, int room) {
    const int wide = c.textExtent(text).cx;
    if (room <= 0 || wide <= room) return;
    const draw::Font font = c.font();
    // A font width of 0 leaves the choice to the face, so the real average is taken from its
    // metrics as the base to shrink from.
    const int average = font.width > 0 ? font.width : c.textMetrics().aveCharWidth;
    // Adding 4 before dividing by 5 rounds up, so the floor is not undercut: three fifths of 7 is
    // 4.2 and becomes 5.
    const int least = isWords(text) ? std::max(1, (average * kNarrowestFaceFifths + 4) / 5) : 1;
    // The width shrinks in proportion: an average of 10, room for 80 and a text of 100 give 8.
    const int first = std::max(least, static_cast<int>(static_cast<long long>(average) * room / wide));
    draw::Font narrow = font;
    // Trying a width also sets it on the canvas, so a successful try needs no further step.
    auto fitsAt = [&](int w) {
        narrow.width = w;
        c.setFont(narrow);
        return c.textExtent(text).cx <= room;
    };
    // The estimate mostly fits; otherwise the widest face between it and the least that fits.
    if (fitsAt(first)) return;
    int lo = least, hi = first - 1;
    while (lo < hi) {
        // The middle is rounded up because lo moves to mid itself: with lo 4 and hi 5, rounding
        // down would try 4 for ever.
        const int mid = (lo + hi + 1) / 2;
        if (fitsAt(mid)) lo = mid;
        else hi = mid - 1;
    }
    // Set once more, since the last width tried may be one that did not fit. If none fits, this is
    // the least width allowed.
    narrow.width = lo;
    c.setFont(narrow);
}

}  // namespace

std::string Presenter::objectText(const Section& obj, long row, const ExprContext& ctx) {
    return objectText(obj, row, ctx, nullptr);
}

// What a reader sees on screen, for callers that want the text without painting. It measures, so
// it leaves the object's font set on the canvas when the value is a figure.
std::string Presenter::paintedText(Canvas& c, const Section& obj, long row, const ExprContext& ctx) {
    bool figure = false;
    std::string text = objectText(obj, row, ctx, &figure);
    if (!figure) return text;
    const UnitScale s = screenScale();
    const Rect r = objectRect(obj, s, 0, 0, row, ctx);
    c.setFont(fontOf(obj, s, row, ctx));
    return fitFigure(c, std::move(text), r.width());
}

// Resolves the shown text by object kind. `figure` becomes true only for a number shown as such,
// which allows "#" marks when it is too wide; codes shown through a lookup and passwords leave it
// false.
std::string Presenter::objectText(const Section& obj, long row, const ExprContext& ctx, bool* figure) {
    if (figure) *figure = false;
    if (obj.kind == "text" || obj.kind == "button" || obj.kind == "groupbox") return attribute(obj, "text", row, ctx);
    const std::string format = attribute(obj, "format", row, ctx);
    const bool general = format.empty() || lowerAscii(format) == "[general]";
    if (obj.kind == "compute") {
        auto ex = compiled(obj.get("expression"));
        // An expression that does not parse shows "!", as does one that fails for this row, so the
        // fault is visible in the cell and painting goes on.
        if (!ex) return "!";
        std::string err;
        const Value v = ex->evaluate(ctx, row, &err);
        if (!err.empty()) return "!";
        if (figure) *figure = isFigure(v);
        return general ? formatValue(v, "") : formatValue(v, format);
    }
    if (obj.kind == "column") {
        const int col = static_cast<int>(toLong(obj.get("id")));
        // Row 0, as an empty grid gives its header and footer, shows nothing; without this check
        // the cell lookup would leave the row store.
        if (col < 1 || col > e_.columnCount() || row < 1 || row > ctx.rowCount()) return {};
        const Value v = ctx.columnValue(row, col);
        const ColumnDef& cd = e_.definition().columns[col - 1];
        // Drop-downs, radio buttons and code tables show the display text that belongs to the
        // stored value. This comes before format and mask, which would otherwise be applied to the
        // bare code.
        const bool coded = obj.has("dddw.name") || obj.has("ddlb.limit") || isYes(obj.get("edit.codetable")) ||
                           isYes(obj.get("ddlb.useasborder")) || obj.has("radiobuttons.columns") ||
                           (obj.has("values") && !obj.get("values").empty()) || cd.has("values");
        if (coded) return e_.lookupDisplay(col, v);
        // One star for each character, not each byte, so a non-ASCII password does not look longer
        // than it is.
        if (isYes(obj.get("edit.password"))) return std::string(toCodePoints(v.toString()).size(), '*');
        if (figure) *figure = isFigure(v);
        if (!general) return formatValue(v, format);
        // The object's own format goes first, then the edit mask, then the plain form. Strings do
        // not go through the mask here.
        const std::string mask = obj.get("editmask.mask");
        if (!mask.empty() && v.kind() != Kind::String) return formatValue(v, mask);
        return formatValue(v, "");
    }
    return {};
}

// The scale passed in sets the size: on paper it includes the print scale, so text shrinks
// together with its cell. Each attribute may be an expression, which is why the font is built
// again for each row.
draw::Font Presenter::fontOf(const AttrList& obj, const UnitScale& s, long row, const ExprContext& ctx) {
    draw::Font f;
    f.face = attribute(obj, "font.face", row, ctx, "Arial");
    f.height = s.fontPixels(static_cast<int>(toLong(attribute(obj, "font.height", row, ctx, "-9"), -9)));
    f.weight = static_cast<int>(toLong(attribute(obj, "font.weight", row, ctx, "400"), 400));
    f.italic = isYes(attribute(obj, "font.italic", row, ctx, "0"));
    f.underline = isYes(attribute(obj, "font.underline", row, ctx, "0"));
    f.strikeOut = isYes(attribute(obj, "font.strikethrough", row, ctx, "0"));
    f.charSet = static_cast<int>(toLong(attribute(obj, "font.charset", row, ctx, "1"), 1));
    f.escapement = static_cast<int>(toLong(attribute(obj, "font.escapement", row, ctx, "0")));
    return f;
}

// The lists point into the definition's own sections, so painting and checks collect them afresh
// instead of trusting pointers from before a change. Definition order is kept: later objects are
// painted on top of earlier ones.
void Presenter::collectObjects() {
    bandObjects_.clear();
    for (const Section& s : e_.definition().sections)
        if (s.isObject()) bandObjects_[lowerAscii(s.get("band", "detail"))].push_back(&s);
}

// A band without objects gives a shared empty list, so the returned reference is valid in that
// case too.
const std::vector<const Section*>& Presenter::objectsOf(const std::string& band) const {
    static const std::vector<const Section*> none;
    auto it = bandObjects_.find(band);
    return it == bandObjects_.end() ? none : it->second;
}

// ------------------------------------------------------------------ painting

struct Presenter::PaintTarget {
    // Scale of the bands and their objects; on paper it has the print scale in it, which the
    // margins do not.
    UnitScale s;
    int x0 = 0;       // pixel x of the definition's x = 0 (scroll and margin applied)
    int left = 0;     // the band area across
    int width = 0;
    bool print = false;
};

Rect Presenter::objectRect(const Section& obj, const UnitScale& s, int bandTop, int x0, long row, const ExprContext& ctx) {
    if (obj.kind == "line") {
        const double x1 = toDouble(attribute(obj, "x1", row, ctx)), x2 = toDouble(attribute(obj, "x2", row, ctx));
        const double y1 = toDouble(attribute(obj, "y1", row, ctx)), y2 = toDouble(attribute(obj, "y2", row, ctx));
        // The ends may come in either order, so they are sorted. The extra pixel keeps a level or
        // upright line from having an empty rectangle.
        return {x0 + s.x(std::min(x1, x2)), bandTop + s.y(std::min(y1, y2)), x0 + s.x(std::max(x1, x2)) + 1,
                bandTop + s.y(std::max(y1, y2)) + 1};
    }
    const double x = toDouble(attribute(obj, "x", row, ctx)), y = toDouble(attribute(obj, "y", row, ctx));
    const double w = toDouble(attribute(obj, "width", row, ctx)), h = toDouble(attribute(obj, "height", row, ctx));
    const int left = x0 + s.x(x), top = bandTop + s.y(y);
    // The far edges are rounded from x + w, not from w alone, so neighbours meet. In layout units
    // at 96 dpi an object at 12, 12 wide, runs from pixel 3 to 5, where one starting at 24 begins;
    // a width rounded by itself would be 3 and reach pixel 6.
    return {left, top, x0 + s.x(x + w), bandTop + s.y(y + h)};
}

// Measures at screen scale with the inset that painting uses, on the full text before any "#"
// marks.
bool Presenter::textFits(Canvas& c, const Section& obj, long row) {
    const UnitScale s = screenScale();
    const PresentContext ctx = context(false);
    const Rect r = objectRect(obj, s, 0, 0, row, ctx);
    c.setFont(fontOf(obj, s, row, ctx));
    const std::string text = objectText(obj, row, ctx, nullptr);
    const Inset inset = screenInset(obj, row, ctx);
    return c.textExtent(text).cx <= r.width() - inset.left - inset.right;
}

// Finds the width, in definition units, that shows the object's longest one-line text uncut. In
// layout units at zoom 100, 70 pixels with insets become 71 / 0.21875 = 324.6, rounded up to 325.
// 0 means there was no text to measure.
long Presenter::widestTextUnits(Canvas& c, const Section& obj) {
    const UnitScale s = screenScale();
    const PresentContext ctx = context(false);
    std::map<std::string, int> measured;  // a list names the same goods on many rows
    int widest = 0;
    for (long row = 1; row <= e_.RowCount(); ++row) {
        const std::string text = objectText(obj, row, ctx, nullptr);
        // Text with line breaks wraps in its box, so its one-line width says nothing about the
        // column.
        if (text.empty() || text.find('\n') != std::string::npos) continue;
        auto [at, fresh] = measured.try_emplace(text, 0);
        if (fresh) {
            c.setFont(fontOf(obj, s, row, ctx));
            const Inset inset = screenInset(obj, row, ctx);
            at->second = c.textExtent(text).cx + inset.left + inset.right;
        }
        widest = std::max(widest, at->second);
    }
    // A pixel to spare: the cell's two edges are rounded to pixels each.
    return widest > 0 ? static_cast<long>(std::ceil(s.unitsX(widest + 1))) : 0;
}

int Presenter::textWidth(Canvas& c, const Section& obj, long row, const std::string& text) {
    c.setFont(fontOf(obj, screenScale(), row, context(false)));
    return c.textExtent(text).cx;
}

// Names the headings whose text is wider than its cell, or which reach past the control's right
// edge when `scrollable` is false. The row passed to the expressions is the first one on screen,
// as when the header is painted.
std::vector<std::string> Presenter::headingsCut(Canvas& c, bool scrollable) {
    ensureLayout();
    syncScroll();
    collectObjects();
    const UnitScale s = screenScale();
    const PresentContext ctx = context(false);
    const long row = firstRowOnScreen();
    std::vector<std::string> cut;
    for (const Section* o : objectsOf("header")) {
        if (o->kind != "text" || attribute(*o, "visible", row, ctx, "1") == "0") continue;
        const std::string text = objectText(*o, row, ctx);
        if (text.empty()) continue;
        Rect r = objectRect(*o, s, 0, screenLeftPx(), row, ctx);
        const Inset inset = screenInset(*o, row, ctx);
        r.left += inset.left;
        r.right -= inset.right;
        c.setFont(fontOf(*o, s, row, ctx));
        const int w = c.textExtent(text).cx;
        int left = r.left;  // where the text is painted, as paintObject aligns it
        switch (toLong(attribute(*o, "alignment", row, ctx, "0"))) {
            case 1: left = r.right - w; break;
            case 2: left = r.left + (r.width() - w) / 2; break;
            default: break;
        }
        // A text can be narrower than its cell and still end outside the control, so both limits
        // are tested.
        if (w > r.width() || (!scrollable && left + w > client_.cx)) cut.push_back(o->name());
    }
    return cut;
}

// Pairs each number the grid shows with the text shown for it. Detail objects are taken over all
// rows, not only those on screen; header, footer and summary objects give one entry, for the row
// they are painted with.
std::vector<Presenter::ShownFigure> Presenter::shownFigures() {
    ensureLayout();
    syncScroll();
    collectObjects();
    const PresentContext ctx = context(false);
    std::vector<ShownFigure> out;
    auto take = [&](const Section& o, long from, long to) {
        if (o.kind != "column" && o.kind != "compute") return;
        for (long row = from; row <= to; ++row) {
            // A hidden or zero-width object shows nobody a number, and either attribute may differ
            // from row to row.
            if (attribute(o, "visible", row, ctx, "1") == "0" || toDouble(attribute(o, "width", row, ctx)) <= 0) continue;
            bool figure = false;
            std::string text = objectText(o, row, ctx, &figure);
            if (!figure) continue;
            Value v;
            if (o.kind == "column") {
                const int col = static_cast<int>(toLong(o.get("id")));
                v = ctx.columnValue(row, col);
            } else if (auto ex = compiled(o.get("expression"))) {
                // objectText returns only the text, so the expression is evaluated a second time
                // for the unrounded value behind it.
                v = ex->evaluate(ctx, row, nullptr);
            }
            out.push_back({o.name(), row, std::move(v), std::move(text),
                           static_cast<int>(toLong(attribute(o, "alignment", row, ctx, "0")))});
        }
    };
    const long rows = e_.RowCount();
    // With a detail band of height 0 no detail slice is painted, so its objects show nothing.
    if (bandHeight(BandKind::Detail) > 0)
        for (const Section* o : objectsOf("detail")) take(*o, 1, rows);
    const long first = firstRowOnScreen(), last = lastRowOnScreen();
    for (const Section* o : objectsOf("header")) take(*o, first, first);
    for (const Section* o : objectsOf("footer")) take(*o, last, last);
    for (const Section* o : objectsOf("summary")) take(*o, rows, rows);
    return out;
}

// A border lies around the object's area, not on it, so the frame never covers the text's first or last
// pixels and an editor placed over the area leaves the frame in view. Inside a border the text keeps a
// little room from it on both sides, as in an edit box.
int Presenter::textInsetPx(int border) { return border == 0 ? 0 : 2; }

// A text that fills its cell to the pixel runs into the grid's line at its right edge and reads as cut
// ("0210|1000"): in a ruled list it keeps the room a bordered field keeps from that line. The left needs
// none of its own: the definitions leave a gap between a column and the line of the one before it.
Presenter::Inset Presenter::screenInset(const Section& obj, long row, const ExprContext& ctx) {
    // A border's own inset decides first and holds on both sides; the rule for ruled lists
    // concerns fields without one.
    const int border = textInsetPx(static_cast<int>(toLong(attribute(obj, "border", row, ctx, "0"))));
    if (border > 0) return {border, border};
    const Section* dw = e_.definition().datawindow();
    if (!dw || toLong(dw->get("processing")) != 1) return {};
    const long long lines = toLong(dw->get("grid.lines"));
    if (lines == 1 || lines == 3) return {};  // no lines on the screen
    const std::string band = lowerAscii(obj.get("band", "detail"));
    const bool text = obj.kind == "column" || obj.kind == "compute" || obj.kind == "text";
    // Only texts in the detail and header bands stand against column lines, and the room is kept
    // on the right side alone.
    return text && (band == "detail" || band == "header") ? Inset{0, textInsetPx(1)} : Inset{};
}

// Reports the texts a user cannot read in full, one line per object for its worst row, in the
// form: name row 7 "text" (needs 60 px, has 50). It measures as paintObject does on screen, with
// the same font, inset and alignment.
std::vector<std::string> Presenter::cellsCut(Canvas& c, bool scrollable) {
    ensureLayout();
    syncScroll();
    collectObjects();
    const UnitScale s = screenScale();
    const PresentContext ctx = context(false);
    const long rows = e_.RowCount();
    const int x0 = screenLeftPx();
    std::vector<std::string> cut;
    auto check = [&](const Section& o, long from, long to) {
        if (o.kind != "column" && o.kind != "compute") return;
        // Boxes, pictures and a password's stars are not texts to read.
        if (o.has("checkbox.on") || isYes(o.get("edit.password")) ||
            (o.kind == "compute" && isBitmapExpression(o.get("expression"))))
            return;
        // The widest text the object shows over the rows: one line for each object that cuts it.
        int worst = 0, worstWidth = 0;
        long worstRow = 0;
        std::string worstText;
        Rect worstArea;
        for (long row = from; row <= to; ++row) {
            if (attribute(o, "visible", row, ctx, "1") == "0") continue;
            const std::string text = objectText(o, row, ctx);
            if (text.empty() || text.find('\n') != std::string::npos) continue;
            Rect r = objectRect(o, s, 0, x0, row, ctx);
            const Inset inset = screenInset(o, row, ctx);
            r.left += inset.left;
            r.right -= inset.right;
            c.setFont(fontOf(o, s, row, ctx));
            const int lineH = c.textMetrics().height;
            if (lineH > 0 && r.height() >= 2 * lineH) continue;  // wraps in its box
            const int w = c.textExtent(text).cx;
            int left = r.left;
            switch (toLong(attribute(o, "alignment", row, ctx, "0"))) {
                case 1: left = r.right - w; break;
                case 2: left = r.left + (r.width() - w) / 2; break;
                default: break;
            }
            // The larger of two overhangs counts. A text of 60 in a cell of 50 is 10 over; if it
            // starts at 280 in a control 320 wide that cannot scroll, it is 20 over.
            const int over = std::max(w - r.width(), scrollable ? 0 : left + w - client_.cx);
            if (over > 0 && over > worst) {
                worst = over;
                worstWidth = w;
                worstRow = row;
                worstText = text;
                worstArea = r;
            }
        }
        if (worst > 0)
            cut.push_back(o.name() + " row " + std::to_string(worstRow) + " \"" + worstText + "\" (needs " +
                          std::to_string(worstWidth) + " px, has " +
                          std::to_string(scrollable ? worstArea.width()
                                                    : std::min(worstArea.width(), client_.cx - worstArea.left)) +
                          ")");
    };
    if (bandHeight(BandKind::Detail) > 0)
        for (const Section* o : objectsOf("detail")) check(*o, 1, rows);
    // Header and footer are checked with the rows they are painted with at the present scroll
    // position, the summary with the last row.
    const long first = firstRowOnScreen(), last = lastRowOnScreen();
    for (const Section* o : objectsOf("header")) check(*o, first, first);
    for (const Section* o : objectsOf("footer")) check(*o, last, last);
    for (const Section* o : objectsOf("summary")) check(*o, rows, rows);
    return cut;
}

void Presenter::paintBorder(Canvas& c, const Rect& area, int border) {
    const Color black = 0;
    const int width = border == 5 || border == 6 ? 2 : 1;
    // The frame grows outward by its own thickness, two pixels for the 3D edges and one for lines.
    // The underline instead adds one pixel row below the area and leaves the other sides alone.
    const Rect r = border == 4 ? Rect{area.left, area.top, area.right, area.bottom + 1} : area.inflated(width, width);
    switch (border) {
        case 1:  // shadow box
            c.frameRect(r, Brush::solid(black));
            // The shadow is two pixels thick and starts two pixels in from the corner, so the box
            // seems to stand above the paper.
            c.fillRect({r.left + 2, r.bottom, r.right + 2, r.bottom + 2}, Brush::solid(draw::systemColors().get(draw::sys::BtnShadow)));
            c.fillRect({r.right, r.top + 2, r.right + 2, r.bottom}, Brush::solid(draw::systemColors().get(draw::sys::BtnShadow)));
            break;
        case 2:  // box
        case 3:  // resize
            c.frameRect(r, Brush::solid(black));
            break;
        case 4:  // underline
            c.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, Brush::solid(black));
            break;
        case 5: {
            Rect e = r;
            c.drawEdge(e, draw::edge::Sunken, draw::bf::Rect);
            break;
        }
        case 6: {
            Rect e = r;
            c.drawEdge(e, draw::edge::Raised, draw::bf::Rect);
            break;
        }
        default: break;
    }
}

// Paints one object for one row. Lines, shapes and pictures are done first and return early; the
// rest share the path of text, background, font, insets, fitting and border. The fitting measures
// with the font set on the canvas, so the font has to be set before it.
void Presenter::paintObject(Canvas& c, const PaintTarget& t, const Section& obj, long row, int bandTop,
                            const ExprContext& ctx) {
    if (attribute(obj, "visible", row, ctx, "1") == "0") return;
    const UnitScale& s = t.s;
    const Rect r = objectRect(obj, s, bandTop, t.x0, row, ctx);
    const std::string& kind = obj.kind;
    if (kind == "report" || kind == "graph" || kind == "ole" || kind == "tableblob" || kind == "inkpicture" ||
        kind == "animation")
        return;  // nested reports, graphs and OLE objects are not drawn here
    // An empty result means that nothing is to be painted in this colour, and callers then leave
    // out the fill or the pen.
    auto colorAttr = [&](std::string_view name, std::string_view dflt) {
        return draw::resolveColor(toLong(attribute(obj, name, row, ctx, dflt), toLong(dflt)));
    };
    auto pen = [&]() {
        Pen p;
        p.style = penStyleOf(toLong(attribute(obj, "pen.style", row, ctx, "0")));
        const double w = toDouble(attribute(obj, "pen.width", row, ctx, "1"), 1);
        // At least one pixel, so a thin line does not vanish at a small zoom.
        p.width = std::max(1, s.x(w));
        p.color = colorAttr("pen.color", "0").value_or(0);
        if (!colorAttr("pen.color", "0")) p.style = draw::PenStyle::Null;
        return p;
    };
    if (kind == "line") {
        // Drawn from its own end points: the sorted rectangle no longer tells which way a slanting
        // line runs.
        const int x1 = t.x0 + s.x(toDouble(attribute(obj, "x1", row, ctx))), x2 = t.x0 + s.x(toDouble(attribute(obj, "x2", row, ctx)));
        const int y1 = bandTop + s.y(toDouble(attribute(obj, "y1", row, ctx))), y2 = bandTop + s.y(toDouble(attribute(obj, "y2", row, ctx)));
        c.setPen(pen());
        c.moveTo(x1, y1);
        c.lineTo(x2, y2);
        return;
    }
    if (kind == "rectangle" || kind == "roundrectangle" || kind == "ellipse" || kind == "oval") {
        const auto bc = colorAttr("brush.color", "16777215");
        c.setPen(pen());
        c.setBrush(bc ? brushOf(toLong(attribute(obj, "brush.hatch", row, ctx, "6"), 6), *bc) : Brush::none());
        if (kind == "rectangle")
            c.rectangle(r);
        else if (kind == "roundrectangle")
            c.roundRect(r, 2 * s.x(toDouble(attribute(obj, "ellipsewidth", row, ctx, "36"))),
                        2 * s.y(toDouble(attribute(obj, "ellipseheight", row, ctx, "36"))));
        else
            c.ellipse(r);
        return;
    }
    if (kind == "bitmap" || (kind == "compute" && isBitmapExpression(obj.get("expression")))) {
        // For a computed field the file name is the text its expression gives for this row.
        const std::string file =
            kind == "bitmap" ? attribute(obj, "filename", row, ctx) : objectText(obj, row, ctx);
        // The name as the program writes it ("pics\\a.bmp", any case of its extension) is a file of this system.
        if (!file.empty()) c.drawImageFile(rt::resolvePath(file), r);
        paintBorder(c, r, static_cast<int>(toLong(attribute(obj, "border", row, ctx, "0"))));
        return;
    }
    // texts, columns, computed fields, buttons, group boxes
    bool figure = false;
    std::string text = objectText(obj, row, ctx, &figure);
    // A value on paper holds no control character: a name pasted with a tab, a line break or a printer's
    // command prints as its words.
    if (t.print && (kind == "column" || kind == "compute")) text = printableText(text);
    const auto fore = colorAttr("color", "0");
    const std::string mode = attribute(obj, "background.mode", row, ctx, "1");
    const auto back = colorAttr("background.color", "536870912");
    if (kind == "button") {
        Rect e = r;
        c.drawEdge(e, draw::edge::Raised, draw::bf::Rect | draw::bf::Middle | draw::bf::Adjust);
    } else if (mode != "1" && back) {
        c.fillRect(r, Brush::solid(*back));
    }
    c.setFont(fontOf(obj, s, row, ctx));
    c.setBkMode(draw::BkMode::Transparent);
    c.setTextColor(fore.value_or(0));
    if (kind == "groupbox") {
        const draw::Size ext = c.textExtent(text);
        // The frame's top runs through the middle of the title's height. The title's background is
        // filled afterwards and interrupts the line behind the words, provided there is a
        // background colour.
        c.frameRect({r.left, r.top + ext.cy / 2, r.right, r.bottom}, Brush::solid(draw::systemColors().get(draw::sys::BtnShadow)));
        Rect tr{r.left + 8, r.top, r.left + 8 + ext.cx, r.top + ext.cy};
        if (back) c.fillRect(tr, Brush::solid(*back));
        c.drawText(text, tr, draw::dt::SingleLine | draw::dt::NoPrefix);
        return;
    }
    unsigned align = draw::dt::Left;
    switch (toLong(attribute(obj, "alignment", row, ctx, "0"))) {
        case 1: align = draw::dt::Right; break;
        case 2: align = draw::dt::Center; break;
        default: break;
    }
    // A button's caption is centred whatever its alignment attribute says.
    if (kind == "button") align = draw::dt::Center;
    Rect tr = r;
    if (kind == "column" && obj.has("checkbox.on")) {
        // a check box: the box, checked when the value is the "on" value, then its text
        const int box = std::min(r.height(), s.y(52));
        // The box is centred in the row's height and, being at most that height, stays inside the
        // cell.
        const Rect b{r.left, r.top + (r.height() - box) / 2, r.left + box, r.top + (r.height() - box) / 2 + box};
        c.fillRect(b, Brush::solid(draw::rgb(255, 255, 255)));
        Rect e = b;
        c.drawEdge(e, draw::edge::Sunken, draw::bf::Rect);
        const int col = static_cast<int>(toLong(obj.get("id")));
        // The value is compared as text with the "on" value. For row 0 nothing is looked up and
        // the box stays empty.
        if (col >= 1 && row >= 1 && row <= ctx.rowCount() &&
            ctx.columnValue(row, col).toString() == obj.get("checkbox.on")) {
            c.setPen(Pen::solid(0, std::max(1, box / 8)));
            // The tick's three points scale with the box: for 16 pixels they are (4,8), (7,12) and
            // (12,4) from its corner.
            c.moveTo(b.left + box / 4, b.top + box / 2);
            c.lineTo(b.left + box / 2 - 1, b.bottom - box / 4);
            c.lineTo(b.right - box / 4, b.top + box / 4);
        }
        tr.left = b.right + 4;
        Rect lt = tr;
        c.drawText(obj.get("checkbox.text"), lt, draw::dt::SingleLine | draw::dt::VCenter | draw::dt::NoPrefix);
        return;
    }
    const int border = static_cast<int>(toLong(attribute(obj, "border", row, ctx, "0")));
    // On paper only the border's inset is taken here; the room beside ruled lines is worked out
    // further down, together with the narrowing.
    const Inset inset = t.print ? Inset{textInsetPx(border), textInsetPx(border)} : screenInset(obj, row, ctx);
    tr.left += inset.left;
    tr.right -= inset.right;
    const int lineH = c.textMetrics().height;
    // A box at least two lines high wraps its text: with lines of 16 pixels, 32 wraps and 31 stays
    // on one line.
    const bool multi = text.find('\n') != std::string::npos || (lineH > 0 && r.height() >= 2 * lineH);
    // On paper a ruled table's lines stand on the cells' edges: a text keeps a little room from both, set
    // narrower where the cell is tight, and from the edge it is aligned to; where even that does not make
    // room it stands in the middle of what there is (a text that needs the whole cell still gets it).
    const bool ruled = t.print && !multi && (kind == "column" || kind == "compute" || kind == "text");
    // The padding follows the device: at 600 dpi and zoom 1 it is 600 * 4 / 96 = 25 pixels.
    const int full = std::max(1, static_cast<int>(std::lround(s.dpiX * s.zoom * kCellPaddingIn)));
    // Narrowing comes before the "#" marks, so a figure is replaced only if it still does not fit
    // its cell afterwards.
    if (ruled) narrowToFit(c, text, tr.width() - 2 * full);
    if (figure) text = fitFigure(c, std::move(text), tr.width());
    if (ruled && align != draw::dt::Center) {
        const int spare = tr.width() - c.textExtent(text).cx;
        // With a full padding of 4, a spare width of 10 gives 4, a spare of 5 gives 2, and a text
        // wider than the cell gives 0. Only the aligned side is moved.
        const int pad = spare >= 2 * full ? full : std::max(0, spare / 2);
        (align == draw::dt::Right ? tr.right -= pad : tr.left += pad);
    }
    const unsigned format = align | draw::dt::NoPrefix |
                            (multi ? draw::dt::WordBreak : (draw::dt::SingleLine | draw::dt::VCenter));
    c.drawText(text, tr, format);
    paintBorder(c, r, border);
}

void Presenter::paintGridLines(Canvas& c, const PaintTarget& t, std::string_view band, int yPx, int hPx) {
    // grid style: a line right of every column of the detail band and one under the band
    const Section* dw = e_.definition().datawindow();
    const long long lines = dw ? toLong(dw->get("grid.lines")) : 0;
    // Code 1 draws no lines at all, 2 none on paper, 3 none on the screen; other codes draw them
    // in both places.
    if (lines == 1 || (lines == 2 && t.print) || (lines == 3 && !t.print)) return;
    c.setPen(Pen::solid(draw::rgb(192, 192, 192)));
    // In the heading band the column lines stand beside the column headings ("<column>_t"), not across a
    // line of text above them (a report's period).
    int top = yPx;
    if (band == "header") {
        // -1 stands for no heading found. A first heading at y = 0, or none at all, leaves the
        // lines running from the top of the band.
        double first = -1;
        for (const Section* o : objectsOf("header")) {
            const std::string n = o->name();
            if (o->kind == "text" && n.size() > 2 && n.compare(n.size() - 2, 2, "_t") == 0)
                first = first < 0 ? toDouble(o->get("y")) : std::min(first, toDouble(o->get("y")));
        }
        if (first > 0) top = yPx + t.s.y(first);
    }
    int maxRight = t.left;
    for (const Section* o : objectsOf("detail")) {
        if (o->kind != "column" && o->kind != "compute" && o->kind != "text") continue;
        const int right = t.x0 + t.s.x(toDouble(o->get("x")) + toDouble(o->get("width")));
        // The line under the band ends at the rightmost column, not at the edge of the control or
        // paper.
        maxRight = std::max(maxRight, right);
        c.moveTo(right, top);
        c.lineTo(right, yPx + hPx);
    }
    c.moveTo(t.left, yPx + hPx - 1);
    c.lineTo(std::max(maxRight, t.left) + 1, yPx + hPx - 1);
}

// The order matters: the band's colour, its objects, the grid lines, and the selection last, so
// that inverting the area turns text, background and lines together.
void Presenter::paintBand(Canvas& c, const PaintTarget& t, BandKind kind, int level, long row, int yPx,
                          const ExprContext& ctx, bool selected) {
    const int h = bandHeight(kind, level);
    const int hPx = t.s.y(h);
    if (hPx <= 0) return;
    const std::string name = bandName(kind, level);
    const AttrList* band = nullptr;
    std::string colorName = "color";
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupTrailer) {
        const auto groups = e_.definition().groups();
        if (level >= 1 && level <= static_cast<int>(groups.size())) band = groups[level - 1];
        colorName = kind == BandKind::GroupHeader ? "header.color" : "trailer.color";
    } else {
        band = e_.definition().band(name);
    }
    const Rect area{t.left, yPx, t.left + t.width, yPx + hPx};
    if (band) {
        // Without a colour of its own the band lets the grid's background show through.
        const auto col = draw::resolveColor(toLong(attribute(*band, colorName, row, ctx, "536870912"), 536870912));
        if (col) c.fillRect(area, Brush::solid(*col));
    }
    for (const Section* o : objectsOf(name)) paintObject(c, t, *o, row, yPx, ctx);
    const Section* dw = e_.definition().datawindow();
    if (dw && toLong(dw->get("processing")) == 1 && (kind == BandKind::Detail || kind == BandKind::Header))
        paintGridLines(c, t, name, yPx, hPx);
    if (selected) c.invertRect(area);
}

// A grid that points at its current row with a hand keeps a strip at its left for it: the hand is never
// drawn over the first characters of the row.
int Presenter::pointerRoomPx() const {
    const FocusIndicator focus = focus_ ? *focus_ : e_.rowFocusIndicator();
    if (focus != FocusIndicator::Hand) return 0;
    // Has to stay in step with the triangle in paintScreen. A row of 20 pixels gives a hand of 5
    // that ends at x = 6, in a strip of 5 + 3 = 8.
    return std::max(3, screenScale().y(bandHeight(BandKind::Detail)) / 4) + 3;
}

// Scrolling to the right makes this negative: the columns move left, out of the control.
int Presenter::screenLeftPx() const { return pointerRoomPx() - screenScale().x(static_cast<double>(hscroll_)); }

int Presenter::bodyTopPx() const { return screenScale().y(bandHeight(BandKind::Header)); }
int Presenter::bodyBottomPx() const {
    // Not above the body's top: in a control too low for header and footer the body is empty,
    // never negative.
    return std::max(bodyTopPx(), client_.cy - screenScale().y(bandHeight(BandKind::Footer)));
}

long Presenter::sliceAtOffset(long units) {
    ensureLayout();
    if (slices_.empty()) return 0;
    // the last slice starting at or before the offset
    auto it = std::upper_bound(offsets_.begin(), offsets_.end() - 1, static_cast<long long>(units));
    long i = static_cast<long>(it - offsets_.begin()) - 1;
    return std::clamp<long>(i, 0, static_cast<long>(slices_.size()) - 1);
}

long Presenter::verticalScrollMaximum() {
    ensureLayout();
    const double body = screenScale().unitsY(bodyBottomPx() - bodyTopPx());
    // The furthest position still fills the body: 208 units of slices in a body of 150 can scroll
    // by 58. A grid shorter than the body does not scroll.
    return std::max<long>(0, static_cast<long>(offsets_.back() - static_cast<long long>(body)));
}

void Presenter::setVerticalScroll(long units) {
    // In the preview the position pans the sheet, within what of it overhangs the control.
    const long most = previewMode() ? scrollLimit(false) : verticalScrollMaximum();
    vscroll_ = std::clamp<long>(units, 0, most < 0 ? std::max(0L, units) : most);
    // The position is written to the engine, where programs read it, and read back into seenV_.
    // Otherwise the next syncScroll would take this change for one made from outside.
    e_.Modify("datawindow.verticalscrollposition=" + std::to_string(vscroll_));
    seenV_ = e_.Describe("datawindow.verticalscrollposition");
}

void Presenter::setHorizontalScroll(long units) {
    // There is no upper limit here; only the preview limits sideways movement.
    hscroll_ = std::max(0L, units);
    e_.Modify("datawindow.horizontalscrollposition=" + std::to_string(hscroll_));
    seenH_ = e_.Describe("datawindow.horizontalscrollposition");
}

// Takes over positions that a program set on the engine. Only a text that differs from the last
// one seen counts, so the Presenter's own position is not overwritten. Call it before anything
// that reads vscroll_ or hscroll_.
void Presenter::syncScroll() {
    const std::string v = e_.Describe("datawindow.verticalscrollposition");
    if (v != seenV_) {
        seenV_ = v;
        // The engine's value can lie beyond the end; what is painted from is the clamped one.
        vscroll_ = std::clamp<long>(static_cast<long>(toLong(v)), 0, std::max(0L, verticalScrollMaximum()));
    }
    const std::string h = e_.Describe("datawindow.horizontalscrollposition");
    if (h != seenH_) {
        seenH_ = h;
        hscroll_ = std::max(0L, static_cast<long>(toLong(h)));
    }
}

// The position actually in use, which can differ from the property when that was set out of range.
long Presenter::paintedScroll(bool horizontal) {
    if (previewMode()) return previewScroll(horizontal);
    syncScroll();
    return horizontal ? hscroll_ : vscroll_;
}

void Presenter::scrollToRow(long row) {
    ensureLayout();
    auto it = std::lower_bound(slices_.begin(), slices_.end(), row, [](const Slice& s, long r) {
        return s.row < r || (s.row == r && s.kind == BandKind::GroupTrailer);
    });
    // the group headers that open the row come with it
    const long i = static_cast<long>(it - slices_.begin());
    // A row past the last asks for the full height, which setVerticalScroll brings back to the
    // furthest position allowed.
    setVerticalScroll(i < static_cast<long>(slices_.size()) ? static_cast<long>(offsets_[i]) : static_cast<long>(offsets_.back()));
}

void Presenter::showRow(long row) {
    const long first = firstRowOnScreen(), last = lastRowOnScreen();
    if (row < first || (last > 0 && row > last)) {
        scrollToRow(row);
        return;
    }
    // A row cut by the top or the bottom edge counts as on screen above; it is brought into view whole.
    if (row != first && row != last) return;
    const double end = vscroll_ + screenScale().unitsY(bodyBottomPx() - bodyTopPx());
    for (std::size_t i = 0; i < slices_.size(); ++i)
        if (slices_[i].row == row && slices_[i].kind == BandKind::Detail) {
            // A row cut at the bottom scrolls only if it does not already start at the top. One
            // taller than the body would otherwise ask for a scroll that cannot show more of it.
            if (offsets_[i] < vscroll_ || (offsets_[i + 1] > end && offsets_[i] > vscroll_)) scrollToRow(row);
            return;
        }
}

long Presenter::firstRowOnScreen() {
    ensureLayout();
    // rows without a detail band of their own still give the header and footer their values
    if (bandHeight(BandKind::Detail) == 0) return e_.RowCount() > 0 ? 1 : 0;
    if (slices_.empty()) return 0;
    // A row whose lower part is still visible counts as the first. 0 means that no detail lies at
    // or below the position, for instance when only the summary is left.
    for (long i = sliceAtOffset(vscroll_); i < static_cast<long>(slices_.size()); ++i)
        if (slices_[i].kind == BandKind::Detail) {
            if (offsets_[i + 1] > vscroll_) return slices_[i].row;
        }
    return 0;
}

// A row counts as soon as its top lies above the body's lower edge, so the last one may be cut;
// showRow and the footer in paintScreen both allow for that.
long Presenter::lastRowOnScreen() {
    ensureLayout();
    if (bandHeight(BandKind::Detail) == 0) return e_.RowCount();
    if (slices_.empty()) return 0;
    const double end = vscroll_ + screenScale().unitsY(bodyBottomPx() - bodyTopPx());
    long last = 0;
    for (long i = sliceAtOffset(vscroll_); i < static_cast<long>(slices_.size()) && offsets_[i] < end; ++i)
        if (slices_[i].kind == BandKind::Detail) last = slices_[i].row;
    return last;
}

// Paints from back to front: background objects, the scrolled body, header and footer, then
// foreground objects. The body has its own clip, so a row cut by an edge does not run into the
// header or the footer.
void Presenter::paintScreen(Canvas& c) {
    ensureLayout();
    syncScroll();
    collectObjects();
    const UnitScale s = screenScale();
    const Section* dw = e_.definition().datawindow();
    const Color bg = draw::resolveColorOr(dw ? toLong(dw->get("color"), 16777215) : 16777215, draw::rgb(255, 255, 255));
    c.save();
    c.fillRect({0, 0, client_.cx, client_.cy}, Brush::solid(bg));
    PaintTarget t{s, screenLeftPx(), 0, client_.cx, false};
    PresentContext ctx(e_, &screenPages());
    const int top = bodyTopPx(), bottom = bodyBottomPx();
    const long first = firstRowOnScreen(), last = lastRowOnScreen();
    for (const Section* o : objectsOf("background")) paintObject(c, t, *o, first, 0, ctx);
    // the body: the slices from the scroll position down
    c.save();
    c.intersectClip({0, top, client_.cx, bottom});
    const long current = e_.GetRow();
    Rect currentArea;
    for (long i = sliceAtOffset(vscroll_); i < static_cast<long>(slices_.size()); ++i) {
        const int y = top + s.y(static_cast<double>(offsets_[i] - vscroll_));
        // Slices go downward, so the first one below the body ends the loop; the cost depends on
        // what is visible, not on the number of rows.
        if (y >= bottom) break;
        const Slice& sl = slices_[i];
        const bool selected = sl.kind == BandKind::Detail && e_.IsSelected(sl.row);
        paintBand(c, t, sl.kind, sl.level, sl.row, y, ctx, selected);
        if (sl.kind == BandKind::Detail && sl.row == current) currentArea = {0, y, client_.cx, y + s.y(sl.height)};
    }
    // An indicator set on the Presenter goes before the engine's own.
    const FocusIndicator focus = focus_ ? *focus_ : e_.rowFocusIndicator();
    if (!currentArea.isEmpty() && focus == FocusIndicator::FocusRect) c.drawFocusRect(currentArea);
    if (!currentArea.isEmpty() && focus == FocusIndicator::Hand) {
        const int mid = (currentArea.top + currentArea.bottom) / 2, hh = std::max(3, currentArea.height() / 4);
        c.setPen(Pen::solid(0));
        c.setBrush(Brush::solid(0));
        c.polygon({{1, mid - hh}, {1 + hh, mid}, {1, mid + hh}}, draw::PolyFillMode::Alternate);
    }
    c.restore();
    // header and footer stay in place
    if (top > 0) {
        c.save();
        c.intersectClip({0, 0, client_.cx, top});
        paintBand(c, t, BandKind::Header, 0, first, 0, ctx, false);
        c.restore();
    }
    if (bottom < client_.cy && bandHeight(BandKind::Footer) > 0) {
        // The footer belongs to the rows shown whole above it: a row cut by the bottom edge starts the next
        // screen page, and the footer's page number is that of the rows over it.
        long footed = last;
        const double end = vscroll_ + s.unitsY(bottom - top);
        // With rows of 80 in a body of 200, the third ends at 240 and is cut, so the footer
        // belongs to row 2. The half unit allows for rounding between units and pixels. When no
        // row is whole, the last visible one stays.
        for (long i = sliceAtOffset(vscroll_); i < static_cast<long>(slices_.size()) && offsets_[i] < end; ++i)
            if (slices_[i].kind == BandKind::Detail && offsets_[i + 1] <= end + 0.5) footed = slices_[i].row;
        c.save();
        c.intersectClip({0, bottom, client_.cx, client_.cy});
        paintBand(c, t, BandKind::Footer, 0, footed, bottom, ctx, false);
        c.restore();
    }
    for (const Section* o : objectsOf("foreground")) paintObject(c, t, *o, first, 0, ctx);
    c.restore();
}

// The whole sheet with its margins; the print scale plays no part, as it changes the bands and not
// the paper.
draw::Size Presenter::pagePixels(const Canvas& c, double zoom) {
    const PageSetup ps = PageSetup::fromEngine(e_);
    return {static_cast<int>(ps.widthIn() * c.dpiX() * zoom + 0.5), static_cast<int>(ps.heightIn() * c.dpiY() * zoom + 0.5)};
}

// Paints one sheet with its corner at the canvas origin, for a printer and for the preview alike.
// A page number that does not exist paints nothing.
void Presenter::paintPage(Canvas& c, long page, double zoom) {
    const auto& pages = printPages();
    if (page < 1 || page > static_cast<long>(pages.size())) return;
    collectObjects();
    const PageInfo& info = pages[page - 1];
    const PageSetup ps = PageSetup::fromEngine(e_);
    const Section* dw = e_.definition().datawindow();
    const int units = dw ? static_cast<int>(toLong(dw->get("units"))) : 0;
    // Two scales are needed: this one places the margins, the next, with the print scale in it,
    // sizes the bands. At zoom 1 and a print scale of 80 they are 1 and 0.8.
    const UnitScale paper = UnitScale::of(units, c.dpiX(), c.dpiY(), zoom);
    const UnitScale s = UnitScale::of(units, c.dpiX(), c.dpiY(), zoom * ps.scale / 100.0);
    const draw::Size size = pagePixels(c, zoom);
    const int left = paper.x(ps.marginLeft), top = paper.y(ps.marginTop);
    const int right = size.cx - paper.x(ps.marginRight), bottom = size.cy - paper.y(ps.marginBottom);
    c.save();
    const Color bg = draw::resolveColorOr(dw ? toLong(dw->get("color"), 16777215) : 16777215, draw::rgb(255, 255, 255));
    c.fillRect({0, 0, size.cx, size.cy}, Brush::solid(bg));
    c.intersectClip({left, top, right, bottom});
    PaintTarget t{s, left, left, right - left, true};
    PresentContext ctx(e_, &pages, page);
    // A page of trailers or the summary alone has no detail row, so header and footer take the row
    // of the page's last slice.
    long lastUpTo = info.lastRow ? info.lastRow : (info.endSlice > 0 ? slices_[info.endSlice - 1].row : 0);
    long headRow = info.firstRow ? info.firstRow : lastUpTo;
    // Without a detail band all rows belong to the sheet at once: the header sees the first and
    // the footer the last.
    if (bandHeight(BandKind::Detail) == 0 && e_.RowCount() > 0) {
        headRow = 1;
        lastUpTo = e_.RowCount();
    }
    for (const Section* o : objectsOf("background")) paintObject(c, t, *o, headRow, top, ctx);
    paintBand(c, t, BandKind::Header, 0, headRow, top, ctx, false);
    int y = top + s.y(bandHeight(BandKind::Header));
    // Positions are counted from the page's first slice. Rounding each offset by itself, instead
    // of adding rounded heights, keeps errors from building up down the sheet.
    const long long base = info.firstSlice < offsets_.size() ? offsets_[info.firstSlice] : 0;
    for (size_t i = info.firstSlice; i < info.endSlice; ++i) {
        const Slice& sl = slices_[i];
        paintBand(c, t, sl.kind, sl.level, sl.row, y + s.y(static_cast<double>(offsets_[i] - base)), ctx, false);
    }
    // The footer stands on the bottom margin even when the rows end far above it.
    paintBand(c, t, BandKind::Footer, 0, lastUpTo, bottom - s.y(bandHeight(BandKind::Footer)), ctx, false);
    for (const Section* o : objectsOf("foreground")) paintObject(c, t, *o, headRow, top, ctx);
    c.restore();
}

bool Presenter::previewMode() { return isYes(e_.Describe("datawindow.print.preview")); }

void Presenter::setPreviewPage(long page) {
    const long n = printPageCount();
    previewPage_ = std::clamp<long>(page, 1, std::max(1L, n));
}

// Besides giving the size it sets previewZoom_, which paintPreview and scrollLimit read right
// after the call. At 96 dpi and 100 percent a sheet 8.27 inches wide takes 794 + 16 = 810 pixels,
// plus the ruler if shown.
draw::Size Presenter::previewExtent() {
    long long zoom = toLong(e_.Describe("datawindow.print.preview.zoom"), 100);
    if (zoom <= 0) zoom = 100;
    previewZoom_ = zoom / 100.0;
    const PageSetup ps = PageSetup::fromEngine(e_);
    const int ruler = isYes(e_.Describe("datawindow.print.preview.rulers")) ? kRulerPx : 0;
    // The sheet, its border of 8 pixels and its shadow.
    return {ruler + static_cast<int>(ps.widthIn() * previewDpiX_ * previewZoom_ + 0.5) + 16,
            ruler + static_cast<int>(ps.heightIn() * previewDpiY_ * previewZoom_ + 0.5) + 16};
}

void Presenter::paintPreview(Canvas& c) {
    // Fewer rows or other paper may have left fewer pages since the page was chosen, so it is
    // clamped again.
    setPreviewPage(previewPage_);
    // Kept because scrollLimit works without a canvas and has to measure the sheet as it was last
    // painted.
    previewDpiX_ = c.dpiX();
    previewDpiY_ = c.dpiY();
    previewExtent();
    const double zoom = previewZoom_;
    const bool rulers = isYes(e_.Describe("datawindow.print.preview.rulers"));
    const int ruler = rulers ? kRulerPx : 0;  // the rulers' strips along the top and the left
    const draw::SystemColors& sc = draw::systemColors();
    c.fillRect({0, 0, client_.cx, client_.cy}, Brush::solid(sc.get(draw::sys::AppWorkspace)));
    const draw::Size paper = pagePixels(c, zoom);
    // Scroll positions are in layout units here, whatever units the definition uses; scrollLimit
    // converts with the same scale.
    const UnitScale pointer = UnitScale::of(0, previewDpiX_, previewDpiY_, previewZoom_);
    const int dx = pointer.x(static_cast<double>(previewScroll(true)));
    const int dy = pointer.y(static_cast<double>(previewScroll(false)));
    // A sheet narrower than the control is centred: 1000 pixels and a sheet of 794 leave 103 on
    // the left. A wider one starts 8 pixels in and is moved by the scroll position.
    const int x = ruler + std::max(8, (client_.cx - ruler - paper.cx) / 2) - dx, y = ruler + 8 - dy;
    c.save();
    // Moving the origin lets paintPage draw from (0,0) as it does on a printer.
    c.setOrigin({c.origin().x + x, c.origin().y + y});
    c.fillRect({4, 4, paper.cx + 4, paper.cy + 4}, Brush::solid(0));  // the sheet's shadow
    c.fillRect({0, 0, paper.cx, paper.cy}, Brush::solid(draw::rgb(255, 255, 255)));
    paintPage(c, previewPage_, zoom);
    c.restore();
    // The rulers come last, so a sheet panned under their strips does not cover them.
    if (rulers) paintRulers(c, {x, y}, zoom);
}

long Presenter::scrollLimit(bool horizontal) {
    // -1 leaves the position free: outside the preview, or while the control has no size to
    // compare the sheet with.
    if (!previewMode() || client_.cx <= 0 || client_.cy <= 0) return -1;
    // What of the sheet overhangs the control can be panned into view.
    const draw::Size extent = previewExtent();
    const int overhang = horizontal ? extent.cx - client_.cx : extent.cy - client_.cy;
    if (overhang <= 0) return 0;
    const UnitScale pointer = UnitScale::of(0, previewDpiX_, previewDpiY_, previewZoom_);
    return static_cast<long>(horizontal ? pointer.unitsX(overhang) : pointer.unitsY(overhang));
}

long Presenter::previewScroll(bool horizontal) {
    const char* prop = horizontal ? "datawindow.horizontalscrollposition" : "datawindow.verticalscrollposition";
    const long set = static_cast<long>(toLong(e_.Describe(prop)));
    const long limit = scrollLimit(horizontal);
    // With no limit known only negative positions are corrected.
    if (limit < 0) return std::max(0L, set);
    // A corrected position is written back, so a program reads the one that is painted.
    const long pos = std::clamp(set, 0L, limit);
    // a zoom or a resize since the position was set can leave it beyond the sheet
    if (pos != set) e_.Modify(std::string(prop) + "=" + std::to_string(pos));
    return pos;
}

// Centimetre rulers whose zero is the paper's corner: a tick every half centimetre, a number every centimetre.
void Presenter::paintRulers(Canvas& c, Point paperAt, double zoom) {
    const draw::SystemColors& sc = draw::systemColors();
    const int strip = kRulerPx;
    c.save();
    c.fillRect({0, 0, client_.cx, strip}, Brush::solid(sc.get(draw::sys::BtnFace)));
    c.fillRect({0, 0, strip, client_.cy}, Brush::solid(sc.get(draw::sys::BtnFace)));
    c.setPen(Pen::solid(sc.get(draw::sys::BtnText)));
    c.setBkMode(draw::BkMode::Transparent);
    c.setTextColor(sc.get(draw::sys::BtnText));
    draw::Font f;
    f.height = -9;
    c.setFont(f);
    // At 96 dpi and zoom 1 a half centimetre is 96 / 2.54 / 2 = 18.9 pixels.
    const double perHalfCmX = c.dpiX() * zoom / 2.54 / 2, perHalfCmY = c.dpiY() * zoom / 2.54 / 2;
    for (int k = 0;; ++k) {
        // Computed from k each time, not by adding a rounded step, so the last tick is as exact as
        // the first. A panned sheet makes the first positions negative.
        const int px = paperAt.x + static_cast<int>(k * perHalfCmX + 0.5);
        // The test on the step ends the loop when resolution or zoom is 0; the ticks would then
        // not advance and the edge would not be reached.
        if (px >= client_.cx || perHalfCmX <= 0) break;
        c.moveTo(px, k % 2 == 0 ? 8 : 13);
        c.lineTo(px, strip);
        if (k % 2 == 0 && k > 0) c.textOut(px + 2, 0, std::to_string(k / 2));
    }
    for (int k = 0;; ++k) {
        const int py = paperAt.y + static_cast<int>(k * perHalfCmY + 0.5);
        if (py >= client_.cy || perHalfCmY <= 0) break;
        c.moveTo(k % 2 == 0 ? 8 : 13, py);
        c.lineTo(strip, py);
        if (k % 2 == 0 && k > 0) c.textOut(0, py + 2, std::to_string(k / 2));
    }
    c.restore();
}

void Presenter::paint(Canvas& c) {
    if (previewMode())
        paintPreview(c);
    else
        paintScreen(c);
}

long Presenter::firstRowOnPage() {
    if (previewMode()) {
        const auto& p = printPages();
        // The page list may be shorter than when previewPage_ was set, so the index is clamped. A
        // page without detail rows answers 0.
        return p[std::clamp<long>(previewPage_, 1, static_cast<long>(p.size())) - 1].firstRow;
    }
    return firstRowOnScreen();
}

long Presenter::lastRowOnPage() {
    if (previewMode()) {
        const auto& p = printPages();
        return p[std::clamp<long>(previewPage_, 1, static_cast<long>(p.size())) - 1].lastRow;
    }
    return lastRowOnScreen();
}

long Presenter::scroll(int pages, int rows) {
    if (previewMode()) {
        // In the preview there are only whole sheets to move by, so a row step turns a page just
        // as a page step does.
        setPreviewPage(previewPage_ + pages + rows);
        return firstRowOnPage();
    }
    ensureLayout();
    syncScroll();
    if (pages) {
        const long body = static_cast<long>(screenScale().unitsY(bodyBottomPx() - bodyTopPx()));
        // A page step is the body's height, at least one unit, so the view still moves when the
        // body has no height. setVerticalScroll stops it at both ends.
        setVerticalScroll(vscroll_ + pages * std::max(1L, body));
    }
    if (rows) {
        const long first = firstRowOnScreen();
        // The step counts from the first visible row and is kept within the existing rows; with no
        // row on screen nothing moves.
        if (first > 0) scrollToRow(std::clamp<long>(first + rows, 1, e_.RowCount()));
    }
    return firstRowOnScreen();
}

// ------------------------------------------------------------------ hit testing

std::string Presenter::bandAtPoint(Point p) {
    // The answer is the band's name, a tab and a row number. It is empty outside the control and
    // in the preview, where the bands are not at their screen positions.
    if (p.x < 0 || p.y < 0 || p.x >= client_.cx || p.y >= client_.cy || previewMode()) return {};
    ensureLayout();
    syncScroll();
    const int top = bodyTopPx(), bottom = bodyBottomPx();
    if (p.y < top) return "header\t" + std::to_string(firstRowOnScreen());
    if (p.y >= bottom) return bandHeight(BandKind::Footer) > 0 ? "footer\t" + std::to_string(lastRowOnScreen()) : "";
    const UnitScale s = screenScale();
    const double off = vscroll_ + s.unitsY(p.y - top);
    // Below the last slice lies empty background. sliceAtOffset would clamp to the last slice and
    // report a band that is not under the point.
    if (slices_.empty() || off >= offsets_.back()) return {};
    const Slice& sl = slices_[sliceAtOffset(static_cast<long>(off))];
    return bandName(sl.kind, sl.level) + "\t" + std::to_string(sl.row);
}

// Builds on bandAtPoint and looks only at that band's objects, so those in the background and
// foreground bands are not found.
std::string Presenter::objectAtPoint(Point p) {
    const std::string band = bandAtPoint(p);
    if (band.empty()) return {};
    const size_t tab = band.find('\t');
    const std::string name = band.substr(0, tab);
    const long row = std::atol(band.c_str() + tab + 1);
    collectObjects();
    const UnitScale s = screenScale();
    // the band's top in pixels
    int bandTop = 0;
    if (name == "footer") {
        bandTop = bodyBottomPx();
    } else if (name != "header") {
        const double off = vscroll_ + s.unitsY(p.y - bodyTopPx());
        const long i = sliceAtOffset(static_cast<long>(off));
        // The same sum as in paintScreen, so the rectangles tested are those painted.
        bandTop = bodyTopPx() + s.y(static_cast<double>(offsets_[i] - vscroll_));
    }
    PresentContext ctx(e_, &screenPages());
    const int x0 = screenLeftPx();
    const auto& objs = objectsOf(name);
    // Searched from last to first: the object painted last lies on top and answers first.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
        const Section& o = **it;
        if (attribute(o, "visible", row, ctx, "1") == "0") continue;
        Rect r = objectRect(o, s, bandTop, x0, row, ctx);
        // Two pixels more on each side, so that a thin line can be hit.
        if (o.kind == "line") r = r.inflated(2, 2);
        std::string oname = o.get("name");
        // A column object without a name answers with that of its data column. Other nameless
        // objects are passed over, and a named one beneath them may answer.
        if (oname.empty() && o.kind == "column") {
            const int col = static_cast<int>(toLong(o.get("id")));
            if (col >= 1 && col <= e_.columnCount()) oname = e_.definition().columns[col - 1].name();
        }
        if (r.contains(p.x, p.y) && !oname.empty()) return oname + "\t" + std::to_string(row);
    }
    return {};
}

}  // namespace rt::dw
