// A period report derived from the dialog ancestor, as the report windows of the other libraries are: the
// check-outs of a period, printed through the recording print device.
#pragma once

#include <gtest/gtest.h>

#include "corefun/globals.h"
#include "runtime/core/core.h"
#include "runtime/dw/library.h"
#include "runtime/dw/present_print.h"
#include "search/uo_date_sec.h"
#include "tests/corefun/cf_fixture.h"
#include "toolbar/w_diglog.h"
#include "widgets/print_services.h"

namespace reporttest {

// The column ids 1 to 4 of the detail band follow the table's order, and the select lists its
// columns in that same order, so a column moved in one place must move in the others. The values
// list of jzfs turns a stored 1 into 现金 and a stored 2 into 挂帐. Both ends of the between belong to
// the period.
inline const char* kCheckouts = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 print.margin.left=110 print.margin.right=110 print.margin.top=97 print.margin.bottom=97 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=char(20) updatewhereclause=yes key=yes name=dh dbname="checkout.单号" )
 column=(type=datetime updatewhereclause=yes name=jzsj dbname="checkout.结账时间" )
 column=(type=decimal(2) updatewhereclause=yes name=ssje dbname="checkout.实收金额" )
 column=(type=char(20) updatewhereclause=yes name=jzfs dbname="checkout.结账方式" )
 retrieve="select 单号, 结账时间, 实收金额, 结账方式 from checkout where 结账时间 between :ad_start and :ad_end order by 单号" arguments=(("ad_start", datetime),("ad_end", datetime)) )
text(band=header alignment="2" text="单号" border="6" color="33554432" x="9" y="8" height="64" width="400" name=dh_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="结账时间" border="6" color="33554432" x="420" y="8" height="64" width="600" name=jzsj_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="实收金额" border="6" color="33554432" x="1030" y="8" height="64" width="400" name=ssje_t font.height="-9" background.mode="1" background.color="536870912" )
text(band=header alignment="2" text="结账方式" border="6" color="33554432" x="1440" y="8" height="64" width="400" name=jzfs_t font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="0" tabsequence=0 border="0" color="33554432" x="9" y="4" height="72" width="400" name=dh font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=2 alignment="0" tabsequence=0 border="0" color="33554432" x="420" y="4" height="72" width="600" format="yyyy-mm-dd hh:mm:ss" name=jzsj font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="1" tabsequence=0 border="0" color="33554432" x="1030" y="4" height="72" width="400" format="#,##0.00" name=ssje font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=4 alignment="0" tabsequence=0 border="0" color="33554432" x="1440" y="4" height="72" width="400" name=jzfs values="现金	1/挂帐	2/" font.height="-9" background.mode="1" background.color="536870912" )
)DW";

class w_test_checkouts : public toolbar::w_diglog {
public:
    // The grid has its definition from the start but gets its transaction at "open", and holds no
    // rows until uo_cb_1 is clicked.
    w_test_checkouts() {
        declareClass("w_test_checkouts");
        setTitle("结帐查询");
        dw_1->SetDataObject("d_test_checkouts");
        on("open", [this](rt::EventArgs&) {
            dw_1->SetTransObject(&corefun::sqlca());
            return 0L;
        });
        uo_cb_1->on("ue_button_click", [this](rt::EventArgs&) {
            rt::Value start, end;
            uo_1->of_get_range(start, end);
            // An end before the start is answered with a message and the rows of the last retrieve
            // stay; an end equal to the start goes through.
            if (end.toDateTime() < start.toDateTime()) {
                rt::messageBox("提示", toolbar::kStartAfterEnd);
                return 0L;
            }
            // Values go in by position, so the start has to come first to land in ad_start.
            dw_1->Retrieve({start, end});
            return 0L;
        });
        uo_cb_3->on("ue_button_click", [this](rt::EventArgs&) {
            // Printing ends in the fixture's recording device, because the provider set by
            // ReportTest supplies the device.
            widgets::printGrid(*dw_1);
            return 0L;
        });
    }
};

// The provider has to give away a device of its own each time, while the fixture wants to read the
// record afterwards. This wrapper can be destroyed by whoever receives it; the recording device
// behind the reference belongs to the fixture and must outlive it.
class ForwardingDevice : public rt::dw::PrintDevice {
public:
    explicit ForwardingDevice(rt::dw::RecordingPrintDevice& r) : r_(r) {}
    bool open(const rt::dw::PrintJobSettings& s) override { return r_.open(s); }
    rt::draw::Canvas* beginPage() override { return r_.beginPage(); }
    bool endPage() override { return r_.endPage(); }
    bool writeRaw(std::string_view b) override { return r_.writeRaw(b); }
    bool close() override { return r_.close(); }
    void cancel() override { r_.cancel(); }

private:
    rt::dw::RecordingPrintDevice& r_;
};

inline rt::DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return rt::DateTime{rt::Date{y, mo, d}, rt::Time{h, mi, s, 0}};
}

class ReportTest : public cftest::ProgramTest {
protected:
    // Both callbacks capture this and are kept outside the fixture. The clock reads now when it is
    // called, so a test can move the time after the window is open.
    ReportTest() {
        rt::dw::registerDefinition("d_test_checkouts", kCheckouts);
        search::uo_date_sec::clock() = [this] { return now; };
        widgets::setPrintDeviceProvider([this] { return std::make_unique<ForwardingDevice>(printer); });
    }
    // The callbacks would otherwise point at a destroyed fixture when the next test asks for the
    // time or a print device.
    ~ReportTest() override {
        search::uo_date_sec::clock() = [] { return rt::DateTime::now(); };
        widgets::setPrintDeviceProvider({});
    }
    // Three check-outs fall on 5 March and one on 4 March, which is inserted third so that the
    // order by 单号 matters. Both payment codes occur.
    void seedCheckouts() {
        exec("insert into checkout (单号, 结账时间, 实收金额, 结账方式) values "
             "('2403050001', '2024-03-05 09:10:00', 1234500, '1'), ('2403050002', '2024-03-05 12:00:00', 805000, '2'),"
             "('2403040001', '2024-03-04 20:00:00', 100000, '1'), ('2403050003', '2024-03-05 18:30:00', 25, '1')");
    }
    w_test_checkouts& openReport() {
        // The local pointer ends with this function, so the returned reference holds only as long
        // as the application keeps the window open.
        auto w = std::make_shared<w_test_checkouts>();
        rt::app().openObject(w);
        return *w;
    }

    // The 18:30 check-out lies after this time, so a period that ends here leaves it out; a test
    // that wants it moves now forward first.
    rt::DateTime now = at(2024, 3, 5, 14, 5, 9);
    rt::dw::RecordingPrintDevice printer;
};

}  // namespace reporttest
