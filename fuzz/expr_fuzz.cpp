// Fuzz target: random text through the expression parser and evaluator against a small grid.
// Invariants besides "no crash": any text quoted by quoteLiteral reads back as exactly that text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/dw/expression.h"
#include "tests/runtime/dw/expr_test_context.h"

namespace {

// The context is built at the first call and never deleted, so all inputs of a run share the same
// three rows and an input's result must not depend on an earlier one.
rt::dw::testing::RowsContext& grid() {
    static rt::dw::testing::RowsContext* ctx = [] {
        using rt::Kind;
        using rt::Value;
        auto* c = new rt::dw::testing::RowsContext({{"name", Kind::String},
                                                    {"price", Kind::Decimal},
                                                    {"qty", Kind::Long},
                                                    {"rate", Kind::Number},
                                                    {"day", Kind::Date},
                                                    {"at", Kind::DateTime},
                                                    {"餐台状态", Kind::String}});
        c->addRow({"鱼", Value(*rt::Decimal::parse("12.50")), 3, 0.5, rt::Date{2004, 1, 5},
                   rt::DateTime{rt::Date{2004, 1, 5}, rt::Time{11, 30, 0, 0}}, "可供"});
        c->addRow({"abc", Value(*rt::Decimal::parse("-0.10")), -7, 1e300, Value::null(Kind::Date),
                   Value::null(Kind::DateTime), Value::null(Kind::String)});
        // Extremes on purpose: qty is the largest signed 64-bit integer, so price * qty goes far
        // beyond that range, and the dates sit at years 9999 and 1.
        c->addRow({Value::null(Kind::String), Value(*rt::Decimal::parse("999999999999.9999")), 9223372036854775807LL,
                   -2.5, rt::Date{9999, 12, 31}, rt::DateTime{rt::Date{1, 1, 1}, rt::Time{}}, "占用"});
        c->setPageSize(2);
        c->setGroupColumn(7);
        c->setCurrentRow(2);
        c->addCompute("total", "price * qty");
        // This compute names itself, so evaluating it must end by itself instead of recursing
        // until the stack is gone.
        c->addCompute("loop", "loop + total");
        return c;
    }();
    return *ctx;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto& ctx = grid();
    std::string error;
    if (auto e = rt::dw::Expression::parse(text, &error)) {
        e->validate(ctx, &error);
        // Both ends lie outside the data: with three rows the loop takes 0 to 4, and rows 0 and 4
        // do not exist.
        for (long row = 0; row <= ctx.rowCount() + 1; ++row) {
            e->evaluate(ctx, row, &error);
            e->test(ctx, row);
        }
    }
    // Done for every input, even one refused above. The text was built from pointer and size, so
    // it may be empty or hold NUL bytes.
    auto quoted = rt::dw::Expression::parse(rt::dw::quoteLiteral(text), &error);
    if (!quoted) std::abort();
    rt::Value v = quoted->evaluate(ctx, 1);
    if (v.kind() != rt::Kind::String || v.str() != text) std::abort();
    return 0;
}
