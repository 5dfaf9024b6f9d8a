// Every grid definition printed: each cell holds its text whole inside its column's lines, with room from
// both, in the face and at the resolution the printer uses. The row printed carries the widest value each
// column meets: a full date and time, a 16-digit card number, money up to 999,999,999.99, and elsewhere the
// longest value the demo restaurant stores under the column's name.
#ifdef MD_DEFINITIONS_QT
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_units.h"
#include "runtime/dw/present_view.h"
#include "runtime/qt/qt_canvas.h"
#include "tests/common/offscreen_app.h"
#include "tests/definitions/every_definition.h"

namespace {

constexpr int kPrinterDpi = 1200;   // the print devices' high resolution
constexpr double kLeastInsetMm = 1.0;

// The texts drawn, each with its width in the font it was drawn with and the box it was drawn in.
class MeasuringCanvas : public rt::qt::QtCanvas {
public:
    using QtCanvas::QtCanvas;
    struct Drawn {
        std::string text;
        int width;
        rt::draw::Rect box;
        unsigned format;
    };
    std::vector<Drawn> drawn;
    int drawText(std::string_view text, rt::draw::Rect& r, unsigned format) override {
        drawn.push_back({std::string(text), textExtent(text).cx, r, format});
        return QtCanvas::drawText(text, r, format);
    }
};

// Column name -> the longest value (in bytes: a Han character counts as about two Latin ones) the demo
// database stores in a column of that name, in any table.
std::map<std::string, std::string> longestDemoValues(const std::string& path) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    auto each = [db](const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
    };
    auto text = [](sqlite3_stmt* st, int i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    std::vector<std::string> tables;
    each("select name from sqlite_master where type = 'table'", [&](sqlite3_stmt* st) { tables.push_back(text(st, 0)); });
    for (const std::string& t : tables) {
        std::vector<std::string> columns;
        each("pragma table_info(\"" + t + "\")", [&](sqlite3_stmt* st) { columns.push_back(text(st, 1)); });
        for (const std::string& c : columns)
            each("select cast(\"" + c + "\" as text) from \"" + t + "\" where typeof(\"" + c +
                     "\") = 'text' order by length(cast(\"" + c + "\" as blob)) desc limit 1",
                 [&](sqlite3_stmt* st) {
                     const std::string v = text(st, 0);
                     if (v.size() > out[c].size()) out[c] = v;
                 });
    }
    sqlite3_close(db);
    return out;
}

bool holds(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The widest value the column meets, as a text its type takes; empty for none known.
std::string widestValue(rt::dw::Engine& e, const std::string& column,
                        const std::map<std::string, std::string>& demo) {
    const std::string type = e.Describe(column + ".coltype");
    const std::string heading = e.Describe(column + "_t.text");
    if (type == "datetime") return "2026-12-19 08:01:00";
    if (type == "date") return "2026-12-19";
    // Money is the decimal of two places that is no count, rate or score.
    if (type.rfind("decimal", 0) == 0 && !holds(heading, "数") && !holds(heading, "率") && !holds(heading, "积分") &&
        !holds(heading, "折"))
        return "999999999.99";
    if (type.rfind("char", 0) == 0 && (holds(heading, "卡号") || holds(column, "卡号"))) return "6222000011112222";
    if (type.rfind("char", 0) != 0) return {};  // a count or a number: no widest value
    std::string db = e.Describe(column + ".dbname");
    if (const auto dot = db.rfind('.'); dot != std::string::npos) db = db.substr(dot + 1);
    for (const std::string& key : {db, column}) {
        const auto it = demo.find(key);
        if (it != demo.end() && !it->second.empty()) return it->second;
    }
    return {};
}

long wholeOf(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

TEST(DefinitionPrintedCells, EveryPrintedCellHoldsItsWidestTextWithRoomFromItsLines) {
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new testqt::OffscreenApp;
    (void)app;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string dbPath = dir.filePath("demo.db").toStdString();
    std::string error;
    ASSERT_TRUE(db::createDatabase(dbPath, true, &error)) << error;
    const auto demo = longestDemoValues(dbPath);
    ASSERT_FALSE(demo.empty());
    const int least = static_cast<int>(kLeastInsetMm / 25.4 * kPrinterDpi);
    const std::string pdf = dir.filePath("page.pdf").toStdString();

    const auto faults = testdefs::faultsOfEveryDefinition([&](const std::string& name, rt::dw::DataStore& e,
                                                              std::vector<std::string>& faults) {
        const long columns = wholeOf(e.Describe("datawindow.column.count"));
        if (columns < 1) return;
        const long row = e.InsertRow(0);
        for (long i = 1; i <= columns; ++i) {
            const std::string column = e.Describe("#" + std::to_string(i) + ".name");
            const std::string v = widestValue(e, column, demo);
            if (!v.empty()) e.SetItem(row, column, rt::Value(v));
        }
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(kPrinterDpi);
        QPainter painter(&writer);
        MeasuringCanvas canvas(&painter, {writer.width(), writer.height()}, kPrinterDpi);
        rt::dw::Presenter p(e);
        p.paintPage(canvas, 1);
        painter.end();

        // The cells as the page lays them out: the left margin, then the definition's x and width.
        const int units = static_cast<int>(wholeOf(e.Describe("datawindow.units")));
        const long scale = wholeOf(e.Describe("datawindow.print.scale"));
        const rt::dw::UnitScale paper = rt::dw::UnitScale::of(units, kPrinterDpi, kPrinterDpi);
        const rt::dw::UnitScale s =
            rt::dw::UnitScale::of(units, kPrinterDpi, kPrinterDpi, scale > 0 ? scale / 100.0 : 1.0);
        const int x0 = paper.x(std::strtod(e.Describe("datawindow.print.margin.left").c_str(), nullptr));
        for (long i = 1; i <= columns; ++i) {
            const std::string column = e.Describe("#" + std::to_string(i) + ".name");
            if (e.Describe(column + ".visible") == "0" || e.Describe(column + ".band") != "detail") continue;
            const long x = wholeOf(e.Describe(column + ".x")), w = wholeOf(e.Describe(column + ".width"));
            if (w <= 0) continue;
            const int left = x0 + s.x(x), right = x0 + s.x(x + w);
            if (right - left <= 2 * least) continue;  // a mark, not a cell for text
            for (const auto& d : canvas.drawn) {
                // The texts drawn in the column's cells: its value, its heading, its total.
                if (d.box.left < left || d.box.right > right || d.text.empty()) continue;
                if (d.format & rt::draw::dt::WordBreak) continue;  // a text of several lines wraps in its cell
                if (d.text.find_first_not_of('*') == std::string::npos) continue;  // a password, never printed
                int from = d.box.left;
                if (d.format & rt::draw::dt::Right) from = d.box.right - d.width;
                else if (d.format & rt::draw::dt::Center) from = d.box.left + (d.box.width() - d.width) / 2;
                const int to = from + d.width;
                if (from - left < least || right - to < least) {
                    std::ostringstream f;
                    f << name << "." << column << ": \"" << d.text << "\" needs " << d.width * 25.4 / kPrinterDpi
                      << " mm, the cell has " << (right - left) * 25.4 / kPrinterDpi << " mm";
                    faults.push_back(f.str());
                }
            }
        }
    });
    EXPECT_TRUE(faults.empty()) << faults.size() << " printed text(s) cut or touching their lines:"
                                << testdefs::listed(faults);
}

}  // namespace
#endif
