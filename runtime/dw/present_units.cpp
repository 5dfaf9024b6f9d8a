/*
 * Works out how many device pixels one definition unit takes, across and down, from the unit code,
 * the resolution and the zoom.
 */
#include "runtime/dw/present_units.h"

#include "runtime/core/application.h"

namespace rt::dw {

// An unknown unit code falls back to layout units, and a zoom of 0 or less to 1, which keeps the
// divisions in unitsX and unitsY away from zero.
UnitScale UnitScale::of(int unitsCode, double dpiX, double dpiY, double zoom) {
    UnitScale s;
    s.units = (unitsCode >= 0 && unitsCode <= 3) ? static_cast<Units>(unitsCode) : Units::Layout;
    s.dpiX = dpiX;
    s.dpiY = dpiY;
    s.zoom = zoom > 0 ? zoom : 1.0;
    s.unitsPerPixelX = rt::app().unitsPerPixelX;
    s.unitsPerPixelY = rt::app().unitsPerPixelY;
    return s;
}

double UnitScale::pxPerUnitX() const {
    switch (units) {
        case Units::Layout: return dpiX / 96.0 / unitsPerPixelX * zoom;
        case Units::Pixels: return dpiX / 96.0 * zoom;
        case Units::Inch1000: return dpiX / 1000.0 * zoom;
        case Units::Cm1000: return dpiX / 2540.0 * zoom;
    }
    return 1;
}

double UnitScale::pxPerUnitY() const {
    switch (units) {
        case Units::Layout: return dpiY / 96.0 / unitsPerPixelY * zoom;
        case Units::Pixels: return dpiY / 96.0 * zoom;
        case Units::Inch1000: return dpiY / 1000.0 * zoom;
        case Units::Cm1000: return dpiY / 2540.0 * zoom;
    }
    return 1;
}

// At 96 dpi, -9 gives floor(9 * 96 / 72 + 0.5) = 12, returned as -12; 0 counts as nine points.
int UnitScale::fontPixels(int heightAttr) const {
    if (heightAttr < 0) return -static_cast<int>(std::floor(-heightAttr * dpiY / 72.0 * zoom + 0.5));
    if (heightAttr == 0) return -static_cast<int>(std::floor(9 * dpiY / 72.0 * zoom + 0.5));
    return -y(heightAttr);
}

}  // namespace rt::dw
