// Real input for the Qt test programs: one QApplication for the program (offscreen unless the caller chose a
// platform), the Qt renderer installed on a test's application, and the pointer and keys sent as Qt input
// events to the widgets the renderer made, so a test goes where a user goes.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/core.h"
#include "runtime/dw/present_view.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/renderer.h"
#include "tests/common/offscreen_app.h"

namespace qtinput {

inline QApplication& app() {
    static QApplication* a = new testqt::OffscreenApp;  // lives to the end of the program, past every window
    return *a;
}

inline void settle(int rounds = 10) {
    for (int i = 0; i < rounds; ++i) QApplication::processEvents();
}

// The Qt renderer on `application` for the life of the object (the test's driver keeps answering boxes).
class Screen {
public:
    explicit Screen(rt::Application& application) : application_(application) {
        app();
        renderer_ = std::make_unique<rt::qt::QtRenderer>(application_);
        application_.setRenderer(renderer_.get());
    }
    ~Screen() {
        if (application_.renderer() == renderer_.get()) application_.setRenderer(nullptr);
    }
    rt::qt::QtRenderer& renderer() { return *renderer_; }
    QWidget* widget(const rt::Object& o) const { return renderer_->widgetOf(o); }
    template <class T>
    T* as(const rt::Object& o) const {
        return qobject_cast<T*>(widget(o));
    }
    // Shows the window's top widget active, as the desktop does for the window the user works in.
    void activate(const rt::Window& w) {
        settle();
        if (QWidget* top = widget(w)) {
            QWidget* win = top->window();
            win->show();
            win->activateWindow();
            (void)QTest::qWaitForWindowActive(win, 1000);
        }
        settle();
    }

private:
    rt::Application& application_;
    std::unique_ptr<rt::qt::QtRenderer> renderer_;
};

inline void click(QWidget* w, QPoint at = QPoint(-1, -1), Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(w, Qt::LeftButton, mods, at.x() < 0 ? w->rect().center() : at);
    settle();
}
inline void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, k, mods);
    settle();
}
// Typed as key presses, one character at a time, to the widget that has the keyboard.
inline void type(const QString& text) {
    for (QChar ch : text) {
        QWidget* to = QApplication::focusWidget();
        if (!to) return;
        QTest::keyClick(to, ch.toLatin1());
    }
    settle();
}
inline QWidget* focused() { return QApplication::focusWidget(); }

// A point inside row `row` of a grid's detail band (its first column object found left to right).
inline QPoint rowPoint(rt::qt::DataWindowWidget& grid, long row) {
    const QRect area = grid.gridArea();
    for (int y = area.top() + 1; y < area.bottom(); y += 2)
        for (int x = area.left() + 4; x < area.right(); x += 8) {
            // A heading's objects name the first row shown: only a point of the detail band is on a row.
            if (grid.presenter().bandAtPoint({x, y}).rfind("detail", 0) != 0) continue;
            const std::string hit = grid.presenter().objectAtPoint({x, y});
            const auto tab = hit.find('\t');
            if (tab != std::string::npos && std::atol(hit.c_str() + tab + 1) == row) return {x, y};
        }
    return {-1, -1};
}

}  // namespace qtinput
