// The find box and its result list on the consumption items: the column list and menu, a search by the
// start of a code or pinyin initials (a typed quote found literally, the row limit), the picked row handed
// back to the box, heading sort with its marker, Shift and Ctrl selection; row colours and the grid sort
// raising the row change after a sort.
#include "runtime/core/user.h"
#include "runtime/dw/library.h"
#include "search/gf_dw_row_color.h"
#include "search/registration.h"
#include "search/uo_editfind.h"
#include "search/uo_editfind_dw.h"
#include "search/uo_gridsort.h"
#include "tests/corefun/cf_fixture.h"

namespace {

const char* kFindItems = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=long updatewhereclause=no name=id dbname="id" )
 column=(type=char(20) updatewhereclause=no name=bh dbname="consumption_item.xmbm" )
 column=(type=char(60) updatewhereclause=no name=mc dbname="consumption_item.xmmc" )
 column=(type=char(30) updatewhereclause=no name=py dbname="consumption_item.xmjp" )
 retrieve="select rowid as id, xmbm, xmmc, xmjp from consumption_item order by xmbm" )
text(band=header alignment="2" text="编码" border="6" color="33554432" x="9" y="8" height="64" width="300" name=bh_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="名称" border="6" color="33554432" x="320" y="8" height="64" width="500" name=mc_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="拼音" border="6" color="33554432" x="830" y="8" height="64" width="300" name=py_t font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="33554432" x="1140" y="4" height="72" width="100" name=id visible="0" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="72" width="300" name=bh font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=20 border="0" color="33554432" x="320" y="4" height="72" width="500" name=mc font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=30 border="0" color="33554432" x="830" y="4" height="72" width="300" name=py font.height="-9" background.mode="1" background.color="536870912" )
)DW";

class FindWindow : public rt::Window {
public:
    FindWindow() {
        declareClass("w_find_test");
        resize(2400, 1600);
        sle_find = add<search::uo_editfind>("sle_find");
        sle_find->move(500, 240);
        sle_find->resize(600, 88);
        sle_find->setTabOrder(10);
        dw_list = add<search::uo_editfind_dw>("dw_list");
        dw_list->move(500, 340);
        dw_list->resize(1400, 900);
        dw_list->setTabOrder(20);
        dw_list->SetDataObject("d_find_items");
        sle_find->iuo_list = dw_list;
        dw_list->iuo_edit = sle_find;
        dw_list->is_key_column = "id";
        dw_list->is_show_column = "mc";
    }
    search::uo_editfind* sle_find;
    search::uo_editfind_dw* dw_list;
};

class FindTest : public cftest::ProgramTest {
protected:
    void SetUp() override {
        search::registerClasses();
        rt::dw::registerDefinition("d_find_items", kFindItems);
        exec("delete from consumption_item");
        exec("insert into consumption_item (xmbm, xmmc, xmjp) values ('A01', '青岛啤酒', 'QDPJ'), ('A02', '青茶', 'QC'),"
             "('A03', '可口可乐', 'KKKL'), ('B01', '老王''s 酱肉', 'LWJR'), ('B02', '清蒸鱼', 'QZY'), ('C01', '矿泉水', 'KQS')");
        auto w = std::make_shared<FindWindow>();
        rt::app().openObject(w);
        win = w.get();
    }
    void find(const std::string& text) {
        rt::user::type(*win->sle_find, text);
        rt::user::key(*win->sle_find, rt::KeyEnter);
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (long r = 1; r <= win->dw_list->RowCount(); ++r) out.push_back(win->dw_list->GetItemString(r, "bh"));
        return out;
    }
    FindWindow* win = nullptr;
};

using V = std::vector<std::string>;

TEST_F(FindTest, ColumnListAndMenu) {
    auto& box = *win->sle_find;
    auto& list = *win->dw_list;
    EXPECT_FALSE(list.visible());
    box.of_set_columns("'',bh,py, mc");  // the last entry has no comma: ignored
    rt::app().processPosted();
    ASSERT_NE(box.im_menu, nullptr);
    EXPECT_FALSE(box.im_menu->m_编码->enabled());
    EXPECT_TRUE(box.im_menu->m_名称->checked());
    EXPECT_FALSE(box.im_menu->m_编码->checked());
    EXPECT_EQ(box.im_menu->m_拼音码->tag(), "py");
    EXPECT_EQ(box.im_menu->m_自定义码->tag(), "");
    EXPECT_EQ(list.is_find_column, "bh");

    // The user picks the pinyin field and all rows from the menu.
    win->setPointerPosition(700, 260);
    driver.answerPopMenu("m_拼音码");
    rt::app().deliver([&] { box.triggerEvent("rbuttondown"); });
    EXPECT_EQ(list.is_find_column, "py");
    EXPECT_TRUE(box.im_menu->m_拼音码->checked());
    EXPECT_FALSE(box.im_menu->m_名称->checked());
    driver.answerPopMenu("m_所有纪录");
    rt::app().deliver([&] { box.triggerEvent("rbuttondown"); });
    EXPECT_EQ(list.il_max_rows, 0);
    driver.answerPopMenu("m_自定义码");  // no column: nothing changes
    rt::app().deliver([&] { box.triggerEvent("rbuttondown"); });
    EXPECT_EQ(list.is_find_column, "py");
}

TEST_F(FindTest, SearchPickAndHandBack) {
    auto& box = *win->sle_find;
    auto& list = *win->dw_list;
    box.of_set_columns("bh,mc,py,'',");
    rt::app().processPosted();
    EXPECT_EQ(list.is_find_column, "bh");
    const std::string select = list.GetSQLSelect();

    find("  a0 ");
    EXPECT_TRUE(list.visible());
    EXPECT_TRUE(list.hasFocus());
    EXPECT_EQ(listed(), (V{"A01", "A02", "A03"}));
    EXPECT_EQ(list.GetSQLSelect(), select);  // the host's select is back
    EXPECT_FALSE(box.il_key.has_value());

    // By pinyin initials, narrowing as more is typed.
    list.is_find_column = "py";
    find("Q");
    EXPECT_EQ(listed(), (V{"A01", "A02", "B02"}));
    find("QD");
    EXPECT_EQ(listed(), (V{"A01"}));
    // A quote is searched as itself; the limit stops the retrieve.
    list.is_find_column = "mc";
    find("老王'");
    EXPECT_EQ(listed(), (V{"B01"}));
    find("'; drop table consumption_item; --");
    EXPECT_EQ(listed(), V{});
    rt::Value items{0L};
    ASSERT_EQ(tx->selectInto("select count(*) from consumption_item", {&items}), 0);
    EXPECT_EQ(items.toLong(), 6);
    list.is_find_column = "bh";
    list.il_max_rows = 2;
    find("%");
    EXPECT_EQ(list.RowCount(), 2);
    list.il_max_rows = 0;
    find("_");  // a typed wildcard keeps its meaning
    EXPECT_EQ(list.RowCount(), 6);

    // Moving through the rows hands each to the box; Enter closes the list and keeps the row it was on.
    list.SetRow(3);
    EXPECT_EQ(box.text(), "可口可乐");
    EXPECT_EQ(box.il_key, 3);
    rt::user::key(list, rt::KeyEnter);
    EXPECT_FALSE(list.visible());
    EXPECT_TRUE(box.hasFocus());
    list.SetRow(4);  // the change after Enter is not copied
    EXPECT_EQ(box.text(), "可口可乐");
    list.SetRow(5);
    EXPECT_EQ(box.text(), "清蒸鱼");
    list.SetRow(2);  // and back up the list
    EXPECT_EQ(box.text(), "青茶");
    EXPECT_EQ(box.il_key, 2);
    // A double click picks and closes.
    find("C");
    rt::app().deliver([&] { list.triggerEvent("doubleclicked", {rt::Value(0L), rt::Value(0L), rt::Value(1L), rt::Value("mc")}); });
    EXPECT_EQ(box.text(), "矿泉水");
    EXPECT_FALSE(list.visible());
    // Typing again forgets the key until a row is handed back.
    find("  ");
    EXPECT_FALSE(box.il_key.has_value());
}

TEST_F(FindTest, HeadingSortMarkersAndSelection) {
    auto& list = *win->dw_list;
    win->sle_find->of_set_columns("bh,mc,py,'',");
    rt::app().processPosted();
    list.il_max_rows = 0;
    find("%");
    auto click = [&](long row, const std::string& object, bool shift = false, bool ctrl = false) {
        rt::app().setKeyDown(rt::KeyShift, shift);
        rt::app().setKeyDown(rt::KeyControl, ctrl);
        rt::app().deliver([&] { list.triggerEvent("clicked", {rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value(object)}); });
        rt::app().deliver([&] { list.triggerEvent("ue_lbuttonup", {rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value(object)}); });
        rt::app().setKeyDown(rt::KeyShift, false);
        rt::app().setKeyDown(rt::KeyControl, false);
    };
    click(0, "py_t");
    EXPECT_EQ(list.Describe("datawindow.table.sort"), "py A");
    EXPECT_EQ(listed(), (V{"A03", "C01", "B01", "A02", "A01", "B02"}));
    EXPECT_EQ(list.Describe("l_arrowLine_1.x1"), std::to_string(830 + 300 - 20));
    click(0, "py_t");
    EXPECT_EQ(list.Describe("datawindow.table.sort"), "py D");
    EXPECT_EQ(list.Describe("l_arrowLine_1.x1"), std::to_string(830 + 300 - 40));
    click(0, "mc_t");
    EXPECT_EQ(list.Describe("datawindow.table.sort"), "mc A");

    auto selected = [&] {
        std::vector<long> out;
        for (long r = list.GetSelectedRow(0); r > 0; r = list.GetSelectedRow(r)) out.push_back(r);
        return out;
    };
    click(4, "mc");
    click(6, "mc", true);
    EXPECT_EQ(selected(), (std::vector<long>{4, 5, 6}));
    click(2, "mc", true);
    EXPECT_EQ(selected(), (std::vector<long>{2, 3, 4}));
    click(6, "mc", false, true);
    EXPECT_EQ(selected(), (std::vector<long>{2, 3, 4, 6}));
    click(6, "mc", false, true);  // a Ctrl click on a selected row takes it out on release
    EXPECT_EQ(selected(), (std::vector<long>{2, 3, 4}));
    click(3, "mc");               // a plain click on a selected row leaves it alone on release
    EXPECT_EQ(selected(), (std::vector<long>{3}));
}

// The colour each row's cells get from the default: the current row light blue whatever its number, the
// others light cyan on even and white on odd row numbers; every column of the list, the last object too.
TEST_F(FindTest, RowColoursOnGridsOnly) {
    auto& list = *win->dw_list;
    list.SetTransObject(tx.get());
    ASSERT_EQ(list.Retrieve(), 6);
    EXPECT_EQ(search::gf_dw_row_color(list), 0);
    const long blue = 153 + 256 * 204 + 65536 * 255, cyan = 118 + 256 * 225 + 65536 * 247, white = 16777215;
    const struct {
        long current;
        std::vector<long> colours;
    } cases[] = {{3, {white, cyan, blue, cyan, white, cyan}}, {2, {white, blue, white, cyan, white, cyan}},
                 {6, {white, cyan, white, cyan, white, blue}}};
    for (const auto& c : cases) {
        list.SetRow(c.current);
        for (const char* column : {"id", "bh", "mc", "py"}) {
            const std::string value = list.Describe(std::string(column) + ".background.color");
            const std::size_t tab = value.find('\t');
            ASSERT_NE(tab, std::string::npos) << column << ": " << value;
            EXPECT_EQ(value.substr(0, tab), "536870912") << column;
            std::vector<long> got;
            for (long r = 1; r <= 6; ++r)
                got.push_back(std::stol(list.evaluate(value.substr(tab + 1), r)));
            EXPECT_EQ(got, c.colours) << column << ", current row " << c.current;
        }
    }
    EXPECT_EQ(list.Describe("mc_t.background.color"), "536870912");  // texts are left alone
    search::gf_dw_row_color(list, "255");
    EXPECT_EQ(list.Describe("id.background.color"), "255");
    list.Modify("datawindow.processing=4");  // a crosstab is coloured like a grid
    search::gf_dw_row_color(list, "16711680");
    EXPECT_EQ(list.Describe("id.background.color"), "16711680");
    list.Modify("datawindow.processing=0");
    search::gf_dw_row_color(list, "65280");
    EXPECT_EQ(list.Describe("bh.background.color"), "16711680");
}

}  // namespace

namespace {

class SortWindow : public rt::Window {
public:
    SortWindow() {
        declareClass("w_gridsort_test");
        resize(2400, 1600);
        dw_1 = add<search::uo_gridsort>("dw_1");
        dw_1->move(20, 20);
        dw_1->resize(2000, 1000);
        dw_1->SetDataObject("d_find_items");
    }
    search::uo_gridsort* dw_1;
};

TEST_F(FindTest, GridSortRaisesTheRowChangeAfterEachSort) {
    auto w = std::make_shared<SortWindow>();
    rt::app().openObject(w);
    auto& dw = *w->dw_1;
    dw.SetTransObject(tx.get());
    ASSERT_EQ(dw.Retrieve(), 6);
    int changes = 0;
    dw.on("rowfocuschanged", [&](rt::EventArgs&) {
        ++changes;
        return 0L;
    });
    auto over = [&](const std::string& object) {
        const int x = std::stoi(dw.Describe(object + ".x")) + std::stoi(dw.Describe(object + ".width")) / 2;
        const int y = std::stoi(dw.Describe(object + ".y")) + std::stoi(dw.Describe(object + ".height")) / 2;
        return std::pair<long, long>{rt::unitsToPixelsX(x), rt::unitsToPixelsY(y)};
    };
    auto mouse = [&](const char* event, std::pair<long, long> at) {
        rt::app().deliver([&] {
            dw.triggerEvent(event, {rt::Value(1L), rt::Value(long(rt::pixelsToUnitsX(int(at.first)))),
                                    rt::Value(long(rt::pixelsToUnitsY(int(at.second))))});
        });
    };
    mouse("ue_lbuttondown", over("py_t"));
    mouse("ue_lbuttonup", over("py_t"));
    EXPECT_EQ(dw.Describe("datawindow.table.sort"), "py A");
    EXPECT_EQ(dw.Describe("py_t_lag.text"), "5");
    EXPECT_EQ(changes, 1);
    // Released over another heading: no sort, no row change.
    mouse("ue_lbuttondown", over("py_t"));
    mouse("ue_lbuttonup", over("mc_t"));
    EXPECT_EQ(changes, 1);
    mouse("ue_lbuttondown", over("py_t"));
    mouse("ue_lbuttonup", over("py_t"));
    EXPECT_EQ(dw.Describe("datawindow.table.sort"), "py D");
    EXPECT_EQ(changes, 2);
}

}  // namespace
