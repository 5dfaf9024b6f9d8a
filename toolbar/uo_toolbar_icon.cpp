#include "toolbar/uo_toolbar_icon.h"

#include "runtime/draw/image.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"
#include "toolbar/toolbar_canvas.h"

namespace toolbar {

namespace {
std::string& stockFolderSlot() {
    static std::string f = "pics/stock";
    return f;
}
long nextIconHandle() {
    static long h = 0x5000;
    return ++h;
}
// The stock file for a name and kind (0 bitmap, 1 icon), "" when there is none.
std::string stockFile(const std::string& name, int kind) {
    std::string base = name;
    if (!base.empty() && base.back() == '!') base.pop_back();
    if (base.empty() || base.find('/') != std::string::npos || base.find('\\') != std::string::npos) return {};
    auto f = rt::findFile(stockFolderSlot() + "/" + base + (kind == 0 ? ".bmp" : ".ico"));
    return f ? *f : std::string();
}
}  // namespace

void uo_toolbar_icon::setStockFolder(std::string folder) { stockFolderSlot() = std::move(folder); }
const std::string& uo_toolbar_icon::stockFolder() { return stockFolderSlot(); }

uo_toolbar_icon::uo_toolbar_icon() {
    declareClass("uo_toolbar_icon");
    setIconSize(il_size);
    on("ue_paint", [this](rt::EventArgs& a) {
        if (rt::draw::Canvas* c = canvasOf(a)) of_draw(*c);
        return 1L;
    });
    on("destructor", [this](rt::EventArgs&) {
        release();
        return 0L;
    });
}

uo_toolbar_icon::~uo_toolbar_icon() = default;

void uo_toolbar_icon::setIconSize(long pixels) {
    il_size = pixels;
    setWidth(rt::pixelsToUnitsX(static_cast<int>(pixels)));
    setHeight(rt::pixelsToUnitsY(static_cast<int>(pixels)));
}

void uo_toolbar_icon::release() {
    il_icon = 0;
    file_.clear();
    mask_.reset();
}

long uo_toolbar_icon::of_get_resource_id(const std::string& as_name, int& ai_kind) const {
    if (as_name.empty()) return -1;
    // Ids are positive numbers standing for the file found; the kind says which look-up found it.
    if (!stockFile(as_name, 0).empty()) {
        ai_kind = 0;
        return 1;
    }
    ai_kind = 1;
    return stockFile(as_name, 1).empty() ? 0 : 2;
}

long uo_toolbar_icon::of_get_mask_color(const std::string& file) {
    auto img = rt::draw::Image::load(file);
    if (!img || img->isNull()) return -1;
    return static_cast<long>(rt::draw::Image::colorOf(img->at(0, 0)));
}

void uo_toolbar_icon::of_set_picture(const std::string& as_picture) {
    if (rt::upper(rt::right(as_picture, 3)) == "ICO") {
        release();
        auto f = rt::findFile(as_picture);
        if (f && rt::draw::Image::load(*f)) {
            file_ = *f;
            il_icon = nextIconHandle();
        }
        changed("PictureName");
        return;
    }
    int kind = 0;
    const long id = of_get_resource_id(as_picture, kind);
    if (id <= 0) return;  // an unknown stock name keeps what was loaded
    const std::string f = stockFile(as_picture, kind);
    release();
    if (kind == 0) {
        const long mask = of_get_mask_color(f);
        if (mask >= 0) {
            file_ = f;
            mask_ = static_cast<rt::draw::Color>(mask);
            il_icon = nextIconHandle();
        }
    } else if (rt::draw::Image::load(f)) {
        file_ = f;
        il_icon = nextIconHandle();
    }
    changed("PictureName");
}

void uo_toolbar_icon::of_draw(rt::draw::Canvas& c) {
    if (il_icon < 1 || file_.empty()) return;
    const int edge = static_cast<int>(il_size);
    // A disabled icon is drawn at the same edge as an enabled one: an icon file loaded at another size
    // would otherwise be cut by the control.
    c.drawImageFile(file_, rt::draw::Rect::xywh(0, 0, edge, edge),
                    ib_enabled ? rt::draw::ImageState::Normal : rt::draw::ImageState::Disabled, mask_);
}

}  // namespace toolbar
