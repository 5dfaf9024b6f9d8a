// The check-box tree view on the Qt front end: its boxes and options show as check indicators, a press on
// an indicator ticks the box without moving the selection, a press on a label selects; the window is saved
// as a picture (TREEVIEW_SCREENSHOT names the file, else treeview.png in the test's folder).
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "commonfun/uo_treeview.h"
#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "tests/common/offscreen_app.h"

namespace {

// Builds a window with one check-box tree, shows it through the Qt front end and drives it with
// synthetic mouse events. The window's "open" handler fills the tree and keeps the item handles,
// so they are usable only after the window has been opened and events have run. The test finds the
// Qt items by label, presses at computed points, then compares the tree control's state pictures
// and current item with what was pressed. It ends by saving a picture of the window.
class w_tree_shot : public rt::Window {
public:
    w_tree_shot() {
        declareClass("w_tree_shot");
        setTitle("权限");
        resize(1200, 1400);
        tv = add<commonfun::uo_treeview>("tv_1");
        tv->move(40, 40);
        tv->resize(1100, 1300);
        on("open", [this](rt::EventArgs&) {
            // Returns the new item's handle. Parent 0 puts an item at the top level, as for the
            // root; the others hang under the root's handle, so the root must be inserted first.
            auto item = [&](long parent, const char* label, int state) {
                rt::TreeViewItem it;
                it.label = label;
                it.statePictureIndex = state;
                it.expanded = true;
                return tv->insertItemLast(parent, it);
            };
            root = item(0, "［来宾登记］", 0);
            open = item(root, "顾客开台（Ｐ）", 2);
            move = item(root, "客人换台（Ｒ）", 1);
            // States 3 and 4 are an option's off and on pictures, 1 and 2 a plain box's unticked
            // and ticked ones. Exactly one of the two options starts on.
            cash = item(root, "现金结帐", 4);
            card = item(root, "会员卡结帐", 3);
            tv->expandAll(root);
            tv->selectItem(root);
            return 0L;
        });
    }
    commonfun::uo_treeview* tv;
    long root = 0, open = 0, move = 0, cash = 0, card = 0;
};

// The search has to be recursive because the entries are children of the root. Gives the first
// exact match, or nullptr when there is none.
QTreeWidgetItem* itemLabelled(QTreeWidget* tw, const QString& label) {
    auto found = tw->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// The point is in viewport coordinates, and the events go to the viewport because that is where an
// item view receives its mouse input. The release reports no button as still held.
void press(QTreeWidget* tw, QPoint p) {
    QWidget* vp = tw->viewport();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &up);
}

TEST(TreeViewOnScreen, BoxesShowAndTickWithoutMovingTheSelection) {
    testqt::OffscreenApp qapp;
    rt::Application application;
    rt::qt::QtFrontEnd front(application);
    auto w = std::make_shared<w_tree_shot>();
    application.openObject(w);
    for (int i = 0; i < 10; ++i) qapp.processEvents();
    auto* tw = qobject_cast<QTreeWidget*>(front.renderer().widgetOf(*w->tv));
    ASSERT_NE(tw, nullptr);
    QTreeWidgetItem* move = itemLabelled(tw, QStringLiteral("客人换台（Ｒ）"));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->checkState(0), Qt::Unchecked);
    EXPECT_EQ(itemLabelled(tw, QStringLiteral("顾客开台（Ｐ）"))->checkState(0), Qt::Checked);

    // On the indicator: ticked, the selection stays on the root.
    QStyleOptionViewItem opt;
    opt.rect = tw->visualItemRect(move);
    // Without this flag the style reserves no room for an indicator, and the rectangle asked for
    // below would not be the box's.
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = tw->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tw);
    press(tw, box.center());
    for (int i = 0; i < 5; ++i) qapp.processEvents();
    EXPECT_EQ(w->tv->item(w->move)->statePictureIndex, 2);
    EXPECT_EQ(w->tv->findItem(rt::TreeNavigation::CurrentTreeItem, 0), w->root);
    // Looked up afresh, so the check does not depend on the earlier pointer outliving the events
    // just processed.
    move = itemLabelled(tw, QStringLiteral("客人换台（Ｒ）"));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->checkState(0), Qt::Checked);

    // The option off switches on and the one on among its siblings off.
    QTreeWidgetItem* card = itemLabelled(tw, QStringLiteral("会员卡结帐"));
    // Only the rectangle changes; the indicator flag set above still applies.
    opt.rect = tw->visualItemRect(card);
    press(tw, tw->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tw).center());
    for (int i = 0; i < 5; ++i) qapp.processEvents();
    EXPECT_EQ(w->tv->item(w->card)->statePictureIndex, 4);
    EXPECT_EQ(w->tv->item(w->cash)->statePictureIndex, 3);

    // On the label: selected, no state changes.
    card = itemLabelled(tw, QStringLiteral("会员卡结帐"));
    const QRect r = tw->visualItemRect(card);
    // Ten pixels in from the right edge lands well away from the indicator at the left.
    press(tw, QPoint(r.right() - 10, r.center().y()));
    for (int i = 0; i < 5; ++i) qapp.processEvents();
    EXPECT_EQ(w->tv->findItem(rt::TreeNavigation::CurrentTreeItem, 0), w->card);
    EXPECT_EQ(w->tv->item(w->card)->statePictureIndex, 4);

    QWidget* top = front.renderer().widgetOf(*w);
    ASSERT_NE(top, nullptr);
    const QImage shot = top->window()->grab().toImage();
    const char* out = std::getenv("TREEVIEW_SCREENSHOT");
    const std::string file = out ? out : (std::filesystem::current_path() / "treeview.png").string();
    EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG"));
    rt::close(*w);
}

}  // namespace
