// The mealdesk program: the runtime's application on the Qt front end, with the current directory as the
// program directory (it holds mealdesk.db, the INI files and pics/).
//
// The product's application object (class "toolbar") is created and its "open" event starts everything.
//
// Options for tests and benchmarks: --screenshot=<file.png> saves the first window as a picture and ends;
// --quit-after-show ends as soon as the first window is on the screen.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <string>

#include "runtime/core/core.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"
#include "app/program_hooks.h"

namespace {

constexpr const char* kProgramName = "mealdesk";

std::string optionValue(int argc, char** argv, const char* name) {
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=') return argv[i] + n + 1;
    return {};
}

bool hasOption(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

// The first top-level window on the screen, once it has painted.
void whenFirstWindowShows(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isWindow() && w->width() > 0) {
                timer->stop();
                timer->deleteLater();
                act(w);
                return;
            }
        }
    });
    timer->start();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(kProgramName);

    const std::string screenshot = optionValue(argc, argv, "--screenshot");
    const bool quitAfterShow = hasOption(argc, argv, "--quit-after-show");
    if (!screenshot.empty() || quitAfterShow) {
        whenFirstWindowShows([screenshot](QWidget* w) {
            if (!screenshot.empty()) {
                QApplication::processEvents();
                w->grab().save(QString::fromStdString(screenshot), "PNG");
            }
            QCoreApplication::exit(0);
        });
    }

    // The product's application object (its library is linked whole, so its class is always registered).
    std::shared_ptr<rt::Application> application =
        std::dynamic_pointer_cast<rt::Application>(rt::createObject("toolbar"));
    if (!application) return 1;
    rt::qt::QtFrontEnd front(*application);
    ProgramHooks hooks(front);

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshot", 12) == 0 || std::strcmp(argv[i], "--quit-after-show") == 0) continue;
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += argv[i];
    }
    application->deliver([&] { application->triggerEvent("open", rt::EventArgs{rt::Value(commandLine)}); });
    if (application->ended() && screenshot.empty() && !quitAfterShow) return 0;
    return front.exec();
}
