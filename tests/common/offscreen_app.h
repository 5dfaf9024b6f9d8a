// The Qt application of a test that shows windows: on the offscreen platform unless the environment names
// another one (QT_QPA_PLATFORM=xcb with a DISPLAY shows the windows on that screen).
#pragma once

#include <QApplication>

#include <cstdlib>

namespace testqt {

class OffscreenApp : public QApplication {
public:
    OffscreenApp() : QApplication(args().argc, args().argv) {}

private:
    // Qt keeps a reference to the arguments for the application's life.
    struct Args {
        Args() {
            if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        int argc = 1;
        char name[16] = "mealdesk-test";
        char* argv[2] = {name, nullptr};
    };
    static Args& args() {
        static Args a;
        return a;
    }
};

}  // namespace testqt
