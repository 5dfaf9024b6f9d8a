// The status bar: panels added with their defaults, texts changed by number, docking at the bottom of the
// window, the panel objects and the size grip generated into its grid, clicks reported by panel.
#include <any>

#include "drawing_fixture.h"
#include "runtime/dw/present_view.h"
#include "runtime/sys/text.h"

namespace tbdraw {
namespace {

using toolbar::us_statusbar_panel;

int h(int px) { return rt::pixelsToUnitsX(px); }
int v(int px) { return rt::pixelsToUnitsY(px); }

// Only width, picture name and text are set. The other fields keep the values of a fresh record,
// so the tests can see the defaults that of_add_panels fills in.
us_statusbar_panel panel(long long width, const std::string& picture = "", const std::string& text = "") {
    us_statusbar_panel p;
    p.width = rt::Decimal(width);
    p.picture_name = picture;
    p.text = text;
    return p;
}

// The frame's three panels.
std::vector<us_statusbar_panel> framePanels() {
    // The 240 of the first panel does not show in the layout: the first panel gets what the others
    // leave, so only 200 and 330 enter the sums further down.
    std::vector<us_statusbar_panel> ps = {panel(240, "pics\\info.bmp"), panel(200, "pics\\dept.bmp", "软件开发"),
                                          panel(330, "pics\\user2.bmp", "餐饮管理")};
    for (auto& p : ps) {
        p.font.face_name = "Tahoma";
        p.font.size = 9;
    }
    ps[1].font.alignment = 2;
    ps[2].font.alignment = 2;
    ps[2].font.bold = true;
    return ps;
}

// Results are read back from the grid through Describe, so a test sees the objects really
// generated beside the records the bar keeps. The helpers go through frame, so openFrame() has to
// come first in each test.
class StatusBarTest : public DrawingTest {
protected:
    toolbar::uo_pfc_statusbar& bar() { return *frame->uo_statusbar_driver; }
    std::string describe(const std::string& what) { return bar().dw_panel->Describe(what); }
    // Works for objects that exist: a missing one is described as "!", which std::stoi turns into
    // an exception and so into a failed test.
    int num(const std::string& what) { return std::stoi(describe(what)); }
    bool exists(const std::string& object) { return describe(object + ".type") != "!"; }
};

TEST_F(StatusBarTest, AddingPanelsCopiesTheRecordsFillsTheUnsetFieldsAndNumbersThemOnward) {
    openFrame();
    // Three kinds of picture name: empty, blanks only and a real path. The first two count as no
    // picture and come back as None.bmp with has_picture false.
    std::vector<us_statusbar_panel> ps = {panel(100), panel(100, "   "), panel(100, "pics/info.bmp")};
    ps[0].has_picture = true;  // replaced by what the picture name says
    ps[1].font.text_color = 255;
    ps[1].font.size = 12;
    ps[1].picture_space = 7;
    // A face name of one blank counts as given and is kept, unlike a picture name of blanks.
    ps[1].font.face_name = " ";
    ps[2].has_picture = false;
    EXPECT_EQ(bar().of_add_panels(ps), 3);
    ps[0].text = "changed later";  // the bar holds copies
    EXPECT_EQ(bar().ii_panel_count, 3);
    const auto& got = bar().istr_panels;
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "");
    EXPECT_FALSE(got[0].has_picture);
    EXPECT_EQ(got[0].picture_name, "None.bmp");
    EXPECT_FALSE(got[1].has_picture);
    EXPECT_EQ(got[1].picture_name, "None.bmp");
    EXPECT_TRUE(got[2].has_picture);
    EXPECT_EQ(got[2].picture_name, "pics/info.bmp");
    // Zero means unset: black cannot be asked for through 0; values given stay.
    EXPECT_EQ(got[0].font.text_color, 33554432);
    EXPECT_EQ(got[0].font.back_color, 80269524);
    EXPECT_EQ(got[0].font.size, 9);
    EXPECT_EQ(got[0].picture_space, 19);
    EXPECT_EQ(got[0].font.face_name, "宋体");
    EXPECT_EQ(got[1].font.text_color, 255);
    EXPECT_EQ(got[1].font.size, 12);
    EXPECT_EQ(got[1].picture_space, 7);
    EXPECT_EQ(got[1].font.face_name, " ");
    for (const char* o : {"TEXT_Panels_01", "TEXT_Panels_03", "Line_Panels_03_T", "PICT_Panels_03"})
        EXPECT_TRUE(exists(o)) << o;
    EXPECT_FALSE(exists("PICT_Panels_01"));

    // The answer counts the panels added by this call, 2, while numbering goes on from the three
    // already there: the new ones become 4 and 5.
    EXPECT_EQ(bar().of_add_panels({panel(50, "", "四"), panel(60, "", "五")}), 2);
    EXPECT_EQ(bar().ii_panel_count, 5);
    EXPECT_EQ(describe("TEXT_Panels_05.text"), "五");
    EXPECT_EQ(bar().of_add_panels({}), 0);
    EXPECT_EQ(bar().ii_panel_count, 5);

    // One record of another type is refused with the parameter message.
    driver->answer(1);
    // std::any accepts a string, so the wrong type can only be noticed at run time. The refusal
    // answers 0 and leaves the count at 5.
    EXPECT_EQ(bar().of_add_panel(std::any(std::string("x"))), 0);
    ASSERT_NE(driver->lastMessage(), nullptr);
    EXPECT_EQ(driver->lastMessage()->title, "参数错误");
    EXPECT_EQ(driver->lastMessage()->text, "期待一个状态条项目的结构：us_statusbar_panel");
    EXPECT_EQ(bar().ii_panel_count, 5);
    // On success a single add answers the new panel's number, not how many were added: five are
    // there, so this one is 6.
    EXPECT_EQ(bar().of_add_panel(std::any(panel(70, "", "六"))), 6);
    EXPECT_EQ(describe("TEXT_Panels_06.text"), "六");
}

TEST_F(StatusBarTest, SettingATextChangesTheRecordAndThePanelOnlyForAPanelThatExists) {
    openFrame();
    bar().of_add_panels(framePanels());
    EXPECT_EQ(bar().of_set_text(1, "Ready.."), 1);
    EXPECT_EQ(bar().istr_panels[0].text, "Ready..");
    EXPECT_EQ(describe("TEXT_Panels_01.text"), "Ready..");
    // A text with quotes and a tilde stays one value.
    const std::string odd = "他说\"好\" ~t 'x'";
    // Quotes and the tilde are special characters in Describe and Modify syntax, so reading back
    // the same text shows that none of them was taken as syntax.
    EXPECT_EQ(bar().of_set_text(2, odd), 1);
    EXPECT_EQ(describe("TEXT_Panels_02.text"), odd);
    for (int n : {0, 7, -1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(bar().of_set_text(n, "x"), -1);
    }
    EXPECT_EQ(bar().istr_panels[2].text, "餐饮管理");
    // The next rebuild takes the text from the record.
    bar().of_build_panels();
    // Panel 1 was added with an empty text; had only the grid object changed, the rebuild would
    // bring the empty text back.
    EXPECT_EQ(describe("TEXT_Panels_01.text"), "Ready..");
}

TEST_F(StatusBarTest, DockingKeepsTheBarAtTheBottomAndRebuildsOnlyWhenItMoved) {
    tw_frame& w = openFrame();
    bar().of_add_panels(framePanels());
    EXPECT_EQ(bar().of_dock(1), 0);  // the constructor docked it already
    EXPECT_EQ(bar().y(), w.workSpaceHeight() - bar().height());
    EXPECT_EQ(bar().width(), w.workSpaceWidth());

    rt::user::resizeWindow(w, 2400, 1500);
    // Resizing the window does not dock the bar by itself: this call still finds work and answers
    // 1, and the repeat below answers 0.
    EXPECT_EQ(bar().of_dock(1), 1);
    EXPECT_EQ(bar().y(), w.workSpaceHeight() - bar().height());
    EXPECT_EQ(bar().width(), w.workSpaceWidth());
    EXPECT_EQ(bar().dw_panel->width(), bar().width());
    EXPECT_EQ(bar().of_dock(1), 0);

    // Another mode leaves the bar where it is and answers 1, so every resize rebuilds.
    bar().setY(5);
    EXPECT_EQ(bar().of_dock(0), 1);
    EXPECT_EQ(bar().y(), 5);
    bar().ii_dock_mode = 0;
    // The destroyed text serves as a marker: if it is there again after of_resize, the grid was
    // generated anew.
    bar().dw_panel->Modify("destroy TEXT_Panels_02");
    bar().of_resize();
    EXPECT_TRUE(exists("TEXT_Panels_02"));

    // Docked again: a resize without a change rebuilds nothing.
    bar().ii_dock_mode = 1;
    // The bar still stands at y 5, so this first resize moves it back and rebuilds. Only then does
    // the next one run with nothing to change.
    bar().of_resize();
    bar().dw_panel->Modify("destroy TEXT_Panels_02");
    bar().of_resize();
    EXPECT_FALSE(exists("TEXT_Panels_02"));
}

TEST_F(StatusBarTest, TheFramesPanelsAreLaidOutFromTheRightLimit) {
    openFrame();
    bar().of_add_panels(framePanels());
    const int W = bar().width(), H = bar().height();
    const int rightLimit = W + h(3) - 20;
    const int bottom = H - v(3);
    // Panels 2 and 3 take their pixel widths, panel 1 the rest (gaps not taken off), panel 3 ends at the limit.
    const int w1 = rightLimit - h(200) - h(330);
    EXPECT_EQ(num("Line_Panels_01_L.x1"), 0);
    EXPECT_EQ(num("Line_Panels_01_R.x1"), w1);
    EXPECT_EQ(num("Line_Panels_02_L.x1"), w1 + h(3));
    EXPECT_EQ(num("Line_Panels_02_R.x1"), w1 + h(3) + h(200));
    EXPECT_EQ(num("Line_Panels_03_L.x1"), w1 + h(3) + h(200) + h(3));
    // Panel 3 starts two gaps later than the sum for w1 allows for, yet its right line is held at
    // the limit, so it shows about 330 - 6 = 324 pixels.
    EXPECT_EQ(num("Line_Panels_03_R.x1"), rightLimit);
    // Sunken frames: dark top and left, light bottom and right.
    EXPECT_EQ(describe("Line_Panels_02_T.pen.color"), "276856960");
    EXPECT_EQ(describe("Line_Panels_02_L.pen.color"), "276856960");
    EXPECT_EQ(describe("Line_Panels_02_B.pen.color"), "1090519039");
    EXPECT_EQ(describe("Line_Panels_02_R.pen.color"), "1090519039");
    EXPECT_EQ(num("Line_Panels_02_B.y1"), bottom);
    // With a picture the text starts after it.
    EXPECT_EQ(num("PICT_Panels_02.x"), w1 + h(3) + h(1));
    // From the panel's left line the text starts 16 + 2 + 3 = 21 pixels in. The parts are
    // converted one by one, because h gives whole units and h(21) could differ.
    EXPECT_EQ(num("TEXT_Panels_02.x"), w1 + h(3) + h(16) + h(2) + h(3));
    EXPECT_EQ(describe("TEXT_Panels_03.font.weight"), "700");
    EXPECT_EQ(describe("TEXT_Panels_02.font.weight"), "400");
    EXPECT_EQ(describe("TEXT_Panels_02.alignment"), "2");
    // The last panel leaves the corner to the grip.
    EXPECT_EQ(num("Line_Panels_03_B.x2"), rightLimit - h(12));
    EXPECT_EQ(num("Line_Panels_03_R.y2"), bottom - v(12));
    // Inner panels are not shortened: the bottom line runs to one pixel past the right line.
    EXPECT_EQ(num("Line_Panels_02_B.x2"), num("Line_Panels_02_R.x1") + h(1));
}

TEST_F(StatusBarTest, OtherPanelsWiderThanTheBarLeaveTheFirstNothing) {
    openFrame();
    bar().of_add_panels({panel(100), panel(5000), panel(300)});
    // The rest for panel 1 would be negative here, since the others ask for 5300 pixels. It is
    // held at 0, and panel 2 starts one gap later.
    EXPECT_EQ(num("Line_Panels_01_R.x1"), 0);
    EXPECT_EQ(num("Line_Panels_02_L.x1"), h(3));
    // Without a picture the text begins three pixels in.
    EXPECT_EQ(num("TEXT_Panels_02.x"), h(3) + h(3));
    EXPECT_FALSE(exists("PICT_Panels_02"));
}

TEST_F(StatusBarTest, TheGripFollowsTheWindowsMaximizedState) {
    tw_frame& w = openFrame();
    bar().of_add_panels(framePanels());
    auto gripLines = [&] {
        std::vector<int> ks;
        for (int k = 1; k <= 12; ++k)
            if (exists("line_RB_" + toolbar::uo_pfc_statusbar::number00(k))) ks.push_back(k);
        return ks;
    };
    // Numbers 4, 8 and 12 are left out, which splits the lines into three groups of three. Each
    // group begins with a light line, and the first two go on with dark ones.
    EXPECT_EQ(gripLines(), (std::vector<int>{1, 2, 3, 5, 6, 7, 9, 10, 11}));
    for (int k : {1, 5, 9}) EXPECT_EQ(describe("line_RB_0" + std::to_string(k) + ".pen.color"), "1090519039");
    for (int k : {2, 3, 6, 7}) EXPECT_EQ(describe("line_RB_0" + std::to_string(k) + ".pen.color"), "276856960");
    const int W = bar().width(), H = bar().height();
    EXPECT_EQ(num("line_RB_01.x1"), W - h(13));
    EXPECT_EQ(num("line_RB_01.y1"), H - v(4));
    EXPECT_EQ(num("line_RB_01.x2"), W - h(1));
    EXPECT_EQ(num("line_RB_03.x1"), W - h(13) + h(2));
    EXPECT_EQ(num("line_RB_03.y2"), v(4) + v(2));

    rt::user::setWindowState(w, rt::WindowState::Maximized);
    bar().of_resize();
    EXPECT_TRUE(bar().ib_parent_maximized);
    bar().of_build_panels();
    EXPECT_TRUE(gripLines().empty());
    const int rightLimit = bar().width() + h(3) - 20;
    // Without the grip the last panel closes its own corner: the bottom line gets back its 12
    // pixels and one more, and the right line reaches the bottom.
    EXPECT_EQ(num("Line_Panels_03_B.x2"), rightLimit + h(1));
    EXPECT_EQ(num("Line_Panels_03_R.y2"), bar().height() - v(3));

    rt::user::setWindowState(w, rt::WindowState::Normal);
    bar().of_resize();
    EXPECT_FALSE(bar().ib_parent_maximized);
    bar().of_build_panels();
    EXPECT_EQ(gripLines().size(), 9u);
}

TEST_F(StatusBarTest, AClickOnAPanelsPictureOrTextReportsThePanel) {
    openFrame();
    bar().of_add_panels(framePanels());
    std::vector<std::pair<std::string, long>> raised;
    for (const char* e : {"ue_panel_clicked", "ue_panel_doubleclicked"})
        bar().on(e, [&raised, e](rt::EventArgs& a) {
            raised.emplace_back(e, a.argLong(0));
            return 0L;
        });
    // Where the front end's hit test finds the objects.
    rt::dw::Presenter view(*bar().dw_panel);
    view.setClientSize({rt::unitsToPixelsX(bar().width()), rt::unitsToPixelsY(bar().height())});
    // The presenter works in pixels and the objects in units, so points are converted first. Only
    // the part of the hit text before the tab is kept; without a tab the whole text stays.
    auto nameAt = [&](int xUnits, int yUnits) {
        std::string hit = view.objectAtPoint({rt::unitsToPixelsX(xUnits), rt::unitsToPixelsY(yUnits)});
        return hit.substr(0, hit.find('\t'));
    };
    const std::string picture = nameAt(num("PICT_Panels_02.x") + h(8), std::stoi(describe("PICT_Panels_02.y")) + v(8));
    EXPECT_EQ(rt::lower(picture), "pict_panels_02");
    // The clicked object's name travels as the fourth argument, and the bar works out the panel
    // number from it.
    auto fire = [&](const char* event, const std::string& name) {
        bar().dw_panel->triggerEvent(event, {rt::Value(0L), rt::Value(0L), rt::Value(0L), rt::Value(name)});
    };
    fire("clicked", picture);
    fire("doubleclicked", "text_panels_03");
    // Frame lines, grip lines and an empty name are no panel's picture or text, so these calls
    // raise nothing and the list stays at two entries.
    fire("clicked", "Line_Panels_01_B");
    fire("clicked", "line_RB_05");
    fire("clicked", "");
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, long>>{{"ue_panel_clicked", 2}, {"ue_panel_doubleclicked", 3}}));
}

TEST_F(StatusBarTest, WithoutPanelsARebuildChangesNothing) {
    openFrame();
    EXPECT_EQ(bar().of_build_panels(), 0);
    EXPECT_TRUE(bar().lastCreateText().empty());
    EXPECT_FALSE(exists("line_RB_01"));
    EXPECT_EQ(toolbar::uo_pfc_statusbar::number00(1), "01");
    EXPECT_EQ(toolbar::uo_pfc_statusbar::number00(12), "12");
    // Two digits are a minimum, not a limit: 100 stays whole.
    EXPECT_EQ(toolbar::uo_pfc_statusbar::number00(100), "100");
}

}  // namespace
}  // namespace tbdraw
