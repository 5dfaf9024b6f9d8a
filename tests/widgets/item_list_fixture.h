// The grid ancestor's list window: a fresh program directory and database per test, and a list window over
// the consumption items whose category column is a drop-down of the items' pinyin initials.
#pragma once

#include <gtest/gtest.h>

#include "runtime/core/core.h"
#include "runtime/dw/library.h"
#include "tests/corefun/cf_fixture.h"
#include "widgets/wfc_u_dw.h"

namespace wtest {

// Items: code, name, pinyin initials (a drop-down over the items' own initials), price; header texts <col>_t.
inline const char* kItems = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes key=yes name=xmbm dbname="consumption_item.xmbm" )
 column=(type=char(60) updatewhereclause=yes name=xmmc dbname="consumption_item.xmmc" )
 column=(type=char(30) updatewhereclause=yes name=xmjp dbname="consumption_item.xmjp" )
 column=(type=decimal(2) updatewhereclause=yes name=dj dbname="consumption_item.单价" )
 retrieve="select xmbm, xmmc, xmjp, 单价 from consumption_item order by xmbm" )
text(band=header alignment="2" text="编号" border="6" color="33554432" x="9" y="8" height="64" width="300" name=xmbm_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="名称" border="6" color="33554432" x="320" y="8" height="64" width="500" name=xmmc_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="简拼" border="6" color="33554432" x="830" y="8" height="64" width="300" name=xmjp_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="单价" border="6" color="33554432" x="1140" y="8" height="64" width="300" name=dj_t font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="72" width="300" name=xmbm font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="33554432" x="320" y="4" height="72" width="500" name=xmmc font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="0" tabsequence=30 border="0" color="33554432" x="830" y="4" height="72" width="300" name=xmjp dddw.name=d_item_initials dddw.displaycolumn=xmjp dddw.datacolumn=xmjp dddw.allowedit=yes font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="1" tabsequence=40 border="0" color="33554432" x="1140" y="4" height="72" width="300" name=dj format="#,##0.00" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// The list behind the xmjp drop-down, read from consumption_item itself: distinct initials, nulls
// left out, sorted. The five seeded items give KKKL, KQS, QC, QDPJ, ZDAM. Its column must keep the
// name xmjp, because kItems names that as both the display and the data column.
inline const char* kInitials = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=0 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=72 color="536870912" )
table(column=(type=char(30) updatewhereclause=yes name=xmjp dbname="xmjp" )
 retrieve="select distinct xmjp from consumption_item where xmjp is not null order by xmjp" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="64" width="300" name=xmjp font.height="-9" background.mode="1" background.color="536870912" )
)DW";

// Seeding is a separate step, so a test that needs the five items calls seedItems before it
// retrieves the grid or its drop-down.
class ItemListTest : public cftest::ProgramTest {
protected:
    // Both definitions are registered in the constructor, which googletest runs before SetUp, so
    // the names exist by the time a ListWindow asks for d_card_items and its third column refers
    // to d_item_initials.
    ItemListTest() {
        rt::dw::registerDefinition("d_card_items", kItems);
        rt::dw::registerDefinition("d_item_initials", kInitials);
    }
    void seedItems() {
        // Rows already in the table go first, so it holds exactly the five items below and the
        // codes 01 to 05 cannot meet an older row with the same key.
        exec("delete from consumption_item");
        exec("insert into consumption_item (xmbm, xmmc, xmjp, 单价) values "
             "('01', '青岛啤酒', 'QDPJ', 80000), ('02', '可口可乐', 'KKKL', 50000), ('03', '青茶', 'QC', 150000),"
             "('04', '矿泉水', 'KQS', 20000), ('05', '足底按摩', 'ZDAM', 980000)");
    }
};

// A window with the grid under test and a status text beside it, built wholly in the constructor,
// so both pointers are set before the window is opened.
class ListWindow : public rt::Window {
public:
    ListWindow() {
        declareClass("w_card_list_test");
        setTitle("商品");
        resize(2400, 1400);
        dw_1 = add<widgets::wfc_u_dw>("dw_1");
        dw_1->move(20, 20);
        dw_1->resize(2000, 1000);
        // The definition is found by name, so it has to be registered before a ListWindow is
        // constructed; ItemListTest does that. This constructor retrieves no rows itself.
        dw_1->SetDataObject("d_card_items");
        st_status = add<rt::StaticText>("st_status");
    }
    // Plain pointers to the controls made by add; nothing here deletes them, and they must not be
    // used once the window is gone.
    widgets::wfc_u_dw* dw_1;
    rt::StaticText* st_status;
};

// The local shared_ptr ends with this function, so the returned reference relies on the
// application holding the window after openObject. Do not use it after the window is closed.
inline ListWindow& openList() {
    auto w = std::make_shared<ListWindow>();
    rt::app().openObject(w);
    return *w;
}

// A user's click on the grid (x, y, row, object name) as the front end raises it.
inline void gridEvent(rt::dw::DataWindow& dw, const char* event, long row, const std::string& object) {
    // The lambda captures the arguments by reference, so it depends on deliver running it before
    // gridEvent returns.
    rt::app().deliver([&] {
        // The clicked row becomes current before the event is raised, so a handler that asks for
        // the current row sees the clicked one. Row 0, as for a click on a header, leaves the
        // current row as it was. The pointer position is passed as 0, 0, so handlers can go only
        // by row and object name.
        if (row > 0) dw.SetRow(row);
        dw.triggerEvent(event, rt::EventArgs{rt::Value(0L), rt::Value(0L), rt::Value(row), rt::Value(object)});
    });
}

}  // namespace wtest
