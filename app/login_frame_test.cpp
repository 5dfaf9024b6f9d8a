// mealdesk-login-test <folder>: runs the program's start in the current directory (a program directory with
// the demo database and pictures) on the Qt front end, logs in as admin the way a person does (the operator
// chosen, the password typed, the OK button pressed) and saves the login window, the main frame and its first
// drop-down menu as login.png, frame.png and menu.png in <folder>; on the way it checks the first toolbar
// button's tip comes and goes with the pointer. Fails when a step does not come, when a message box stops the way,
// or when a window does not look drawn (a real size and text on it). With MEALDESK_DUMP set it also prints
// every open window's controls next to their widgets' places (where a control shows up wrong, or not).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/program_hooks.h"
#include "database/database.h"
#include "runtime/sys/ini.h"
#include "runtime/core/core.h"
#include "runtime/core/user.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/renderer.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
}

// Runs the Qt loop until `done` or the time is up.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Dark pixels (text and lines) and distinct colours of a picture.
bool looksDrawn(const QImage& img, int minWidth, int minHeight) {
    if (img.width() < minWidth || img.height() < minHeight) return false;
    long dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 90;
    return dark > 200;
}

bool save(QWidget* w, const QString& path) {
    QApplication::processEvents();
    const QImage img = w->grab().toImage();
    const bool ok = img.save(path, "PNG");
    check(ok, "saving " + path.toStdString());
    check(looksDrawn(img, 300, 200), path.toStdString() + " looks drawn");
    std::printf("%s: %d x %d\n", path.toLocal8Bit().constData(), img.width(), img.height());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mealdesk-login-test <folder for the pictures>\n");
        return 2;
    }
    QApplication qapp(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    // A message box now would wait for a person: say what it shows and fail.
    QTimer watchdog;
    watchdog.setInterval(200);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "FAILED: a message box came up: %s / %s\n", box->windowTitle().toStdString().c_str(),
                         box->text().toStdString().c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    watchdog.start();

    auto application = std::dynamic_pointer_cast<rt::Application>(rt::createObject("toolbar"));
    if (!application) {
        std::fprintf(stderr, "FAILED: the application object \"toolbar\" is not registered\n");
        return 1;
    }
    rt::qt::QtFrontEnd front(*application);
    ProgramHooks hooks(front);
    application->deliver([&] { application->triggerEvent("open", rt::EventArgs{rt::Value(std::string())}); });

    rt::Window* login = nullptr;
    check(waitFor([&] { return (login = application->findWindow("w_login")) && front.renderer().topWidget(*login) &&
                               front.renderer().topWidget(*login)->isVisible(); },
                  10000),
          "the login window shows");
    if (!login) return 1;
    save(front.renderer().topWidget(*login), out.filePath("login.png"));

    // The setting made the account and left the file; the script set the documented default.
    const std::string password = db::kDefaultAdminPassword;
    check(rt::profileString(db::kInstallIni, db::kInstallSection, db::kAdminPasswordKey, "<gone>") == "<gone>",
          "the admin password is no longer in install.ini");
    auto* who = dynamic_cast<rt::DropDownListBox*>(login->control("ddlb_1"));
    auto* pass = dynamic_cast<rt::SingleLineEdit*>(login->control("sle_1"));
    auto* ok = dynamic_cast<rt::CommandButton*>(login->control("cb_1"));
    check(who && pass && ok, "the login window has its operator list, password edit and OK button");
    if (!who || !pass || !ok) return 1;
    int admin = 0;
    for (int i = 0; i < static_cast<int>(who->items().size()); ++i)
        if (who->items()[i] == "admin") admin = i + 1;
    check(admin > 0, "admin is in the operator list");
    rt::user::select(*who, admin);
    rt::user::type(*pass, password);
    rt::user::click(*ok);

    rt::Window* frame = nullptr;
    check(waitFor([&] { return (frame = application->findWindow("w_main")) && front.renderer().topWidget(*frame) &&
                               front.renderer().topWidget(*frame)->isVisible(); },
                  15000),
          "the main frame shows after the login");
    if (!frame) return 1;
    check(application->findWindow("w_login") == nullptr, "the login window closed");
    QWidget* top = front.renderer().topWidget(*frame);
    // Let the sheets the frame opens on its own arrive and paint.
    waitFor([] { return false; }, 1500);
    top->resize(std::max(top->width(), 1200), std::max(top->height(), 800));
    waitFor([] { return false; }, 300);
    auto* bar = top->findChild<QMenuBar*>();
    check(bar && bar->actions().size() > 3, "the frame has its menu bar");
    check(top->findChild<QMdiArea*>() != nullptr, "the frame has its sheet area");
    save(top, out.filePath("frame.png"));
    // The pointer over the first toolbar button brings up its tip.
    for (const auto& c : frame->controls()) {
        if (c->className() != "uo_toolbar_button") continue;
        if (QWidget* button = front.renderer().widgetOf(*c)) {
            const QPoint at(button->width() / 2, button->height() / 2);
            QMouseEvent move(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &move);
            waitFor([] { return !QToolTip::text().isEmpty(); }, 1000);
            check(!QToolTip::text().isEmpty(), "the first toolbar button shows its tip");
            std::printf("toolbar tip: %s\n", QToolTip::text().toStdString().c_str());
            // The pointer leaves: the tip goes.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(button, &leave);
            check(waitFor([] { return !QToolTip::isVisible(); }, 1500), "the tip goes when the pointer leaves");
        }
        break;
    }
    // The first drop-down of the menu bar, drawn by the frame's menu painter.
    if (bar && !bar->actions().isEmpty() && bar->actions()[0]->menu()) {
        QMenu* drop = bar->actions()[0]->menu();
        drop->popup(top->mapToGlobal(QPoint(0, bar->height())));
        waitFor([] { return false; }, 300);
        check(drop->isVisible() && drop->actions().size() > 1, "the first drop-down menu opens with its items");
        const QImage img = drop->grab().toImage();
        img.save(out.filePath("menu.png"), "PNG");
        check(looksDrawn(img, 60, 40), "menu.png looks drawn");
        drop->hide();
    }
    if (qEnvironmentVariableIsSet("MEALDESK_DUMP")) {
        std::function<void(rt::GraphicObject&, int)> dump = [&](rt::GraphicObject& o, int depth) {
            for (const auto& c : o.controls()) {
                QWidget* w = front.renderer().widgetOf(*c);
                std::printf("%*s%s [%s] %d,%d %dx%d vis=%d widget=%s %d,%d %dx%d shown=%d\n", depth * 2, "", c->name().c_str(),
                            c->className().c_str(), c->x(), c->y(), c->width(), c->height(), c->visible(),
                            w ? w->metaObject()->className() : "-", w ? w->x() : 0, w ? w->y() : 0, w ? w->width() : 0,
                            w ? w->height() : 0, w ? w->isVisible() : 0);
                dump(*c, depth + 1);
            }
        };
        for (const auto& win : application->openWindows()) {
            QWidget* w = front.renderer().topWidget(*win);
            std::printf("window %s %dx%d widget %dx%d vis=%d\n", win->className().c_str(), win->width(), win->height(),
                        w ? w->width() : 0, w ? w->height() : 0, w ? w->isVisible() : 0);
            dump(*win, 1);
        }
    }
    return failures ? 1 : 0;
}
