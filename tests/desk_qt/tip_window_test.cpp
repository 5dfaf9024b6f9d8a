// The tip window on the Qt front end: its picture, placed on the tip text when it opens, is shown in front
// of the text, not hidden under it.
#include <QWidget>

#include "tests/common/qt_input.h"
#include "tests/desk_qt/desk_screen.h"
#include "toolbar/registration.h"
#include "toolbar/w_doyouknow.h"

namespace deskqt {
namespace {

using TipOnScreen = DeskOnScreen;

TEST_F(TipOnScreen, ThePictureLiesInFrontOfTheTipText) {
    auto w = rt::app().open("w_doyouknow");
    auto* tip = dynamic_cast<toolbar::w_doyouknow*>(w.get());
    ASSERT_NE(tip, nullptr);
    screen->activate(*tip);
    QWidget* pic = screen->widget(*tip->p_1);
    QWidget* text = screen->widget(*tip->mle_1);
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(pic->geometry().intersects(text->geometry()));
    // Siblings stack in the order of their parent's children: later ones in front.
    const QObjectList kids = pic->parentWidget()->children();
    EXPECT_GT(kids.indexOf(pic), kids.indexOf(text));
    // What the screen shows at the picture's centre is the picture.
    const QPoint centre = pic->geometry().center();
    EXPECT_EQ(pic->parentWidget()->childAt(centre), pic);
}

}  // namespace
}  // namespace deskqt
