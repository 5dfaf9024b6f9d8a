// Fixture of the frame's owner-drawn parts: an application with the headless driver, a program directory
// of its own with pictures in pics/, and a plain window that holds a toolbar and a status bar.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "runtime/core/core.h"
#include "runtime/draw/image.h"
#include "runtime/draw/recording_canvas.h"
#include "runtime/sys/files.h"
#include "toolbar/toolbar_drawing_registration.h"
#include "toolbar/uo_pfc_statusbar.h"
#include "toolbar/uo_toolbar.h"

namespace tbdraw {

namespace fs = std::filesystem;

// A window holding the two bars as the frame does.
class tw_frame : public rt::Window {
public:
    tw_frame() {
        declareClass("tw_frame");
        setWidth(3000);
        setHeight(2000);
        setResizable(true);
        uo_toolbar_driver = add<toolbar::uo_toolbar>("uo_toolbar_driver");
        uo_statusbar_driver = add<toolbar::uo_pfc_statusbar>("uo_statusbar_driver");
    }
    toolbar::uo_toolbar* uo_toolbar_driver;
    toolbar::uo_pfc_statusbar* uo_statusbar_driver;
};

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolbar::registerToolbarDrawingClasses();
        static std::mt19937_64 rng(std::random_device{}());
        dir = fs::temp_directory_path() / ("md_tbdraw_" + std::to_string(rng()));
        fs::create_directories(dir / "pics");
        oldDir = fs::current_path();
        fs::current_path(dir);
        writePicture("pics/kt.ico", rt::draw::rgb(255, 0, 0));
        writePicture("pics/query.ICO", rt::draw::rgb(0, 0, 255));
        writePicture("pics/info.bmp", rt::draw::rgb(0, 128, 0));
        app = std::make_unique<rt::Application>();
        driver = std::make_unique<rt::HeadlessDriver>(*app);
        driver->setFailureHandler([](const std::string& m) { ADD_FAILURE() << "UI driver: " << m; });
    }
    void TearDown() override {
        driver.reset();
        app.reset();
        fs::current_path(oldDir);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A 16 x 16 picture of one colour with a white top-left pixel (PNG content: pictures are read by
    // their content, whatever their name).
    static void writePicture(const std::string& path, rt::draw::Color c) {
        rt::draw::Image img(16, 16, rt::draw::Image::pixel(c));
        img.at(0, 0) = rt::draw::Image::pixel(0xFFFFFF);
        ASSERT_TRUE(img.writePng(path));
    }

    tw_frame& openFrame() {
        auto w = std::make_shared<tw_frame>();
        frame = w.get();
        app->openObject(w);
        return *frame;
    }

    fs::path dir, oldDir;
    std::unique_ptr<rt::Application> app;
    std::unique_ptr<rt::HeadlessDriver> driver;
    tw_frame* frame = nullptr;
};

}  // namespace tbdraw
