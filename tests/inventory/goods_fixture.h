// A fresh program directory and database for each goods test: the shared transaction is connected, the
// headless UI driver answers message boxes, and checks read the database through a second connection
// (so they see only what was committed).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corefun/globals.h"
#include "database/database.h"
#include "inventory/registration.h"
#include "inventory/w_goods_basic.h"
#include "inventory/w_stock_document.h"
#include "runtime/core/core.h"
#include "runtime/core/user.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "search/registration.h"
#include "toolbar/registration.h"
#include "tests/common/db_checks.h"
#include "tests/common/program_dir.h"

namespace goodstest {

namespace fs = std::filesystem;

class GoodsTest : public ::testing::Test {
protected:
    void SetUp() override {
        inventory::registerClasses();
        search::registerClasses();
        toolbar::registerClasses();
        dir = programdir::enter("md_inventory_", &oldDir);
        std::string error;
        ASSERT_TRUE(db::createDatabase((dir / "mealdesk.db").string(), false, &error)) << error;
        driver.setFailureHandler([this](const std::string& m) {
            if (!expectFailures && m.rfind("message box with no scripted answer", 0) != 0) ADD_FAILURE() << "UI driver: " << m;
        });
        corefun::globals() = corefun::Globals{};
        tx = std::make_unique<rt::sql::Transaction>();
        tx->Database = (dir / "mealdesk.db").string();
        ASSERT_EQ(tx->connect(), 0) << tx->SQLErrText;
        corefun::setSQLCA(tx.get());
    }
    void TearDown() override {
        for (const auto& w : std::vector<std::shared_ptr<rt::Window>>(application.openWindows()))
            if (w->isValid()) w->destroy();
        EXPECT_EQ(driver.pendingAnswers(), 0u) << "scripted answers never used";
        corefun::setSQLCA(nullptr);
        tx.reset();
        programdir::leave(dir, oldDir);
    }

    std::string database() const { return (dir / "mealdesk.db").string(); }
    void exec(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        dbchecks::exec(database(), sql, params);
    }
    rt::Value value(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::value(database(), sql, params, rt::Kind::String);
    }
    std::string text(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return dbchecks::shown(value(sql, params));
    }
    long long count(const std::string& sql, const std::vector<rt::Value>& params = {}) {
        return value(sql, params).toLong();
    }
    rt::Decimal stock(const std::string& code) {
        const rt::Value v = value("select money(\"商品数量\") from goods where \"商品编号\" = ?", {rt::Value(code)});
        return v.isNull() ? rt::Decimal(0) : rt::Decimal::fromText(v.toString());
    }

    // Types a value into the current row's column of a grid as the user would (the edit, then taken in).
    static void type(rt::dw::DataWindow& dw, const std::string& column, const std::string& t) {
        if (dw.GetRow() < 1) dw.SetRow(1);
        dw.SetColumn(column);
        dw.SetText(t);
        dw.AcceptText();
    }
    // A click as the user makes it (the control must be visible and enabled).
    static void click(rt::Control& c) { EXPECT_TRUE(rt::user::click(c)) << c.name(); }

    const rt::MessageRecord* lastMessage() const { return driver.lastMessage(); }
    std::string lastText() const { return lastMessage() ? lastMessage()->text : std::string(); }
    std::size_t messageCount() const { return driver.messages().size(); }

    template <class W>
    rt::Ref<W> openWindow(const char* cls) {
        auto w = rt::open<W>(cls);
        EXPECT_TRUE(w.isValid()) << cls;
        return w;
    }

    fs::path dir, oldDir;
    rt::Application application;
    rt::HeadlessDriver driver{application};
    bool expectFailures = false;
    std::unique_ptr<rt::sql::Transaction> tx;
};

}  // namespace goodstest
