// Painting the toolbar's controls on the runtime canvas. The toolbar, its buttons and the status bar are
// made of ordinary controls (lines, static texts, user objects) plus a few owner-drawn parts (the icon, the
// grey embossed caption of a disabled button); the owner-drawn parts draw in their "ue_paint" event, which
// carries the canvas of the control's client area (device pixels, origin at the control's top-left) in
// EventArgs::extra as an rt::draw::Canvas*. paintControls() paints a whole window or control this way, so a
// test, a screenshot or a front end without native widgets sees what the user sees.
#pragma once

#include "runtime/core/graphic.h"
#include "runtime/draw/canvas.h"

namespace rt {
struct EventArgs;
}

namespace toolbar {

// The canvas an "ue_paint" event carries, nullptr when it carries none.
rt::draw::Canvas* canvasOf(const rt::EventArgs& args);
// Arguments of an "ue_paint" event for a canvas.
rt::EventArgs paintArgs(rt::draw::Canvas& canvas);

// Paints the visible children of `g` (in control-list order, each clipped to its own rectangle) with the
// canvas origin at g's client area: user objects fill their background colour, lines draw in their line
// colour, static texts draw their text; then each control's "ue_paint" runs with its own canvas origin.
void paintControls(rt::draw::Canvas& c, rt::GraphicObject& g);
// Paints one control (and its children) at its place in the parent's client area.
void paintControl(rt::draw::Canvas& c, rt::Control& ctl);

// The canvas font of a control's face, size and style (negative sizes are points at 96 dpi).
rt::draw::Font fontOf(const rt::GraphicObject& g);
// A runtime colour value as RGB; `fallback` for transparent.
rt::draw::Color colorOf(long value, rt::draw::Color fallback = 0);

}  // namespace toolbar
