/*
 * Supplies the system colour table and turns the runtime's colour codes into RGB through it. One
 * table serves the whole process: it starts as the classic scheme, setSystemColors() replaces it
 * as a whole, and systemColors() returns a reference to that same object, which the resolving
 * functions take by default. A code is resolved by its high byte: the low three bytes are the RGB
 * itself, or a table entry is looked up, or there is no colour at all.
 */
#include "runtime/draw/color.h"

#include <mutex>

namespace rt::draw {

SystemColors SystemColors::classic() {
    SystemColors s;
    auto& t = s.table;
    t[sys::ScrollBar] = rgb(212, 208, 200);
    t[sys::Background] = rgb(58, 110, 165);
    t[sys::ActiveCaption] = rgb(10, 36, 106);
    t[sys::InactiveCaption] = rgb(128, 128, 128);
    t[sys::Menu] = rgb(212, 208, 200);
    t[sys::Window] = rgb(255, 255, 255);
    t[sys::WindowFrame] = rgb(0, 0, 0);
    t[sys::MenuText] = rgb(0, 0, 0);
    t[sys::WindowText] = rgb(0, 0, 0);
    t[sys::CaptionText] = rgb(255, 255, 255);
    t[sys::ActiveBorder] = rgb(212, 208, 200);
    t[sys::InactiveBorder] = rgb(212, 208, 200);
    t[sys::AppWorkspace] = rgb(128, 128, 128);
    t[sys::Highlight] = rgb(10, 36, 106);
    t[sys::HighlightText] = rgb(255, 255, 255);
    t[sys::BtnFace] = rgb(212, 208, 200);
    t[sys::BtnShadow] = rgb(128, 128, 128);
    t[sys::GrayText] = rgb(128, 128, 128);
    t[sys::BtnText] = rgb(0, 0, 0);
    t[sys::InactiveCaptionText] = rgb(212, 208, 200);
    t[sys::BtnHighlight] = rgb(255, 255, 255);
    t[sys::DkShadow3D] = rgb(64, 64, 64);
    t[sys::Light3D] = rgb(212, 208, 200);
    t[sys::InfoText] = rgb(0, 0, 0);
    t[sys::InfoBk] = rgb(255, 255, 225);
    // Index 25 has no name in sys; left out, the entry would stay 0, which is black.
    t[25] = rgb(181, 181, 181);
    t[sys::HotLight] = rgb(0, 0, 128);
    t[sys::GradientActiveCaption] = rgb(166, 202, 240);
    t[sys::GradientInactiveCaption] = rgb(192, 192, 192);
    t[sys::MenuHilight] = rgb(10, 36, 106);
    t[sys::MenuBar] = rgb(212, 208, 200);
    return s;
}

namespace {
std::mutex& tableMutex() {
    static std::mutex m;
    return m;
}
SystemColors& table() {
    // Built on the first call, so code that runs during static initialisation also finds a filled
    // table.
    static SystemColors t = SystemColors::classic();
    return t;
}
}  // namespace

const SystemColors& systemColors() { return table(); }

void setSystemColors(const SystemColors& colors) {
    std::lock_guard lock(tableMutex());
    table() = colors;
}

std::optional<Color> resolveColor(std::int64_t value, const SystemColors& colors) {
    // Keeps the low 32 bits: -1 becomes 0xFFFFFFFF, whose high byte 0xFF falls to the default case
    // and gives white.
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint32_t high = v >> 24;
    const Color low = v & 0xFFFFFF;
    switch (high) {
        case 0x00:
        case 0x01: return low;
        case 0x02: return colors.get(sys::WindowText);
        case 0x04: return colors.get(sys::BtnFace);
        case 0x08: return colors.get(static_cast<int>(low));  // link colours (128..) and others: black
        case 0x10: return colors.get(sys::AppWorkspace);
        case 0x20: return std::nullopt;
        case 0x40: return colors.get(sys::Window);
        default: return low;
    }
}

Color resolveColorOr(std::int64_t value, Color fallback, const SystemColors& colors) {
    // The fallback is used only for high byte 0x20, the one case without a value.
    return resolveColor(value, colors).value_or(fallback);
}

int greyLevel(Color c) {
    // The cast drops the fraction: rgb(10, 36, 106) sums to 35.9 and gives 35.
    return static_cast<int>(redOf(c) * 0.3 + greenOf(c) * 0.59 + blueOf(c) * 0.11);
}

}  // namespace rt::draw
