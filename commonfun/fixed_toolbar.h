// The frame's fixed tool bar component: a child window of class "FNFIXEDBAR90" whose state the component
// keeps in a block of its own, reached through the window's first window long (the block's address), and
// the component's two functions, looked up by name at each call as a library's exports are.
//
// The state block holds the component's byte settings at fixed offsets from its start; the text style of
// the buttons lies at 2492 and that of their drop-down entries at 2496 (4: the text under the picture).
// Bitmaps the component is given are square pictures made by createBitmap, known by their handle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/draw/image.h"

namespace commonfun {

class FixedToolbar : public rt::UserObject {
public:
    FixedToolbar();
    ~FixedToolbar() override;

    static constexpr int kButtonTextStyle = 2492, kDropDownTextStyle = 2496;

    // Window long `index`: 0 is the address of the component's state block; any other index reads 0.
    long windowLong(int index) const;
    std::uint8_t setting(int offset) const { return state_.block.at(static_cast<std::size_t>(offset)); }

    // What the component's functions last set.
    std::vector<rt::Value> fontValues;  // the three font values, as passed
    long bitmap = 0;                    // the buttons' picture (0: none)
    bool showText = false;
    int fontCalls = 0, showTextCalls = 0;

    // The live tool bar whose state block starts at `address` (nullptr for none).
    static FixedToolbar* atState(long address);
    // Copies `n` bytes to `address` when the range lies inside a live tool bar's state block: false (and
    // nothing written) anywhere else.
    static bool moveMemory(long address, const void* from, std::size_t n);

    // Square pictures, compatible with the tool bar's surface: a new handle, the picture behind one
    // (nullptr when none or deleted) and deleting one.
    static long createBitmap(int width, int height);
    static const rt::draw::Image* bitmapOf(long handle);
    static bool deleteBitmap(long handle);

    // The component's exported functions by name ("fn_toolbarsetfont", "fn_toolbarshowtext"). A call looks
    // the name up at that moment; a name not exported is the run-time error of a failed external call.
    using Function = std::function<long(const std::vector<rt::Value>&)>;
    static long call(const std::string& name, const std::vector<rt::Value>& args);
    // Replaces (or with an empty function removes) an export; returns the one it replaced.
    static Function exportFunction(const std::string& name, Function f);

private:
    struct State {
        std::array<std::uint8_t, 2500> block{};
    };
    State state_;
};

}  // namespace commonfun
