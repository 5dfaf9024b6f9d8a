// Geometry units of grid definitions and their conversion to device pixels.
//
// A definition's "units" attribute: 0 layout units (the runtime's window units: 32/7 of them to a screen
// pixel across, 4 down, the same pair rt::app() uses for windows), 1 pixels, 2 thousandths of an inch,
// 3 thousandths of a centimetre. Screen pixels are taken at 96 per inch; a device of another resolution
// (a printer) and a zoom scale them. Font heights given negative are points (1/72 inch), positive ones
// are in the definition's units.
#pragma once

#include <cmath>

namespace rt::dw {

enum class Units { Layout = 0, Pixels = 1, Inch1000 = 2, Cm1000 = 3 };

struct UnitScale {
    Units units = Units::Layout;
    double dpiX = 96;
    double dpiY = 96;
    double zoom = 1.0;  // 1.0 = 100 %
    double unitsPerPixelX = 32.0 / 7.0;  // layout units to one 96-dpi pixel
    double unitsPerPixelY = 4.0;

    // UnitScale for `units` with the runtime's layout-unit ratios.
    static UnitScale of(int unitsCode, double dpiX = 96, double dpiY = 96, double zoom = 1.0);

    // Lengths (no rounding): units -> device pixels and back.
    double xf(double u) const { return u * pxPerUnitX(); }
    double yf(double u) const { return u * pxPerUnitY(); }
    int x(double u) const { return static_cast<int>(std::floor(xf(u) + 0.5)); }
    int y(double u) const { return static_cast<int>(std::floor(yf(u) + 0.5)); }
    double unitsX(double px) const { return px / pxPerUnitX(); }
    double unitsY(double px) const { return px / pxPerUnitY(); }

    double pxPerUnitX() const;
    double pxPerUnitY() const;
    // Inches to the definition's units (paper sizes and margins given in inches).
    double inchesToUnitsX(double in) const { return unitsX(in * dpiX * zoom); }
    double inchesToUnitsY(double in) const { return unitsY(in * dpiY * zoom); }

    // A font height attribute to the canvas's character height in pixels (returned negative, as the canvas
    // takes character heights): "-9" is 9 points; a positive value is in the definition's units.
    int fontPixels(int heightAttr) const;
};

}  // namespace rt::dw
