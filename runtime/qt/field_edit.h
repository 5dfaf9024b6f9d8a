// The line edit of a single-line edit or an edit mask. On a date or time mask the digit places are
// overwritten as typed: a digit replaces the one at the caret (separators are stepped over), Delete and
// Backspace blank a place, and nothing after it shifts. The text goes to the model as textEdited.
#pragma once

#include <QLineEdit>

#include "runtime/core/controls.h"
#include "runtime/core/object.h"

namespace rt::qt {

class FieldEdit : public QLineEdit {
public:
    FieldEdit(rt::EditControl& c, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The mask of a date or time edit mask ("" for any other field).
    QString dateMask() const;

    rt::Ref<rt::EditControl> control_;
};

}  // namespace rt::qt
