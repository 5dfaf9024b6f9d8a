// Random Modify texts on a grid with rows: the answer is "" or an error text, never a crash, and the
// modified definition still exports to a text that parses back to the same export.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/dw_fuzz_common.h"

namespace {
const char* kBase = R"(release 9;
datawindow(units=0 processing=1 print.margin.left=110 )
header(height=76 color="536870912" ) detail(height=84 )
table(column=(type=char(10) update=yes key=yes name=code dbname="t.code" )
 column=(type=decimal(2) update=yes name=price dbname="t.price" values="a	1/b	2/" )
 retrieve="select code, price from t" update="t" updatewhere=0 )
text(band=header text="编号" x="9" y="8" height="64" width="288" name=code_t )
column(band=detail id=1 x="9" y="4" height="72" width="288" name=code edit.limit=10 )
column(band=detail id=2 x="300" y="4" height="72" width="200" name=price )
compute(band=detail expression="price * 2" x="600" name=c_double )
)";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::dw::DataStore ds;
    if (ds.Create(kBase) != 1) std::abort();
    for (int i = 0; i < 3; ++i) {
        long r = ds.InsertRow(0);
        ds.SetItem(r, "code", rt::Value("c" + std::to_string(i)));
        ds.SetItem(r, "price", rt::Value(i));
    }
    ds.Modify(text);
    checkStable(ds.definition());
    // the engine keeps working after whatever the text did
    ds.Describe("datawindow.objects datawindow.syntax");
    ds.Describe(text);
    std::string blob = ds.GetFullState();
    rt::dw::DataStore copy;
    if (copy.SetFullState(blob) < 0) std::abort();
    for (long r = 1; r <= ds.RowCount(); ++r)
        for (int c = 1; c <= ds.columnCount(); ++c) (void)ds.GetItem(r, c);
    ds.SetFilter("price > 0");
    ds.Filter();
    ds.Find("code = 'c1'", 1, ds.RowCount());
    return 0;
}
