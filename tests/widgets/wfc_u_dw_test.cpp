// The grid control ancestor on a real list: its construction and switches, the header sort, the three row
// selection styles, the double-click values, the drop-down search over pinyin initials, row colours and the
// database-error report.
#include <fstream>

#include "item_list_fixture.h"
#include "runtime/core/user.h"
#include "runtime/sys/text.h"
#include "widgets/f_listdberror.h"

namespace {

using wtest::gridEvent;

class WfcDwTest : public wtest::ItemListTest {
protected:
    void SetUp() override {
        seedItems();
        w = &wtest::openList();
        dw = w->dw_1;
        ASSERT_EQ(dw->Retrieve(), 5);
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (long r = 1; r <= dw->RowCount(); ++r) out.push_back(dw->GetItemString(r, "xmbm"));
        return out;
    }
    std::vector<long> selected() const {
        std::vector<long> out;
        for (long r = dw->GetSelectedRow(0); r > 0; r = dw->GetSelectedRow(r)) out.push_back(r);
        return out;
    }
    wtest::ListWindow* w = nullptr;
    widgets::wfc_u_dw* dw = nullptr;
};

TEST_F(WfcDwTest, ConstructionBindsTheListAndSwitchesTheSortOn) {
    EXPECT_EQ(dw->GetTransObject(), tx.get());
    ASSERT_NE(dw->sort_service(), nullptr);
    EXPECT_TRUE(dw->sort_service()->of_get_header_sort());
    EXPECT_TRUE(dw->sort_service()->of_get_display_sort());
    EXPECT_EQ(dw->sort_service()->requestor(), dw);
    EXPECT_EQ(dw->sort_service()->style(), 2);
    EXPECT_EQ(dw->sort_service()->of_set_style(3), -1);
    EXPECT_EQ(dw->sort_service()->style(), 2);
    EXPECT_EQ(dw->row_selection_service(), nullptr);
    EXPECT_EQ(dw->doubleclick_service(), nullptr);
    EXPECT_EQ(dw->dropdown_search_service(), nullptr);

    auto* sort = dw->sort_service();
    EXPECT_EQ(dw->of_set_sort(true), 0);  // kept, with its options
    EXPECT_EQ(dw->sort_service(), sort);
    EXPECT_EQ(dw->of_set_row_selection(std::nullopt), -1);
    EXPECT_EQ(dw->row_selection_service(), nullptr);
    EXPECT_EQ(dw->of_set_row_selection(true), 1);
    EXPECT_EQ(dw->of_set_row_selection(false), 1);
    EXPECT_EQ(dw->of_set_row_selection(false), 0);
    EXPECT_EQ(dw->of_set_sort(false), 1);
    EXPECT_EQ(dw->of_set_sort(false), 0);
    // A sort switched on again starts with the service's own settings, not the constructor's.
    EXPECT_EQ(dw->of_set_sort(true), 1);
    EXPECT_FALSE(dw->sort_service()->of_get_header_sort());
    EXPECT_EQ(dw->of_set_user_flag(std::nullopt), -1);
    EXPECT_EQ(dw->of_set_user_flag(true), 1);
    EXPECT_TRUE(dw->user_flag());

    // Closing the window switches every service off (the destructor event).
    EXPECT_EQ(dw->of_set_doubleclick_list(true), 1);
    rt::Ref<widgets::wfc_n_cst_dwsrv> service(dw->doubleclick_service());
    rt::close(*w);
    EXPECT_FALSE(service.isValid());
}

TEST_F(WfcDwTest, HeaderClicksSortAndToggle) {
    using V = std::vector<std::string>;
    gridEvent(*dw, "clicked", 0, "xmmc_t");
    EXPECT_EQ(dw->Describe("datawindow.table.sort"), "xmmc A");
    gridEvent(*dw, "clicked", 0, "xmmc_t");
    EXPECT_EQ(dw->Describe("datawindow.table.sort"), "xmmc D");
    gridEvent(*dw, "clicked", 0, "dj_t");
    EXPECT_EQ(codes(), (V{"04", "02", "01", "03", "05"}));
    gridEvent(*dw, "clicked", 0, "dj_t");
    EXPECT_EQ(codes(), (V{"05", "03", "01", "02", "04"}));
    gridEvent(*dw, "clicked", 0, "dj_t");
    EXPECT_EQ(codes(), (V{"04", "02", "01", "03", "05"}));
    // A drop-down column sorts by what it shows.
    gridEvent(*dw, "clicked", 0, "xmjp_t");
    EXPECT_EQ(*dw->sort_service()->sortOrder(), " A");
    EXPECT_EQ(codes(), (V{"02", "04", "03", "01", "05"}));

    // Clicks that are not on a header change nothing: a row, the background, a header without the suffix.
    const auto before = codes();
    gridEvent(*dw, "clicked", 2, "xmbm");
    gridEvent(*dw, "clicked", 0, "");
    auto* sort = dw->sort_service();
    widgets::ClickedObject odd{"title", "header"};
    EXPECT_EQ(sort->of_clicked(0, 0, 0, &odd), -1);
    widgets::ClickedObject bare{"_t", "header"};
    EXPECT_EQ(sort->of_clicked(0, 0, 0, &bare), -1);
    EXPECT_EQ(codes(), before);
    // A click with a null argument reaches no service.
    rt::app().deliver([&] {
        dw->triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value::null(rt::Kind::Long), rt::Value("dj_t")});
    });
    EXPECT_EQ(codes(), before);
}

TEST_F(WfcDwTest, RowSelectionStyles) {
    ASSERT_EQ(dw->of_set_row_selection(true), 1);
    auto* sel = dw->row_selection_service();
    using V = std::vector<long>;

    // Single: the clicked row alone, and it becomes current; a header click changes nothing.
    gridEvent(*dw, "clicked", 5, "xmmc");
    gridEvent(*dw, "clicked", 2, "xmmc");
    EXPECT_EQ(selected(), (V{2}));
    EXPECT_EQ(dw->GetRow(), 2);
    EXPECT_EQ(sel->of_clicked(0, 0, 0, nullptr), -1);
    // Row 0 never reaches SelectRow (where it would stand for every row).
    EXPECT_EQ(sel->of_select_single_row(0), -1);
    EXPECT_EQ(selected(), (V{2}));

    // Multiple: each click toggles.
    ASSERT_EQ(sel->of_set_selection_style(1), 1);
    dw->SelectRow(0, false);
    for (long r : {2L, 4L, 2L}) gridEvent(*dw, "clicked", r, "xmmc");
    EXPECT_EQ(selected(), (V{4}));
    EXPECT_EQ(dw->GetRow(), 2);

    // Extended with the Ctrl and Shift keys held as the user holds them.
    ASSERT_EQ(sel->of_set_selection_style(2), 1);
    EXPECT_EQ(sel->of_set_selection_style(3), -1);
    auto click = [&](long row, bool ctrl, bool shift) {
        rt::app().setKeyDown(rt::KeyControl, ctrl);
        rt::app().setKeyDown(rt::KeyShift, shift);
        gridEvent(*dw, "clicked", row, "xmmc");
        rt::app().setKeyDown(rt::KeyControl, false);
        rt::app().setKeyDown(rt::KeyShift, false);
    };
    click(1, false, false);
    click(3, false, true);
    EXPECT_EQ(selected(), (V{1, 2, 3}));
    click(2, false, true);
    EXPECT_EQ(selected(), (V{1, 2}));
    EXPECT_EQ(sel->anchorRow(), 1);
    click(5, true, true);
    EXPECT_EQ(selected(), (V{1, 2, 3, 4, 5}));
    click(4, true, false);
    EXPECT_EQ(selected(), (V{1, 2, 3, 5}));
    EXPECT_EQ(sel->anchorRow(), 4);
    std::vector<long> rows;
    EXPECT_EQ(sel->of_get_selected_rows(rows), 4);
    EXPECT_EQ(sel->of_invert_selection(), 1);
    EXPECT_EQ(selected(), (V{4}));
}

TEST_F(WfcDwTest, DoubleClickCollectsTheRowsTexts) {
    ASSERT_EQ(dw->of_set_doubleclick_list(true), 1);
    gridEvent(*dw, "doubleclicked", 3, "xmmc");
    const auto& values = dw->doubleclick_service()->rowValues();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].column_name, "xmbm");
    EXPECT_EQ(values[0].column_text, "03");
    EXPECT_EQ(values[1].column_text, "青茶");
    EXPECT_EQ(values[3].column_name, "dj");
    // The header band and a row-less double-click collect nothing.
    gridEvent(*dw, "doubleclicked", 1, "xmmc_t");
    gridEvent(*dw, "doubleclicked", 0, "xmmc");
    EXPECT_EQ(dw->doubleclick_service()->rowValues()[1].column_text, "青茶");
}

TEST_F(WfcDwTest, DropDownSearchNarrowsOnPinyinInitials) {
    rt::dw::DataWindowChild* child = nullptr;
    ASSERT_EQ(dw->GetChild("xmjp", child), 1);
    ASSERT_EQ(child->Retrieve(), 5);
    ASSERT_EQ(dw->of_set_dropdown_search(true), 1);
    auto* search = dw->dropdown_search_service();
    ASSERT_EQ(search->columns().size(), 1u);
    EXPECT_EQ(search->of_find_column("XMJP"), 0);
    EXPECT_EQ(search->of_find_column("   "), -1);

    dw->SetRow(5);
    dw->SetColumn("xmjp");  // the focus arrives: the search is armed with the cell's text
    EXPECT_TRUE(search->searching());
    EXPECT_EQ(dw->selectedText(), (std::pair<long, long>{1, 999}));
    auto type = [&](const std::string& text) {
        rt::app().deliver([&] { dw->triggerEvent("editchanged", {rt::Value(5L), rt::Value("xmjp"), rt::Value(text)}); });
        return dw->GetText();
    };
    struct Step {
        const char* typed;
        const char* shown;
        std::pair<long, long> selection;
        int result;
    };
    const Step steps[] = {
        {"K", "K", {0, 0}, 0},          // shorter than the cell's text: no search
        {"kq", "KQS", {3, 3}, 0},       // the first entry beginning with kq, its tail selected
        {"Q", "Q", {0, 0}, 0},          // deleting characters searches nothing
        {"QD", "QDPJ", {3, 4}, 0},
        {"QDP", "QDPJ", {4, 4}, 0},
        {"zq", "zq", {0, 0}, 0},        // shorter again: no search
        {"zqx", "zqx", {3, 3}, 1},      // no entry: the last typed character selected
        {"zqx'", "zqx'", {4, 4}, 1},    // a quote is matched as itself, never ends the condition
        {"ZDAM", "ZDAM", {5, 0}, 0},    // the whole entry typed: the caret after it
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        dw->SetText(s.typed);
        EXPECT_EQ(type(s.typed), s.shown);
        EXPECT_EQ(dw->selectedText(), s.selection);
        EXPECT_EQ(dw->dropdown_search_result(), s.result);
    }
    // Another column disarms it.
    dw->SetColumn("xmmc");
    EXPECT_FALSE(search->searching());
}

TEST_F(WfcDwTest, RowColoursAndStatusText) {
    dw->of_set_row_colors(1);
    EXPECT_EQ(dw->Describe("#2.background.color"),
              "12967612\tIf(Mod(GetRow(), 2) = 0, RGB(214,235,220), RGB(199,227,191))");
    EXPECT_EQ(dw->Describe("evaluate('If(Mod(GetRow(), 2) = 0, RGB(214,235,220), RGB(199,227,191))', 1)"),
              std::to_string(rt::rgb(199, 227, 191)));
    // Every column painted opaque, so its row colour shows.
    for (const char* column : {"#1", "#2", "#4"}) EXPECT_EQ(dw->Describe(std::string(column) + ".background.mode"), "0");
    for (int bad : {0, 7}) dw->of_set_row_colors(bad);
    dw->of_set_row_colors(std::nullopt);
    EXPECT_EQ(dw->Describe("#4.background.color"),
              "12967612\tIf(Mod(GetRow(), 2) = 0, RGB(214,235,220), RGB(199,227,191))");
    dw->of_set_row_colors(6);
    EXPECT_EQ(dw->Describe("#1.background.color"),
              "12789024\tIf(Mod(GetRow(), 2) = 0, RGB(255,255,255), RGB(255,217,179))");

    dw->of_row_status_text(*w->st_status);
    EXPECT_EQ(w->st_status->text(), "当前行数 " + dw->Describe("DataWindow.FirstRowOnPage") + " - " +
                                        dw->Describe("DataWindow.LastRowOnPage") + "    总行数 5");
}

TEST_F(WfcDwTest, DatabaseErrorsAreLoggedAndShown) {
    driver.answer(1);
    rt::app().deliver([&] {
        const long r = dw->triggerEvent("dberror", {rt::Value(-193L), rt::Value("UNIQUE constraint failed"),
                                                    rt::Value("insert ..."), rt::Value(0), rt::Value(5L)});
        EXPECT_EQ(r, 1);
    });
    ASSERT_NE(driver.lastMessage(), nullptr);
    EXPECT_EQ(driver.lastMessage()->title, "数据储存错误");
    EXPECT_EQ(driver.lastMessage()->text, "第 5 行错误 !\r\n错误码: -193 UNIQUE constraint failed");
    EXPECT_EQ(driver.lastMessage()->icon, rt::Icon::StopSign);
    const std::string log = rt::fromGb18030(readFile("error.log"));  // kept in the Chinese code page
    EXPECT_NE(log.find(" 错误码: -193 错误信息: UNIQUE constraint failed\r\n"), std::string::npos);
}

}  // namespace

namespace {

const char* kKinds = R"DW(release 9;
datawindow(units=0 processing=1 )
header(height=76 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(10) name=kind dbname="kind" values="Beer	B/Brandy	D/Cola	C/" ) )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" x="9" y="4" height="72" width="300" name=kind ddlb.limit=0 ddlb.allowedit=yes )
)DW";

class KindsWindow : public rt::Window {
public:
    KindsWindow() {
        declareClass("w_card_kinds_test");
        dw_1 = add<widgets::wfc_u_dw>("dw_1");
        dw_1->Create(kKinds);
    }
    widgets::wfc_u_dw* dw_1;
};

class DropDownListSearchTest : public wtest::ItemListTest {};

TEST_F(DropDownListSearchTest, ACodeTableColumnCompletesToTheShownText) {
    auto w = std::make_shared<KindsWindow>();
    rt::app().openObject(w);
    auto& dw = *w->dw_1;
    for (int i = 0; i < 3; ++i) dw.InsertRow(0);
    ASSERT_EQ(dw.of_set_dropdown_search(true), 1);
    ASSERT_EQ(dw.dropdown_search_service()->columns().size(), 1u);
    EXPECT_EQ(dw.dropdown_search_service()->columns()[0].edit_style, "ddlb");
    dw.SetRow(1);
    // The user enters the cell: armed with the entry at the row's position, "Beer".
    rt::app().deliver([&] { dw.triggerEvent("itemfocuschanged", {rt::Value(1L), rt::Value("kind")}); });
    EXPECT_TRUE(dw.dropdown_search_service()->searching());
    auto type = [&](const std::string& text) {
        dw.SetText(text);
        rt::app().deliver([&] { dw.triggerEvent("editchanged", {rt::Value(1L), rt::Value("kind"), rt::Value(text)}); });
        return dw.GetText();
    };
    EXPECT_EQ(type("Beer!"), "Beer!");       // longer than every shown text: no entry
    EXPECT_EQ(dw.dropdown_search_result(), 1);
    EXPECT_EQ(type("br"), "br");             // shorter than the last text: no search
    EXPECT_EQ(type("bra"), "Brandy");        // the shown text with the list's letter case
    EXPECT_EQ(dw.selectedText(), (std::pair<long, long>{4, 6}));
    EXPECT_EQ(type("Brandy\tD"), "Brandy");  // the whole entry matches, the proposal is its shown text
}

}  // namespace
