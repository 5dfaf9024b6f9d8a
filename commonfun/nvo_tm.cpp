/*
 * Makes a control look transparent by replacing it with a picture. of_set_transparent captures the
 * control, hides it, captures the window beneath, and combines the two so that the window shows
 * wherever the control had the key colour. The result is kept in istr_items with its pixel
 * position, and of_redraw paints it over the parent window on request. Items are numbered from 1,
 * and releasing one frees its picture but keeps its entry, so the other numbers stay valid.
 */
#include "commonfun/nvo_tm.h"
#include "commonfun/nvo_transparent.h"

#include "runtime/core/application.h"
#include "runtime/core/error.h"
#include "runtime/core/window.h"
#include "runtime/draw/color.h"

namespace commonfun {

namespace draw = rt::draw;

namespace {

// The pixels an object shows now, as the front end reads them; without one, its background colour.
draw::Image surfaceOf(rt::GraphicObject& g, int w, int h) {
    draw::Image img;
    if (rt::Renderer* r = rt::app().renderer(); r && r->grabPixels(g, img)) return img;
    const draw::Color bg = draw::resolveColorOr(g.backColor(), 0xFFFFFF);
    // Reached with no renderer or a failed grab; the size is raised to at least one pixel each
    // way.
    return draw::Image(std::max(w, 1), std::max(h, 1), draw::Image::pixel(bg));
}

}  // namespace

nvo_tm::nvo_tm() : nvo_tm("nvo_tm") {}

nvo_tm::nvo_tm(const char* cls) {
    declareClass(cls);
    // Frees the pictures when the object's destructor event fires.
    on("destructor", [this](rt::EventArgs&) {
        for (int i = 1; i <= static_cast<int>(istr_items.size()); ++i) of_release(i);
        return 0L;
    });
}

nvo_tm::~nvo_tm() = default;

int nvo_tm::of_set_transparent(rt::Control* control, long keyColor) {
    if (!rt::isValid(control)) return -1;
    // A control already listed returns 0 without new work, since the first call has hidden it and
    // its pixels could not be captured again. Validity is tested before the handle is read, as a
    // listed control may be gone.
    for (const auto& it : istr_items)
        if (it.drawn_control.isValid() && it.drawn_control->handle() == control->handle()) return 0;
    rt::Window* parent = control->window();
    if (!rt::isValid(parent)) return -1;
    const int w = static_cast<std::int16_t>(rt::unitsToPixelsX(control->width()));
    const int h = static_cast<std::int16_t>(rt::unitsToPixelsY(control->height()));
    const int x = static_cast<std::int16_t>(rt::unitsToPixelsX(control->x()));
    const int y = static_cast<std::int16_t>(rt::unitsToPixelsY(control->y()));
    draw::RasterCanvas controlSurface(surfaceOf(*control, w, h));
    const auto key = static_cast<draw::Color>(keyColor);

    // Mask: the key colour 1 (white), everything else 0; the inverse mask the other way round.
    draw::RasterCanvas mask(w, h, true), inverse(w, h, true);
    draw::Canvas& cs = controlSurface;
    // Copying to a one-bit canvas turns pixels equal to the source's background colour white and
    // the others black. The key is therefore set as background for this one copy, then the old
    // colour is restored.
    const draw::Color oldBk = cs.setBkColor(key);
    static_cast<draw::Canvas&>(mask).bitBlt(0, 0, w, h, controlSurface, 0, 0, draw::rop::SrcCopy);
    cs.setBkColor(oldBk);
    static_cast<draw::Canvas&>(inverse).bitBlt(0, 0, w, h, mask, 0, 0, draw::rop::NotSrcCopy);
    // Image: the control with its key-colour pixels black.
    draw::RasterCanvas image(w, h);
    draw::Canvas& im = image;
    im.bitBlt(0, 0, w, h, controlSurface, 0, 0, draw::rop::SrcCopy);
    // The AND blackens the key pixels because black leaves the other operand unchanged in the
    // final XOR.
    im.bitBlt(0, 0, w, h, inverse, 0, 0, draw::rop::SrcAnd);
    // The window is read once the control is hidden: what shows through its key colour is what lies under it.
    control->hide();
    draw::RasterCanvas windowSurface(surfaceOf(*parent, rt::unitsToPixelsX(parent->width()),
                                               rt::unitsToPixelsY(parent->height())));
    // Composite: the window's background where the key colour was, the control's colours elsewhere.
    auto composite = std::make_unique<draw::RasterCanvas>(w, h);
    draw::Canvas& cc = *composite;
    // With window pixel 0x336699 and control pixel 0x102030, a key pixel gives 0x336699 AND white,
    // then XOR 0, so 0x336699 stays. Elsewhere the AND with black gives 0 and the XOR gives
    // 0x102030. The AND must come before the XOR.
    cc.bitBlt(0, 0, w, h, windowSurface, x, y, draw::rop::SrcCopy);
    cc.bitBlt(0, 0, w, h, mask, 0, 0, draw::rop::SrcAnd);
    cc.bitBlt(0, 0, w, h, image, 0, 0, draw::rop::SrcInvert);
    istr_items.push_back({control, parent, std::move(composite), w, h, x, y});
    // The item has to be stored first, because of_redraw looks it up; the new size is its number
    // counted from 1.
    of_redraw(static_cast<int>(istr_items.size()));
    return 1;
}

int nvo_tm::of_redraw(int index) {
    if (index < 1 || index > static_cast<int>(istr_items.size()))
        rt::runtimeError(rt::kErrArrayBounds, "Array boundary exceeded");
    str_tm_item& it = istr_items[static_cast<std::size_t>(index - 1)];
    // A released picture, a closed window or an absent renderer means nothing is painted, yet the
    // result is still 1. The position is the one recorded when the control was captured.
    if (it.composite && it.parent_window.isValid())
        if (rt::Renderer* r = rt::app().renderer()) r->paintOver(*it.parent_window, it.composite->image(), it.x_px, it.y_px);
    return 1;
}

void nvo_tm::of_redraw_all() {
    for (int i = 1; i <= static_cast<int>(istr_items.size()); ++i) of_redraw(i);
}

int nvo_tm::of_release(int index) {
    if (index < 1 || index > static_cast<int>(istr_items.size()))
        rt::runtimeError(rt::kErrArrayBounds, "Array boundary exceeded");
    istr_items[static_cast<std::size_t>(index - 1)].composite.reset();
    return 1;
}

namespace {
const bool registered = (rt::registerClass<nvo_tm>("nvo_tm", "nonvisualobject"),
                         rt::registerClass<nvo_transparent>("nvo_transparent", "nonvisualobject"), true);
}

}  // namespace commonfun
