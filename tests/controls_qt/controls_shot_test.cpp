// The owner-drawn controls on the Qt front end: a window with the date-range selector, the XP-style and
// grid-drawn buttons, the balloon-tip edit, the date picker, the cool and gradient-fill buttons, the
// picture button, a split bar and a tab control drawn by the tab painter; shown offscreen, driven by the
// mouse and the keyboard through Qt, and saved as a picture (CONTROLS_SCREENSHOT names the file, else
// controls.png in the test's folder).
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/core/core.h"
#include "runtime/draw/image.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "search/pfc_button.h"
#include "search/pfc_picture_command_button.h"
#include "search/uo_comctl_datetime.h"
#include "search/uo_date_sec.h"
#include "search/uo_pfc_splitbar.h"
#include "tests/common/offscreen_app.h"
#include "widgets/nvo_tab.h"
#include "widgets/registration.h"
#include "widgets/uo_commandbutton.h"
#include "widgets/uo_coolbutton.h"
#include "widgets/uo_gradientfillbutton.h"
#include "widgets/uo_sle.h"
#include "widgets/uo_xpbutton.h"

namespace {

namespace fs = std::filesystem;

// A window that places each control as the windows of the system do.
class w_controls_demo : public rt::Window {
public:
    // Builds the window in two stages. Here each control is created, sized and named, and the ones
    // made by place() also get their constructor event; wiring that needs finished neighbours (the
    // split bar's two panels, the painter's tab pages) waits for the open event. Positions are in
    // the runtime's units, so sizes meant in pixels go through pixelsToUnitsX and pixelsToUnitsY.
    w_controls_demo() {
        declareClass("w_controls_demo");
        setTitle("控件");
        setWidth(3400);
        setHeight(2200);
        uo_1 = place<search::uo_date_sec>("uo_1", 40, 40, [](search::uo_date_sec&) {});
        const char* captions[] = {"查询(F4)", "关闭", "打印(F5)"};
        // The buttons stand 380 units apart, at x = 40, 420 and 800, and are named uo_cb_1 to
        // uo_cb_3. The design function may hold i and captions by reference because place() calls
        // it before it returns.
        for (int i = 0; i < 3; ++i)
            buttons[i] = place<widgets::uo_commandbutton>("uo_cb_" + std::to_string(i + 1), 40 + i * 380, 300,
                                                       [&](widgets::uo_commandbutton& b) {
                                                           b.setText(captions[i]);
                                                           b.is_icon_file = "pics/query.ico";
                                                           b.ii_draw_edge = 1;
                                                           // The tag is the text the tip must show; the test
                                                           // looks for these same words later.
                                                           b.setTag("按 F4 查询");
                                                       });
        sle = place<widgets::uo_sle>("sle_card", 40, 460, [](widgets::uo_sle& s) {
            s.resize(600, 88);
            s.setTag("请输入会员卡号");
        });
        pfc = place<search::pfc_button>("pb_open", 700, 460, [](search::pfc_button& b) {
            b.is_text = rt::Value("打开");
            b.is_picture = rt::Value("pics/open.bmp");
            b.resize(rt::pixelsToUnitsX(90), rt::pixelsToUnitsY(26));
        });
        picker = place<search::uo_comctl_datetime>("uo_date", 1200, 460, [](search::uo_comctl_datetime&) {});
        cool = place<widgets::uo_coolbutton>("cb_cool", 40, 620, [](widgets::uo_coolbutton& b) {
            b.setText("导出");
            b.is_picture_name = "pics/query.ico";
            b.resize(rt::pixelsToUnitsX(110), rt::pixelsToUnitsY(30));
        });
        gradient = place<widgets::uo_gradientfillbutton>("cb_gradient", 600, 620, [](widgets::uo_gradientfillbutton& b) {
            b.setText("保存");
            b.ii_face_style = rt::Value(3L);
            b.il_face_color_from = 0xF0D0A0;
            b.il_face_color_to = 0xFFFFFF;
            b.resize(rt::pixelsToUnitsX(110), rt::pixelsToUnitsY(30));
        });
        picture = place<search::pfc_picture_command_button>("pb_picture", 1200, 620,
                                                            [](search::pfc_picture_command_button& b) {
                                                                b.is_caption = rt::Value("查找");
                                                                b.is_picture = rt::Value("pics/open.bmp");
                                                            });
        // The two panels and the bar share one row without gaps: left runs from 40 to 740, the
        // 25-unit bar from 740 to 765, and right starts at 765. All three are 500 high, so a
        // change to one position or width has to be carried to the others.
        left = add<rt::StaticText>("st_left");
        left->setText("左");
        left->move(40, 820);
        left->resize(700, 500);
        left->setBackColor(0xFFFFFF);
        right = add<rt::StaticText>("st_right");
        right->setText("右");
        right->move(765, 820);
        right->resize(700, 500);
        right->setBackColor(0xFFFFFF);
        bar = place<search::uo_pfc_splitbar>("st_spliter", 740, 820, [](search::uo_pfc_splitbar& s) { s.resize(25, 500); });
        tab = add<rt::Tab>("tab_1");
        tab->setOwnerDraw(true);
        tab->move(1600, 820);
        tab->resize(rt::pixelsToUnitsX(360), rt::pixelsToUnitsY(200));
        tab->setBackColor(0xC8D0D4);
        const char* pages[] = {"会员资料", "消费记录", "积分"};
        // Pages are named from 1 while i counts from 0, so the last one, i == 2, is tabpage_3 and
        // gets the differing tab colour.
        for (int i = 0; i < 3; ++i) {
            auto* p = tab->addPage<rt::TabPage>("tabpage_" + std::to_string(i + 1), pages[i]);
            // Inside the page frame the painter draws: 2 pixels in, below the strip.
            p->move(rt::pixelsToUnitsX(2), rt::pixelsToUnitsY(31));
            // What is left of the 360 x 200 pixel tab: 360 - 2 - 2 = 356 wide and 200 - 31 - 2 =
            // 167 high, which keeps 2 pixels of frame free at the right and the bottom. Resizing
            // the tab means recomputing both.
            p->resize(rt::pixelsToUnitsX(356), rt::pixelsToUnitsY(167));
            p->setBackColor(0xFFFFFF);
            p->setTabBackColor(i == 2 ? 0xF0C8C8 : 0xFFE0C8);
        }
        // page() counts from 1, so this is the first page, as the note's text says.
        auto* note = tab->page(1)->add<rt::StaticText>("st_note");
        note->setText("第一页的内容");
        note->move(40, 40);
        note->resize(600, 60);
        note->setBackColor(0xFFFFFF);

        // Runs when the application opens the window, after the whole constructor; by then both
        // panels and all three pages exist for the bar and the painter to take up.
        on("open", [this](rt::EventArgs&) {
            bar->of_attach(left, rt::Value(1L));
            bar->of_attach(right, rt::Value(2L));
            painter.of_init(tab);
            return 0L;
        });
        // The tab control's notifications go to its painter.
        tab->on("ue_paint", [this](rt::EventArgs& a) {
            // The canvas travels as a pointer inside a std::any. The pointer form of any_cast
            // gives null for another type instead of throwing, and the second test covers a null
            // canvas; in both cases nothing is drawn, yet the event still returns 1.
            if (auto* c = std::any_cast<rt::draw::Canvas*>(&a.extra); c && *c) painter.of_draw(**c);
            return 1L;
        });
        tab->on("lbuttondown", [this](rt::EventArgs& a) {
            // Arguments 1 and 2 carry the pointer position. Argument 0 is not passed on, the
            // painter gets a plain 0 in its place, and its answer becomes the event's result.
            return painter.of_lbuttondown(0, static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        });
        tab->on("lbuttonup", [](rt::EventArgs&) { return 1L; });
        tab->on("mousemove", [this](rt::EventArgs& a) {
            return painter.of_mousemove(0, static_cast<int>(a.argLong(1)), static_cast<int>(a.argLong(2)));
        });
        tab->on("selectionchanged", [this](rt::EventArgs& a) {
            // Unlike the mouse events, the values wanted here are arguments 0 and 1.
            return painter.of_selection_changed(static_cast<int>(a.argLong(0)), static_cast<int>(a.argLong(1)));
        });
    }

    // Creates a control, lets the caller set it up, hands it to the window and then fires its
    // constructor event. The order matters: the event finds the captions, picture names and sizes
    // from design already set, and the control already named and in its window. T must be written
    // out at the call, since a lambda cannot be deduced as a std::function.
    template <class T>
    T* place(const std::string& name, int x, int y, const std::function<void(T&)>& design) {
        auto c = std::make_shared<T>();
        c->move(x, y);
        design(*c);
        // The local shared_ptr ends with this function, so the raw pointer returned stays good
        // only because the window keeps the control.
        auto* placed = static_cast<T*>(adopt(c, name));
        placed->triggerEvent("constructor");
        return placed;
    }

    // Borrowed pointers, set once in the constructor; the window's tree owns the controls, so none
    // of them may be used after the window is gone.
    search::uo_date_sec* uo_1;
    widgets::uo_commandbutton* buttons[3];
    widgets::uo_sle* sle;
    search::pfc_button* pfc;
    search::uo_comctl_datetime* picker;
    widgets::uo_coolbutton* cool;
    widgets::uo_gradientfillbutton* gradient;
    search::pfc_picture_command_button* picture;
    rt::StaticText *left, *right;
    search::uo_pfc_splitbar* bar;
    rt::Tab* tab;
    // Held by value and not part of the control tree: it draws and tracks the tab only through the
    // handlers above, and needs of_init before them.
    widgets::nvo_tab painter;
};

// Handling one event can post another, so a single pass may leave work behind; a fixed number of
// passes also ends when something keeps posting, as a timer does.
void settle(QApplication& q) {
    for (int i = 0; i < 20; ++i) q.processEvents();
}

// Sends one mouse event straight to the widget, at a point in that widget's own pixels. It is
// delivered before the call returns, so direct effects can be checked without settle(). The
// buttons argument is what is held after the event: the left one for a press, none for its
// release. A move names no causing button, as Qt expects.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// One window goes through all the steps in turn, so later ones start from the state earlier ones
// leave. The folder, the pictures and the fixed clock have to be ready before the window is built,
// because its controls name their pictures by relative path and take the date from that clock.
TEST(ControlsOnScreen, EachControlIsShownDrivenAndSaved) {
    testqt::OffscreenApp qapp;
    const fs::path old = fs::current_path();
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("md_controls_qt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "pics");
    fs::current_path(dir);
    {
        rt::draw::Image icon(16, 16, rt::draw::Image::pixel(rt::draw::rgb(40, 120, 220)));
        ASSERT_TRUE(icon.writePng("pics/query.ico"));
        rt::draw::Image open(16, 16, rt::draw::Image::pixel(rt::draw::rgb(230, 170, 30)));
        open.at(0, 0) = rt::draw::Image::pixel(rt::draw::rgb(192, 192, 192));
        ASSERT_TRUE(open.writePng("pics/open.bmp"));
    }
    // Today is fixed at 5 March 2024, which the end date expected further down is counted from.
    // The clock is shared by every selector in the process, so it is put back at the end.
    search::uo_date_sec::clock() = [] { return rt::DateTime{rt::Date{2024, 3, 5}, rt::Time{14, 25, 36, 0}}; };
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        widgets::registerClasses();
        auto win = std::make_shared<w_controls_demo>();
        // win stays in scope to the end of the block, so w remains valid up to and through the
        // close.
        w_controls_demo* w = win.get();
        application.openObject(win);
        settle(qapp);
        QWidget* top = front.renderer().widgetOf(*w)->window();
        top->resize(800, 520);
        settle(qapp);

        // The pointer over the first XP button, then pressed there: its pressed face shows.
        QWidget* b1 = front.renderer().widgetOf(*w->buttons[0]);
        ASSERT_NE(b1, nullptr);
        int clicks = 0;
        // The comma counts the click and still returns 0 as the long result the handler needs.
        w->buttons[0]->on("clicked", [&](rt::EventArgs&) { return ++clicks, 0L; });
        mouse(b1, QEvent::MouseMove, {20, 10}, Qt::NoButton);
        EXPECT_EQ(w->buttons[0]->requestedLook(), 1);
        mouse(b1, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
        EXPECT_EQ(w->buttons[0]->requestedLook(), 2);
        mouse(b1, QEvent::MouseButtonRelease, {20, 10}, Qt::NoButton);
        settle(qapp);
        EXPECT_EQ(clicks, 1);  // one click: the button's own, not a second from the front end
        // Hover on the cool button, a tab made hot, "自定义" picked, a date stepped up by the keyboard.
        QWidget* coolW = front.renderer().widgetOf(*w->cool);
        mouse(coolW, QEvent::MouseMove, {30, 10}, Qt::NoButton);
        EXPECT_TRUE(w->cool->ib_hover);
        QWidget* tabW = front.renderer().widgetOf(*w->tab);
        ASSERT_NE(tabW, nullptr);
        // The painter's table counts from 0 but its hot tab from 1: entry 1 is the second tab, so
        // pointing inside its rectangle must give 2.
        const auto r2 = w->painter.istr_tabinfo[1].rect;
        mouse(tabW, QEvent::MouseMove, {r2.left + 5, r2.top + 8}, Qt::NoButton);
        EXPECT_EQ(w->painter.ii_hot_tab, 2);
        // While the preset locks the time boxes they look locked: a grey face, no typing ground.
        for (rt::EditMask* em : {w->uo_1->em_1, w->uo_1->em_2}) {
            QWidget* box = front.renderer().widgetOf(*em);
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isEnabled());
            const QImage face = box->grab().toImage();
            // One pixel is read, 5 in from the right edge at half height. qGray gives 255 for pure
            // white, so staying under 250 means the face is visibly not white.
            EXPECT_LT(qGray(face.pixel(face.width() - 5, face.height() / 2)), 250) << em->name();
        }
        rt::user::select(*w->uo_1->ddlb_section, w->uo_1->ddlb_section->findItem("自定义"));
        settle(qapp);
        // The time boxes it unlocks look like fields that take typing: a white face, not a locked grey one.
        for (rt::EditMask* em : {w->uo_1->em_1, w->uo_1->em_2}) {
            QWidget* box = front.renderer().widgetOf(*em);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isEnabled());
            const QImage face = box->grab().toImage();
            EXPECT_GT(qGray(face.pixel(face.width() - 5, face.height() / 2)), 240) << em->name();
        }
        QWidget* pickerW = front.renderer().widgetOf(*w->uo_1->uo_end);
        pickerW->setFocus();
        settle(qapp);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(pickerW, &right);
        // Two steps to the right bring the picker from its first field to the day, so the single
        // Up below turns 5 March into 6 March.
        QApplication::sendEvent(pickerW, &right);
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(pickerW, &up);
        settle(qapp);
        rt::Value start, end;
        // Both arguments are filled in by the call. The end comes back as the last second of its
        // day, 23:59:59, not the clock's 14:25:36.
        w->uo_1->of_get_range(start, end);
        EXPECT_EQ(end.toDateTime(), (rt::DateTime{rt::Date{2024, 3, 6}, rt::Time{23, 59, 59, 0}}));
        settle(qapp);

        // The picture button's picture moves while the left button holds the button, and the button clicks.
        QWidget* pictureButton = front.renderer().widgetOf(*w->picture->command_button);
        ASSERT_NE(pictureButton, nullptr);
        int pictureClicks = 0;
        // The mouse goes to the inner command button but the click is counted on the outer
        // control, so this also checks that the click is passed outward.
        w->picture->on("clicked", [&](rt::EventArgs&) { return ++pictureClicks, 0L; });
        const int restX = w->picture->uo_bitmap->x();
        mouse(pictureButton, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
        // The shift is 3 in the runtime's units, not pixels, and is measured from the resting
        // place read before the press.
        EXPECT_EQ(w->picture->uo_bitmap->x(), restX + 3);
        mouse(pictureButton, QEvent::MouseButtonRelease, {20, 10}, Qt::NoButton);
        settle(qapp);
        EXPECT_EQ(w->picture->uo_bitmap->x(), restX);
        EXPECT_EQ(pictureClicks, 1);
        // The pointer onto the grid-drawn button's caption: the button takes the hot look.
        QWidget* caption = front.renderer().widgetOf(*w->pfc->dw_command_button_text);
        ASSERT_NE(caption, nullptr);
        mouse(caption, QEvent::MouseMove, {3, 3}, Qt::NoButton);
        // The pointer event went to the caption inside, while the state read here belongs to the
        // whole button: the hover has to reach the owner from its part.
        EXPECT_EQ(w->pfc->ii_state, 1);
        EXPECT_TRUE(w->pfc->of_is_captured());
        // Resting the pointer on a control shows its tip: the tag text, with the title the settings choose.
        auto tipOf = [&](QWidget* target) {
            // The help event is sent by hand, so the test need not wait for the hover delay.
            // QToolTip holds one text for the whole application, so the answer is read right after
            // each event.
            QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(target, &help);
            return QToolTip::text();
        };
        EXPECT_TRUE(tipOf(b1).contains(QStringLiteral("按 F4 查询")));
        const QString sleTip = tipOf(front.renderer().widgetOf(*w->sle));
        EXPECT_TRUE(sleTip.contains(QStringLiteral("请输入会员卡号")));
        EXPECT_TRUE(sleTip.contains(QStringLiteral("提示")));
        QToolTip::hideText();
        settle(qapp);

        QImage shot = top->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const char* out = std::getenv("CONTROLS_SCREENSHOT");
        // The default goes to the folder the test started in, since the current one is temporary
        // and deleted at the end.
        const std::string file = out ? out : (old / "controls.png").string();
        EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG")) << file;
        // The XP button's face (its caption area colour) is on screen.
        const QPoint inB1 = b1->mapTo(top, QPoint(b1->width() - 6, 4));
        // The point lies 6 pixels in from the button's right edge and 4 below its top, mapped into
        // the window because the picture covers the whole window. The masks drop the alpha byte so
        // that only the colour is compared.
        EXPECT_EQ(shot.pixelColor(inB1).rgb() & 0xFFFFFF, QColor(0xF0, 0xF0, 0xEA).rgb() & 0xFFFFFF);
        rt::close(*w);
    }
    search::uo_date_sec::clock() = [] { return rt::DateTime::now(); };
    // The process leaves the folder before it is deleted; otherwise its current directory would no
    // longer exist for whatever runs next.
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
