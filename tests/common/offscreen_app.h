// The Qt application of a test that shows windows: on the offscreen platform unless the environment names
// another one (QT_QPA_PLATFORM=xcb with a DISPLAY shows the windows on that screen).
#pragma once

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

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

// Answers the next message box the program shows with `button` (as a user clicks it): for a test that
// closes a window whose edits it does not keep, the window's question then waits for nobody.
inline void answerNextMessageBox(QMessageBox::StandardButton button) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->button(button)) return;
        poll->deleteLater();
        box->button(button)->click();
    });
    poll->start(10);
}

}  // namespace testqt
