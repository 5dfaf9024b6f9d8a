/*
 * Moves and resizes registered controls when their window changes size. Registration stores what
 * share of a size change goes to a control's position and extent, or that it scales with the
 * window, along with its geometry in floats. of_set_orig_size has to give the starting size first;
 * of_apply_resize then takes the difference from the previous size, applies it to the live records
 * and makes the new size the base for the next call. Other objects reach the same methods through
 * the events bound in the constructor.
 */
#include "toolbar/pfc_n_cst_resize.h"

#include <cmath>

#include "runtime/sys/text.h"

namespace toolbar {

namespace {

// Drops the fraction toward zero, so 70.9 gives 70 and -3.7 gives -3; the float record keeps what
// is lost here.
int int16(double v) { return static_cast<int>(static_cast<short>(std::trunc(v))); }

bool registrable(const std::string& kind) {
    return kind == "dragobject!" || kind == "line!" || kind == "oval!" || kind == "rectangle!" ||
           kind == "roundrectangle!";
}

// The four geometry values of a control as its kind stores them.
void readGeometry(rt::GraphicObject& g, const std::string& kind, int& a, int& b, int& c, int& d) {
    // For a line the last two values are its end point, not an extent, so r_width and r_height of
    // a line's record hold an end x and end y.
    if (kind == "line!") {
        auto& l = static_cast<rt::Line&>(g);
        a = l.beginX();
        b = l.beginY();
        c = l.endX();
        d = l.endY();
        return;
    }
    a = g.x();
    b = g.y();
    c = g.width();
    d = g.height();
}

rt::Control* controlArg(const rt::EventArgs& a) { return dynamic_cast<rt::Control*>(a.object.get()); }

}  // namespace

pfc_n_cst_resize::pfc_n_cst_resize() {
    declareClass("pfc_n_cst_resize");
    auto resize = [this](rt::EventArgs& a) { return static_cast<long>(ue_resize(a.arg(0), a.arg(1), a.arg(2))); };
    on("ue_resize", resize);
    // Names other windows raise it by.
    on("ue_window_resized", resize);
    on("ue_resize_controls", resize);
    auto origSize = [this](rt::EventArgs& a) { return static_cast<long>(of_set_orig_size(a.arg(0), a.arg(1))); };
    on("of_set_orig_size", origSize);
    on("of_set_base_size", origSize);
    on("of_set_min_size", [this](rt::EventArgs& a) { return static_cast<long>(of_set_min_size(a.arg(0), a.arg(1))); });
    auto percent = [this](rt::EventArgs& a) {
        return static_cast<long>(of_register_percent(controlArg(a), a.arg(0), a.arg(1), a.arg(2), a.arg(3)));
    };
    on("of_register_percent", percent);
    on("of_register_control", percent);
    on("of_add_control", percent);
    on("of_register", [this](rt::EventArgs& a) {
        return static_cast<long>(of_register(controlArg(a), a.arg(0), a.arg(1), a.arg(2), a.arg(3), a.arg(4)));
    });
    on("of_register_mode", [this](rt::EventArgs& a) { return static_cast<long>(of_register_mode(controlArg(a), a.arg(0))); });
    on("of_unregister", [this](rt::EventArgs& a) { return static_cast<long>(of_unregister(controlArg(a))); });
    on("of_apply_resize", [this](rt::EventArgs& a) { return static_cast<long>(of_apply_resize(a.arg(0), a.arg(1))); });
}

std::string pfc_n_cst_resize::of_get_kind(const rt::Object* o) {
    if (!o || !o->isValid()) return "!";
    // The special kinds are tested before the general one: a Line is a Control too, so testing
    // Control first would label it "dragobject!" and its width and height would be used instead of
    // its end point.
    if (dynamic_cast<const rt::Line*>(o)) return "line!";
    if (dynamic_cast<const rt::Oval*>(o)) return "oval!";
    if (dynamic_cast<const rt::RoundRectangle*>(o)) return "roundrectangle!";
    if (dynamic_cast<const rt::Rectangle*>(o)) return "rectangle!";
    if (dynamic_cast<const rt::MdiClient*>(o)) return "mdiclient!";
    if (dynamic_cast<const rt::Control*>(o)) return "dragobject!";
    return "!";
}

int pfc_n_cst_resize::of_register(rt::Control* control, const rt::Value& scale, const rt::Value& movex,
                                  const rt::Value& movey, const rt::Value& scalewidth, const rt::Value& scaleheight) {
    if (!rt::isValid(control) || scale.isNull()) return -1;
    int p[4];
    const rt::Value* in[4] = {&movex, &movey, &scalewidth, &scaleheight};
    for (int i = 0; i < 4; ++i) {
        if (in[i]->isNull()) return -1;
        const long long n = in[i]->toLong();
        if (n < 0 || n > 100) return -1;
        p[i] = static_cast<int>(n);
    }
    const bool b_scale = scale.toBool();
    if (b_scale) p[0] = p[1] = p[2] = p[3] = 0;
    if (!initialised()) return -1;
    size_t target = istr_registered.size();
    bool haveFree = false;
    // The scan runs to the end even after a free slot turns up, because the control may be
    // registered further on, and a second record would apply a size change to it twice.
    for (size_t i = 0; i < istr_registered.size(); ++i) {
        const auto& s = istr_registered[i];
        if (s.wo_control.isValid()) {
            if (s.wo_control.get() == control) return -1;
        } else if (!haveFree) {
            haveFree = true;
            target = i;
        }
    }
    const std::string kind = of_get_kind(control);
    // Tested before the table grows, so a refused kind leaves no empty record behind. The
    // reference to the record is taken after the growth, since emplace_back may move the records.
    if (!registrable(kind)) return -1;
    if (target == istr_registered.size()) istr_registered.emplace_back();
    s_resize_control& s = istr_registered[target];
    s.s_kind = kind;
    int gx = 0, gy = 0, gw = 0, gh = 0;
    readGeometry(*control, kind, gx, gy, gw, gh);
    s.wo_control = control;
    s.s_classname = control->className();
    s.b_movex = p[0] > 0;
    s.i_movex = p[0];
    s.b_movey = p[1] > 0;
    s.i_movey = p[1];
    s.b_scalewidth = p[2] > 0;
    s.i_scalewidth = p[2];
    s.b_scaleheight = p[3] > 0;
    s.i_scaleheight = p[3];
    s.b_scale = b_scale;
    s.r_x = static_cast<float>(gx);
    s.r_y = static_cast<float>(gy);
    s.r_width = static_cast<float>(gw);
    s.r_height = static_cast<float>(gh);
    return 1;
}

int pfc_n_cst_resize::of_register_percent(rt::Control* control, const rt::Value& movex, const rt::Value& movey,
                                          const rt::Value& scalewidth, const rt::Value& scaleheight) {
    return of_register(control, rt::Value(false), movex, movey, scalewidth, scaleheight);
}

int pfc_n_cst_resize::of_register_mode(rt::Control* control, const rt::Value& mode) {
    if (!rt::isValid(control) || mode.isNull()) return -1;
    struct Mode {
        const char* word;
        bool scale;
        int mx, my, sw, sh;
    };
    // The columns are whether to scale, then the percentages for x, y, width and height. With
    // "FixedToRight&ScaleToBottom", a window 40 wider and 20 taller moves the control 40 to the
    // right and makes it 20 taller.
    static const Mode kModes[] = {
        {"FixedToRight", false, 100, 0, 0, 0},
        {"FixedToBottom", false, 0, 100, 0, 0},
        {"FixedToRight&Bottom", false, 100, 100, 0, 0},
        {"Scale", true, 0, 0, 0, 0},
        {"ScaleToRight", false, 0, 0, 100, 0},
        {"ScaleToBottom", false, 0, 0, 0, 100},
        {"ScaleToRight&Bottom", false, 0, 0, 100, 100},
        {"FixedToRight&ScaleToBottom", false, 100, 0, 0, 100},
        {"FixedToBottom&ScaleToRight", false, 0, 100, 100, 0},
    };
    const std::string m = rt::upper(mode.toString());
    for (const Mode& k : kModes)
        if (m == rt::upper(k.word))
            return of_register(control, rt::Value(k.scale), rt::Value(k.mx), rt::Value(k.my), rt::Value(k.sw),
                               rt::Value(k.sh));
    return -1;
}

int pfc_n_cst_resize::of_unregister(rt::Control* control) {
    if (!rt::isValid(control) || !initialised()) return -1;
    for (auto& s : istr_registered) {
        if (!s.wo_control.isValid() || s.wo_control.get() != control) continue;
        // The slot stays in the table, emptied, for a later of_register to fill. Stopping at the
        // first match is enough, as of_register refuses duplicates.
        s.wo_control.reset();
        s.s_kind.clear();
        s.b_movex = s.b_movey = s.b_scalewidth = s.b_scaleheight = false;
        s.i_movex = s.i_movey = s.i_scalewidth = s.i_scaleheight = 0;
        return 1;
    }
    return -1;
}

// Sets the base for the next difference and moves no control. While both values are -1,
// of_apply_resize refuses to run.
int pfc_n_cst_resize::of_set_orig_size(const rt::Value& width, const rt::Value& height) {
    if (width.isNull() || height.isNull()) return -1;
    il_prevwidth = static_cast<long>(width.toLong());
    il_prevheight = static_cast<long>(height.toLong());
    return 1;
}

int pfc_n_cst_resize::of_set_min_size(const rt::Value& width, const rt::Value& height) {
    if (width.isNull() || height.isNull() || !initialised()) return -1;
    il_minwidth = static_cast<long>(width.toLong());
    il_minheight = static_cast<long>(height.toLong());
    return 1;
}

// Gathers the outer edges of the controls, skipping null entries and the MDI client area. An
// unknown kind returns -1 with the outputs only partly gathered; a list holding nothing but
// skipped entries returns 1 with the starting values 32767 and 0. Right and bottom start at 0, so
// they never come out negative.
int pfc_n_cst_resize::of_get_bounds(const std::vector<rt::Control*>* controls, int& minx, int& miny, int& maxx,
                                    int& maxy) {
    if (!controls || controls->empty()) return -1;
    minx = miny = 32767;
    maxx = maxy = 0;
    for (rt::Control* c : *controls) {
        if (!c) continue;
        const std::string kind = of_get_kind(c);
        if (kind == "mdiclient!") continue;
        if (kind == "!") return -1;
        int x, y, w, h;
        if (kind == "line!") {
            auto* l = static_cast<rt::Line*>(c);
            // A line may run backwards: from x 300 to x 100 gives x 100 and width 200.
            x = std::min(l->beginX(), l->endX());
            w = std::abs(l->endX() - l->beginX());
            y = std::min(l->beginY(), l->endY());
            h = std::abs(l->endY() - l->beginY());
        } else {
            x = c->x();
            y = c->y();
            w = c->width();
            h = c->height();
        }
        if (x < minx) minx = x;
        if (y < miny) miny = y;
        if (maxx < static_cast<short>(x + w)) maxx = static_cast<short>(x + w);
        if (maxy < static_cast<short>(y + h)) maxy = static_cast<short>(y + h);
    }
    return 1;
}

int pfc_n_cst_resize::ue_resize(const rt::Value&, const rt::Value& width, const rt::Value& height) {
    return of_apply_resize(width, height);
}

int pfc_n_cst_resize::of_apply_resize(const rt::Value& newwidth, const rt::Value& newheight) {
    if (il_prevheight == -1 && il_prevwidth == -1) return -1;
    if (newwidth.isNull() || newheight.isNull()) return -1;
    long W = static_cast<short>(newwidth.toLong());
    long H = static_cast<short>(newheight.toLong());
    // A size under the minimum counts as the minimum, so the controls stop shrinking there: with
    // minimum 800 and base 1000, a new width of 600 gives W 800 and dW -200, and a further 500
    // then gives dW 0.
    if (W < il_minwidth) W = il_minwidth;
    if (H < il_minheight) H = il_minheight;
    const int dW = static_cast<short>(W - il_prevwidth);
    const int dH = static_cast<short>(H - il_prevheight);
    if (il_prevwidth == 0) il_prevwidth = 1;
    if (il_prevheight == 0) il_prevheight = 1;
    const float RW = static_cast<float>(static_cast<double>(W) / static_cast<double>(il_prevwidth));
    const float RH = static_cast<float>(static_cast<double>(H) / static_cast<double>(il_prevheight));
    if (dW == 0 && dH == 0) return 1;
    il_prevwidth = W;
    il_prevheight = H;
    const float tol = static_cast<float>(ii_tolerance);
    for (size_t i = 0; i < istr_registered.size(); ++i) {
        s_resize_control& s = istr_registered[i];
        int curX = 0, curY = 0, curW = 0, curH = 0;
        float moveX = 0, moveY = 0, growW = 0, growH = 0;
        rt::GraphicObject* g = s.wo_control.get();
        // A freed slot has no control and an empty kind, so it has to be skipped before the kind
        // test, which would end the whole pass with -1.
        if (!g) continue;
        if (!registrable(s.s_kind)) return -1;
        readGeometry(*g, s.s_kind, curX, curY, curW, curH);
        // The record holds fractions the control cannot: at 50 percent, two steps of 1 take r_x
        // from 10 to 10.5 to 11 while the control shows 10, then 11, provided the gap of 0.5 is
        // within the tolerance. A larger gap is taken as a move made elsewhere, and the control's
        // real place replaces the record.
        if (std::fabs(s.r_x - static_cast<float>(curX)) > tol) s.r_x = static_cast<float>(curX);
        if (std::fabs(s.r_y - static_cast<float>(curY)) > tol) s.r_y = static_cast<float>(curY);
        // A larger gap does not count when the control is no wider than the width it held on to
        // last time; the record then keeps the smaller wanted value.
        if (std::fabs(s.r_width - static_cast<float>(curW)) > tol && s.i_keptwidth < curW)
            s.r_width = static_cast<float>(curW);
        if (std::fabs(s.r_height - static_cast<float>(curH)) > tol && s.i_keptheight < curH)
            s.r_height = static_cast<float>(curH);
        if (s.b_scale) {
            // The ratio is to the previous size, not the first one: from 800 to 1000 RW is 1.25,
            // and an x of 100 moves by 25.
            moveX = static_cast<float>(static_cast<float>(s.r_x * RW) - s.r_x);
            moveY = static_cast<float>(static_cast<float>(s.r_y * RH) - s.r_y);
            growW = static_cast<float>(static_cast<float>(s.r_width * RW) - s.r_width);
            growH = static_cast<float>(static_cast<float>(s.r_height * RH) - s.r_height);
        } else {
            if (s.b_movex) moveX = static_cast<float>(static_cast<long>(s.i_movex) * dW / 100.0);
            if (s.b_movey) moveY = static_cast<float>(static_cast<long>(s.i_movey) * dH / 100.0);
            if (s.b_scalewidth) growW = static_cast<float>(static_cast<long>(s.i_scalewidth) * dW / 100.0);
            if (s.b_scaleheight) growH = static_cast<float>(static_cast<long>(s.i_scaleheight) * dH / 100.0);
        }
        const bool line = s.s_kind == "line!";
        if (moveX != 0 || moveY != 0) {
            s.r_x = s.r_x + moveX;
            s.r_y = s.r_y + moveY;
            if (line) {
                auto* l = static_cast<rt::Line*>(g);
                l->setBeginX(int16(s.r_x));
                // The end x shifts by the same amount as the start, which keeps the line's length
                // in this step.
                s.r_width = s.r_width + moveX;
                l->setEndX(int16(s.r_width));
                l->setBeginY(int16(s.r_y));
                s.r_height = s.r_height + moveY;
                l->setEndY(int16(s.r_height));
            } else {
                g->move(int16(s.r_x), int16(s.r_y));
            }
        }
        if (growW != 0 || growH != 0) {
            s.r_width = s.r_width + growW;
            s.r_height = s.r_height + growH;
            if (line) {
                auto* l = static_cast<rt::Line*>(g);
                l->setEndX(int16(s.r_width));
                l->setEndY(int16(s.r_height));
            } else {
                g->resize(int16(s.r_width), int16(s.r_height));
                curW = g->width();
                curH = g->height();
            }
            // Remembers a size the control did not go below. A record of 100 shrunk by 60 wants
            // 40; if the control stays at 70, then 70 is kept and the record remains 40, so
            // growing by 50 later gives 90 and not 120.
            s.i_keptwidth = static_cast<float>(curW) > s.r_width ? curW : 0;
            s.i_keptheight = static_cast<float>(curH) > s.r_height ? curH : 0;
        }
    }
    return 1;
}

}  // namespace toolbar
