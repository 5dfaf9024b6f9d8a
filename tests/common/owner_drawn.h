// Owner-drawn controls in tests: an application with the headless driver and one plain window to place
// them on, painting a control's "ue_paint" onto a raster canvas, and small golden pictures kept beside the
// tests (MD_UPDATE_GOLDEN=1 writes them anew).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/core.h"
#include "runtime/draw/raster_canvas.h"

namespace ownerdrawn {

class Host : public rt::Window {
public:
    Host() {
        declareClass("w_owner_drawn_host");
        setWidth(3000);
        setHeight(1500);
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::draw::setSystemColors(rt::draw::SystemColors::classic());
        app = std::make_unique<rt::Application>();
        driver = std::make_unique<rt::HeadlessDriver>(*app);
        driver->setFailureHandler([](const std::string& m) { ADD_FAILURE() << "UI driver: " << m; });
        auto w = std::make_shared<Host>();
        host = w.get();
        app->openObject(w);
    }
    void TearDown() override {
        driver.reset();
        app.reset();
    }

    // A control of class `cls` placed on the host by name, its constructor run.
    template <class T>
    T& place(const char* cls, int x = 0, int y = 0) {
        auto* c = dynamic_cast<T*>(host->openUserObject(cls, {}, x, y));
        EXPECT_NE(c, nullptr) << cls;
        return *c;
    }

    // The control's own painting on a canvas of its size (pixels).
    static rt::draw::RasterCanvas paint(rt::Control& c) {
        rt::draw::RasterCanvas canvas(rt::unitsToPixelsX(c.width()), rt::unitsToPixelsY(c.height()));
        rt::EventArgs a;
        a.extra = static_cast<rt::draw::Canvas*>(&canvas);
        c.triggerEvent("ue_paint", std::move(a));
        return canvas;
    }

    // Compares with the golden picture `name` under tests/<folder>/golden.
    static void expectGolden(const rt::draw::RasterCanvas& c, const std::string& folder, const std::string& name) {
        const std::filesystem::path path = std::filesystem::path(MD_SOURCE_DIR) / "tests" / folder / "golden" / name;
        if (const char* u = std::getenv("MD_UPDATE_GOLDEN"); u && std::string(u) == "1") {
            std::filesystem::create_directories(path.parent_path());
            ASSERT_TRUE(c.writePng(path.string()));
        }
        auto golden = rt::draw::Image::load(path.string());
        ASSERT_TRUE(golden) << "no golden picture " << path;
        ASSERT_EQ(golden->width(), c.image().width());
        ASSERT_EQ(golden->height(), c.image().height());
        int differ = 0;
        for (int y = 0; y < golden->height(); ++y)
            for (int x = 0; x < golden->width(); ++x)
                if (rt::draw::Image::colorOf(golden->at(x, y)) != rt::draw::Image::colorOf(c.image().at(x, y))) ++differ;
        EXPECT_EQ(differ, 0) << name << ": pixels differ from the golden picture";
    }

    std::unique_ptr<rt::Application> app;
    std::unique_ptr<rt::HeadlessDriver> driver;
    Host* host = nullptr;
};

}  // namespace ownerdrawn
