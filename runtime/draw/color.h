// Colours. Drawing takes plain RGB in the Win32 layout (0x00BBGGRR, red in the low byte). The runtime's own
// colour values (properties, DataWindow attributes) may instead be codes for system colours or for
// "transparent"; resolveColor() turns any of them into RGB through a table of system colours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace rt::draw {

using Color = std::uint32_t;  // 0x00BBGGRR

constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

// The runtime's colour codes. The high byte selects the meaning; where it is a special colour the low three
// bytes may carry an RGB hint (1090519039 = 0x40FFFFFF is "window background", white), which is ignored.
namespace code {
constexpr std::int64_t RgbFlag = 16777216;            // 0x01xxxxxx: the RGB in the low three bytes
constexpr std::int64_t WindowText = 33554432;         // 0x02000000
constexpr std::int64_t ButtonFace = 67108864;         // 0x04000000
constexpr std::int64_t System = 134217728;            // 0x08000000 + k: system colour index k
constexpr std::int64_t AppWorkspace = 268435456;      // 0x10000000
constexpr std::int64_t Transparent = 536870912;       // 0x20000000
constexpr std::int64_t WindowBackground = 1073741824; // 0x40000000
}  // namespace code

// System colour indexes (the numbering GetSysColor uses).
namespace sys {
constexpr int ScrollBar = 0, Background = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4, Window = 5,
              WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9, ActiveBorder = 10,
              InactiveBorder = 11, AppWorkspace = 12, Highlight = 13, HighlightText = 14, BtnFace = 15,
              BtnShadow = 16, GrayText = 17, BtnText = 18, InactiveCaptionText = 19, BtnHighlight = 20,
              DkShadow3D = 21, Light3D = 22, InfoText = 23, InfoBk = 24, HotLight = 26,
              GradientActiveCaption = 27, GradientInactiveCaption = 28, MenuHilight = 29, MenuBar = 30;
constexpr int Count = 31;
}  // namespace sys

struct SystemColors {
    std::array<Color, sys::Count> table{};
    // An index outside the table gives black, as the system call does.
    Color get(int index) const { return index >= 0 && index < sys::Count ? table[index] : 0; }
    // The classic desktop scheme: deterministic, so tests do not depend on the machine's theme.
    static SystemColors classic();
};

// The process-wide table (the Qt front end loads it from its palette; tests keep the classic scheme).
const SystemColors& systemColors();
void setSystemColors(const SystemColors& colors);

// Resolves a runtime colour code to RGB; nullopt for "transparent". Negative values are read as their
// unsigned 32-bit pattern. High bytes outside the known codes take the low three bytes as RGB.
std::optional<Color> resolveColor(std::int64_t value, const SystemColors& colors = systemColors());
// As resolveColor, with `fallback` for transparent.
Color resolveColorOr(std::int64_t value, Color fallback, const SystemColors& colors = systemColors());

// The luminance grey (0.3 R + 0.59 G + 0.11 B, truncated) used for greyed images.
int greyLevel(Color c);

}  // namespace rt::draw
