/*
 * Edits a date or time field place by place, so that digits overwrite instead of shifting the
 * text. Each key press first asks for the mask; without one, on a read-only field, or with a
 * modifier other than Shift or keypad held, the stock line edit handles the key. Otherwise the new
 * text and caret are worked out on a local copy and written back together at the end.
 */
#include "runtime/qt/field_edit.h"

#include <QKeyEvent>

namespace rt::qt {

FieldEdit::FieldEdit(rt::EditControl& c, QWidget* parent) : QLineEdit(parent), control_(&c) {}

QString FieldEdit::dateMask() const {
    auto* m = dynamic_cast<rt::EditMask*>(control_.get());
    if (!m) return {};
    using T = rt::EditMask::MaskType;
    if (m->maskType() != T::Date && m->maskType() != T::DateTime && m->maskType() != T::Time) return {};
    return QString::fromStdString(m->mask());
}

void FieldEdit::keyPressEvent(QKeyEvent* e) {
    const QString mask = dateMask();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mask.isEmpty() || isReadOnly() || mods != Qt::NoModifier) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Letters of the mask are digit places, everything else a separator: in yyyy-mm-dd index 4 is
    // not a place.
    auto place = [&](int i) { return i >= 0 && i < mask.size() && mask[i].isLetter(); };
    QString t = text();
    int pos = cursorPosition();
    const bool del = e->key() == Qt::Key_Delete, back = e->key() == Qt::Key_Backspace;
    const QString typed = e->text();
    const bool digit = typed.size() == 1 && typed[0].isDigit();
    if (!del && !back && !digit) {
        // A separator typed where the mask has it steps over it; other printable keys are refused.
        if (typed.size() == 1 && typed[0].isPrint()) {
            if (!hasSelectedText() && pos < t.size() && pos < mask.size() && !place(pos) && typed[0] == mask[pos])
                setCursorPosition(pos + 1);
            return;
        }
        QLineEdit::keyPressEvent(e);  // caret moves, Tab, Enter and the like
        return;
    }
    if (hasSelectedText()) {
        const int from = selectionStart(), to = from + static_cast<int>(selectedText().size());
        // Blanks only the places, so the separators survive; a digit typed over the selection then
        // goes to its first place.
        for (int i = from; i < to && i < t.size(); ++i)
            if (place(i)) t[i] = QLatin1Char(' ');
        pos = from;
    } else if (del) {
        if (place(pos) && pos < t.size()) t[pos] = QLatin1Char(' ');
    } else if (back) {
        // With yyyy-mm-dd and the caret at 5, index 4 is a separator, so index 3 is blanked and
        // the caret lands there.
        int p = pos - 1;
        while (p >= 0 && !place(p)) --p;
        if (p >= 0 && p < t.size()) {
            t[p] = QLatin1Char(' ');
            pos = p;
        }
    }
    if (digit) {
        while (pos < mask.size() && !place(pos)) ++pos;
        if (pos >= mask.size()) return;  // the mask is full
        if (pos < t.size()) {
            t[pos] = typed[0];
        } else {
            // Past the text: the model puts the separators in as the digit passes them.
            t = t.left(pos) + typed;
        }
        ++pos;
        while (pos < t.size() && !place(pos)) ++pos;
    }
    if (t == text()) {
        setCursorPosition(pos);
        return;
    }
    setText(t);
    // setText moves the caret to the end and does not emit textEdited, so both follow by hand.
    // Typing 5 after "2024" gives "20245" and pos 6, which is capped at 5.
    setCursorPosition(std::min(pos, static_cast<int>(t.size())));
    emit textEdited(t);
}

}  // namespace rt::qt
