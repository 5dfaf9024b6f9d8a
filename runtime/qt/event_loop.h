// The runtime's event loop over Qt's: posted events and window timers run from the Qt event loop, and a
// response window's opener waits in a nested loop.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include "runtime/core/application.h"

namespace rt::qt {

class QtRenderer;
class QtUiDriver;

class QtEventLoop : public QObject, public rt::EventLoop {
public:
    QtEventLoop(rt::Application& app, QtRenderer& renderer);
    void runModal(rt::Window& w) override;
    void wake() override;
    void timersChanged() override;
    // Re-arms the timer for the next due window timer (after a Timer() call or a delivery).
    void rearm();

private:
    rt::Application& app_;
    QtRenderer& renderer_;
    QTimer posted_;
    QTimer timers_;
    QElapsedTimer clock_;
};

// Everything the program needs to show the runtime on Qt: renderer, UI driver and event loop installed on
// the application; uninstalled at destruction. A QApplication must exist.
class QtFrontEnd {
public:
    explicit QtFrontEnd(rt::Application& app = rt::app());
    ~QtFrontEnd();
    QtRenderer& renderer() { return *renderer_; }
    QtUiDriver& driver() { return *driver_; }
    QtEventLoop& loop() { return *loop_; }
    // Runs Qt's event loop until the application ends (no window left, or Halt). Returns the exit code.
    int exec();

private:
    rt::Application& app_;
    std::unique_ptr<QtRenderer> renderer_;
    std::unique_ptr<QtUiDriver> driver_;
    std::unique_ptr<QtEventLoop> loop_;
    std::unique_ptr<QTranslator> translator_;  // Qt's own dialogs in Chinese
};

}  // namespace rt::qt
