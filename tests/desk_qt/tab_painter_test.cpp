// Windows that place the tab painter (the consumption journal, the points set-up) show their tab control
// drawn by it on the screen, not the toolkit's own tabs.
#include <QImage>
#include <QSet>
#include <QTabWidget>

#include "card/card_registration.h"
#include "runtime/qt/widgets.h"
#include "tests/common/qt_input.h"
#include "tests/desk_qt/desk_screen.h"

namespace deskqt {
namespace {

using TabPainterOnScreen = DeskOnScreen;

TEST_F(TabPainterOnScreen, TheTabsArePaintedByThePainter) {
    for (const char* cls : {"w_out_ls", "w_b_jf_setup"}) {
        SCOPED_TRACE(cls);
        auto w = rt::app().open(cls);
        ASSERT_TRUE(w.isValid());
        screen->activate(*w);
        rt::Control* tab = w->findControl("tab_1");
        ASSERT_NE(tab, nullptr);
        QWidget* shown = screen->widget(*tab);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(qobject_cast<QTabWidget*>(shown), nullptr);
        EXPECT_NE(dynamic_cast<rt::qt::OwnerDrawWidget*>(shown), nullptr);
        // The painter drew the tab strip: the strip's band holds more than one colour.
        const QImage img = shown->grab().toImage();
        QSet<QRgb> colours;
        for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, std::min(img.height() - 1, 10)));
        EXPECT_GT(colours.size(), 2);
        rt::close(w);
        qtinput::settle();
    }
}

}  // namespace
}  // namespace deskqt
