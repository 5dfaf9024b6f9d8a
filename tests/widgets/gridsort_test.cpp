// Header-click sort: the press sinks a header, the release over it sorts (ascending, then alternating for
// the same column) and leaves one blue triangle marker at the left end of the sorted header.
#include "widgets/uo_dw_gridsort.h"
#include "widgets_fixture.h"

namespace {

using widgets::uo_dw_gridsort;

class GridSortTest : public wtest::WidgetsTest {
protected:
    void SetUp() override {
        exec("insert into room_type (餐厅类型编号, 餐厅类型) values ('01', 'B厅'), ('02', 'C厅'), ('03', 'A厅')");
        w = &wtest::openGrid<uo_dw_gridsort>();
        dw = w->dw_1;
        dw->SetTransObject(tx.get());  // not a u_dw: it binds nothing by itself
        ASSERT_EQ(dw->Retrieve(), 3);
    }
    // The pointer in pixels over the middle of an object of the grid (header objects lie in row 0).
    std::pair<long, long> over(const std::string& object) {
        const int x = std::stoi(dw->Describe(object + ".x")) + std::stoi(dw->Describe(object + ".width")) / 2;
        const int y = std::stoi(dw->Describe(object + ".y")) + std::stoi(dw->Describe(object + ".height")) / 2;
        return {rt::unitsToPixelsX(x), rt::unitsToPixelsY(y)};
    }
    std::pair<long, long> overFirstRow(const std::string& column) {
        const int header = std::stoi(dw->Describe("datawindow.header.height"));
        auto [x, y] = over(column);
        return {x, y + rt::unitsToPixelsY(header)};
    }
    void mouse(const char* event, std::pair<long, long> at) {
        dw->triggerEvent(event, {rt::Value(1L), rt::Value(long(rt::pixelsToUnitsX(int(at.first)))),
                                 rt::Value(long(rt::pixelsToUnitsY(int(at.second))))});
    }
    void clickHeader(const std::string& header) {
        mouse("ue_lbuttondown", over(header));
        mouse("ue_lbuttonup", over(header));
    }
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (long r = 1; r <= dw->RowCount(); ++r) out.push_back(dw->GetItemString(r, "code"));
        return out;
    }
    wtest::GridWindow<uo_dw_gridsort>* w = nullptr;
    uo_dw_gridsort* dw = nullptr;
};

TEST_F(GridSortTest, HeaderClicksToggleTheDirectionAndTheMarker) {
    using V = std::vector<std::string>;
    struct Step {
        const char* header;
        V order;
        const char* glyph;
        const char* direction;
    } steps[] = {
        {"name_t", V{"03", "01", "02"}, "5", "A"},
        {"name_t", V{"02", "01", "03"}, "6", "D"},
        {"name_t", V{"03", "01", "02"}, "5", "A"},
        {"code_t", V{"01", "02", "03"}, "5", "A"},  // another column starts ascending
        {"code_t", V{"03", "02", "01"}, "6", "D"},
        {"name_t", V{"03", "01", "02"}, "5", "A"},  // the first column's direction was forgotten
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.header);
        const std::string header = s.header;
        mouse("ue_lbuttondown", over(header));
        EXPECT_EQ(dw->Describe(header + ".border"), "5");
        EXPECT_TRUE(dw->hasCapture());
        mouse("ue_lbuttonup", over(header));
        EXPECT_FALSE(dw->hasCapture());
        EXPECT_EQ(dw->Describe(header + ".border"), "6");
        EXPECT_EQ(codes(), s.order);
        EXPECT_EQ(dw->is_sort_direction, s.direction);
        const std::string marker = header + "_lag";
        EXPECT_EQ(dw->is_marker_name, marker);
        EXPECT_EQ(dw->Describe(marker + ".text"), s.glyph);
        EXPECT_EQ(dw->Describe(marker + ".band"), "header");
        EXPECT_EQ(dw->Describe(marker + ".color"), "16711680");
        EXPECT_EQ(dw->Describe(marker + ".x"), dw->Describe(header + ".x"));
        EXPECT_EQ(dw->Describe(marker + ".height"), dw->Describe(header + ".height"));
        EXPECT_EQ(dw->Describe(marker + ".width"), "10");
        EXPECT_EQ(dw->Describe(marker + ".font.face"), "Webdings");
        // one marker only
        const std::string other = header == "name_t" ? "code_t_lag" : "name_t_lag";
        EXPECT_EQ(dw->Describe(other + ".x"), "!");
    }
}

TEST_F(GridSortTest, PressOnTheMarkerCountsAsItsHeader) {
    clickHeader("name_t");
    // the marker lies over the left end of the header text
    const int x = std::stoi(dw->Describe("name_t_lag.x")) + 4;
    const int y = std::stoi(dw->Describe("name_t_lag.y")) + 10;
    const std::pair<long, long> onMarker{rt::unitsToPixelsX(x), rt::unitsToPixelsY(y)};
    mouse("ue_lbuttondown", onMarker);
    EXPECT_EQ(dw->is_pressed_column, "name");
    mouse("ue_lbuttonup", over("name_t"));
    EXPECT_EQ(dw->is_sort_direction, "D");
    EXPECT_EQ(dw->Describe("name_t_lag.text"), "6");
}

TEST_F(GridSortTest, ReleaseElsewhereOrPressOutsideTheHeaderDoesNotSort) {
    clickHeader("name_t");
    const std::vector<std::string> sorted = codes();
    // released over another header, then over a data row: no sort, the header comes back up
    for (auto at : {over("code_t"), overFirstRow("name")}) {
        mouse("ue_lbuttondown", over("name_t"));
        mouse("ue_lbuttonup", at);
        EXPECT_EQ(codes(), sorted);
        EXPECT_EQ(dw->Describe("name_t.border"), "6");
        EXPECT_EQ(dw->Describe("name_t_lag.text"), "5");
        EXPECT_EQ(dw->is_button_down, "0");
    }
    // a press in the detail band does nothing; its release sorts nothing
    mouse("ue_lbuttondown", overFirstRow("code"));
    EXPECT_NE(dw->is_button_down, "1");
    EXPECT_FALSE(dw->hasCapture());
    mouse("ue_lbuttonup", over("code_t"));
    EXPECT_EQ(codes(), sorted);
    EXPECT_EQ(dw->is_sorted_column, "name");
}

}  // namespace
