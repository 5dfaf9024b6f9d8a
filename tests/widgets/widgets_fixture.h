// A fresh program directory and database per test, the library's classes registered, and a window that
// holds a grid of room types over the shared transaction with the standard buttons.
#pragma once

#include <gtest/gtest.h>

#include "runtime/core/core.h"
#include "runtime/dw/library.h"
#include "tests/corefun/cf_fixture.h"
#include "widgets/registration.h"
#include "widgets/u_dw.h"

namespace wtest {

// Room types: code (key) and name (not null, unique), with header texts and tab stops in column order.
inline const char* kRoomTypes = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 print.paper.size=0 print.orientation=0 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) update=yes updatewhereclause=yes key=yes name=code dbname="room_type.餐厅类型编号" )
 column=(type=char(40) update=yes updatewhereclause=yes name=name dbname="room_type.餐厅类型" )
 column=(type=long updatewhereclause=no name=seats dbname="seats" )
 retrieve="select 餐厅类型编号, 餐厅类型, 0 as seats from room_type order by 餐厅类型编号" update="room_type" updatewhere=0 updatekeyinplace=no )
text(band=header alignment="2" text="类型编号" border="6" color="33554432" x="9" y="8" height="64" width="400" name=code_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="餐厅类型" border="6" color="33554432" x="420" y="8" height="64" width="600" name=name_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="座位" border="6" color="33554432" x="1030" y="8" height="64" width="200" name=seats_t font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=10 border="0" color="33554432" x="9" y="4" height="72" width="400" format="[general]" name=code edit.limit=20 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=20 border="0" color="33554432" x="420" y="4" height="72" width="600" format="[general]" name=name edit.limit=40 font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" tabsequence=30 border="0" color="33554432" x="1030" y="4" height="72" width="200" name=seats font.face="宋体" font.height="-9" background.mode="1" background.color="536870912" validation="seats >= 0" )
)DW";

class WidgetsTest : public cftest::ProgramTest {
protected:
    WidgetsTest() {
        widgets::registerClasses();
        rt::dw::registerDefinition("d_room_type", kRoomTypes);
    }

    // Room types "01".."n" with names "类型01".. committed.
    void seedRooms(int n) {
        for (int i = 1; i <= n; ++i) {
            char code[12];
            std::snprintf(code, sizeof code, "%02d", i);
            exec("insert into room_type (餐厅类型编号, 餐厅类型) values (?, ?)",
                 {rt::Value(std::string(code)), rt::Value("类型" + std::string(code))});
        }
    }
};

// A window with one grid of class G named dw_1 over the room types.
template <class G>
class GridWindow : public rt::Window {
public:
    GridWindow() {
        declareClass("w_grid_test");
        setTitle("房间类型");
        resize(2400, 1400);
        dw_1 = add<G>("dw_1");
        dw_1->move(20, 20);
        dw_1->resize(2000, 1000);
        dw_1->SetDataObject("d_room_type");
        sle_1 = add<rt::SingleLineEdit>("sle_1");
        sle_1->setTabOrder(20);
    }
    G* dw_1;
    rt::SingleLineEdit* sle_1;
};

template <class G>
GridWindow<G>& openGrid() {
    auto w = std::make_shared<GridWindow<G>>();
    rt::app().openObject(w);
    return *w;
}

}  // namespace wtest
