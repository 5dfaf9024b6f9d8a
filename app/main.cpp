// The mealdesk program: the runtime's application on the Qt front end, with the current directory as the
// program directory (it holds mealdesk.db, the INI files and pics/).
//
// When the product's application object (class "toolbar") is registered, it is created and its "open"
// event starts everything. Until then a plain main window shows that the database opened.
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
#include "runtime/sql/transaction.h"
#include "app/program_hooks.h"

namespace {

constexpr const char* kProgramName = "mealdesk";

// The start window: the program's name and what the database in the program directory holds.
class w_mealdesk_start : public rt::Window {
public:
    w_mealdesk_start() {
        declareClass("w_mealdesk_start");
        setTitle(kProgramName);
        setCenter(true);
        resize(1600, 560);
        setBackColor(rt::rgb(255, 255, 255));
        st_title = add<rt::StaticText>("st_title");
        st_title->move(80, 60);
        st_title->resize(1440, 120);
        st_title->setFaceName("黑体");
        st_title->setTextSize(-16);
        st_title->setBackColor(rt::rgb(255, 255, 255));
        st_db = add<rt::StaticText>("st_db");
        st_db->move(80, 220);
        st_db->resize(1440, 80);
        st_db->setFaceName("宋体");
        st_db->setTextSize(-11);
        st_db->setBackColor(rt::rgb(255, 255, 255));
        st_tables = add<rt::StaticText>("st_tables");
        st_tables->move(80, 320);
        st_tables->resize(1440, 80);
        st_tables->setFaceName("宋体");
        st_tables->setTextSize(-11);
        st_tables->setBackColor(rt::rgb(255, 255, 255));
        on("open", [this](rt::EventArgs&) {
            showDatabase();
            return 0L;
        });
    }

private:
    void showDatabase() {
        st_title->setText(std::string(kProgramName) + "  餐饮前台");
        const std::filesystem::path file = std::filesystem::current_path() / "mealdesk.db";
        if (!std::filesystem::exists(file)) {
            st_db->setText("程序目录中没有数据库文件 mealdesk.db：" + std::filesystem::current_path().string());
            st_tables->setText("");
            return;
        }
        rt::sql::Transaction tx;
        tx.Database = file.string();
        if (tx.connect() != 0) {
            st_db->setText("数据库打不开：" + tx.SQLErrText);
            return;
        }
        rt::Value count = rt::Value::null(rt::Kind::Long);
        tx.selectInto("select count(*) from dining_table", {&count});
        if (tx.SQLCode != 0) {
            st_db->setText("数据库已打开，但读不出餐台：" + tx.SQLErrText);
        } else {
            st_db->setText("数据库已打开：" + file.string());
            st_tables->setText("餐台数：" + std::to_string(count.toLong()));
        }
        tx.disconnect();
    }

    rt::StaticText* st_title;
    rt::StaticText* st_db;
    rt::StaticText* st_tables;
};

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

    // The product's application object, when it is there; else the runtime's plain one.
    std::shared_ptr<rt::Application> application;
    if (rt::ClassRegistry::global().find("toolbar")) {
        application = std::dynamic_pointer_cast<rt::Application>(rt::createObject("toolbar"));
    }
    const bool product = application != nullptr;
    if (!application) application = std::make_shared<rt::Application>();
    rt::qt::QtFrontEnd front(*application);
    ProgramHooks hooks(front);

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshot", 12) == 0 || std::strcmp(argv[i], "--quit-after-show") == 0) continue;
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += argv[i];
    }
    if (product) {
        application->deliver([&] { application->triggerEvent("open", rt::EventArgs{rt::Value(commandLine)}); });
    } else {
        application->deliver([&] { application->openObject(std::make_shared<w_mealdesk_start>()); });
    }
    if (application->ended() && screenshot.empty() && !quitAfterShow) return 0;
    return front.exec();
}
