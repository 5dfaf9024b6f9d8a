/*
 * Turns canvas calls into text entries in one log, which a root canvas shares with the buffers and
 * images made from it, so their calls stay in the order they happened. State changes and drawing
 * calls write their entry first and then go on to the inner canvas, if there is one. State setters
 * also run the base class version, which keeps this canvas's own state current with or without an
 * inner canvas. Queries about size, pixels and text leave no entry; the inner canvas answers them,
 * or else the stored size, kInvalidColor or the fixed metric model does. Coordinates are logged as
 * the caller passed them, without the origin added.
 */
#include "runtime/draw/recording_canvas.h"

#include <cstdio>

#include "runtime/draw/image.h"
#include "runtime/draw/text_layout.h"

namespace rt::draw {

namespace {
std::string num(long long v) { return std::to_string(v); }
// Upper-case digits with no padding, so 37 reads 0x25. A 32-bit value needs at most ten characters
// and the terminator, which fits the buffer.
std::string hex(std::uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%X", v);
    return b;
}
// Spaces part the points and commas the coordinates: (1,2) and (3,4) give "1,2 3,4". An empty list
// gives an empty string.
std::string pointsText(const std::vector<Point>& pts) {
    std::string s;
    for (size_t i = 0; i < pts.size(); ++i) s += (i ? " " : "") + num(pts[i].x) + "," + num(pts[i].y);
    return s;
}
// The text goes in as it is, with no escaping, so a quote or line break inside it also appears in
// the logged line.
std::string quoted(std::string_view t) { return "\"" + std::string(t) + "\""; }
const char* stateText(ImageState s) {
    switch (s) {
        case ImageState::Normal: return "normal";
        case ImageState::Disabled: return "disabled";
        case ImageState::Grey: return "grey";
    }
    return "normal";
}
// Operations without a name here are logged as their hex code, so they can still be told apart.
std::string ropText(std::uint32_t op) {
    switch (op) {
        case rop::SrcCopy: return "srccopy";
        case rop::SrcPaint: return "srcpaint";
        case rop::SrcAnd: return "srcand";
        case rop::SrcInvert: return "srcinvert";
        case rop::SrcErase: return "srcerase";
        case rop::NotSrcCopy: return "notsrccopy";
        case rop::DstInvert: return "dstinvert";
        case rop::Blackness: return "blackness";
        case rop::Whiteness: return "whiteness";
        case rop::PatCopy: return "patcopy";
    }
    return hex(op);
}
}  // namespace

// The buffer holds exactly the hash, two digits for each of the three components and the
// terminator.
std::string RecordingCanvas::colorText(Color c) {
    char b[8];
    std::snprintf(b, sizeof b, "#%02X%02X%02X", redOf(c), greenOf(c), blueOf(c));
    return b;
}
std::string RecordingCanvas::rectText(const Rect& r) {
    return num(r.left) + "," + num(r.top) + "," + num(r.right) + "," + num(r.bottom);
}
std::string RecordingCanvas::brushText(const Brush& b) {
    // Indexed by the numeric value of b.hatch, so the order must follow that enum; a new hatch
    // style needs its name added here or the lookup runs past the end.
    static const char* hatches[] = {"horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"};
    switch (b.style) {
        case BrushStyle::Solid: return "solid " + colorText(b.color);
        case BrushStyle::Null: return "null";
        case BrushStyle::Hatched: return std::string("hatch ") + hatches[static_cast<int>(b.hatch)] + " " + colorText(b.color);
        case BrushStyle::Pattern: return "pattern " + quoted(b.patternFile);
    }
    return "null";
}
std::string RecordingCanvas::penText(const Pen& p) {
    // Indexed by the numeric value of the style, so the order must follow PenStyle.
    static const char* styles[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "null", "insideframe"};
    // A null pen is logged without width or colour, so null pens that differ only in those read
    // the same.
    if (p.style == PenStyle::Null) return "null";
    return std::string(styles[static_cast<int>(p.style)]) + "," + num(p.width) + "," + colorText(p.color);
}
// Face, height and weight are always written; the rest appears only when it differs from its plain
// value (false, 0, or 1 for charSet). An italic font X of height -12 and weight 700 gives
// "X",-12,700,italic, with the face in quotes.
std::string RecordingCanvas::fontText(const Font& f) {
    std::string s = quoted(f.face) + "," + num(f.height) + "," + num(f.weight);
    if (f.italic) s += ",italic";
    if (f.underline) s += ",underline";
    if (f.strikeOut) s += ",strikeout";
    if (f.charSet != 1) s += ",charset " + num(f.charSet);
    if (f.escapement) s += ",escapement " + num(f.escapement);
    if (f.width) s += ",width " + num(f.width);
    return s;
}

// Starts a new root: an empty log, and a counter at 0 so that the first buffer or image gets
// number 1.
RecordingCanvas::RecordingCanvas(Size size, std::string name)
    : RecordingCanvas(std::make_shared<std::vector<RecordedCall>>(), std::make_shared<int>(0), std::move(name), size,
                      false, nullptr) {}

// Takes ownership of the inner canvas. The stored size is only a fallback, because size() asks the
// inner canvas whenever there is one; a null inner leaves a canvas that only records.
RecordingCanvas::RecordingCanvas(std::unique_ptr<Canvas> inner, std::string name)
    : RecordingCanvas(std::make_shared<std::vector<RecordedCall>>(), std::make_shared<int>(0), std::move(name),
                      inner ? inner->size() : Size{}, false, std::move(inner)) {}

// Used for roots and for derived canvases. Log and counter are shared pointers, so a buffer can
// outlive the canvas it came from and still record.
RecordingCanvas::RecordingCanvas(std::shared_ptr<std::vector<RecordedCall>> log, std::shared_ptr<int> counter,
                                 std::string name, Size size, bool mono, std::unique_ptr<Canvas> inner)
    : log_(std::move(log)), counter_(std::move(counter)), name_(std::move(name)), size_(size), mono_(mono),
      inner_(std::move(inner)) {}

// Const because createCompatible and loadImage are const and must record too; the log is reached
// through a pointer, so appending leaves the members untouched.
void RecordingCanvas::rec(std::string name, std::string args) const {
    log_->push_back({name_, std::move(name), std::move(args)});
}

// Entries are matched by canvas name, not by object. A root should therefore not be given a name
// such as buffer1, or its lines would mix with those of that buffer.
std::vector<std::string> RecordingCanvas::lines() const {
    std::vector<std::string> out;
    for (const auto& c : *log_)
        if (c.canvas == name_) out.push_back(c.line());
    return out;
}

// The prefix depends on the canvas that is asked: called on buffer1, its own lines come bare and
// those of the root come as "[screen] ...".
std::vector<std::string> RecordingCanvas::allLines() const {
    std::vector<std::string> out;
    for (const auto& c : *log_) out.push_back(c.canvas == name_ ? c.line() : "[" + c.canvas + "] " + c.line());
    return out;
}

// The call name must match in full; "fillRect" does not find fillRegion.
std::vector<std::string> RecordingCanvas::lines(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& c : *log_)
        if (c.canvas == name_ && c.name == name) out.push_back(c.line());
    return out;
}

// A source that is not a recording canvas has no name to log and appears as "?".
std::string RecordingCanvas::nameOf(const Canvas& c) {
    const auto* r = dynamic_cast<const RecordingCanvas*>(&c);
    return r ? r->name_ : "?";
}

// Finds the source to hand to an inner canvas in a blit. A wrapper with an inner canvas is
// replaced by that canvas, which is where its drawing went; any other source is passed as it is.
// The reference is valid only as long as the source keeps its inner canvas.
const Canvas& RecordingCanvas::innerOf(const Canvas& c) {
    const auto* r = dynamic_cast<const RecordingCanvas*>(&c);
    return r && r->inner_ ? *r->inner_ : c;
}

Size RecordingCanvas::size() const { return inner_ ? inner_->size() : size_; }

// ---- state

Pen RecordingCanvas::setPen(const Pen& pen) {
    rec("setPen", penText(pen));
    if (inner_) inner_->setPen(pen);
    // The returned value comes from this canvas's own state and the inner one's answer is dropped.
    // Changing state directly through inner() would make the two drift apart. The other setters
    // work the same way.
    return Canvas::setPen(pen);
}
Brush RecordingCanvas::setBrush(const Brush& brush) {
    rec("setBrush", brushText(brush));
    if (inner_) inner_->setBrush(brush);
    return Canvas::setBrush(brush);
}
Font RecordingCanvas::setFont(const Font& font) {
    rec("setFont", fontText(font));
    if (inner_) inner_->setFont(font);
    // The base state matters for measuring: without an inner canvas, text sizes are worked out
    // from st_.font.
    return Canvas::setFont(font);
}
Color RecordingCanvas::setTextColor(Color c) {
    rec("setTextColor", colorText(c));
    if (inner_) inner_->setTextColor(c);
    return Canvas::setTextColor(c);
}
Color RecordingCanvas::setBkColor(Color c) {
    rec("setBkColor", colorText(c));
    if (inner_) inner_->setBkColor(c);
    return Canvas::setBkColor(c);
}
BkMode RecordingCanvas::setBkMode(BkMode m) {
    rec("setBkMode", m == BkMode::Transparent ? "transparent" : "opaque");
    if (inner_) inner_->setBkMode(m);
    return Canvas::setBkMode(m);
}
Point RecordingCanvas::setOrigin(Point p) {
    rec("setOrigin", num(p.x) + "," + num(p.y));
    if (inner_) inner_->setOrigin(p);
    return Canvas::setOrigin(p);
}
void RecordingCanvas::save() {
    rec("save", "");
    if (inner_) inner_->save();
    // The inner canvas and the base each save their own state, so save and restore must reach both
    // to keep them in step.
    Canvas::save();
}
void RecordingCanvas::restore() {
    rec("restore", "");
    if (inner_) inner_->restore();
    Canvas::restore();
}
void RecordingCanvas::setClip(const std::optional<Region>& region) {
    // Removing the clip is logged as "none", which differs from setting an empty region.
    rec("setClip", region ? region->describe() : "none");
    if (inner_) inner_->setClip(region);
    Canvas::setClip(region);
}
void RecordingCanvas::intersectClip(const Rect& r) {
    rec("intersectClip", rectText(r));
    if (inner_) inner_->intersectClip(r);
    Canvas::intersectClip(r);
}
void RecordingCanvas::excludeClip(const Rect& r) {
    rec("excludeClip", rectText(r));
    if (inner_) inner_->excludeClip(r);
    Canvas::excludeClip(r);
}

// ---- drawing

void RecordingCanvas::moveTo(int x, int y) {
    rec("moveTo", num(x) + "," + num(y));
    if (inner_) inner_->moveTo(x, y);
    Canvas::moveTo(x, y);
}
void RecordingCanvas::lineTo(int x, int y) {
    rec("lineTo", num(x) + "," + num(y));
    if (inner_) inner_->lineTo(x, y);
    // The current position must end where the line ends, as moveTo would leave it; here it is
    // written straight to the state.
    st_.position = {x, y};
}
void RecordingCanvas::polyline(const std::vector<Point>& pts) {
    rec("polyline", pointsText(pts));
    if (inner_) inner_->polyline(pts);
}
void RecordingCanvas::rectangle(const Rect& r) {
    // The current pen and brush are not part of the entry; they have to be read from the setPen
    // and setBrush lines before it. fillRect and the other calls that take a brush do log it.
    rec("rectangle", rectText(r));
    if (inner_) inner_->rectangle(r);
}
void RecordingCanvas::roundRect(const Rect& r, int ew, int eh) {
    rec("roundRect", rectText(r) + "," + num(ew) + "," + num(eh));
    if (inner_) inner_->roundRect(r, ew, eh);
}
void RecordingCanvas::ellipse(const Rect& r) {
    rec("ellipse", rectText(r));
    if (inner_) inner_->ellipse(r);
}
void RecordingCanvas::pie(const Rect& r, Point s, Point e) {
    rec("pie", rectText(r) + "," + num(s.x) + "," + num(s.y) + "," + num(e.x) + "," + num(e.y));
    if (inner_) inner_->pie(r, s, e);
}
void RecordingCanvas::polygon(const std::vector<Point>& pts, PolyFillMode mode) {
    // Only winding mode is marked; a polygon line without a suffix used another fill mode.
    rec("polygon", pointsText(pts) + (mode == PolyFillMode::Winding ? ",winding" : ""));
    if (inner_) inner_->polygon(pts, mode);
}
void RecordingCanvas::fillRect(const Rect& r, const Brush& b) {
    rec("fillRect", rectText(r) + "," + brushText(b));
    if (inner_) inner_->fillRect(r, b);
}
void RecordingCanvas::frameRect(const Rect& r, const Brush& b) {
    rec("frameRect", rectText(r) + "," + brushText(b));
    if (inner_) inner_->frameRect(r, b);
}
void RecordingCanvas::invertRect(const Rect& r) {
    rec("invertRect", rectText(r));
    if (inner_) inner_->invertRect(r);
}
void RecordingCanvas::fillRegion(const Region& rg, const Brush& b) {
    rec("fillRegion", rg.describe() + "," + brushText(b));
    if (inner_) inner_->fillRegion(rg, b);
}
void RecordingCanvas::frameRegion(const Region& rg, const Brush& b, int w, int h) {
    rec("frameRegion", rg.describe() + "," + brushText(b) + "," + num(w) + "," + num(h));
    if (inner_) inner_->frameRegion(rg, b, w, h);
}
void RecordingCanvas::gradientFillRect(const Rect& r, Color from, Color to, GradientMode mode) {
    rec("gradientFillRect", rectText(r) + "," + colorText(from) + "," + colorText(to) + "," +
                                (mode == GradientMode::Vertical ? "vertical" : "horizontal"));
    if (inner_) inner_->gradientFillRect(r, from, to, mode);
}
void RecordingCanvas::gradientFillTriangle(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c) {
    auto v = [](const GradientVertex& g) { return num(g.at.x) + "," + num(g.at.y) + " " + colorText(g.color); };
    rec("gradientFillTriangle", v(a) + "," + v(b) + "," + v(c));
    if (inner_) inner_->gradientFillTriangle(a, b, c);
}
void RecordingCanvas::drawEdge(Rect& r, unsigned kind, unsigned flags) {
    // Logged before the edge is drawn, because r may be changed below and the entry must show the
    // rectangle that came in.
    rec("drawEdge", rectText(r) + "," + hex(kind) + "," + hex(flags));
    if (inner_) {
        inner_->drawEdge(r, kind, flags);
    } else if (flags & bf::Adjust) {
        // Without an inner canvas the caller still expects r to shrink. Each of the two bit pairs
        // in kind adds one pixel if any of its bits is set, and only the sides named in flags
        // move. Kind 0x5 gives w = 2, so 0,0,10,10 with Left and Top becomes 2,2,10,10.
        const int w = ((kind & 0x3) ? 1 : 0) + ((kind & 0xC) ? 1 : 0);
        r = {r.left + ((flags & bf::Left) ? w : 0), r.top + ((flags & bf::Top) ? w : 0),
             r.right - ((flags & bf::Right) ? w : 0), r.bottom - ((flags & bf::Bottom) ? w : 0)};
    }
}
void RecordingCanvas::drawFocusRect(const Rect& r) {
    rec("drawFocusRect", rectText(r));
    if (inner_) inner_->drawFocusRect(r);
}
void RecordingCanvas::setPixel(int x, int y, Color c) {
    rec("setPixel", num(x) + "," + num(y) + "," + colorText(c));
    if (inner_) inner_->setPixel(x, y, c);
}
Color RecordingCanvas::getPixel(int x, int y) const { return inner_ ? inner_->getPixel(x, y) : kInvalidColor; }

TextMetrics RecordingCanvas::textMetrics() const {
    return inner_ ? inner_->textMetrics() : fixedmetrics::metrics(st_.font);
}
Size RecordingCanvas::textExtent(std::string_view text) const {
    if (inner_) return inner_->textExtent(text);
    // The height is that of one line whatever the text holds; drawText is the call that lays out
    // several lines.
    return {fixedmetrics::textWidth(text, st_.font), fixedmetrics::charHeight(st_.font)};
}
int RecordingCanvas::drawText(std::string_view text, Rect& r, unsigned format) {
    // The entry shows r as passed in; a rectangle computed for CalcRect is not logged.
    rec("drawText", quoted(text) + "," + rectText(r) + "," + hex(format));
    if (inner_) return inner_->drawText(text, r, format);
    const TextMetrics m = textMetrics();
    const Font font = st_.font;
    const TextLayout lay = layoutText(
        text, r, format, [&](std::string_view s) { return fixedmetrics::textWidth(s, font); }, m.height,
        m.aveCharWidth);
    // Only CalcRect changes the caller's rectangle. The layout height is returned either way.
    if (format & dt::CalcRect) r = calcRect(lay, r, format);
    return lay.height;
}
void RecordingCanvas::textOut(int x, int y, std::string_view text) {
    rec("textOut", num(x) + "," + num(y) + "," + quoted(text));
    if (inner_) inner_->textOut(x, y, text);
}
bool RecordingCanvas::drawImageFile(const std::string& path, const Rect& dest, ImageState state,
                                    std::optional<Color> key) {
    rec("drawImageFile", quoted(path) + "," + rectText(dest) + "," + stateText(state) +
                             (key ? ",key " + colorText(*key) : std::string()));
    if (inner_) return inner_->drawImageFile(path, dest, state, key);
    // Nothing is drawn here, so success means that the size of the image file could be read.
    return imageFileSize(path).has_value();
}

// ---- buffers

std::unique_ptr<Canvas> RecordingCanvas::createCompatible(int w, int h, bool monochrome) const {
    // Buffers and images share one counter across the whole family, so a buffer followed by an
    // image gives buffer1 and image2, even when one was made from the other.
    const std::string name = "buffer" + num(++*counter_);
    // The entry belongs to the canvas that was asked, and the new name at its end links it to the
    // later lines of the buffer.
    rec("createCompatible", num(w) + "," + num(h) + (monochrome ? ",mono" : "") + " -> " + name);
    // The inner buffer comes from the inner canvas, so later blits between the wrappers can be
    // passed on between matching inner canvases.
    std::unique_ptr<Canvas> in = inner_ ? inner_->createCompatible(w, h, monochrome) : nullptr;
    return std::unique_ptr<Canvas>(new RecordingCanvas(log_, counter_, name, {w, h}, monochrome, std::move(in)));
}

std::unique_ptr<Canvas> RecordingCanvas::loadImage(const std::string& path, int w, int h) const {
    std::unique_ptr<Canvas> in;
    Size sz{w, h};
    if (inner_) {
        in = inner_->loadImage(path, w, h);
        // The inner canvas decides the real size, which replaces the requested one.
        if (in) sz = in->size();
    } else if (auto s = imageFileSize(path)) {
        // A width or height of 0 or less takes that side from the file, each on its own and
        // without keeping proportions: a 32 by 16 file asked for as 0 by 8 becomes 32 by 8.
        sz = {w > 0 ? w : s->cx, h > 0 ? h : s->cy};
    }
    const bool ok = inner_ ? in != nullptr : imageFileSize(path).has_value();
    // A failed load is logged as "-> null" and takes no number, so the names of later buffers do
    // not shift.
    const std::string name = ok ? "image" + num(++*counter_) : "null";
    rec("loadImage", quoted(path) + "," + num(w) + "," + num(h) + " -> " + name);
    if (!ok) return nullptr;
    return std::unique_ptr<Canvas>(new RecordingCanvas(log_, counter_, name, sz, false, std::move(in)));
}

void RecordingCanvas::bitBlt(int x, int y, int w, int h, const Canvas& src, int sx, int sy, std::uint32_t op) {
    // The source is logged by name between the target and source coordinates, as in
    // bitBlt(0,0,10,10,buffer1,0,0,srccopy).
    rec("bitBlt", num(x) + "," + num(y) + "," + num(w) + "," + num(h) + "," + nameOf(src) + "," + num(sx) + "," +
                      num(sy) + "," + ropText(op));
    if (inner_) inner_->bitBlt(x, y, w, h, innerOf(src), sx, sy, op);
}
void RecordingCanvas::stretchBlt(const Rect& dest, const Canvas& src, const Rect& from, std::uint32_t op) {
    rec("stretchBlt", rectText(dest) + "," + nameOf(src) + "," + rectText(from) + "," + ropText(op));
    if (inner_) inner_->stretchBlt(dest, innerOf(src), from, op);
}
void RecordingCanvas::transparentBlt(const Rect& dest, const Canvas& src, const Rect& from, Color key) {
    // The key is always written here, while drawImageFile leaves it out when none is given.
    rec("transparentBlt", rectText(dest) + "," + nameOf(src) + "," + rectText(from) + ",key " + colorText(key));
    if (inner_) inner_->transparentBlt(dest, innerOf(src), from, key);
}

}  // namespace rt::draw
