/*
 * Translates Qt keys and modifiers into the runtime's codes and flags, and tells Alt chords from
 * typed text. The functions keep no state.
 */
#include "runtime/qt/key_codes.h"

#include <QKeyEvent>

#include "runtime/core/user_keys.h"

namespace rt::qt {

int runtimeKey(int k) {
    // The three ranges are mapped by offset, which relies on both sides numbering them
    // consecutively: Key_C is Key_A + 2 and becomes KeyA + 2.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return rt::Key0 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return rt::KeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return rt::KeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return rt::KeyBack;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Backtab. Both give the same code, so the direction shows only in
        // the Shift flag.
        case Qt::Key_Backtab: return rt::KeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return rt::KeyEnter;
        case Qt::Key_Shift: return rt::KeyShift;
        case Qt::Key_Control: return rt::KeyControl;
        case Qt::Key_Alt: return rt::KeyAlt;
        case Qt::Key_Escape: return rt::KeyEscape;
        case Qt::Key_Space: return rt::KeySpace;
        case Qt::Key_PageUp: return rt::KeyPageUp;
        case Qt::Key_PageDown: return rt::KeyPageDown;
        case Qt::Key_End: return rt::KeyEnd;
        case Qt::Key_Home: return rt::KeyHome;
        case Qt::Key_Left: return rt::KeyLeft;
        case Qt::Key_Up: return rt::KeyUp;
        case Qt::Key_Right: return rt::KeyRight;
        case Qt::Key_Down: return rt::KeyDown;
        case Qt::Key_Insert: return rt::KeyInsert;
        case Qt::Key_Delete: return rt::KeyDelete;
        default: return 0;
    }
}

int runtimeKeyFlags(Qt::KeyboardModifiers m) {
    int f = 0;
    if (m & Qt::ShiftModifier) f |= rt::KeyFlagShift;
    if (m & Qt::ControlModifier) f |= rt::KeyFlagCtrl;
    return f;
}

bool isAltChord(const QKeyEvent& e) {
    const Qt::KeyboardModifiers m = e.modifiers();
    // The empty test must come first, since text()[0] needs a character. Ctrl together with Alt is
    // left out because some platforms report AltGr that way, and its characters are text.
    return !e.text().isEmpty() && e.text()[0].isPrint() && (m & (Qt::AltModifier | Qt::MetaModifier)) &&
           !(m & Qt::ControlModifier);
}

}  // namespace rt::qt
