#include "runtime/qt/event_loop.h"

#include <QApplication>
#include <QPalette>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <cmath>

#include "runtime/draw/color.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/ui_driver.h"

namespace rt::qt {

QtEventLoop::QtEventLoop(rt::Application& app, QtRenderer& renderer) : app_(app), renderer_(renderer) {
    clock_.start();
    posted_.setSingleShot(true);
    posted_.setInterval(0);
    connect(&posted_, &QTimer::timeout, this, [this] {
        app_.deliver([this] { app_.processPosted(); });
        rearm();
    });
    timers_.setSingleShot(true);
    connect(&timers_, &QTimer::timeout, this, [this] {
        app_.deliver([this] { app_.fireDueTimers(); });
        rearm();
    });
    app_.setClock([this] { return clock_.nsecsElapsed() / 1e9; });
}

// A Timer() call re-arms at once: with no window timer due nothing wakes the program.
void QtEventLoop::timersChanged() { rearm(); }

void QtEventLoop::wake() {
    if (!posted_.isActive()) posted_.start();
}

void QtEventLoop::rearm() {
    if (app_.postedCount() > 0) wake();
    auto due = app_.nextTimerDue();
    if (!due) {
        timers_.stop();
        return;
    }
    const double wait = std::max(0.0, *due - app_.now());
    const int ms = static_cast<int>(std::ceil(wait * 1000.0));
    if (!timers_.isActive() || timers_.remainingTime() > ms) timers_.start(ms);
}

void QtEventLoop::runModal(rt::Window& w) { renderer_.runModal(w); }

QtFrontEnd::QtFrontEnd(rt::Application& app)
    : app_(app),
      renderer_(std::make_unique<QtRenderer>(app)),
      driver_(std::make_unique<QtUiDriver>()),
      loop_(std::make_unique<QtEventLoop>(app, *renderer_)) {
    app_.setRenderer(renderer_.get());
    app_.setDriver(driver_.get());
    app_.setLoop(loop_.get());
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own dialogs (files, folders, printing) speak the program's language: the toolkit's simplified
    // Chinese translations, loaded once for the whole application.
    translator_ = std::make_unique<QTranslator>();
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator_->load(QStringLiteral("qtbase_zh_CN"), dir) || translator_->load(QStringLiteral("qt_zh_CN"), dir))
        QCoreApplication::installTranslator(translator_.get());
    // Widgets without a face of their own show Chinese in the simplified Chinese forms: the desktop's
    // fallback for Han characters would otherwise pick whichever CJK face it finds first.
    QFont ui = QApplication::font();
    ui.setFamilies(familiesFor(QString()));
    QApplication::setFont(ui);
    // The screen the windows open on, and the desktop's colours for the runtime's system colours.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        app_.screenWidth = screen->geometry().width();
        app_.screenHeight = screen->geometry().height();
    }
    rt::draw::SystemColors colors = rt::draw::SystemColors::classic();
    const QPalette pal = QApplication::palette();
    auto set = [&](int index, QPalette::ColorRole role) { colors.table[index] = fromQColor(pal.color(role)); };
    set(rt::draw::sys::Window, QPalette::Base);
    set(rt::draw::sys::WindowText, QPalette::Text);
    set(rt::draw::sys::BtnFace, QPalette::Button);
    set(rt::draw::sys::BtnText, QPalette::ButtonText);
    set(rt::draw::sys::Highlight, QPalette::Highlight);
    set(rt::draw::sys::HighlightText, QPalette::HighlightedText);
    set(rt::draw::sys::BtnShadow, QPalette::Mid);
    set(rt::draw::sys::DkShadow3D, QPalette::Shadow);
    set(rt::draw::sys::BtnHighlight, QPalette::Light);
    set(rt::draw::sys::Light3D, QPalette::Midlight);
    set(rt::draw::sys::InfoBk, QPalette::ToolTipBase);
    set(rt::draw::sys::InfoText, QPalette::ToolTipText);
    colors.table[rt::draw::sys::GrayText] = fromQColor(pal.color(QPalette::Disabled, QPalette::Text));
    rt::draw::setSystemColors(colors);
}

QtFrontEnd::~QtFrontEnd() {
    QCoreApplication::removeTranslator(translator_.get());
    if (app_.renderer() == renderer_.get()) app_.setRenderer(nullptr);
    if (app_.driver() == driver_.get()) app_.setDriver(nullptr);
    app_.setLoop(nullptr);
}

int QtFrontEnd::exec() {
    if (app_.ended()) return 0;
    loop_->rearm();
    return QApplication::exec();
}

}  // namespace rt::qt
