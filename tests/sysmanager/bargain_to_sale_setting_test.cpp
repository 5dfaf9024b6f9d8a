// The item and sale lists window: opened by its class name it centres itself on the screen, its lists stay
// unbound, its two spare buttons do nothing and its close button closes it.
#include "runtime/core/user.h"
#include "sm_fixture.h"
#include "sysmanager/w_sys_bargain_to_sale_setting.h"

namespace smtest {
namespace {

using sysmanager::w_sys_bargain_to_sale_setting;

class BargainToSaleTest : public SetupTest {};

TEST_F(BargainToSaleTest, CentresOnOpeningBindsNoListAndOnlyTheCloseButtonActs) {
    application.screenWidth = 1600;
    application.screenHeight = 1000;
    auto& w = open<w_sys_bargain_to_sale_setting>("w_sys_bargain_to_sale_setting");
    EXPECT_EQ(w.x(), static_cast<int>(rt::pixelsToUnitsX(1600) * 0.5 - w.width() * 0.5));
    EXPECT_EQ(w.y(), static_cast<int>(rt::pixelsToUnitsY(1000) * 0.5 - w.height() * 0.5));
    for (rt::dw::DataWindow* dw : {w.dw_1, w.dw_2, w.dw_3}) {
        EXPECT_EQ(dw->DataObject(), "") << dw->name();
        EXPECT_EQ(dw->RowCount(), 0) << dw->name();
    }
    for (rt::CommandButton* b : {w.cb_3, w.cb_4}) {
        EXPECT_TRUE(rt::user::click(*b)) << b->name();
        EXPECT_TRUE(isOpen("w_sys_bargain_to_sale_setting")) << b->name();
    }
    EXPECT_EQ(messageCount(), 0u);
    EXPECT_TRUE(driver.dialogs().empty());
    rt::user::click(*w.cb_5);
    EXPECT_FALSE(isOpen("w_sys_bargain_to_sale_setting"));
}

}  // namespace
}  // namespace smtest
