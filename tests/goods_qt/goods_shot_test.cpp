// The goods windows on the Qt front end, shown offscreen and saved as pictures (GOODS_SCREENSHOTS names
// the folder, else the test's folder): the goods master, a stock-in document being entered, the
// negative-stock list, the goods stock query and the goods-out query with its item list dropped down
// over its report grid.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "corefun/globals.h"
#include "database/database.h"
#include "cardqueries/card_query_definitions.h"
#include "inventory/goods_definitions.h"
#include "inventory/registration.h"
#include "inventory/w_goods_basic.h"
#include "inventory/w_goods_sale_out_search.h"
#include "inventory/w_pick_report.h"
#include "inventory/w_stock_document.h"
#include "runtime/core/core.h"
#include "runtime/core/user.h"
#include "runtime/dw/present_units.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/qt/renderer.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "search/registration.h"
#include "stocklists/w_goods_basic_kucun_search.h"
#include "toolbar/registration.h"
#include "tests/common/offscreen_app.h"

namespace {

namespace fs = std::filesystem;

void save(QApplication& qapp, rt::qt::QtFrontEnd& front, rt::Window& w, const std::string& file) {
    for (int i = 0; i < 20; ++i) qapp.processEvents();
    QWidget* widget = front.renderer().widgetOf(w);
    ASSERT_NE(widget, nullptr);
    QImage shot = widget->window()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG")) << file;
}

void type(rt::dw::DataWindow& dw, const char* column, const char* text) {
    dw.SetRow(1);
    dw.SetColumn(column);
    dw.SetText(text);
    dw.AcceptText();
}

// A stock document's number shows every digit wherever it is listed: a goods-out number has fourteen, a
// goods-in number nine, ten past the 999th of a day; the column is as wide as the number in its face.
TEST(GoodsOnScreen, DocumentNumbersShowEveryDigit) {
    testqt::OffscreenApp qapp;
    rt::Application application;
    inventory::registerGoodsDefinitions();
    cardqueries::registerDefinitions();
    rt::qt::QtCanvas canvas(400, 100);
    rt::draw::Font font;
    font.face = "宋体";
    font.height = rt::dw::UnitScale::of(0).fontPixels(-9);
    canvas.setFont(font);
    const struct {
        const char* grid;
        const char* column;
        const char* number;
    } cases[] = {
        {"d_goods_sale_out", "出库编号", "26121723595999"},
        {"d_goods_basic_out", "出库编号", "26121723595999"},
        {"d_goods_sale_out_search", "出库编号", "26121723595999"},
        {"d_goods_sale_login", "进货编号", "2612171000"},
        {"d_goods_basic_login", "进货编号", "2612171000"},
        {"d_goods_sale_login_search", "进货编号", "2612171000"},
        {"d_goods_basic_login_out_search", "djbh", "26121723595999"},  // the goods movement query
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        rt::dw::DataStore grid(c.grid);
        const int units = std::atoi(grid.Describe(std::string(c.column) + ".width").c_str());
        const int shown = rt::dw::UnitScale::of(0).x(units);
        EXPECT_LE(canvas.textExtent(c.number).cx + 2, shown) << units << " layout units";
    }
}

TEST(GoodsOnScreen, GoodsMasterStockInAndStockLists) {
    testqt::OffscreenApp qapp;

    const fs::path old = fs::current_path();
    const char* out = std::getenv("GOODS_SCREENSHOTS");
    const fs::path shots = out ? fs::path(out) : old;
    const fs::path dir = fs::temp_directory_path() / ("md_goods_qt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    std::string error;
    ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), true, &error)) << error;
    rt::sql::Transaction tx;
    tx.Database = (dir / "mealdesk.db").string();
    ASSERT_EQ(tx.connect(), 0) << tx.SQLErrText;
    corefun::setSQLCA(&tx);
    {
        rt::sql::UnitOfWork unit(tx);
        const char* goods[][4] = {{"SP001", "可乐", "饮料", "瓶"}, {"SP002", "雪碧", "饮料", "瓶"},
                                  {"SP003", "矿泉水", "饮料", "瓶"}, {"SP004", "花生", "小吃", "包"},
                                  {"SP005", "香烟", "烟酒", "包"}};
        for (const auto& g : goods)
            ASSERT_EQ(tx.execute("insert or ignore into goods (\"商品编号\", \"商品名称\", \"商品类别\", \"商品单位\", "
                                 "\"预售价\") values (?, ?, ?, ?, ?)",
                                 {rt::Value(g[0]), rt::Value(g[1]), rt::Value(g[2]), rt::Value(g[3]),
                                  rt::Value(rt::Decimal::fromText("5.50"))}),
                      0);
        ASSERT_EQ(unit.commit(), 0);
    }
    {
        rt::Application application;
        rt::qt::QtFrontEnd front(application);
        inventory::registerClasses();
        search::registerClasses();
        toolbar::registerClasses();
        stocklists::registerClasses();

        // Stock in and out through the documents (the message boxes go to the screen's driver: answered).
        auto in = rt::open<inventory::w_stock_document>("w_goods_sale_login");
        ASSERT_TRUE(in.isValid());
        type(*in->dw_1, "商品编号", "SP001");
        type(*in->dw_1, "商品名称", "可乐");
        type(*in->dw_1, "商品类别", "饮料");
        type(*in->dw_1, "商品单位", "瓶");
        type(*in->dw_1, "商品数量", "24");
        type(*in->dw_1, "进货价格", "2.35");
        save(qapp, front, *in, (shots / "goods_stock_in.png").string());
        // The typed document is not kept: its closing question is answered 否.
        testqt::answerNextMessageBox(QMessageBox::No);
        rt::close(*in);

        auto master = rt::open<inventory::w_goods_basic>("w_goods_basic");
        ASSERT_TRUE(master.isValid());
        save(qapp, front, *master, (shots / "goods_master.png").string());
        rt::close(*master);

        {
            // The document typed above, saved as its save button writes it.
            inventory::StockLine line;
            line.goodsCode = "SP001";
            line.quantity = rt::Value(rt::Decimal(24));
            line.price = rt::Value(rt::Decimal::fromText("2.35"));
            line.when = rt::DateTime::now();
            rt::sql::UnitOfWork unit(tx);
            std::string number;
            ASSERT_TRUE(inventory::writeStockDocument(tx, inventory::StockKind::In, line, line.when, number));
            ASSERT_EQ(unit.commit(), 0);
        }
        auto query = rt::open<inventory::w_pick_report>("w_goods_basic_kucun_search");
        ASSERT_TRUE(query.isValid());
        query->sle_1->setText("可乐");
        query->query();  // the stock of the goods received above
        EXPECT_EQ(query->dw_1->RowCount(), 1);
        rt::user::type(*query->sle_1, "可");  // the pick list drops down at the first character
        save(qapp, front, *query, (shots / "goods_stock_query.png").string());
        rt::close(*query);

        // The goods-out query declares its pick lists before its report grid; the drop button's list
        // opens in front of the grid it overlaps.
        auto movement = rt::open<inventory::w_goods_sale_out_search>("w_goods_sale_out_search");
        ASSERT_TRUE(movement.isValid());
        QWidget* list = front.renderer().widgetOf(*movement->dw_2);
        QWidget* grid = front.renderer().widgetOf(*movement->dw_1);
        ASSERT_TRUE(list && grid);
        QWidget* client = list->parentWidget();
        ASSERT_EQ(grid->parentWidget(), client);
        const QRect over = list->geometry().intersected(grid->geometry());
        ASSERT_FALSE(over.isEmpty());
        auto shownAt = [client](QPoint p) {
            QWidget* hit = client->childAt(p);
            while (hit && hit->parentWidget() != client) hit = hit->parentWidget();
            return hit;
        };
        EXPECT_FALSE(list->isVisible());
        rt::user::click(*movement->pb_1);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(shownAt(over.center()), list);
        save(qapp, front, *movement, (shots / "goods_movement_pick_list.png").string());
        rt::close(*movement);
    }
    corefun::setSQLCA(nullptr);
    tx.disconnect();
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
