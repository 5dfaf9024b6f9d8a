// Random definition texts: the parser answers or refuses, never crashes, and what it accepts exports stably;
// an engine built from it answers Describe for every object.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/dw_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::dw::SyntaxError err;
    auto def = rt::dw::parseDefinition(text, &err);
    if (!def) {
        (void)err.text();
        return 0;
    }
    checkStable(*def);
    rt::dw::DataStore ds;
    if (ds.Create(text) != 1) std::abort();
    for (const std::string& n : def->objectNames()) {
        ds.Describe(n + ".x " + n + ".type " + n + ".text " + n + ".coltype");
    }
    ds.Describe("datawindow.objects datawindow.bands datawindow.table.select datawindow.column.count");
    if (ds.columnCount() > 0 && ds.columnCount() < 50) {
        long r = ds.InsertRow(0);
        ds.SetItem(r, 1, rt::Value("1"));
        ds.GetFullState();
        ds.SetSort("#1 D");
        ds.Sort();
    }
    return 0;
}
