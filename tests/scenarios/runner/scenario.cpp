#include "tests/scenarios/runner/scenario.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "bench/gen_large.h"
#include "database/database.h"
#include "tests/common/make_pictures.h"
#include "database/invariants.h"
#include "inventory/type_ahead_pick.h"
#include "printing/printer_system.h"
#include "runtime/core/core.h"
#include "runtime/core/least_size.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/grid_actions.h"
#include "corefun/globals.h"
#include "runtime/sql/commit_hooks.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/registry.h"
#include "tests/scenarios/runner/desktop.h"
#include "tests/scenarios/runner/grid_rows_stored.h"
#include "tests/scenarios/runner/qt_screen.h"
#include "tests/scenarios/runner/shown_money.h"
#include "tests/scenarios/runner/shown_texts.h"
#include "tests/scenarios/runner/typed_numbers.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/ui_driver.h"
#include "runtime/qt/widgets.h"
#include "runtime/draw/recording_canvas.h"
#include "toolbar/m_main.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QMdiSubWindow>
#include <QAbstractSpinBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QStyleOptionViewItem>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QTreeWidget>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTimer>

namespace scn {

namespace fs = std::filesystem;

namespace {
rt::sql::Transaction* g_tx = nullptr;

// The runner's own connection to the scenario's database, opened for a line that reads or writes it and
// closed after the line: a connection held through the scenario would be a second program to the program's
// own checks (a restore refuses while another program has the database open).
rt::sql::Transaction& scenarioDb() {
    if (!g_tx) rt::runtimeError(rt::kErrNullObject, "no scenario database");
    if (!g_tx->isConnected() && g_tx->connect() != 0)
        rt::runtimeError(rt::kErrNullObject, "cannot connect to the scenario database: " + g_tx->SQLErrText);
    return *g_tx;
}
// The class of the product's application object, which `start` creates and opens.
constexpr const char* kApplicationClass = "toolbar";

struct Line {
    int number;
    std::vector<std::string> words;
    std::vector<bool> quoted;  // per word: written in quotes (so "12" stays a text)
};

// "#N" (unquoted): the Nth item of a list, counted from 1; any other word is an item's text, digits too (a
// bill number is a label, not a place in the list).
int itemNumber(const std::string& s, bool quoted) {
    if (quoted || s.size() < 2 || s[0] != '#') return 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return 0;
    return std::atoi(s.c_str() + 1);
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// The scripted driver, telling the runner when a message box opens: what the windows show then is what the
// user reads the message over.
class ScenarioDriver : public rt::HeadlessDriver {
public:
    using HeadlessDriver::HeadlessDriver;
    std::function<void(const rt::MessageBoxRequest&)> beforeMessageBox;
    // Told of each file or folder dialog before its scripted answer: what the user would read in it.
    std::function<void(const rt::FileDialogRequest*, bool save, const std::string& title, const std::string& folder)>
        beforeFileDialog;
    int messageBox(const rt::MessageBoxRequest& r) override {
        if (beforeMessageBox) beforeMessageBox(r);
        return HeadlessDriver::messageBox(r);
    }
    rt::FileDialogAnswer getFileOpenName(const rt::FileDialogRequest& r) override {
        if (beforeFileDialog) beforeFileDialog(&r, false, r.title, r.initialDir);
        return HeadlessDriver::getFileOpenName(r);
    }
    rt::FileDialogAnswer getFileSaveName(const rt::FileDialogRequest& r) override {
        if (beforeFileDialog) beforeFileDialog(&r, true, r.title, r.initialDir);
        return HeadlessDriver::getFileSaveName(r);
    }
    rt::FolderAnswer getFolder(const std::string& title, const std::string& initial) override {
        if (beforeFileDialog) beforeFileDialog(nullptr, false, title, initial);
        return HeadlessDriver::getFolder(title, initial);
    }
};

// A dialog the runner builds as the program's front end shows it, to read it as the user does: each of its
// widgets named by its own name in the dialog ("qt_msgbox_label", "treeView"), or by its kind.
std::string dialogPartName(const QWidget* w) {
    const QString n = w->objectName();
    return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n).toStdString();
}

// One scenario run.
class Runner {
public:
    Runner(std::string fileName, std::vector<Line> lines, Mode mode)
        : file_(std::move(fileName)), lines_(std::move(lines)), mode_(mode) {}

    // The run on the demo database before a large one: no growing, no idle waits; the times the
    // expect-opened-within-demo lines find are kept in `times` (by line) for the large run to compare with.
    void measureOnDemo(std::map<int, double>* times) {
        demoPass_ = true;
        demoRecord_ = times;
    }
    void compareWithDemo(const std::map<int, double>* times) { demoTimes_ = times; }

    Result run(const fs::path& programDir) {
        bool demo = false, start = false;
        for (const auto& l : lines_) {
            if (l.words.size() == 2 && l.words[0] == "database") demo = l.words[1] == "demo";
            if (l.words.size() == 3 && l.words[0] == "database" && l.words[1] == "large") {
                demo = true;
                largeScale_ = std::strtod(l.words[2].c_str(), nullptr);
                // A run by hand may grow it larger (MD_LARGE_SCALE=1: the sizes of two busy years).
                if (const char* e = std::getenv("MD_LARGE_SCALE"); e && *e) largeScale_ = std::strtod(e, nullptr);
                if (demoPass_) largeScale_ = 0;
            }
            if (l.words[0] == "start") start = true;
            if (l.words.size() == 2 && l.words[0] == "allow-broken") allowedBroken_.push_back(l.words[1]);
            if (l.words.size() == 2 && l.words[0] == "allow-unlike-stored") allowedUnlike_[l.words[1]] = false;
        }

        std::string error;
        fs::path dbFile = programDir / "mealdesk.db";
        dbFile_ = dbFile;
        if (!db::createDatabase(dbFile.string(), demo, &error)) {
            fail(0, "cannot create the database: " + error);
            return Result{false, failures_, {}};
        }
        if (largeScale_ > 0 && !benchgen::growDemo(dbFile.string(), benchgen::LargeSizes::scaled(largeScale_), &error)) {
            fail(0, "cannot grow the database: " + error);
            return Result{false, failures_, {}};
        }
        std::error_code ec;
        fs::path oldDir = fs::current_path(ec);
        fs::current_path(programDir, ec);

        // The product's application object when the scenario starts the program, else a plain one.
        std::shared_ptr<rt::Application> application;
        if (start) {
            if (rt::ClassRegistry::global().find(kApplicationClass))
                application = std::dynamic_pointer_cast<rt::Application>(rt::createObject(kApplicationClass));
            if (!application) {
                fs::current_path(oldDir, ec);
                fail(0, std::string("start: no application object \"") + kApplicationClass + "\" is registered");
                return Result{false, failures_, {}};
            }
        } else {
            application = std::make_shared<rt::Application>();
        }
        Result r;
        // The Qt front end draws the windows; the scripted driver, installed after it, answers the dialogs.
        if (mode_ == Mode::Qt) qt_ = std::make_unique<QtScreen>(*application);
        {
            ScenarioDriver driver(*application);
            driver.setFailureHandler([this](const std::string& m) { fail(currentLine_, m); });
            driver.beforeMessageBox = [this, &driver](const rt::MessageBoxRequest& r) {
                // The sweep of typed figures reads each box and answers it with its least committing button.
                if (sweeping_) {
                    sweepSeen_.boxes.emplace_back(r.title, r.text);
                    static const std::map<rt::Buttons, const char*> least = {
                        {rt::Buttons::OK, "ok"}, {rt::Buttons::OKCancel, "cancel"}, {rt::Buttons::YesNo, "no"},
                        {rt::Buttons::YesNoCancel, "cancel"}, {rt::Buttons::RetryCancel, "cancel"},
                        {rt::Buttons::AbortRetryIgnore, "abort"}};
                    driver.answerThisBox(least.at(r.buttons));
                }
                if (failed_) return;
                // Nobody waits at a box while a unit of work holds the database: its end comes first.
                if (rt::sql::Transaction* tx = corefun::SQLCA(); tx && tx->inUnitOfWork())
                    fail(currentLine_, "message \"" + r.title + "\" \"" + r.text + "\" shown while a unit of work is open");
                // Money in a message reads as money, as it does in the windows.
                std::string money;
                for (const std::string& f : amountsNotShownInText(r.text)) money += " " + f;
                if (!money.empty()) fail(currentLine_, "message \"" + r.title + "\" shows money not as money:" + money);
                // Its texts whole, as the front end shows it.
                if (qt_) {
                    QMessageBox box(QApplication::activeWindow());
                    rt::qt::prepareMessageBox(box, r);
                    std::string cut;
                    for (const std::string& f : shownDialogTextsCut(box)) cut += "\n    " + f;
                    if (!cut.empty()) fail(currentLine_, "message \"" + r.title + "\" shows texts not whole:" + cut);
                }
                if (saved_.empty()) return;
                // A message box's own loop lets the screen catch up before the user reads it.
                if (qt_) QtScreen::settle();
                checkSavedGrids();
            };
            driver.beforeFileDialog = [this](const rt::FileDialogRequest* r, bool save, const std::string& title,
                                             const std::string& folder) {
                if (failed_ || !qt_) return;
                QFileDialog dlg(QApplication::activeWindow());
                if (r) rt::qt::prepareFileDialog(dlg, *r, save);
                else rt::qt::prepareFolderDialog(dlg, title, folder);
                // The cells of its list of files once the folder's files are read: sizes, kinds and dates (a
                // name as long as the disk's may be shortened, as every file dialog does).
                std::vector<std::string> cut;
                showDialogWhile(dlg, [&](QDialog& shown) {
                    if (auto* list = shown.findChild<QTreeView*>("treeView")) cut = viewItemsCut(list, "treeView", 1);
                    checkFileDialogCells(shown);
                });
                std::string text;
                for (const std::string& f : cut) text += "\n    " + f;
                if (!text.empty()) fail(currentLine_, "file dialog \"" + title + "\" shows texts not whole:" + text);
            };
            rt::dw::setUpdateObserver([this](rt::dw::Engine& e) { gridUpdated(e); });
            rt::sql::setCommitObserver([this](const rt::sql::Transaction& t) { committed(t); });
            rt::sql::setStatementObserver([this](const rt::sql::Transaction& t) {
                if (&t != g_tx) noticesWhileWorking();
            });
            driver.setModalHook([this](rt::Window& w) { return runInsideModal(w); });
            rt::setSystemErrorHandler([this, app = application.get()] { errors_.push_back(app->error()); });

            rt::sql::Transaction tx;
            tx.DBMS = "ODBC";
            tx.Database = dbFile.string();
            if (tx.connect() != 0) {
                fail(0, "cannot connect: " + tx.SQLErrText);
            } else {
                tx.disconnect();
                g_tx = &tx;
                while (pc_ < lines_.size() && !failed_) step();
                r = finish(driver);
                g_tx = nullptr;
                if (tx.isConnected()) tx.disconnect();
            }
            if (!g_tx && failed_ && r.failures.empty()) r = Result{false, failures_, {}};
            rt::setSystemErrorHandler(nullptr);
            rt::dw::setUpdateObserver(nullptr);
            rt::sql::setCommitObserver(nullptr);
            rt::sql::setStatementObserver(nullptr);
        }
        application->destroy();
        rt::setClockSource({});  // a clock the scenario set ends with it
        // The widgets of the windows closed last are deleted later: now, before the front end goes. The front
        // end uninstalls itself from the application, so it goes while the application is still there.
        if (qt_) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qt_.reset();
        application.reset();
        fs::current_path(oldDir, ec);
        return r;
    }

private:
    // The texts of dialog `d` that it shows cut, as the front end lays it out.
    std::vector<std::string> shownDialogTextsCut(QDialog& d) {
        std::vector<std::string> cut;
        showDialogWhile(d, [&](QDialog& shown) {
            cut = textsNotWhole(&shown, dialogPartName, shown.windowTitle(), shown.frameGeometry().width());
        });
        return cut;
    }

    // Lays dialog `d` out as the front end shows it (a file dialog once its folder's files are read), off the
    // screen (on the desktop too: the windows keep the focus and the stacking the scenario gave them), runs
    // `look` and hides it again.
    void showDialogWhile(QDialog& d, const std::function<void(QDialog&)>& look) {
        d.setAttribute(Qt::WA_DontShowOnScreen, true);
        d.show();
        if (auto* files = d.findChild<QFileSystemModel*>()) {
            QEventLoop wait;
            QObject::connect(files, &QFileSystemModel::directoryLoaded, &wait, &QEventLoop::quit);
            QTimer::singleShot(1000, &wait, &QEventLoop::quit);
            wait.exec();
        }
        QtScreen::settle();
        look(d);
        d.hide();
    }

    // The cells expect-file-dialog-cell asked of the file dialog shown now: the row of the file, the column
    // under the heading, as its list of files shows them.
    struct FileCellWanted {
        int line;
        std::string file, heading, text;
    };
    std::vector<FileCellWanted> fileCellsWanted_;
    void checkFileDialogCells(QDialog& d) {
        auto* list = d.findChild<QTreeView*>("treeView");
        for (const FileCellWanted& want : std::exchange(fileCellsWanted_, {})) {
            if (failed_) return;
            QAbstractItemModel* m = list ? list->model() : nullptr;
            if (!m) return fail(want.line, "the file dialog shows no list of files");
            int column = -1;
            for (int c = 0; c < m->columnCount(list->rootIndex()); ++c)
                if (m->headerData(c, Qt::Horizontal).toString().toStdString() == want.heading) column = c;
            if (column < 0) return fail(want.line, "the file dialog's list has no column " + want.heading);
            std::string got = "(no such file)";
            for (int r = 0; r < m->rowCount(list->rootIndex()); ++r)
                if (m->index(r, 0, list->rootIndex()).data().toString().toStdString() == want.file)
                    got = m->index(r, column, list->rootIndex()).data().toString().toStdString();
            if (got != want.text)
                fail(want.line, "the file dialog shows " + want.file + " under " + want.heading + " as \"" + got +
                                    "\", expected \"" + want.text + "\"");
        }
    }

    void step() {
        const Line& l = lines_[pc_++];
        currentLine_ = l.number;
        try {
            line_ = &l;
            const std::vector<std::string> words = withKept(l.words);
            began_.push_back(cpuMsNow());
            if (!qt_ || !qtCommand(words)) exec(words);
            if (qt_) QtScreen::settle();
            // What the program posted is delivered before the user's next action, as its event loop does:
            // inside a response window too (its lines run within the action that opened it).
            rt::Application& a = rt::app();
            if (!failed_ && !a.halted() && a.postedCount() > 0) {
                a.deliver([&a] { a.processPosted(); });
                if (qt_) QtScreen::settle();
            }
            if (!failed_) checkSavedGrids();
            saved_.clear();
            noticesSeen_.clear();
            updated_.clear();
            if (g_tx && g_tx->isConnected()) g_tx->disconnect();
            if (std::string why = QtScreen::desktopFault(); !why.empty() && !failed_) fail(l.number, why);
            if (const std::vector<std::string> changes = rt::qt::takeChangesInPaint(); !changes.empty() && !failed_) {
                std::string why = "a paint changed what is painted, asking for the next paint:";
                for (const std::string& c : changes) why += "\n    " + c;
                fail(l.number, why);
            }
            if (words[0].rfind("expect-opened-within", 0) != 0) lastLineMs_ = cpuMsNow() - began_.back();
            began_.pop_back();
        } catch (const rt::ScriptStop& e) {
            began_.pop_back();
            fail(l.number, std::string("run-time error in the command: ") + e.what());
        } catch (const rt::HaltSignal&) {
            began_.pop_back();
        }
    }
    // The program's own processor time (all its threads), in ms. Openings are measured in it rather than on
    // the wall clock: a machine busy with other work stretches the wall time of a line many times over
    // (a 20 ms opening seen at 800 ms), never the work the program itself does.
    static double cpuMsNow() {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    // The words of a line with "{NAME}" standing for the text a keep-cell kept under NAME.
    std::vector<std::string> withKept(std::vector<std::string> words) const {
        for (std::string& word : words)
            for (const auto& [name, text] : kept_) {
                const std::string key = "{" + name + "}";
                for (std::size_t at = word.find(key); at != std::string::npos; at = word.find(key, at + text.size()))
                    word.replace(at, key.size(), text);
            }
        return words;
    }

    // A response window waits: the following lines run inside it until it closes.
    bool runInsideModal(rt::Window& w) {
        // The sweep of typed figures notes a response window its keys opened and closes it, as a user does
        // who meant only to leave the field.
        if (sweeping_) {
            rt::Ref<rt::Window> ref(&w);
            // The window swept, opened again after a trial closed it: the rest of its trials run inside it.
            if (sweepHands_ && w.className() == sweptClass_) {
                sweptInside_ = true;
                for (std::string& f : numberSweep_.run(w, *sweepHands_, sweepSeen_, sweepReopen_)) sweepFaults_.push_back(std::move(f));
                if (!ref.isValid()) return true;
            } else {
                sweepSeen_.windows.push_back(w.className());
            }
            // Closed as its close box closes it; one that answers its close box by a post closes once the
            // post is delivered. One that will not close is a fault of the trial.
            for (int tries = 0; tries < 3 && ref.isValid(); ++tries) {
                rt::app().close(w);
                if (ref.isValid()) rt::app().processPosted();
            }
            return !ref.isValid();
        }
        if (failed_ || pc_ >= lines_.size()) return false;
        // The line that opened it took this long to bring it up.
        if (!began_.empty()) lastLineMs_ = cpuMsNow() - began_.back();
        rt::Ref<rt::Window> ref(&w);
        if (qt_) {
            qt_->releaseHeld();
            QtScreen::settle();
        }
        // Each line delivers what it posted (step), as the program's own loop does inside the window.
        while (ref.isValid() && pc_ < lines_.size() && !failed_ && !rt::app().halted()) step();
        return true;
    }

    Result finish(rt::HeadlessDriver& driver) {
        if (!failed_) {
            if (driver.pendingAnswers() > 0)
                fail(lastLine(), std::to_string(driver.pendingAnswers()) + " scripted answer(s) never used");
            else if (errorsChecked_ < errors_.size())
                fail(lastLine(), "run-time error " + std::to_string(errors_[errorsChecked_].number) + " (" +
                                     errors_[errorsChecked_].text + ") that no expect-error checked");
        }
        if (!failed_ && !fileCellsWanted_.empty())
            fail(fileCellsWanted_.front().line, "expect-file-dialog-cell: no file dialog was shown after it");
        if (!failed_) {
            std::string left;
            for (const std::string& u : numberSweep_.unfinished()) left += "\n    " + u;
            if (!left.empty()) fail(lastLine(), "the sweep of typed figures is not finished:" + left);
        }
        if (!failed_) checkRecordRules();
        for (const auto& [w, seen] : allowedUnlike_)
            if (!seen && !failed_) fail(lastLine(), "allow-unlike-stored " + w + ": its grids showed what is stored");
        Result r;
        r.ok = failures_.empty();
        r.failures = failures_;
        return r;
    }

    int lastLine() const { return lines_.empty() ? 0 : lines_.back().number; }

    // ---- a notice while the program works ----

    // The program is about to run a statement (a long query holds it until the statement is done): on the
    // desktop, each window without a title bar it shows (a notice such as "正在统计数据...") is on the screen
    // as its widgets paint it, and the window manager draws no frame around it. Each window once a line.
    void noticesWhileWorking() {
        Desktop* d = Desktop::current();
        if (!d || !qt_ || failed_) return;
        for (const std::shared_ptr<rt::Window>& held : std::vector<std::shared_ptr<rt::Window>>(rt::app().openWindows())) {
            rt::Window* w = held.get();
            if (!w || !w->isOpen() || !w->visible() || w->titleBar() || w->ownFrame()) continue;
            if (std::find(noticesSeen_.begin(), noticesSeen_.end(), w) != noticesSeen_.end()) continue;
            QWidget* top = qt_->topWidgetOf(*w);
            QWidget* client = qt_->renderer().clientWidget(*w);
            if (!top || !client || !top->isVisible()) continue;
            noticesSeen_.push_back(w);
            const unsigned long id = QtScreen::xWindowOf(top);
            if (id && d->frameExtents(id)[2] > 0)
                return fail(currentLine_, w->className() + ", shown while the program works, has a title bar of "
                                                            "the window manager though it asks for none");
            const QImage want = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage shown = id ? d->grab(QRect(d->toRoot(id, client->mapTo(top, QPoint(0, 0))), client->size()))
                                    : QImage();
            long differ = 0;
            if (shown.size() != want.size()) differ = want.width() * want.height();
            else
                for (int y = 0; y < want.height(); ++y)
                    for (int x = 0; x < want.width(); ++x) {
                        const QColor a = want.pixelColor(x, y), b = shown.pixelColor(x, y);
                        if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 48)
                            ++differ;
                    }
            if (differ * 20 > static_cast<long>(want.width()) * want.height())
                return fail(currentLine_, w->className() + ", shown while the program works, is not painted on the "
                                                            "screen (" + std::to_string(differ) + " of " +
                                              std::to_string(want.width() * want.height()) +
                                              " pixels unlike its widgets)");
            // And its texts whole, as every window's.
            const auto nameOf = [this](const QWidget* x) { return controlNameOf(x); };
            std::string cut;
            for (const std::string& f : textsNotWhole(top, nameOf, QString(), 0)) cut += "\n    " + f;
            if (!cut.empty()) return fail(currentLine_, w->className() + " shows texts not whole:" + cut);
        }
    }
    std::vector<rt::Window*> noticesSeen_;

    // The name of the control a widget shows, "" for a widget that is no control (a control's own parts).
    std::string controlNameOf(const QWidget* x) const {
        rt::Object* o = qt_->renderer().objectOf(x);
        return o && dynamic_cast<rt::Control*>(o) ? o->name() : std::string();
    }

    // ---- what the grids show after a save equals what was stored ----

    // A grid wrote its rows: its window saves once the unit commits.
    void gridUpdated(rt::dw::Engine& e) {
        if (auto* g = dynamic_cast<rt::dw::DataWindow*>(&e))
            if (rt::Window* w = g->window()) updated_.emplace_back(w);
    }
    // A unit of the program committed (not the runner's own `exec`): the windows whose grids wrote in it,
    // and the window in front, which saved it, are checked at the next message box and after the line.
    void committed(const rt::sql::Transaction& t) {
        if (&t == g_tx) return;
        for (auto& w : updated_) saved_.push_back(w);
        updated_.clear();
        if (rt::Window* w = rt::app().activeWindow()) saved_.emplace_back(w);
    }
    void checkSavedGrids() {
        if (failed_ || saved_.empty()) return;
        std::vector<const rt::Window*> seen;
        for (auto& ref : saved_) {
            if (!ref.isValid()) continue;
            rt::Window& w = *ref;
            if (std::find(seen.begin(), seen.end(), &w) != seen.end()) continue;
            seen.push_back(&w);
            auto allowed = allowedUnlike_.find(w.className());
            const std::vector<std::string> lines = gridsUnlikeStored(w, [this](rt::dw::DataWindow& g, const std::string& column, long row) {
                if (qt_)
                    if (auto* wid = dynamic_cast<rt::qt::DataWindowWidget*>(qt_->widgetOf(g))) {
                        const bool typed = wid->editor() && g.GetRow() == row && g.GetColumn() == g.columnNumber(column);
                        return Shown{wid->shownText(column, row).toStdString(), typed};
                    }
                return Shown{cellText(g, g.columnNumber(column), row)};
            });
            if (lines.empty()) continue;
            if (allowed != allowedUnlike_.end()) {
                allowed->second = true;
                continue;
            }
            std::string text = "after the save " + w.className() + " shows what is not stored:";
            for (const std::string& l : lines) text += "\n  " + l;
            fail(currentLine_, text);
            return;
        }
    }

    // Whatever the scenario did through the windows, the records still hold together (database/
    // invariants.sql); a rule the scenario means to leave broken is named on an `allow-broken` line, and
    // must then be broken.
    void checkRecordRules() {
        std::error_code ec;
        if (!fs::exists(dbFile_, ec)) return;  // a scenario of a program without its database
        std::vector<db::BrokenInvariant> broken = db::brokenInvariants(dbFile_.string());
        std::vector<db::BrokenInvariant> unexpected;
        for (auto& b : broken)
            if (std::find(allowedBroken_.begin(), allowedBroken_.end(), b.name) == allowedBroken_.end())
                unexpected.push_back(std::move(b));
        if (!unexpected.empty()) {
            fail(lastLine(), "the records no longer hold together:\n" + db::describe(unexpected));
            return;
        }
        for (const std::string& name : allowedBroken_) {
            const bool known = std::any_of(db::invariants().begin(), db::invariants().end(),
                                           [&](const db::Invariant& r) { return r.name == name; });
            const bool isBroken = std::any_of(broken.begin(), broken.end(),
                                              [&](const db::BrokenInvariant& b) { return b.name == name; });
            if (!known) fail(lastLine(), "allow-broken " + name + ": no such record rule");
            else if (!isBroken) fail(lastLine(), "allow-broken " + name + ": the rule holds");
            if (failed_) return;
        }
    }

    void fail(int line, const std::string& text) {
        failures_.push_back(file_ + ":" + std::to_string(line) + ": " + text);
        failed_ = true;
    }

    bool need(const std::vector<std::string>& w, std::size_t n) {
        if (w.size() >= n) return true;
        fail(currentLine_, "'" + w[0] + "' needs " + std::to_string(n - 1) + " argument(s)");
        return false;
    }

    // An item of the active window's menu (or its frame's), else of any open window's menu.
    rt::Menu* menuItem(const std::string& name) {
        rt::Application& app = rt::app();
        rt::Menu* item = nullptr;
        for (rt::Window* win = app.activeWindow(); win && !item; win = win->frame().get())
            if (win->menu()) item = win->menu()->findItem(name);
        for (auto it = app.openWindows().rbegin(); !item && it != app.openWindows().rend(); ++it)
            if ((*it)->menu()) item = (*it)->menu()->findItem(name);
        return item;
    }

    // A path inside the program directory (the current directory while the scenario runs); empty, with a
    // failure, for an absolute path or one that climbs out.
    fs::path localPath(const std::string& p) {
        fs::path rel(p);
        bool ok = !p.empty() && rel.is_relative();
        for (const auto& part : rel)
            if (part == "..") ok = false;
        if (!ok) {
            fail(currentLine_, "not a path inside the program directory: " + p);
            return {};
        }
        return fs::current_path() / rel;
    }

    // "{dir}" in an expected text stands for the program directory.
    static std::string expandDir(std::string text) {
        const std::string dir = fs::current_path().string();
        for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + dir.size()))
            text.replace(at, 5, dir);
        return text;
    }

    rt::Window* window(const std::string& cls) {
        rt::Window* w = rt::app().findWindow(cls);
        if (!w) fail(currentLine_, "no open window " + cls);
        return w;
    }

    rt::Control* control(const std::string& path) {
        rt::Control* c = nullptr;
        auto dot = path.find('.');
        if (dot != std::string::npos) {
            rt::Window* w = window(path.substr(0, dot));
            if (!w) return nullptr;
            c = w->findControl(path.substr(dot + 1));
        } else {
            rt::Application& a = rt::app();
            if (rt::Window* w = a.activeWindow()) c = w->findControl(path);
            for (auto it = a.openWindows().rbegin(); !c && it != a.openWindows().rend(); ++it)
                c = (*it)->findControl(path);
        }
        if (!c) fail(currentLine_, "no control " + path);
        return c;
    }

    template <class T>
    T* controlAs(const std::string& path, const char* kind) {
        rt::Control* c = control(path);
        if (!c) return nullptr;
        auto* t = dynamic_cast<T*>(c);
        if (!t) fail(currentLine_, path + " is not a " + kind);
        return t;
    }

    rt::Parm parm(const std::string& v, bool quoted) {
        if (!quoted && isNumber(v)) return rt::Parm(std::strtod(v.c_str(), nullptr));
        return rt::Parm(v);
    }

    void expect(bool ok, const std::string& what) {
        if (!ok) fail(currentLine_, what);
    }

    long treeHandle(rt::TreeView& tv, const std::string& label) {
        std::function<long(long)> walk = [&](long parent) -> long {
            for (long h : tv.childrenOf(parent)) {
                if (tv.item(h)->label == label) return h;
                if (long f = walk(h); f > 0) return f;
            }
            return -1;
        };
        return walk(0);
    }

    int listIndex(rt::ListView& lv, const std::string& v) {
        if (int n = itemNumber(v, quoted(2))) return n;
        return lv.findItem(0, v, false, false);
    }

    void itemAction(const std::vector<std::string>& w, int kind) {
        rt::Control* c = control(w[1]);
        if (!c) return;
        bool ok = false;
        if (auto* lv = dynamic_cast<rt::ListView*>(c)) {
            int i = listIndex(*lv, w[2]);
            if (i < 1) return fail(currentLine_, "no item " + w[2] + " in " + w[1]);
            ok = kind == 0 ? rt::user::clickItem(*lv, i)
                           : kind == 1 ? rt::user::doubleClickItem(*lv, i) : rt::user::rightClickItem(*lv, i);
        } else if (auto* tv = dynamic_cast<rt::TreeView*>(c)) {
            long h = treeHandle(*tv, w[2]);
            if (h < 1) return fail(currentLine_, "no item " + w[2] + " in " + w[1]);
            // On the item's check box: the press reports it hit the state picture, as the front end does.
            if (kind == 0 && onCheckBox(w) && tv->hasEvent("ue_lbuttondown")) {
                rt::Ref<rt::TreeView> t(tv);
                rt::app().deliver([&] {
                    t->triggerEvent("ue_lbuttondown", {rt::Value(0L), rt::Value(0L), rt::Value(0L), rt::Value(h),
                                                       rt::Value(0x40L)});
                });
                if (!t) return;
            }
            ok = kind == 0 ? rt::user::clickItem(*tv, h)
                           : kind == 1 ? rt::user::doubleClickItem(*tv, h) : rt::user::rightClickItem(*tv, h);
        } else {
            return fail(currentLine_, w[1] + " has no items");
        }
        if (!ok && !failed_ && !rt::app().halted()) fail(currentLine_, w[1] + " cannot be used");
    }

    void userAct(bool ok, const std::string& what) {
        if (!ok && !failed_ && !rt::app().halted()) fail(currentLine_, what + " cannot be used (disabled, hidden or gone)");
    }

    // The text of a PDF file as pdftotext lays it out (the path is handed over as one argument, no shell).
    static bool pdfText(const fs::path& file, std::string& out) { return pdfTool("pdftotext", file, out); }

    // The size of a PDF file's first page in millimetres, as pdfinfo gives it ("Page size: W x H pts").
    static bool pdfPageMm(const fs::path& file, double& w, double& h) {
        std::string info;
        if (!pdfTool("pdfinfo", file, info)) return false;
        const size_t at = info.find("Page size:");
        if (at == std::string::npos || std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h) != 2) return false;
        w *= 25.4 / 72;
        h *= 25.4 / 72;
        return true;
    }

    // A word of a PDF page with its box (points), in reading order (pdftotext -bbox).
    struct PdfWord {
        std::string text;
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    // The words of every page of a PDF file with their boxes, and each page's size (points).
    struct PdfPage {
        double width = 0, height = 0;
        std::vector<PdfWord> words;
    };
    static bool pdfPages(const fs::path& file, std::vector<PdfPage>& pages) {
        std::string html;
        if (!pdfTool("pdftotext-bbox", file, html)) return false;
        for (size_t at = html.find("<page "); at != std::string::npos; at = html.find("<page ", at + 1)) {
            PdfPage page;
            if (std::sscanf(html.c_str() + at, "<page width=\"%lf\" height=\"%lf\"", &page.width, &page.height) != 2)
                return false;
            const size_t end = html.find("</page>", at);
            for (size_t w = html.find("<word ", at); w != std::string::npos && w < end; w = html.find("<word ", w + 1)) {
                PdfWord word;
                if (std::sscanf(html.c_str() + w, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &word.xMin,
                                &word.yMin, &word.xMax, &word.yMax) < 3)
                    continue;
                const size_t open = html.find('>', w), close = html.find("</word>", w);
                if (open == std::string::npos || close == std::string::npos) break;
                word.text = html.substr(open + 1, close - open - 1);
                page.words.push_back(std::move(word));
            }
            pages.push_back(std::move(page));
        }
        return !pages.empty();
    }
    // The words of a PDF file's first page.
    static bool pdfWords(const fs::path& file, std::vector<PdfWord>& words) {
        std::vector<PdfPage> pages;
        if (!pdfPages(file, pages)) return false;
        words = std::move(pages.front().words);
        return true;
    }
    // The words of the first page of the PDF file a line names; false, the failure said, when it cannot be read.
    bool firstPdfPageWords(const std::string& name, std::vector<PdfWord>& words) {
        const fs::path p = localPath(name);
        if (p.empty()) return false;
        if (!fs::exists(p)) {
            fail(currentLine_, name + " does not exist");
            return false;
        }
        if (!pdfWords(p, words)) {
            fail(currentLine_, "pdftotext cannot read " + name);
            return false;
        }
        return true;
    }

    // A PDF file's first page in grey at 144 dots an inch (pdftoppm's binary PGM): width, height, pixels.
    struct PdfPicture {
        int width = 0, height = 0;
        std::string pixels;
        bool dark(int x, int y) const { return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]) < 128; }
    };
    static bool pdfPicture(const fs::path& file, PdfPicture& picture) {
        std::string pgm;
        if (!pdfTool("pdftoppm-gray", file, pgm)) return false;
        int maxval = 0, used = 0;
        if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &picture.width, &picture.height, &maxval, &used) != 3) return false;
        picture.pixels = pgm.substr(static_cast<size_t>(used) + 1);
        return picture.pixels.size() >= static_cast<size_t>(picture.width) * picture.height;
    }

    // The column headings a grid shows: the texts of the shown text objects of its heading band, left to
    // right, joined by "|".
    static std::string headingsShown(rt::dw::DataWindow& grid) {
        std::vector<std::pair<long, std::string>> texts;
        const std::string objects = grid.Describe("datawindow.objects") + "\t";
        for (std::size_t start = 0, tab; (tab = objects.find('\t', start)) != std::string::npos; start = tab + 1) {
            const std::string n = objects.substr(start, tab - start);
            if (n.empty() || grid.Describe(n + ".type") != "text" || grid.Describe(n + ".band") != "header") continue;
            if (grid.Describe(n + ".visible") == "0" || std::atol(grid.Describe(n + ".width").c_str()) <= 0) continue;
            texts.emplace_back(std::atol(grid.Describe(n + ".x").c_str()), grid.Describe(n + ".text"));
        }
        std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string out;
        for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? "|" : "") + texts[i].second;
        return out;
    }

    // pdftotext, pdftotext -bbox, pdfinfo, or the first row of an .xls file's first sheet as "a|b|c"
    // (Spreadsheet::ParseExcel, an independent reader).
    static bool pdfTool(const char* tool, const fs::path& file, std::string& out) {
        // "xls-cell ROW COLUMN" (from 1): the cell's kind and the text the spreadsheet shows for it. The
        // words are split before the fork: the child only calls exec.
        const std::string t(tool);
        const bool xlsCell = t.rfind("xls-cell ", 0) == 0;
        const std::size_t gap = xlsCell ? t.find(' ', 9) : std::string::npos;
        const std::string xlsRow = xlsCell ? t.substr(9, gap - 9) : std::string();
        const std::string xlsColumn = xlsCell && gap != std::string::npos ? t.substr(gap + 1) : std::string();
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            if (std::string(tool) == "pdftotext")
                ::execlp(tool, tool, "-layout", file.c_str(), "-", static_cast<char*>(nullptr));
            else if (std::string(tool) == "xls-first-row")
                ::execlp("perl", "perl", "-MSpreadsheet::ParseExcel", "-e",
                         "binmode STDOUT, ':utf8'; my $b = Spreadsheet::ParseExcel->new->parse($ARGV[0]) or exit 1;"
                         " my $s = ($b->worksheets)[0]; my ($lo, $hi) = $s->col_range; my ($r) = $s->row_range;"
                         " print join(\"|\", map { my $c = $s->get_cell($r, $_); $c ? $c->value : '' } $lo .. $hi);",
                         file.c_str(), static_cast<char*>(nullptr));
            else if (xlsCell)
                ::execlp("perl", "perl", "-MSpreadsheet::ParseExcel", "-e",
                         "binmode STDOUT, ':utf8'; my $b = Spreadsheet::ParseExcel->new->parse($ARGV[0]) or exit 1;"
                         " my $s = ($b->worksheets)[0]; my $c = $s->get_cell($ARGV[1] - 1, $ARGV[2] - 1) or exit 0;"
                         " print $c->type, ' ', $c->value;",
                         file.c_str(), xlsRow.c_str(), xlsColumn.c_str(), static_cast<char*>(nullptr));
            else if (std::string(tool) == "pdftotext-bbox")
                ::execlp("pdftotext", "pdftotext", "-bbox", file.c_str(), "-", static_cast<char*>(nullptr));
            else if (std::string(tool) == "pdftoppm-gray")
                ::execlp("pdftoppm", "pdftoppm", "-gray", "-r", "144", "-f", "1", "-l", "1", file.c_str(),
                         static_cast<char*>(nullptr));
            else
                ::execlp(tool, tool, file.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string sqlValue(const std::string& query) {
        rt::sql::Transaction& tx = scenarioDb();
        rt::sql::Cursor cur = tx.open(query);
        if (tx.SQLCode != 0) {
            fail(currentLine_, "sql error: " + tx.SQLErrText);
            return {};
        }
        std::string out = "<no row>";
        if (cur.next()) {
            rt::Value v = cur.get(0);
            out = v.isNull() ? "null" : (v.kind() == rt::Kind::Decimal ? v.toDecimal().normalized().toString() : v.toString());
        } else if (tx.SQLCode < 0) {
            fail(currentLine_, "sql error: " + tx.SQLErrText);
        }
        cur.close();
        return out;
    }

    // The text typed into a grid's cell goes in before a click or a key leaves the cell, as on the screen;
    // false when the grid refused it (the cell keeps it, its message answered by the scenario).
    static bool takeTypedText(rt::dw::DataWindow& grid) {
        if (!rt::dw::holdsTypedText(grid)) return true;
        int accepted = -1;
        rt::app().deliver([&] { accepted = grid.AcceptText(); });
        return accepted == 1;
    }

    void exec(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        rt::Application& app = rt::app();
        auto& driver = *static_cast<rt::HeadlessDriver*>(app.driver());
        if (cmd == "database" || cmd == "allow-broken" || cmd == "allow-unlike-stored") {
            // Read before the run.
        } else if (cmd == "start") {
            // The application's open event with the rest of the line as its command line.
            std::string commandLine;
            for (std::size_t i = 1; i < w.size(); ++i) commandLine += (i > 1 ? " " : "") + w[i];
            app.deliver([&] { app.triggerEvent("open", rt::EventArgs{rt::Value(commandLine)}); });
        } else if (cmd == "open") {
            if (!need(w, 2)) return;
            app.deliver([&] { rt::open(w[1]); });
        } else if (cmd == "openparm") {
            if (!need(w, 3)) return;
            rt::Parm p = parm(w[2], quoted(2));
            app.deliver([&] { rt::openWithParm(w[1], p); });
        } else if (cmd == "opensheet" || cmd == "opensheetparm") {
            if (!need(w, cmd == "opensheet" ? 3 : 4)) return;
            rt::Window* f = window(w[2]);
            if (!f) return;
            rt::Parm p = cmd == "opensheet" ? rt::Parm{} : parm(w[3], quoted(3));
            app.deliver([&] { rt::openSheetWithParm(w[1], p, *f); });
        } else if (cmd == "window") {
            if (!need(w, 2)) return;
            if (rt::Window* win = window(w[1])) win->activate();
        } else if (cmd == "close") {
            if (!need(w, 2)) return;
            if (rt::Window* win = window(w[1])) rt::user::closeWindow(*win);
        } else if (cmd == "set") {
            if (!need(w, 3)) return;
            if (rt::Control* c = control(w[1])) userAct(rt::user::type(*c, w[2]), w[1]);
        } else if (cmd == "click" || cmd == "dblclick" || cmd == "rclick" || cmd == "focus") {
            if (!need(w, 2)) return;
            rt::Control* c = control(w[1]);
            if (!c) return;
            bool ok = cmd == "click" ? rt::user::click(*c)
                      : cmd == "dblclick" ? rt::user::doubleClick(*c)
                      : cmd == "rclick" ? rt::user::rightClick(*c) : rt::user::focus(*c);
            userAct(ok, w[1]);
        } else if (cmd == "row" || cmd == "dblrow") {
            if (!need(w, 3)) return;
            auto* grid = dynamic_cast<rt::dw::DataWindow*>(control(w[1]));
            if (!grid) return fail(currentLine_, w[1] + " is no grid");
            const long row = std::atol(w[2].c_str());
            if (!grid->isValid() || !grid->enabled() || !grid->visible())
                return userAct(false, w[1]);
            // The grid's own steps for a click, and for a double-click the press before it.
            if (!takeTypedText(*grid)) return;
            std::string column = w.size() > 3 ? w[3] : std::string();
            if (column == "ctrl" || column == "shift") column.clear();
            const long onRow = row >= 1 && row <= grid->RowCount() ? row : 0;
            rt::Ref<rt::Object> ref(grid);
            rt::app().deliver([&] { rt::dw::pressOnGrid(*grid, onRow, column, 0, 0); });
            if (cmd == "dblrow" && ref.isValid())
                rt::app().deliver([&] { rt::dw::doubleClickOnGrid(*grid, onRow, column, 0, 0); });
        } else if (cmd == "cell") {
            if (!need(w, 5)) return;
            auto* grid = dynamic_cast<rt::dw::DataWindow*>(control(w[1]));
            if (!grid) return fail(currentLine_, w[1] + " is no grid");
            const long row = std::atol(w[2].c_str());
            if (!grid->isValid() || !grid->enabled() || !grid->visible() || row < 1 || row > grid->RowCount())
                return userAct(false, w[1]);
            // The grid's own steps: a click on the cell, then the text typed into it (the grid holds it
            // before its edit-change handlers run); it is taken by the next Tab, Enter or click, as on the screen.
            if (!takeTypedText(*grid)) return;
            rt::Ref<rt::Object> ref(grid);
            rt::app().deliver([&] { rt::dw::pressOnGrid(*grid, row, w[3], 0, 0); });
            if (ref.isValid()) rt::app().deliver([&] { rt::dw::typeInCell(*grid, row, w[3], w[4], w[4]); });
        } else if (cmd == "key") {
            if (!need(w, 3)) return;
            int k = rt::keyByName(w[2]);
            if (k == rt::KeyNone) return fail(currentLine_, "unknown key " + w[2]);
            int flags = 0;
            for (std::size_t i = 3; i < w.size(); ++i) {
                if (w[i] == "shift") flags |= rt::KeyFlagShift;
                else if (w[i] == "ctrl") flags |= rt::KeyFlagCtrl;
                else return fail(currentLine_, "unknown key flag " + w[i]);
            }
            if (rt::Window* win = app.findWindow(w[1])) {
                rt::user::key(*win, k, flags);
            } else if (rt::Control* c = control(w[1])) {
                auto* grid = dynamic_cast<rt::dw::DataWindow*>(c);
                if (grid && (k == rt::KeyTab || k == rt::KeyEnter) && rt::dw::holdsTypedText(*grid)) {
                    // Tab and Enter in a cell being typed in: its text goes in first, then the grid's own steps.
                    if (!takeTypedText(*grid)) return;
                    if (k == rt::KeyTab) rt::app().deliver([&] { rt::dw::tabFromCell(*grid, flags); });
                    else userAct(rt::user::key(*grid, k, flags), w[1]);
                    return;
                }
                userAct(rt::user::key(*c, k, flags), w[1]);
            }
        } else if (cmd == "select") {
            if (!need(w, 3)) return;
            auto* l = controlAs<rt::ListControl>(w[1], "list");
            if (!l) return;
            int i = itemNumber(w[2], quoted(2));
            if (i == 0)
                for (int j = 1; j <= l->totalItems(); ++j)
                    if (l->item(j) == w[2]) i = j;
            if (i < 1 || i > l->totalItems()) return fail(currentLine_, "no item " + w[2] + " in " + w[1]);
            userAct(rt::user::select(*l, i), w[1]);
        } else if (cmd == "item" || cmd == "dblitem" || cmd == "ritem") {
            if (!need(w, 3)) return;
            itemAction(w, cmd == "item" ? 0 : cmd == "dblitem" ? 1 : 2);
        } else if (cmd == "tab") {
            if (!need(w, 3)) return;
            if (auto* t = controlAs<rt::Tab>(w[1], "tab")) userAct(rt::user::selectTab(*t, std::atoi(w[2].c_str())), w[1]);
        } else if (cmd == "menu") {
            if (!need(w, 2)) return;
            rt::Menu* item = menuItem(w[1]);
            if (!item) return fail(currentLine_, "no menu item " + w[1]);
            rt::user::choose(*item);
        } else if (cmd == "answer") {
            if (!need(w, 2)) return;
            double after = 0;
            if (w.size() >= 4 && w[2] == "after") after = std::strtod(w[3].c_str(), nullptr);
            if (isNumber(w[1])) driver.answer(std::atoi(w[1].c_str()), after);
            else driver.answer(w[1], after);
        } else if (cmd == "answer-file") {
            if (need(w, 2)) driver.answerFileOpen(w[1]);
        } else if (cmd == "cancel-file") {
            driver.cancelFileDialog();
        } else if (cmd == "answer-folder") {
            if (need(w, 2)) driver.answerFolder(w[1]);
        } else if (cmd == "answer-menu") {
            if (!need(w, 2)) return;
            const double after = w.size() >= 4 && w[2] == "after" ? std::strtod(w[3].c_str(), nullptr) : 0;
            driver.answerPopMenu(w[1], after);
        } else if (cmd == "answer-print") {
            if (need(w, 2)) driver.answerPrint(std::atoi(w[1].c_str()));
        } else if (cmd == "answer-printsetup") {
            if (need(w, 2)) driver.answerPrintSetup(std::atoi(w[1].c_str()));
        } else if (cmd == "printers") {
            if (!need(w, 2)) return;
            if (w[1] != "none") {
                expect(false, "printers takes none");
                return;
            }
            // A workstation whose print service answers and has no printer installed.
            printing::PrinterSystem none;
            none.printers = [] { return std::optional<std::vector<printing::PrinterDevice>>(std::vector<printing::PrinterDevice>{}); };
            none.systemDefault = [] { return std::string(); };
            printing::setPrinterSystem(std::move(none));
        } else if (cmd == "tick") {
            if (need(w, 2)) app.advanceTime(std::strtod(w[1].c_str(), nullptr));
        } else if (cmd == "clock") {
            if (!need(w, 2)) return;
            // "now": the present instant, held from here on (a scenario that must not see a midnight fall
            // while it runs, whatever the instant it starts at).
            const std::optional<rt::DateTime> at = w[1] == "now" ? std::optional<rt::DateTime>(rt::DateTime::now())
                                                                 : rt::DateTime::parse(w[1]);
            if (!at || !at->valid())
                return fail(currentLine_, "clock takes a date-time (\"yyyy-mm-dd hh:mm:ss\") or now");
            // The workstation's clock stands at that instant and moves only as the runner's clock is moved
            // (tick, answer ... after): a midnight falls exactly where the scenario puts it.
            const double from = app.now();
            rt::setClockSource([at = *at, from, a = &app] {
                return at.addSeconds(static_cast<long long>(std::floor(a->now() - from + 1e-9)));
            });
        } else if (cmd == "expect-opened-within") {
            if (!need(w, 2)) return;
            const double limit = std::strtod(w[1].c_str(), nullptr);
            figure("the line before took %.0f ms", lastLineMs_);
            expect(lastLineMs_ <= limit, "the line before took " + std::to_string(std::lround(lastLineMs_)) + " ms, more than " +
                                             w[1] + " ms");
        } else if (cmd == "expect-opened-within-demo") {
            if (!need(w, 3)) return;
            if (demoPass_) {
                (*demoRecord_)[currentLine_] = lastLineMs_;
                return;
            }
            const double factor = std::strtod(w[1].c_str(), nullptr), least = std::strtod(w[2].c_str(), nullptr);
            if (!demoTimes_ || !demoTimes_->contains(currentLine_))
                return fail(currentLine_, "no time of this line on the demo database (the scenario needs database large)");
            const auto onDemo = demoTimes_->find(currentLine_);
            const double limit = std::max(factor * onDemo->second, least);
            figure("the line before took %.1f times the demo's", onDemo->second > 0 ? lastLineMs_ / onDemo->second : 0);
            expect(lastLineMs_ <= limit, "the line before took " + std::to_string(std::lround(lastLineMs_)) + " ms, " +
                                             std::to_string(std::lround(onDemo->second)) + " ms on the demo database, more than " +
                                             w[1] + " times that (and " + w[2] + " ms)");
        } else if (cmd == "expect-idle-cpu") {
            if (!need(w, 3)) return;
            if (demoPass_) return;
            const double limit = std::strtod(w[1].c_str(), nullptr), seconds = std::strtod(w[2].c_str(), nullptr);
            double used = idleCpuPercent(seconds);
            // Idle is the steady state: on a machine short of cores what the opening left to do may still run
            // in the first second; a program that keeps working uses as much in the next one, and that decides.
            if (used > limit) used = idleCpuPercent(seconds);
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.1f", used);
            if (used >= 0) figure("idle: %.1f%% of a core", used);
            if (used >= 0)
                expect(used <= limit, std::string("the program used ") + shown + "% of a core over " + w[2] +
                                          " s with nothing done, more than " + w[1] + "%");
        } else if (cmd == "exec") {
            if (!need(w, 2)) return;
            rt::sql::UnitOfWork unit(scenarioDb());
            g_tx->execute(w[1]);
            if (g_tx->SQLCode < 0) return fail(currentLine_, "sql error: " + g_tx->SQLErrText);
            if (unit.commit() != 0) return fail(currentLine_, "sql error: " + g_tx->SQLErrText);
        } else if (cmd == "ini") {
            if (!need(w, 5)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            if (rt::setProfileString(p.string(), w[2], w[3], w[4]) != 1) fail(currentLine_, "ini " + w[1] + ": not written");
        } else if (cmd == "pictures") {
            if (!testpics::makePictures(localPath("pics"))) fail(currentLine_, "the pictures could not be drawn");
        } else if (cmd == "remove" || cmd == "mkdir" || cmd == "mkfifo") {
            if (!need(w, 2)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            std::error_code ec;
            if (cmd == "remove") fs::remove_all(p, ec);
            else if (cmd == "mkdir") fs::create_directories(p, ec);
            else if (::mkfifo(p.c_str(), 0600) != 0) ec = std::error_code(errno, std::generic_category());
            if (ec) fail(currentLine_, cmd + " " + w[1] + ": " + ec.message());
        } else if (cmd == "expect-file" || cmd == "expect-no-file") {
            if (!need(w, 2)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            const bool there = fs::exists(p);
            expect(there == (cmd == "expect-file"), w[1] + (there ? " exists" : " does not exist"));
        } else if (cmd == "expect-pdf-text" || cmd == "expect-pdf-no-text") {
            if (!need(w, 3)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            if (!fs::exists(p)) return fail(currentLine_, w[1] + " does not exist");
            std::string text;
            if (!pdfText(p, text)) return fail(currentLine_, "pdftotext cannot read " + w[1]);
            const bool holds = text.find(w[2]) != std::string::npos;
            if (cmd == "expect-pdf-text") expect(holds, w[1] + " does not hold \"" + w[2] + "\"");
            else expect(!holds, w[1] + " holds \"" + w[2] + "\"");
        } else if (cmd == "expect-pdf-inset") {
            // Every word of the first page at least MM in from the paper's left and top edges.
            if (!need(w, 3)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            if (!fs::exists(p)) return fail(currentLine_, w[1] + " does not exist");
            std::vector<PdfWord> words;
            if (!pdfWords(p, words) || words.empty()) return fail(currentLine_, "pdftotext cannot read " + w[1]);
            const double least = std::atof(w[2].c_str()) / 25.4 * 72;
            for (const PdfWord& word : words)
                if (word.xMin < least || word.yMin < least) {
                    char at[64];
                    std::snprintf(at, sizeof at, " at %.1f, %.1f pt", word.xMin, word.yMin);
                    return fail(currentLine_, w[1] + " prints \"" + word.text + "\"" + at);
                }
        } else if (cmd == "expect-pdf-within") {
            // Every word of every page at least MM in from each of the paper's four edges: nothing printed
            // is cut off by the edge of the sheet.
            if (!need(w, 3)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            if (!fs::exists(p)) return fail(currentLine_, w[1] + " does not exist");
            std::vector<PdfPage> pages;
            if (!pdfPages(p, pages)) return fail(currentLine_, "pdftotext cannot read " + w[1]);
            const double least = std::atof(w[2].c_str()) / 25.4 * 72;
            for (std::size_t n = 0; n < pages.size(); ++n)
                for (const PdfWord& word : pages[n].words)
                    if (word.xMin < least || word.yMin < least || word.xMax > pages[n].width - least ||
                        word.yMax > pages[n].height - least) {
                        char at[128];
                        std::snprintf(at, sizeof at, " on page %zu from %.1f, %.1f to %.1f, %.1f pt of %.1f x %.1f", n + 1,
                                      word.xMin, word.yMin, word.xMax, word.yMax, pages[n].width, pages[n].height);
                        return fail(currentLine_, w[1] + " prints \"" + word.text + "\"" + at);
                    }
        } else if (cmd == "expect-pdf-under") {
            // A figure printed under a heading: between the heading's left edge and the next heading's on
            // the heading's line (headings stand at their columns' left edges).
            if (!need(w, 4)) return;
            std::vector<PdfWord> words;
            if (!firstPdfPageWords(w[1], words)) return;
            const PdfWord* heading = nullptr;
            const PdfWord* figure = nullptr;
            for (const PdfWord& word : words) {
                if (!heading && word.text == w[3]) heading = &word;
                if (word.text == w[2]) figure = &word;  // the last: totals come after the rows
            }
            if (!heading || !figure)
                return fail(currentLine_, w[1] + " does not hold \"" + (heading ? w[2] : w[3]) + "\" on its first page");
            double next = 1e9;
            for (const PdfWord& word : words)
                if (std::fabs(word.yMin - heading->yMin) < 1 && word.xMin > heading->xMax) next = std::min(next, word.xMin);
            const double middle = (figure->xMin + figure->xMax) / 2;
            char got[160];
            std::snprintf(got, sizeof got, "%.1f, the column under it from %.1f to %.1f", middle, heading->xMin, next);
            expect(middle >= heading->xMin && middle < next,
                   w[1] + ": \"" + w[2] + "\" is printed at " + got + " (\"" + w[3] + "\")");
        } else if (cmd == "expect-pdf-in-cell") {
            // Each WORD on the first page stands inside its cell's lines, at least MM from both: a line is a
            // column of dark pixels through the word's whole height on the rendered page.
            if (!need(w, 4)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            if (!fs::exists(p)) return fail(currentLine_, w[1] + " does not exist");
            std::vector<PdfWord> words;
            PdfPicture page;
            if (!pdfWords(p, words)) return fail(currentLine_, "pdftotext cannot read " + w[1]);
            if (!pdfPicture(p, page)) return fail(currentLine_, "pdftoppm cannot render " + w[1]);
            const double px = 144.0 / 72, least = std::atof(w[3].c_str()) / 25.4 * 144;
            int found = 0;
            for (const PdfWord& word : words) {
                if (word.text != w[2]) continue;
                ++found;
                const int top = std::max(0, static_cast<int>(word.yMin * px) + 1);
                const int bottom = std::min(page.height - 1, static_cast<int>(word.yMax * px) - 1);
                const int from = static_cast<int>(word.xMin * px), to = static_cast<int>(word.xMax * px);
                auto rule = [&](int x) {
                    for (int y = top; y <= bottom; ++y)
                        if (!page.dark(x, y)) return false;
                    return bottom > top;
                };
                int left = -1, right = page.width;
                for (int x = std::min(from + (to - from) / 2, page.width - 1); x >= 0 && left < 0; --x)
                    if (rule(x)) left = x;
                for (int x = std::max(0, from + (to - from) / 2); x < page.width && right == page.width; ++x)
                    if (rule(x)) right = x;
                char got[160];
                std::snprintf(got, sizeof got, " is %.1f mm from the line on its left and %.1f mm from the one on its right",
                              (from - left) / 144.0 * 25.4, (right - to) / 144.0 * 25.4);
                expect(from - left >= least && right - to >= least, w[1] + ": \"" + w[2] + "\"" + got);
            }
            if (!found) fail(currentLine_, w[1] + " does not hold \"" + w[2] + "\" on its first page");
        } else if (cmd == "expect-pdf-gap") {
            // Two words on one line of the first page, the second at most MM after the first's right end.
            if (!need(w, 5)) return;
            std::vector<PdfWord> words;
            if (!firstPdfPageWords(w[1], words)) return;
            double gap = -1;
            for (const PdfWord& left : words) {
                if (left.text != w[2]) continue;
                for (const PdfWord& right : words)
                    if (right.text == w[3] && std::fabs(right.yMin - left.yMin) < 1 && right.xMin >= left.xMax &&
                        (gap < 0 || right.xMin - left.xMax < gap))
                        gap = right.xMin - left.xMax;
                if (gap >= 0) break;
            }
            if (gap < 0)
                return fail(currentLine_, w[1] + " has no \"" + w[3] + "\" after \"" + w[2] + "\" on a line of its first page");
            char got[64];
            std::snprintf(got, sizeof got, "%.1f mm", gap / 72 * 25.4);
            expect(gap / 72 * 25.4 <= std::atof(w[4].c_str()),
                   w[1] + ": \"" + w[3] + "\" stands " + got + " after \"" + w[2] + "\"");
        } else if (cmd == "expect-pdf-span") {
            // From a word's left edge to a later word's right end on its line of the first page: the width the
            // page prints them across, which tells the scale it printed at.
            if (!need(w, 5)) return;
            std::vector<PdfWord> words;
            if (!firstPdfPageWords(w[1], words)) return;
            double span = -1;
            for (const PdfWord& left : words) {
                if (left.text != w[2]) continue;
                for (const PdfWord& right : words)
                    if (right.text == w[3] && std::fabs(right.yMin - left.yMin) < 1 && right.xMax > left.xMin)
                        span = std::max(span, right.xMax - left.xMin);
                if (span >= 0) break;
            }
            if (span < 0)
                return fail(currentLine_, w[1] + " has no \"" + w[3] + "\" after \"" + w[2] + "\" on a line of its first page");
            char got[64];
            std::snprintf(got, sizeof got, "%.1f mm", span / 72 * 25.4);
            expect(span / 72 * 25.4 >= std::atof(w[4].c_str()),
                   w[1] + ": \"" + w[2] + "\" to \"" + w[3] + "\" spans " + got);
        } else if (cmd == "expect-pdf-page") {
            if (!need(w, 4)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            if (!fs::exists(p)) return fail(currentLine_, w[1] + " does not exist");
            double pw = 0, ph = 0;
            if (!pdfPageMm(p, pw, ph)) return fail(currentLine_, "pdfinfo cannot read " + w[1]);
            const double ew = std::atof(w[2].c_str()), eh = std::atof(w[3].c_str());
            char got[64];
            std::snprintf(got, sizeof got, "%.1f x %.1f mm", pw, ph);
            expect(std::fabs(pw - ew) < 0.5 && std::fabs(ph - eh) < 0.5, w[1] + "'s first page is " + got);
        } else if (cmd == "expect-xls-heading") {
            if (!need(w, 3)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            if (!fs::exists(p)) return fail(currentLine_, w[1] + " does not exist");
            auto* grid = controlAs<rt::dw::DataWindow>(w[2], "grid");
            if (!grid) return;
            std::string row;
            if (!pdfTool("xls-first-row", p, row)) return fail(currentLine_, "the .xls reader cannot read " + w[1]);
            const std::string shown = headingsShown(*grid);
            expect(row == shown, w[1] + " is headed \"" + row + "\", " + w[2] + " shows \"" + shown + "\"");
        } else if (cmd == "expect-xls-number") {
            if (!need(w, 5)) return;
            fs::path p = localPath(w[1]);
            if (p.empty()) return;
            if (!fs::exists(p)) return fail(currentLine_, w[1] + " does not exist");
            std::string got;
            const std::string tool = "xls-cell " + std::to_string(std::atol(w[2].c_str())) + " " +
                                     std::to_string(std::atol(w[3].c_str()));
            if (!pdfTool(tool.c_str(), p, got)) return fail(currentLine_, "the .xls reader cannot read " + w[1]);
            expect(got == "Numeric " + w[4], w[1] + " row " + w[2] + " column " + w[3] + " holds \"" + got +
                                                  "\" (wanted a number shown as " + w[4] + ")");
        } else if (cmd == "expect-registry") {
            if (!need(w, 4)) return;
            std::string got;
            rt::Registry store((fs::current_path() / "registry.dat").string());
            if (store.getString(w[1], w[2], got) != 1) return fail(currentLine_, "no registry value " + w[1] + " " + w[2]);
            expect(got == expandDir(w[3]), "registry " + w[1] + " " + w[2] + " is \"" + got + "\"");
        } else if (cmd == "sql") {
            if (!need(w, 4) || w[2] != "=") return fail(currentLine_, "sql needs: sql QUERY = VALUE");
            std::string got = sqlValue(w[1]);
            if (!failed_) expect(got == w[3], "sql " + w[1] + ": expected " + w[3] + ", got " + got);
        } else if (cmd == "expect-rules-hold") {
            // The record rules at this point of the scenario (what is committed), as at its end.
            std::vector<db::BrokenInvariant> broken = db::brokenInvariants(dbFile_.string());
            std::erase_if(broken, [&](const db::BrokenInvariant& b) {
                return std::find(allowedBroken_.begin(), allowedBroken_.end(), b.name) != allowedBroken_.end();
            });
            expect(broken.empty(), "the records no longer hold together:\n" + db::describe(broken));
        } else if (cmd == "expect-window") {
            if (need(w, 2)) expect(app.findWindow(w[1]) != nullptr, "window " + w[1] + " is not open");
        } else if (cmd == "expect-opened") {
            // Opened at some time since the previous expect-opened (a response window may have closed again).
            if (!need(w, 2)) return;
            const auto& opened = driver.windowsOpened();
            bool found = false;
            for (; openedChecked_ < opened.size() && !found; ++openedChecked_)
                found = rt::sameName(opened[openedChecked_], w[1]);
            expect(found, "window " + w[1] + " was not opened");
        } else if (cmd == "expect-no-window") {
            if (need(w, 2)) expect(app.findWindow(w[1]) == nullptr, "window " + w[1] + " is open");
        } else if (cmd == "expect-ended") {
            expect(app.ended(), "the program has not ended");
        } else if (cmd == "expect-message" || cmd == "expect-message-start") {
            if (!need(w, 3)) return;
            const auto& msgs = driver.messages();
            if (messagesChecked_ >= msgs.size())
                return fail(currentLine_, "no message box shown (expected \"" + w[1] + "\" \"" + w[2] + "\")");
            const rt::MessageRecord& m = msgs[messagesChecked_++];
            // expect-message-start: the text begins with the one given (the rest is the database's own).
            const bool text = cmd == "expect-message" ? m.text == w[2] : m.text.rfind(w[2], 0) == 0;
            expect(m.title == w[1] && text, "message box \"" + m.title + "\" \"" + m.text +
                                                "\", expected \"" + w[1] + "\" \"" + w[2] + "\"");
            // Optional shape: icon and buttons as the scripts name them ("StopSign!", "YesNo!").
            for (std::size_t i = 3; i < w.size() && !failed_; ++i) {
                bool icon = rt::sameName(w[i], rt::iconName(m.icon));
                bool buttons = rt::sameName(w[i], rt::buttonsName(m.buttons));
                expect(icon || buttons, std::string("message box \"") + m.title + "\" is " + rt::iconName(m.icon) +
                                            " " + rt::buttonsName(m.buttons) + ", expected " + w[i]);
            }
        } else if (cmd == "expect-no-message") {
            const auto& msgs = driver.messages();
            if (messagesChecked_ < msgs.size())
                fail(currentLine_, "unexpected message box \"" + msgs[messagesChecked_].title + "\" \"" +
                                       msgs[messagesChecked_].text + "\"");
        } else if (cmd == "expect-text") {
            if (!need(w, 3)) return;
            if (rt::Control* c = control(w[1])) expect(c->text() == w[2], w[1] + " shows \"" + c->text() + "\", expected \"" + w[2] + "\"");
        } else if (cmd == "expect-scroll") {
            if (!need(w, 4)) return;
            auto* grid = dynamic_cast<rt::dw::DataWindow*>(control(w[1]));
            if (!grid) return fail(currentLine_, w[1] + " is no grid");
            const std::string h = grid->Describe("DataWindow.HorizontalScrollPosition");
            const std::string v = grid->Describe("DataWindow.VerticalScrollPosition");
            expect(h == w[2] && v == w[3], w[1] + " is scrolled to " + h + " " + v + ", expected " + w[2] + " " + w[3]);
        } else if (cmd == "expect-selected") {
            if (!need(w, 3)) return;
            auto* grid = dynamic_cast<rt::dw::DataWindow*>(control(w[1]));
            if (!grid) return fail(currentLine_, w[1] + " is no grid");
            expect(grid->IsSelected(std::atol(w[2].c_str())), w[1] + " row " + w[2] + " is not selected");
        } else if (cmd == "expect-in-front" || cmd == "expect-whole" || cmd == "expect-tip" || cmd == "expect-texts-whole" ||
                   cmd == "expect-file-dialog-cell") {
            fail(currentLine_, cmd + " reads the screen: Qt mode only");
        } else if (isDesktopCommand(cmd)) {
            fail(currentLine_, cmd + " works on the runner's desktop: only in the desktop mode (# desktop)");
        } else if (cmd == "expect-title") {
            if (!need(w, 3)) return;
            if (rt::Window* win = window(w[1]))
                expect(win->title() == w[2], w[1] + " title \"" + win->title() + "\", expected \"" + w[2] + "\"");
        } else if (cmd == "expect-focus") {
            if (!need(w, 2)) return;
            if (rt::Control* c = control(w[1])) expect(c->hasFocus(), w[1] + " does not have the focus");
        } else if (cmd == "expect-enabled" || cmd == "expect-disabled") {
            if (!need(w, 2)) return;
            if (rt::Menu* m = w[1].find('.') == std::string::npos ? menuItem(w[1]) : nullptr) {
                const bool on = m->enabled();
                return expect(on == (cmd == "expect-enabled"), "menu item " + w[1] + (on ? " is enabled" : " is disabled"));
            }
            if (rt::Control* c = control(w[1]))
                expect(c->enabled() == (cmd == "expect-enabled"), w[1] + (c->enabled() ? " is enabled" : " is disabled"));
        } else if (cmd == "expect-visible" || cmd == "expect-hidden") {
            if (!need(w, 2)) return;
            if (rt::Control* c = control(w[1]))
                expect(c->visible() == (cmd == "expect-visible"), w[1] + (c->visible() ? " is visible" : " is hidden"));
        } else if (cmd == "expect-checked" || cmd == "expect-unchecked") {
            if (!need(w, 2)) return;
            rt::Control* c = control(w[1]);
            if (!c) return;
            bool on;
            if (auto* cb = dynamic_cast<rt::CheckBox*>(c)) on = cb->checked();
            else if (auto* rb = dynamic_cast<rt::RadioButton*>(c)) on = rb->checked();
            else return fail(currentLine_, w[1] + " is not a check box or radio button");
            expect(on == (cmd == "expect-checked"), w[1] + (on ? " is checked" : " is not checked"));
        } else if (cmd == "expect-items") {
            if (!need(w, 3)) return;
            rt::Control* c = control(w[1]);
            if (!c) return;
            int n = -1;
            if (auto* l = dynamic_cast<rt::ListControl*>(c)) n = l->totalItems();
            else if (auto* lv = dynamic_cast<rt::ListView*>(c)) n = lv->totalItems();
            else if (auto* tv = dynamic_cast<rt::TreeView*>(c)) n = tv->totalItems();
            else return fail(currentLine_, w[1] + " has no items");
            expect(n == std::atoi(w[2].c_str()), w[1] + " has " + std::to_string(n) + " items, expected " + w[2]);
        } else if (cmd == "expect-error") {
            if (!need(w, 2)) return;
            if (errorsChecked_ >= errors_.size()) return fail(currentLine_, "no run-time error happened");
            const rt::ErrorObject& e = errors_[errorsChecked_++];
            expect(e.number == std::atoi(w[1].c_str()),
                   "run-time error " + std::to_string(e.number) + " (" + e.text + "), expected " + w[1]);
        } else if (cmd == "type" || cmd == "clickat" || cmd == "cellclick" || cmd == "selectall" || cmd == "press" ||
                   cmd == "wheel" || cmd == "release" || cmd == "moveto" || cmd == "cellarrow" || cmd == "expect-cell" || cmd == "expect-cell-in-view" ||
                   cmd == "keep-cell" || cmd == "expect-menu-end" || cmd == "expect-no-popup") {
            fail(currentLine_, cmd + " works on the screen: only in the Qt mode");
        } else {
            fail(currentLine_, "unknown command " + cmd);
        }
    }

    // ---- the Qt mode: the user's actions as Qt input on the widgets, texts read from the widgets ----

    // Modifier words at the end of a line ("ctrl", "shift", "alt") from word `from` on.
    bool modifiers(const std::vector<std::string>& w, std::size_t from, Qt::KeyboardModifiers& m) {
        for (std::size_t i = from; i < w.size(); ++i) {
            if (w[i] == "ctrl") m |= Qt::ControlModifier;
            else if (w[i] == "shift") m |= Qt::ShiftModifier;
            else if (w[i] == "alt") m |= Qt::AltModifier;
            else return fail(currentLine_, "unknown key flag " + w[i]), false;
        }
        return true;
    }

    QWidget* shown(rt::Object& o, const std::string& name) {
        QWidget* wid = qt_->widgetOf(o);
        if (!wid) fail(currentLine_, name + " has no widget on the screen");
        return wid;
    }

    void pointer(const std::string& what, const std::string& why) {
        if (!why.empty() && !failed_ && !rt::app().halted()) fail(currentLine_, what + " " + why);
    }

    // Where a user clicks a control: its centre (a check box or radio button: its box).
    static QPoint centreOf(QWidget* wid) {
        if (qobject_cast<QCheckBox*>(wid) || qobject_cast<QRadioButton*>(wid))
            return QPoint(std::min(8, wid->width() / 2), wid->height() / 2);
        return wid->rect().center();
    }

    rt::qt::DataWindowWidget* gridWidget(const std::string& name) {
        rt::Control* c = control(name);
        if (!c) return nullptr;
        auto* g = dynamic_cast<rt::qt::DataWindowWidget*>(qt_->widgetOf(*c));
        if (!g) fail(currentLine_, name + " is no grid on the screen");
        return g;
    }

    // A point of a grid's row: on the object named, else on no object of the row (row 0: below the rows).
    bool gridPoint(rt::qt::DataWindowWidget* g, long row, const std::string& column, QPoint& at) {
        auto find = [&]() -> bool {
            if (!column.empty()) {
                const QRect r = g->objectRect(column, row);
                if (!r.isNull()) at = r.center();
                return !r.isNull();
            }
            const QRect area = g->gridArea();
            for (int y = area.bottom() - 1; y > area.top(); y -= 2)
                for (int x = area.left() + 2; x < area.right(); x += 4) {
                    const std::string band = g->presenter().bandAtPoint({x, y});
                    const bool inRow = row == 0 ? band.empty() : band == "detail\t" + std::to_string(row);
                    if (inRow && g->presenter().objectAtPoint({x, y}).rfind('\t') == std::string::npos) {
                        at = QPoint(x, y);
                        return true;
                    }
                    if (inRow && row != 0) {
                        const std::string o = g->presenter().objectAtPoint({x, y});
                        if (o.empty() || o[0] == '\t') {
                            at = QPoint(x, y);
                            return true;
                        }
                    }
                }
            return false;
        };
        if (find()) return true;
        // A row off the screen: the user brings it into view with the vertical scroll bar, a page at a time
        // (a click beside the slider), as far as the bar goes.
        if (row > 0) {
            QScrollBar* bar = nullptr;
            for (QScrollBar* b : g->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
                if (b->orientation() == Qt::Vertical) bar = b;
            for (int pages = 0; bar && bar->isVisible() && pages < 1000 && !failed_; ++pages) {
                const long first = g->presenter().firstRowOnScreen();
                const bool down = row > g->presenter().lastRowOnScreen() || row >= first;
                if (down ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum()) break;
                const int before = bar->value();
                pointer(std::string("the scroll bar of the grid"), qt_->click(bar, pageArea(bar, down).center()));
                if (find()) return true;
                if (bar->value() == before) break;
            }
            if (failed_) return false;
        }
        const QRect area = g->gridArea();
        fail(currentLine_, "row " + std::to_string(row) + (column.empty() ? "" : " " + column) +
                               " is not on the screen (rows " + std::to_string(g->presenter().firstRowOnScreen()) +
                               " to " + std::to_string(g->presenter().lastRowOnScreen()) + " show in " +
                               std::to_string(area.width()) + "x" + std::to_string(area.height()) + " pixels)");
        return false;
    }

    // The part of a scroll bar beside its slider that pages it down (or up) when clicked.
    static QRect pageArea(QScrollBar* bar, bool down) {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = bar->orientation();
        if (opt.orientation == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = false;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt,
                                            down ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage, bar);
    }

    // Opens a drop-down's list the way a user does (a click on it, on the arrow when it is editable).
    bool openDropDown(QComboBox* cb, const std::string& name) {
        if (cb->view()->isVisible()) return true;
        QPoint at = cb->rect().center();
        if (cb->isEditable()) {
            QStyleOptionComboBox opt;
            opt.initFrom(cb);
            opt.editable = true;
            opt.subControls = QStyle::SC_All;
            at = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, cb).center();
        }
        pointer(name, qt_->click(cb, at));
        if (failed_) return false;
        if (!cb->view()->isVisible()) fail(currentLine_, "the list of " + name + " does not open");
        return !failed_;
    }

    // The text a control shows on the screen.
    bool shownText(rt::Control& c, QWidget* wid, std::string& out) {
        auto s = [](const QString& q) { return q.toStdString(); };
        if (auto* le = qobject_cast<QLineEdit*>(wid)) out = s(le->text());
        else if (auto* cb = qobject_cast<QComboBox*>(wid))
            out = s(cb->currentIndex() < 0 && !cb->isEditable() ? cb->placeholderText() : cb->currentText());
        else if (auto* lb = qobject_cast<QLabel*>(wid)) out = s(lb->text());
        else if (auto* bt = qobject_cast<QAbstractButton*>(wid)) out = s(bt->text());
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(wid)) out = s(pe->toPlainText());
        else if (auto* te = qobject_cast<QTextEdit*>(wid)) out = s(te->toPlainText());
        else if (auto* gb = qobject_cast<QGroupBox*>(wid)) out = s(gb->title());
        else if (auto* lw = qobject_cast<QListWidget*>(wid)) out = lw->currentItem() ? s(lw->currentItem()->text()) : "";
        else if (auto* le2 = wid->findChild<QLineEdit*>()) out = s(le2->text());
        else if (dynamic_cast<rt::qt::OwnerDrawWidget*>(wid)) out = paintedText(c, wid);
        else out = c.text();
        return true;
    }

    // The texts a control the program draws itself paints (its paint event on a canvas that writes the calls
    // down): each text once, in the order painted, one a line (a shadowed caption is painted twice).
    static std::string paintedText(rt::Control& c, QWidget* wid) {
        if (!c.redraw()) return {};
        rt::draw::RecordingCanvas canvas(rt::draw::Size{wid->width(), wid->height()});
        rt::EventArgs args;
        args.extra = static_cast<rt::draw::Canvas*>(&canvas);
        rt::app().deliver([&] { c.triggerEvent("ue_paint", std::move(args)); });
        std::vector<std::string> texts;
        for (std::string line : canvas.allLines()) {
            if (line.rfind("[", 0) == 0) line.erase(0, line.find("] ") + 2);
            // drawText("text",l,t,r,b,format) and textOut(x,y,"text")
            std::string text;
            if (line.rfind("drawText(\"", 0) == 0 && line.back() == ')') {
                const std::string args = line.substr(9, line.size() - 10);
                std::size_t at = args.size();
                for (int field = 0; field < 5 && at != std::string::npos && at > 0; ++field) at = args.rfind(',', at - 1);
                if (at != std::string::npos && at >= 2) text = args.substr(1, at - 2);
            } else if (line.rfind("textOut(", 0) == 0 && line.size() > 2) {
                const std::size_t open = line.find('"');
                if (open != std::string::npos && line.size() >= open + 3) text = line.substr(open + 1, line.size() - open - 3);
            }
            if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
        }
        std::string out;
        for (const auto& t : texts) out += (out.empty() ? "" : "\n") + t;
        return out;
    }

    // The items of a list widget (drop-down, list box, list view, tree view) and the widget to click them in.
    struct Items {
        QStringList texts;
        std::function<QRect(int)> rect;  // item i (0-based), viewport pixels; null when it cannot be shown
        QWidget* viewport = nullptr;
    };

    bool listItems(QWidget* wid, Items& out, bool whole = false) {
        if (auto* cb = qobject_cast<QComboBox*>(wid)) {
            for (int i = 0; i < cb->count(); ++i) out.texts << cb->itemText(i);
            return true;
        }
        if (auto* lw = qobject_cast<QListWidget*>(wid)) {
            for (int i = 0; i < lw->count(); ++i) out.texts << lw->item(i)->text();
            out.viewport = lw->viewport();
            out.rect = [lw](int i) {
                lw->scrollToItem(lw->item(i));
                return lw->visualItemRect(lw->item(i));
            };
            return true;
        }
        if (auto* tw = qobject_cast<QTreeWidget*>(wid)) {
            std::vector<QTreeWidgetItem*> all;
            if (whole) {
                for (QTreeWidgetItemIterator it(tw); *it; ++it) all.push_back(*it);
            } else {
                for (int i = 0; i < tw->topLevelItemCount(); ++i) all.push_back(tw->topLevelItem(i));
            }
            for (auto* it : all) out.texts << it->text(0);
            out.viewport = tw->viewport();
            out.rect = [tw, all](int i) {
                for (QTreeWidgetItem* p = all[i]->parent(); p; p = p->parent())
                    if (!p->isExpanded()) return QRect();
                tw->scrollToItem(all[i]);
                return tw->visualItemRect(all[i]);
            };
            return true;
        }
        return false;
    }

    int itemIndex(const Items& items, const std::string& v, bool quotedWord) {
        if (int n = itemNumber(v, quotedWord)) return n - 1;
        return static_cast<int>(items.texts.indexOf(QString::fromStdString(v)));
    }

    // A click (kind 0), double-click (1) or right-click (2) on an item of a list.
    // "item C LABEL box": the click lands on the item's check box (a tree's state picture).
    static bool onCheckBox(const std::vector<std::string>& w) { return w.size() > 3 && w[3] == "box"; }

    void clickItem(const std::vector<std::string>& w, int kind, bool whole) {
        const std::string& name = w[1];
        const std::string& which = w[2];
        rt::Control* c = control(name);
        if (!c) return;
        QWidget* wid = shown(*c, name);
        if (!wid) return;
        Items items;
        if (!listItems(wid, items, whole) || !items.viewport) return fail(currentLine_, name + " has no items");
        const int i = itemIndex(items, which, quoted(2));
        if (i < 0 || i >= items.texts.size()) return fail(currentLine_, "no item " + which + " in " + name);
        const QRect r = items.rect(i);
        if (r.isNull()) return fail(currentLine_, "item " + which + " of " + name + " is not shown (its parent is closed)");
        const bool box = kind == 0 && onCheckBox(w);
        Qt::KeyboardModifiers m;
        if (!modifiers(w, box ? 4 : 3, m)) return;
        QPoint at = r.center();
        if (box) {
            auto* view = qobject_cast<QAbstractItemView*>(items.viewport->parentWidget());
            QStyleOptionViewItem opt;
            opt.rect = r;
            opt.features = QStyleOptionViewItem::HasCheckIndicator;
            if (!view) return fail(currentLine_, name + " has no check boxes");
            at = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view).center();
        }
        pointer(name, kind == 1   ? qt_->doubleClick(items.viewport, at, m)
                      : kind == 2 ? qt_->click(items.viewport, at, Qt::RightButton, m)
                                  : qt_->click(items.viewport, at, Qt::LeftButton, m));
    }

    // The keyboard is at a control's widget: it, a widget inside it (a drop-down's edit, a grid's cell
    // editor) or the list it opened has the focus.
    static bool holdsKeyboard(QWidget* wid) {
        QWidget* f = QApplication::focusWidget();
        if (f && (f == wid || wid->isAncestorOf(f) || wid->focusProxy() == f)) return true;
        for (QWidget* p = QApplication::activePopupWidget(); p; p = p->parentWidget())
            if (p == wid) return true;
        return false;
    }

    // A click gives the keyboard to these without acting: the caret goes in, nothing is pressed.
    static bool takesKeyboardByClick(QWidget* wid) {
        return qobject_cast<QLineEdit*>(wid) || qobject_cast<QAbstractSpinBox*>(wid) ||
               qobject_cast<QTextEdit*>(wid) || qobject_cast<QPlainTextEdit*>(wid) || qobject_cast<QComboBox*>(wid) ||
               qobject_cast<QAbstractItemView*>(wid) || dynamic_cast<rt::qt::DataWindowWidget*>(wid);
    }

    // Gives the keyboard to a control as a user does: a click into an edit, list or grid; anything else (a
    // button, check box, a control drawn by the program) gets it as Tab brings it, since a click there
    // would act. Focusing never clicks.
    void focusControl(rt::Control& c, const std::string& name) {
        QWidget* wid = shown(c, name);
        if (!wid) return;
        if (holdsKeyboard(wid)) return;
        if (takesKeyboardByClick(wid)) return pointer(name, qt_->click(wid, centreOf(wid)));
        pointer(name, qt_->reach(wid, centreOf(wid)));
        if (failed_) return;
        QWidget* target = wid->focusProxy() ? wid->focusProxy() : wid;
        if (!(target->focusPolicy() & Qt::TabFocus))
            return fail(currentLine_, name + " cannot be reached with Tab (it takes no keyboard focus)");
        if (!wid->window()->isActiveWindow()) wid->window()->activateWindow();
        wid->setFocus(Qt::TabFocusReason);
        QtScreen::settle();
        if (!holdsKeyboard(wid)) fail(currentLine_, name + " does not take the keyboard");
    }

    // ---- the sweep of typed figures (typed_numbers.h) ----

    // Every figure typed into every number input of `win`, left by Tab and by Enter. The user's lines it
    // runs are this runner's own; one that cannot be done is a fault of that trial, not the end of the
    // scenario.
    void sweepTypedNumbers(rt::Window& win, const std::string& name, const std::vector<std::vector<std::string>>& reopen) {
        SweepHands hands;
        hands.act = [this](const std::vector<std::string>& line) -> std::string {
            const std::size_t before = failures_.size();
            if (!qtCommand(line)) exec(line);
            QtScreen::settle();
            rt::Application& a = rt::app();
            if (!failed_ && !a.halted() && a.postedCount() > 0) {
                a.deliver([&a] { a.processPosted(); });
                QtScreen::settle();
            }
            saved_.clear();
            updated_.clear();
            if (!failed_) return {};
            failed_ = false;
            std::string why = failures_.size() > before ? failures_.back() : std::string("could not be done");
            failures_.resize(before);
            if (const std::size_t at = why.find(": "); at != std::string::npos) why.erase(0, at + 2);
            return why;
        };
        hands.widgetOf = [this](const rt::Object& o) { return qt_->widgetOf(o); };
        hands.holdsKeyboard = [](QWidget* w) { return w && holdsKeyboard(w); };
        hands.db = scenarioDb().handle();
        hands.sweptInside = [this] { return sweptInside_; };
        sweptInside_ = false;
        sweeping_ = true;
        sweepHands_ = &hands;
        sweptClass_ = win.className();
        sweepReopen_ = reopen;
        sweepFaults_.clear();
        std::vector<std::string> faults = numberSweep_.run(win, hands, sweepSeen_, reopen);
        faults.insert(faults.end(), sweepFaults_.begin(), sweepFaults_.end());
        sweepHands_ = nullptr;
        sweeping_ = false;
        // The boxes it read are read.
        messagesChecked_ = static_cast<rt::HeadlessDriver*>(rt::app().driver())->messages().size();
        std::string text;
        for (const std::string& f : faults) text += "\n    " + f;
        // MD_SWEEP_LIST set: every fault found (the awaited ones too with MD_SWEEP_LIST=all) goes to the
        // standard error with the sweep's time, and the line passes: how the awaited list is read.
        if (std::getenv("MD_SWEEP_LIST")) {
            std::fprintf(stderr, "SWEEP %s (%.1f s):%s\n", name.c_str(), (cpuMsNow() - began_.back()) / 1000, text.c_str());
            return;
        }
        if (!text.empty()) fail(currentLine_, name + " takes figures not as typed:" + text);
    }

    // ---- the desktop mode: what the X server and its window manager hold ----

    static bool isDesktopCommand(const std::string& cmd) {
        static const char* const all[] = {"wm", "wm-resize", "wm-move", "expect-stacking", "expect-geometry",
                                          "expect-state", "expect-on-screen", "expect-decorated",
                                          "expect-maximize-box", "expect-pixel", "screenshot",
                                          "sweep-resizing-windows", "expect-least-size", "hurry",
                                          "title-press", "title-release", "idle"};
        return std::any_of(std::begin(all), std::end(all), [&](const char* c) { return cmd == c; });
    }

    // The X window of an open window's top level (its frame's, for a sheet); 0 with a failure.
    unsigned long xWindow(const std::string& name) {
        rt::Window* win = window(name);
        if (!win) return 0;
        const unsigned long id = QtScreen::xWindowOf(qt_->topWidgetOf(*win));
        if (!id) fail(currentLine_, "window " + name + " is not shown");
        return id;
    }

    // The widget of a control, or a window's client area.
    QWidget* controlOrClient(const std::string& name) {
        if (name.find('.') == std::string::npos)
            if (rt::Window* win = rt::app().findWindow(name)) {
                QWidget* client = qt_->renderer().clientWidget(*win);
                if (!client) fail(currentLine_, "window " + name + " has no client area on the screen");
                return client;
            }
        rt::Control* c = control(name);
        return c ? shown(*c, name) : nullptr;
    }

    // How the window manager holds a window: "minimized", "maximized" or "normal".
    static std::string xState(Desktop& d, unsigned long id) {
        const std::vector<std::string> state = d.atomList(id, "_NET_WM_STATE");
        auto has = [&](const char* a) { return std::find(state.begin(), state.end(), a) != state.end(); };
        if (d.wmState(id) == 3 || has("_NET_WM_STATE_HIDDEN")) return "minimized";
        if (has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ")) return "maximized";
        return "normal";
    }

    // Waits (events running) until `done` holds, at most a few seconds; false with the failure `what`.
    bool waitFor(const std::function<bool()>& done, const std::function<std::string()>& what) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 5000) return fail(currentLine_, what() + " (waited 5 seconds)"), false;
            QtScreen::settle();
            QThread::msleep(10);
        }
        return true;
    }

    static std::string rectText(QRect r) {
        return std::to_string(r.x()) + " " + std::to_string(r.y()) + " " + std::to_string(r.width()) + " " +
               std::to_string(r.height());
    }

    // Where `name` stands in the X server's stacking (higher: further in front), -1 with a failure.
    int stackingPlace(Desktop& d, const std::string& name, const std::vector<unsigned long>& order) {
        const unsigned long id = xWindow(name);
        if (!id) return -1;
        const unsigned long frame = d.frameOf(id);
        if (!d.viewable(frame)) return fail(currentLine_, "window " + name + " is not on the screen (unmapped)"), -1;
        const auto at = std::find(order.begin(), order.end(), frame);
        if (at == order.end()) return fail(currentLine_, "window " + name + " is not a top-level window of the X server"), -1;
        return static_cast<int>(at - order.begin());
    }

    // The program's windows as the X server stacks them, front first.
    std::string stackingText(Desktop& d, const std::vector<unsigned long>& order) {
        std::string out;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (!d.viewable(*it)) continue;
            for (const auto& win : rt::app().openWindows()) {
                const unsigned long id = QtScreen::xWindowOf(qt_->topWidgetOf(*win));
                if (id && d.frameOf(id) == *it && !qobject_cast<QMdiSubWindow*>(qt_->topWidgetOf(*win)->parentWidget())) {
                    out += (out.empty() ? "" : ", ") + win->className();
                    break;
                }
            }
        }
        return out;
    }

    // ---- the sweep over the windows that resize ----

    // The shown controls of a window (those inside user objects and tab pages too), with their widgets.
    void shownControls(rt::GraphicObject& owner, std::vector<std::pair<rt::Control*, QWidget*>>& out) {
        for (const auto& c : owner.controls()) {
            QWidget* wid = qt_->widgetOf(*c);
            if (!wid || !wid->isVisible()) continue;
            out.emplace_back(c.get(), wid);
            shownControls(*c, out);
        }
    }

    // Where each shown control of `win` stands in its client area (pixels). Drawn lines and shapes (a band
    // reaching past the edge is drawn clipped) and controls of no size are left out.
    struct Place {
        std::string name;
        const rt::GraphicObject* parent;
        QRect rect;
        bool box;  // a group box: drawn as a frame around others
        bool tab = false;  // a tab control: its pages fill it
    };
    std::vector<Place> controlPlaces(rt::Window& win) {
        std::vector<Place> out;
        QWidget* client = qt_->renderer().clientWidget(win);
        if (!client) return out;
        std::vector<std::pair<rt::Control*, QWidget*>> shown;
        shownControls(win, shown);
        for (auto [c, wid] : shown) {
            if (dynamic_cast<rt::Shape*>(c) || wid->width() <= 0 || wid->height() <= 0)
                continue;
            out.push_back({c->name(), c->parentObject(), QRect(wid->mapTo(client, QPoint(0, 0)), wid->size()),
                           dynamic_cast<rt::GroupBox*>(c) != nullptr, dynamic_cast<rt::Tab*>(c) != nullptr});
        }
        return out;
    }

    // What is wrong with the layout of `win` at one stage of the sweep, "" when nothing: every shown control
    // lies within the client area (a group box may reach a few pixels past it: its edge is drawn clipped), no
    // two controls of one parent apart at the opening stand over each other, and (`spread`: the window made
    // larger or maximised) the controls reach as near the right and bottom edges as they did at the
    // opening, in proportion.
    std::string layoutFault(rt::Window& win, const std::vector<Place>& atOpen, QSize openSize, bool spread) {
        QWidget* client = qt_->renderer().clientWidget(win);
        if (!client) return "no client area";
        const auto now = controlPlaces(win);
        std::string out;
        auto add = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
        for (const Place& p : now) {
            const int slack = p.box ? 8 : 1;
            if (!client->rect().adjusted(-slack, -slack, slack, slack).contains(p.rect))
                add(p.name + " at " + rectText(p.rect) + " reaches out of the client area " + rectText(client->rect()));
        }
        auto opened = [&](const Place& p) -> const Place* {
            for (const Place& o : atOpen)
                if (o.name == p.name && o.parent == p.parent) return &o;
            return nullptr;
        };
        for (std::size_t i = 0; i < now.size(); ++i)
            for (std::size_t j = i + 1; j < now.size(); ++j) {
                if (now[i].parent != now[j].parent) continue;
                const Place *a = opened(now[i]), *b = opened(now[j]);
                if (!a || !b || a->rect.intersects(b->rect)) continue;
                if (now[i].rect.intersects(now[j].rect))
                    add(now[i].name + " " + rectText(now[i].rect) + " and " + now[j].name + " " + rectText(now[j].rect) +
                        " stand over each other");
            }
        // A tab control's pages take the room the tab gives them: grown with the window, the tab's page
        // shown spreads over it as at the opening (the controls on a page follow their window's own rules).
        if (spread)
            for (const Place& holder : now) {
                const Place* holderAtOpen = opened(holder);
                if (!holderAtOpen || !holder.tab) continue;
                QRect inNow, inOpen;
                for (const Place& p : now)
                    if (p.parent && p.parent->name() == holder.name && p.parent->parentObject() == holder.parent) inNow |= p.rect;
                for (const Place& p : atOpen)
                    if (p.parent && p.parent->name() == holder.name && p.parent->parentObject() == holder.parent) inOpen |= p.rect;
                if (inNow.isEmpty() || inOpen.isEmpty()) continue;
                const QRect was = holderAtOpen->rect, is = holder.rect;
                const double allowRight = std::max(0, was.right() - inOpen.right()) * double(is.width()) / std::max(1, was.width()) + 24;
                const double allowBottom = std::max(0, was.bottom() - inOpen.bottom()) * double(is.height()) / std::max(1, was.height()) + 24;
                if (is.right() - inNow.right() > allowRight || is.bottom() - inNow.bottom() > allowBottom)
                    add("the controls in " + holder.name + " " + rectText(is) + " keep to " + rectText(inNow) +
                        " (at the opening " + rectText(inOpen) + " of " + rectText(was) + ")");
            }
        if (spread && !atOpen.empty() && !now.empty()) {
            QRect openUnion, nowUnion;
            for (const Place& p : atOpen) openUnion |= p.rect;
            for (const Place& p : now) nowUnion |= p.rect;
            const QSize size = client->size();
            const double gapRight = std::max(0, openSize.width() - 1 - openUnion.right());
            const double gapBottom = std::max(0, openSize.height() - 1 - openUnion.bottom());
            const double allowRight = gapRight * size.width() / std::max(1, openSize.width()) + 24;
            const double allowBottom = gapBottom * size.height() / std::max(1, openSize.height()) + 24;
            if (size.width() - 1 - nowUnion.right() > allowRight || size.height() - 1 - nowUnion.bottom() > allowBottom)
                add("its controls keep to " + rectText(nowUnion) + " of the client area " + rectText(client->rect()) +
                    " (at the opening " + rectText(openUnion) + " of " + std::to_string(openSize.width()) + "x" +
                    std::to_string(openSize.height()) + ")");
        }
        return out;
    }

    // The classes of the windows that resize: the Resizable style or a "resize" script. Response windows
    // (modal, opened by their owners with what they need), child windows and windows without a title bar
    // (which the window manager gives nothing to resize them by) are left to their own scenarios.
    static std::vector<std::string> resizingWindowClasses() {
        std::vector<std::string> out;
        rt::ClassRegistry& reg = rt::ClassRegistry::global();
        for (const std::string& name : reg.names()) {
            if (name == "window" || !reg.isA(name, "window")) continue;
            auto probe = std::dynamic_pointer_cast<rt::Window>(rt::createObject(name));
            if (!probe) continue;
            const bool rules = probe->resizable() || probe->hasEvent("resize");
            if (rules && !probe->isResponse() && probe->titleBar() && !probe->ownFrame() &&
                probe->windowType() != rt::WindowType::Child)
                out.push_back(name);
            probe->destroy();
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Opens the window of class `cls` as the frame's menu opens it, or plainly (a window a button opens);
    // false when the menu opens it in a way of its own (a sheet, which its frame's area lays out, not the
    // window manager; the screen lock; a table's window), or when, opened plainly, it asks something (a
    // message box, a dialog) or stops on a run-time error: it needs what its opener gives it.
    bool openAsTheMenuDoes(const std::string& cls) {
        const toolbar::m_main::Node* node = nullptr;
        for (const auto& n : toolbar::m_main::nodes()) {
            if (!rt::sameName(n.window, cls)) continue;
            // A sheet, the screen lock, a window of the selected table: opened in a way of their own.
            if (n.command != toolbar::m_main::Command::Open && n.command != toolbar::m_main::Command::LogOpen) return false;
            node = &n;
        }
        bool chosen = false;
        if (rt::Menu* item = node ? menuItem(node->name) : nullptr) {
            bool reachable = false;
            if (QAction* a = qt_->actionOf(*item, rt::app().activeWindow(), &reachable); a && reachable) {
                a->trigger();
                chosen = true;
            }
        }
        if (chosen) {
            QtScreen::settle();
            return true;
        }
        auto& driver = *static_cast<rt::HeadlessDriver*>(rt::app().driver());
        bool asked = false;
        const std::size_t errors = errors_.size();
        driver.setFailureHandler([&](const std::string&) { asked = true; });
        rt::app().deliver([&] { rt::open(cls); });
        QtScreen::settle();
        driver.setFailureHandler([this](const std::string& m) { fail(currentLine_, m); });
        // A run-time error of its open (a parameter it reads is missing) tells the same.
        if (errors_.size() > errors) {
            errors_.resize(errors);
            asked = true;
        }
        if (!asked) return true;
        if (rt::Window* w = rt::app().findWindow(cls)) {
            rt::app().deliver([&] { rt::close(*w); });
            QtScreen::settle();
        }
        return false;
    }

    // The ways a window shows its controls: as it stands, and each other page of each of its tab controls
    // shown in turn.
    struct View {
        rt::Tab* tab = nullptr;
        int page = 0;
    };
    std::vector<View> viewsOf(rt::Window& win) {
        std::vector<View> out{View{}};
        std::vector<std::pair<rt::Control*, QWidget*>> shown;
        shownControls(win, shown);
        for (auto [c, wid] : shown)
            if (auto* t = dynamic_cast<rt::Tab*>(c))
                for (int i = 1; i <= static_cast<int>(t->pages().size()); ++i)
                    if (i != t->selectedTab()) out.push_back({t, i});
        return out;
    }
    // Shows a view (its page selected as a click on its tab selects it); the page shown before, 0 for none.
    // `asked` tells whether the page asked something on the way (a message box: it needs a choice made
    // first), which no line of the scenario answers.
    int showView(const View& v, bool* asked = nullptr) {
        if (!v.tab || v.page < 1) return 0;
        const int was = v.tab->selectedTab();
        if (was == v.page) return was;
        auto& driver = *static_cast<rt::HeadlessDriver*>(rt::app().driver());
        bool told = false;
        driver.setFailureHandler([&](const std::string&) { told = true; });
        rt::app().deliver([&] { v.tab->userSelectTab(v.page); });
        QtScreen::settle();
        driver.setFailureHandler([this](const std::string& m) { fail(currentLine_, m); });
        if (asked) *asked = told;
        return was;
    }

    // One window of the sweep, open and shown: the window manager restores it when it opens maximised (its
    // frame must then lie within the work area), makes it larger, maximises it, restores it and makes it
    // smaller than it opened; the layout is checked after each. The faults go to `faults`.
    void sweepWindow(Desktop& d, rt::Window& win, std::vector<std::string>& faults) {
        const std::string cls = win.className();
        rt::Ref<rt::Window> ref(&win);
        const unsigned long id = QtScreen::xWindowOf(qt_->topWidgetOf(win));
        QWidget* client = qt_->renderer().clientWidget(win);
        if (!id || !client) return faults.push_back(cls + ": not shown");
        auto toState = [&](bool maximise, const char* what) {
            d.requestState(id, maximise, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
            const char* want = maximise ? "maximized" : "normal";
            if (!waitFor([&] { return xState(d, id) == want; }, [&] { return cls + ": the window manager did not " + what + " it"; }))
                return false;
            QtScreen::settle();
            return ref.isValid() ? true : (faults.push_back(cls + ": closed when " + what + "d"), false);
        };
        if (xState(d, id) == "maximized") {
            if (!toState(false, "restore")) return;
            // The program fits a window restored off the work area once its new size has come (it waits
            // up to 200 ms for it): give it a second before judging.
            QElapsedTimer fitting;
            fitting.start();
            QRect frame = d.rectOf(d.frameOf(id));
            while (!d.screen().contains(frame) && fitting.elapsed() < 1000) {
                QtScreen::settle();
                QThread::msleep(10);
                frame = d.rectOf(d.frameOf(id));
            }
            if (!d.screen().contains(frame))
                faults.push_back(cls + ": restored from its opening maximised, its frame " + rectText(frame) +
                                 " reaches off the screen " + rectText(d.screen()));
        }
        const std::vector<std::string> actions = d.atomList(id, "_NET_WM_ALLOWED_ACTIONS");
        auto allowed = [&](const char* a) { return std::find(actions.begin(), actions.end(), a) != actions.end(); };
        const QSize openSize = client->size();
        // Each page of a tab control is judged while it is shown, as a user clicks its tab.
        // A page that asks for a choice first is left to its own scenarios.
        std::vector<View> views;
        std::vector<std::vector<Place>> atOpen;
        for (const View& v : viewsOf(win)) {
            bool asked = false;
            const int back = showView(v, &asked);
            if (!asked && v.tab && v.tab->selectedTab() != v.page) asked = true;
            if (!asked) {
                views.push_back(v);
                atOpen.push_back(controlPlaces(win));
            }
            showView({v.tab, back});
        }
        auto check = [&](const std::string& what, bool spread) {
            QtScreen::settle();
            if (!ref.isValid()) return faults.push_back(cls + ": closed when " + what), false;
            for (std::size_t i = 0; i < views.size() && ref.isValid(); ++i) {
                const int back = showView(views[i]);
                if (!ref.isValid()) break;
                const std::string page = views[i].tab ? " (" + views[i].tab->name() + " page " + std::to_string(views[i].page) + ")" : "";
                if (std::string f = layoutFault(win, atOpen[i], openSize, spread); !f.empty())
                    faults.push_back(cls + " " + what + page + ": " + f);
                showView({views[i].tab, back});
            }
            if (!ref.isValid()) return faults.push_back(cls + ": closed when " + what), false;
            return true;
        };
        if (!allowed("_NET_WM_ACTION_RESIZE")) {
            // A window of a fixed size hears its resize when it is minimised and shown again.
            d.requestIconify(id);
            if (!waitFor([&] { return xState(d, id) == "minimized"; }, [&] { return cls + ": the window manager did not minimise it"; }))
                return;
            d.requestActivate(id);
            if (waitFor([&] { return xState(d, id) != "minimized"; }, [&] { return cls + ": the window manager did not show it again"; }))
                check("minimised and shown again", false);
            return;
        }
        if (!allowed("_NET_WM_ACTION_MAXIMIZE_HORZ")) return faults.push_back(cls + ": it resizes, but the window manager cannot maximise it");
        const QRect screen = d.screen();
        const QRect was = d.rectOf(id);
        const QSize larger(std::min(was.width() + 160, screen.width() - 40), std::min(was.height() + 120, screen.height() - 80));
        d.requestMoveResize(id, 20, 40, larger.width(), larger.height());
        if (!waitFor([&] { return d.rectOf(id).size() == larger; }, [&] { return cls + ": the window manager did not resize it"; }) ||
            !check("made larger", true))
            return;
        if (!toState(true, "maximise") || !check("maximised", true)) return;
        if (!toState(false, "restore") || !check("restored", false)) return;
        // Asked to be smaller than it opened, a window that keeps a least size keeps the room its controls need.
        if (rt::leastSize(win).width <= 0 && rt::leastSize(win).height <= 0) return;
        d.requestMoveResize(id, -1, -1, std::max(120, was.width() / 2), std::max(90, was.height() / 2));
        if (std::string why = d.sync(); !why.empty()) return faults.push_back(cls + ": " + why);
        check("made smaller", false);
    }

    // Every window that resizes (resizingWindowClasses), opened as the operator opens it, then swept; the
    // frame already open is swept where it stands and stays open.
    void sweepResizingWindows(Desktop& d) {
        std::vector<std::string> faults;
        int swept = 0;
        for (const std::string& cls : resizingWindowClasses()) {
            if (failed_) break;
            rt::Window* win = rt::app().findWindow(cls);
            const bool wasOpen = win != nullptr;
            if (wasOpen && !win->isFrame()) continue;  // the frame's own board: the frame lays it out
            if (!wasOpen) {
                if (!openAsTheMenuDoes(cls)) continue;
                win = rt::app().findWindow(cls);
            }
            if (failed_) break;
            if (!win) continue;  // it closes itself without what its opener gives it
            ++swept;
            rt::Ref<rt::Window> ref(win);
            sweepWindow(d, *win, faults);
            if (failed_ || wasOpen) continue;
            if (ref.isValid()) rt::app().deliver([&] { rt::close(*ref.get()); });
            QtScreen::settle();
            if (ref.isValid() && ref->isOpen()) {
                faults.push_back(cls + ": did not close");
                break;
            }
        }
        if (failed_) return;
        if (swept == 0) return fail(currentLine_, "no window that resizes was opened");
        if (!faults.empty()) {
            std::string text = std::to_string(faults.size()) + " fault(s) in the windows that resize:";
            for (const auto& f : faults) text += "\n    " + f;
            fail(currentLine_, text);
        }
    }

    bool desktopCommand(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        Desktop* d = Desktop::current();
        if (!isDesktopCommand(cmd)) return false;
        if (!d) return fail(currentLine_, cmd + " works on the runner's desktop: only in the desktop mode (# desktop)"), true;
        if (cmd == "expect-stacking") {
            if (!need(w, 3)) return true;
            // The manager restacks on its own time after what raised a window: the order named is awaited.
            std::string wrong;
            auto inOrder = [&] {
                const std::vector<unsigned long> order = d->stacking();
                int before = -1;
                for (std::size_t i = 1; i < w.size(); ++i) {
                    const int place = stackingPlace(*d, w[i], order);
                    if (place < 0) return wrong.clear(), true;  // already failed: no such window shown
                    if (i > 1 && place >= before) {
                        wrong = w[i - 1] + " is not in front of " + w[i] + " (the X server stacks, front first: " +
                                stackingText(*d, order) + ")";
                        return false;
                    }
                    before = place;
                }
                return true;
            };
            waitFor(inOrder, [&] { return wrong; });
        } else if (cmd == "title-press") {
            if (!need(w, 2)) return true;
            if (rt::Window* win = window(w[1])) pointer(w[1], qt_->titleBarPress(*win));
        } else if (cmd == "title-release") {
            pointer("title bar", qt_->titleBarRelease());
        } else if (cmd == "idle") {
            if (!need(w, 2)) return true;
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < std::atoi(w[1].c_str())) {
                QtScreen::settle();
                QThread::msleep(5);
            }
        } else if (cmd == "hurry") {
            if (!need(w, 2)) return true;
            if (w[1] != "on" && w[1] != "off") return fail(currentLine_, "hurry on|off"), true;
            QtScreen::hurry(w[1] == "on");
        } else if (cmd == "expect-geometry") {
            if (!need(w, 6)) return true;
            const unsigned long id = xWindow(w[1]);
            if (!id) return true;
            // The window manager sets a window's state before the geometry that goes with it reaches the
            // server: the geometry is given the time the manager takes.
            auto matches = [&] {
                const QRect r = d->rectOf(id);
                const int got[4] = {r.x(), r.y(), r.width(), r.height()};
                for (int i = 0; i < 4; ++i)
                    if (w[2 + i] != "*" && std::atoi(w[2 + i].c_str()) != got[i]) return false;
                return true;
            };
            waitFor(matches, [&] {
                return w[1] + "'s client area is at " + rectText(d->rectOf(id)) + " (x y width height), expected " + w[2] +
                       " " + w[3] + " " + w[4] + " " + w[5];
            });
        } else if (cmd == "expect-state") {
            if (!need(w, 3)) return true;
            const unsigned long id = xWindow(w[1]);
            if (!id) return true;
            waitFor([&] { return xState(*d, id) == w[2]; },
                    [&] { return w[1] + " is " + xState(*d, id) + " as the window manager holds it, expected " + w[2]; });
        } else if (cmd == "expect-decorated" || cmd == "expect-maximize-box") {
            if (!need(w, 3)) return true;
            const unsigned long id = xWindow(w[1]);
            if (!id) return true;
            bool on;
            if (cmd == "expect-decorated") {
                const std::vector<long> e = d->frameExtents(id);
                on = e[2] > 0;
            } else {
                const std::vector<std::string> a = d->atomList(id, "_NET_WM_ALLOWED_ACTIONS");
                on = std::find(a.begin(), a.end(), "_NET_WM_ACTION_MAXIMIZE_HORZ") != a.end() &&
                     std::find(a.begin(), a.end(), "_NET_WM_ACTION_MAXIMIZE_VERT") != a.end();
            }
            const bool want = w[2] == "yes";
            expect(on == want, w[1] + (cmd == "expect-decorated" ? (on ? " has" : " has no") + std::string(" frame and title bar of the window manager")
                                                                  : (on ? " can" : " cannot") + std::string(" be maximised by the window manager")));
        } else if (cmd == "expect-on-screen") {
            if (!need(w, 2)) return true;
            QWidget* wid = controlOrClient(w[1]);
            if (!wid) return true;
            const unsigned long id = QtScreen::xWindowOf(wid);
            if (!id) return fail(currentLine_, w[1] + " is not shown"), true;
            const QRect r(d->toRoot(id, wid->mapTo(wid->window(), QPoint(0, 0))), wid->size());
            const QRect client = d->rectOf(id);
            if (!d->screen().contains(r))
                return fail(currentLine_, w[1] + " at " + rectText(r) + " reaches off the screen " + rectText(d->screen())), true;
            expect(client.contains(r), w[1] + " at " + rectText(r) + " reaches out of its window's client area " + rectText(client));
        } else if (cmd == "expect-pixel") {
            if (!need(w, 5)) return true;
            QWidget* wid = controlOrClient(w[1]);
            if (!wid) return true;
            const unsigned long id = QtScreen::xWindowOf(wid);
            if (!id) return fail(currentLine_, w[1] + " is not shown"), true;
            const QPoint at = d->toRoot(id, wid->mapTo(wid->window(), QPoint(std::atoi(w[2].c_str()), std::atoi(w[3].c_str()))));
            const QColor want(QString::fromStdString(w[4]));
            if (!want.isValid()) return fail(currentLine_, "not a colour: " + w[4]), true;
            const int tolerance = w.size() > 5 ? std::atoi(w[5].c_str()) : 0;
            const QImage px = d->grab(QRect(at, QSize(1, 1)));
            if (px.isNull()) return fail(currentLine_, w[1] + " " + w[2] + "," + w[3] + " is off the screen"), true;
            const QColor got = px.pixelColor(0, 0);
            const bool near = std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance &&
                              std::abs(got.blue() - want.blue()) <= tolerance;
            expect(near, w[1] + " " + w[2] + "," + w[3] + " shows " + got.name().toStdString() + ", expected " + w[4]);
        } else if (cmd == "screenshot") {
            if (!need(w, 2)) return true;
            fs::path p = localPath(w[1]);
            if (p.empty()) return true;
            if (!d->grab(d->screen()).save(QString::fromStdString(p.string()), "PNG"))
                fail(currentLine_, "screenshot " + w[1] + ": not written");
        } else if (cmd == "wm") {
            if (!need(w, 3)) return true;
            const unsigned long id = xWindow(w[1]);
            if (!id) return true;
            const std::string was = xState(*d, id);
            std::string want = w[2] == "maximize" ? "maximized" : w[2] == "minimize" ? "minimized" : "";
            if (w[2] == "maximize") d->requestState(id, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
            else if (w[2] == "minimize") d->requestIconify(id);
            else if (w[2] == "restore" && was == "minimized") d->requestActivate(id);
            else if (w[2] == "restore") {
                d->requestState(id, false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
                want = "normal";
            } else return fail(currentLine_, "wm " + w[2] + ": maximize, minimize or restore"), true;
            if (!waitFor([&] { return want.empty() ? xState(*d, id) != "minimized" : xState(*d, id) == want; },
                         [&] { return "the window manager did not " + w[2] + " " + w[1] + " (it is " + xState(*d, id) + ")"; }))
                return true;
            // The new state's geometry follows it: what comes next is judged once it has stayed put a moment.
            if (want != "minimized") {
                QRect last = d->rectOf(id);
                int still = 0;
                QElapsedTimer settling;
                settling.start();
                while (still < 5 && settling.elapsed() < 2000) {
                    QtScreen::settle();
                    QThread::msleep(10);
                    const QRect now = d->rectOf(id);
                    still = now == last ? still + 1 : 0;
                    last = now;
                }
            }
        } else if (cmd == "expect-least-size") {
            if (!need(w, 4)) return true;
            const unsigned long id = xWindow(w[1]);
            if (!id) return true;
            const QSize least = d->leastSize(id);
            expect(least.width() >= std::atoi(w[2].c_str()) && least.height() >= std::atoi(w[3].c_str()),
                   w[1] + " asks the window manager to keep it at least " + std::to_string(least.width()) + "x" +
                       std::to_string(least.height()) + ", expected " + w[2] + "x" + w[3]);
        } else if (cmd == "sweep-resizing-windows") {
            sweepResizingWindows(*d);
        } else if (cmd == "wm-resize" || cmd == "wm-move") {
            if (!need(w, 4)) return true;
            const unsigned long id = xWindow(w[1]);
            if (!id) return true;
            const int a = std::atoi(w[2].c_str()), b = std::atoi(w[3].c_str());
            if (cmd == "wm-resize") d->requestMoveResize(id, -1, -1, a, b);
            else d->requestMoveResize(id, a, b, -1, -1);
            waitFor([&] {
                const QRect r = d->rectOf(id);
                return cmd == "wm-resize" ? r.size() == QSize(a, b) : r.topLeft() == QPoint(a, b);
            }, [&] { return "the window manager did not " + std::string(cmd == "wm-resize" ? "resize " : "move ") + w[1] +
                            " (its client area is at " + rectText(d->rectOf(id)) + ")"; });
        }
        return true;
    }

    bool qtCommand(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        rt::Application& app = rt::app();
        if (desktopCommand(w)) return true;
        if (cmd == "window") {
            if (!need(w, 2)) return true;
            if (rt::Window* win = window(w[1])) pointer(w[1], qt_->activate(*win));
        } else if (cmd == "close") {
            if (!need(w, 2)) return true;
            if (rt::Window* win = window(w[1])) pointer(w[1], qt_->closeBox(*win));
        } else if (cmd == "click" || cmd == "dblclick" || cmd == "rclick" || cmd == "clickat") {
            if (!need(w, cmd == "clickat" ? 4 : 2)) return true;
            // clickat: a control, or a window's client area.
            QWidget* wid = nullptr;
            if (cmd == "clickat") {
                wid = controlOrClient(w[1]);
            } else if (rt::Control* c = control(w[1])) {
                wid = shown(*c, w[1]);
            }
            if (!wid) return true;
            QPoint at = centreOf(wid);
            std::size_t flagsFrom = 2;
            if (cmd == "clickat") {
                at = QPoint(std::atoi(w[2].c_str()), std::atoi(w[3].c_str()));
                flagsFrom = 4;
            }
            Qt::KeyboardModifiers m;
            if (!modifiers(w, flagsFrom, m)) return true;
            pointer(w[1], cmd == "dblclick" ? qt_->doubleClick(wid, at, m)
                          : cmd == "rclick" ? qt_->click(wid, at, Qt::RightButton, m)
                                            : qt_->click(wid, at, Qt::LeftButton, m));
        } else if (cmd == "wheel") {
            if (!need(w, 3)) return true;
            rt::Control* c = control(w[1]);
            QWidget* wid = c ? shown(*c, w[1]) : nullptr;
            if (!wid) return true;
            pointer(w[1], qt_->wheel(wid, centreOf(wid), std::atoi(w[2].c_str())));
        } else if (cmd == "press") {
            if (!need(w, 2)) return true;
            rt::Control* c = control(w[1]);
            QWidget* wid = c ? shown(*c, w[1]) : nullptr;
            if (!wid) return true;
            // At the control's centre, or at a point of it.
            QPoint at = centreOf(wid);
            std::size_t flagsFrom = 2;
            if (w.size() >= 4 && isNumber(w[2]) && isNumber(w[3])) {
                at = QPoint(std::atoi(w[2].c_str()), std::atoi(w[3].c_str()));
                flagsFrom = 4;
            }
            Qt::KeyboardModifiers m;
            if (!modifiers(w, flagsFrom, m)) return true;
            pointer(w[1], qt_->press(wid, at, Qt::LeftButton, m));
        } else if (cmd == "release") {
            if (!need(w, 2)) return true;
            // Over a control's centre, or at a point of the active window's client area.
            QWidget* wid = nullptr;
            QPoint at;
            if (w.size() >= 3 && isNumber(w[1]) && isNumber(w[2])) {
                rt::Window* win = app.activeWindow();
                wid = win ? qt_->renderer().clientWidget(*win) : nullptr;
                at = QPoint(std::atoi(w[1].c_str()), std::atoi(w[2].c_str()));
            } else if (rt::Control* c = control(w[1])) {
                wid = shown(*c, w[1]);
                if (wid) at = centreOf(wid);
            }
            if (!wid) {
                if (!failed_) fail(currentLine_, "nothing to release over");
                return true;
            }
            const std::string why = qt_->release(wid, at);
            if (!why.empty()) fail(currentLine_, why);
        } else if (cmd == "moveto") {
            if (!need(w, 4)) return true;
            QWidget* wid = controlOrClient(w[1]);
            if (!wid) return true;
            int steps = 1;
            if (w.size() >= 6 && w[4] == "steps") steps = std::max(1, std::atoi(w[5].c_str()));
            else if (w.size() > 4) return fail(currentLine_, "moveto C X Y [steps N]"), true;
            pointer(w[1], qt_->move(wid, QPoint(std::atoi(w[2].c_str()), std::atoi(w[3].c_str())), steps));
        } else if (cmd == "focus") {
            if (!need(w, 2)) return true;
            if (rt::Control* c = control(w[1])) focusControl(*c, w[1]);
        } else if (cmd == "set" || cmd == "selectall") {
            if (!need(w, cmd == "set" ? 3 : 2)) return true;
            rt::Control* c = control(w[1]);
            if (!c) return true;
            // What a user does to replace a field's text: click into it, select all, type.
            QWidget* wid = shown(*c, w[1]);
            if (!wid) return true;
            if (!holdsKeyboard(wid)) pointer(w[1], qt_->click(wid, centreOf(wid)));
            if (failed_) return true;
            pointer(w[1], qt_->key(Qt::Key_A, Qt::ControlModifier));
            if (cmd == "set" && !failed_) {
                if (w[2].empty()) pointer(w[1], qt_->key(Qt::Key_Delete));
                else pointer(w[1], qt_->type(QString::fromStdString(w[2])));
            }
        } else if (cmd == "type") {
            if (!need(w, 2)) return true;
            const std::string why = qt_->type(QString::fromStdString(w[1]));
            if (!why.empty()) fail(currentLine_, why);
        } else if (cmd == "key") {
            if (!need(w, 3)) return true;
            const int k = qtKeyByName(w[2]);
            if (!k) return fail(currentLine_, "unknown key " + w[2]), true;
            Qt::KeyboardModifiers m;
            if (!modifiers(w, 3, m)) return true;
            if (rt::Window* win = app.findWindow(w[1])) {
                if (QWidget* top = qt_->topWidgetOf(*win); !top || !top->window()->isActiveWindow())
                    pointer(w[1], qt_->activate(*win));
            } else if (rt::Control* c = control(w[1])) {
                focusControl(*c, w[1]);
            } else {
                return true;
            }
            if (failed_) return true;
            // Printable keys carry their character, as the keyboard sends them (with Alt held too).
            QString text;
            if (w[2].size() == 1 && !(m & Qt::ControlModifier))
                text = (m & Qt::ShiftModifier) ? QString::fromStdString(w[2]).toUpper() : QString::fromStdString(w[2]).toLower();
            else if (k == Qt::Key_Space) text = " ";
            if (k == Qt::Key_Tab && (m & Qt::ShiftModifier)) {
                pointer(w[1], qt_->key(Qt::Key_Backtab, m));
            } else {
                pointer(w[1], qt_->key(k, m, text));
            }
        } else if (cmd == "select") {
            if (!need(w, 3)) return true;
            rt::Control* c = control(w[1]);
            if (!c) return true;
            QWidget* wid = shown(*c, w[1]);
            if (!wid) return true;
            // A grid: the drop-down of the cell being edited.
            if (auto* g = dynamic_cast<rt::qt::DataWindowWidget*>(wid); g && qobject_cast<QComboBox*>(g->editor()))
                wid = g->editor();
            Items items;
            if (!listItems(wid, items)) return fail(currentLine_, w[1] + " is not a list"), true;
            const int i = itemIndex(items, w[2], quoted(2));
            if (i < 0 || i >= items.texts.size())
                return fail(currentLine_, "no item " + w[2] + " in " + w[1] + " (it holds \"" +
                                              items.texts.join("\", \"").toStdString() + "\")"), true;
            Qt::KeyboardModifiers m;
            if (!modifiers(w, 3, m)) return true;
            if (auto* cb = qobject_cast<QComboBox*>(wid)) {
                if (!openDropDown(cb, w[1])) return true;
                QAbstractItemView* view = cb->view();
                const QModelIndex idx = cb->model()->index(i, cb->modelColumn(), cb->rootModelIndex());
                view->scrollTo(idx);
                QApplication::processEvents();
                const QPoint at = view->visualRect(idx).center();
                if (view->viewport()->rect().contains(at)) {
                    pointer(w[1], qt_->click(view->viewport(), at));
                } else {
                    // An entry the open list cannot bring into view on this screen: chosen by the keys, as a
                    // user reaches it.
                    for (int row = view->currentIndex().row(); row != i && !failed_; row += row < i ? 1 : -1)
                        pointer(w[1], qt_->key(row < i ? Qt::Key_Down : Qt::Key_Up));
                    if (!failed_) pointer(w[1], qt_->key(Qt::Key_Return));
                }
            } else {
                pointer(w[1], qt_->click(items.viewport, items.rect(i).center(), Qt::LeftButton, m));
            }
        } else if (cmd == "item" || cmd == "dblitem" || cmd == "ritem") {
            if (!need(w, 3)) return true;
            rt::Control* c = control(w[1]);
            if (!c) return true;
            clickItem(w, cmd == "item" ? 0 : cmd == "dblitem" ? 1 : 2, dynamic_cast<rt::TreeView*>(c) != nullptr);
        } else if (cmd == "tab") {
            if (!need(w, 3)) return true;
            rt::Control* c = control(w[1]);
            QWidget* wid = c ? shown(*c, w[1]) : nullptr;
            if (!wid) return true;
            const int i = std::atoi(w[2].c_str()) - 1;
            // A tab strip drawn by its owner: the press goes where the owner drew the tab.
            if (auto* t = dynamic_cast<rt::Tab*>(c); t && t->ownerDraw()) {
                const auto& areas = t->headerAreas();
                if (i < 0 || i >= static_cast<int>(areas.size()) || areas[i].empty())
                    return fail(currentLine_, "no tab " + w[2] + " drawn in " + w[1]), true;
                const auto& a = areas[i];
                pointer(w[1], qt_->click(wid, QPoint((a.left + a.right) / 2, (a.top + a.bottom) / 2)));
                return true;
            }
            auto* bar = wid->findChild<QTabBar*>();
            if (!bar || i < 0 || i >= bar->count()) return fail(currentLine_, "no tab " + w[2] + " in " + w[1]), true;
            pointer(w[1], qt_->click(bar, bar->tabRect(i).center()));
        } else if (cmd == "menu") {
            if (!need(w, 2)) return true;
            rt::Menu* item = menuItem(w[1]);
            if (!item) return fail(currentLine_, "no menu item " + w[1]), true;
            bool reachable = false;
            QWidget* bar = nullptr;
            QAction* a = qt_->actionOf(*item, app.activeWindow(), &reachable, &bar);
            if (!a) return fail(currentLine_, "menu item " + w[1] + " is not on the screen"), true;
            // As a click on a control: a menu bar behind a response window, a disabled item or one under a
            // disabled drop-down cannot be chosen, and the line fails.
            if (std::string why = qt_->blocked(bar); !why.empty()) return fail(currentLine_, "menu item " + w[1] + " " + why), true;
            if (!reachable)
                return fail(currentLine_, "menu item " + w[1] + " cannot be chosen (it or a drop-down above it is disabled or hidden)"), true;
            a->trigger();
        } else if (cmd == "row" || cmd == "dblrow" || cmd == "cellclick") {
            if (!need(w, 3)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            std::string column = w.size() > 3 ? w[3] : "";
            std::size_t flagsFrom = 4;
            if (column == "ctrl" || column == "shift") {
                column.clear();
                flagsFrom = 3;
            }
            Qt::KeyboardModifiers m;
            if (!modifiers(w, flagsFrom, m)) return true;
            QPoint at;
            if (!gridPoint(g, std::atol(w[2].c_str()), column, at)) return true;
            pointer(w[1], cmd == "dblrow" ? qt_->doubleClick(g, at, m) : qt_->click(g, at, Qt::LeftButton, m));
        } else if (cmd == "cellarrow") {
            if (!need(w, 4)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            QPoint at;
            if (!gridPoint(g, std::atol(w[2].c_str()), w[3], at)) return true;
            // The arrow is drawn at the right end of the cell.
            const QRect r = g->objectRect(w[3], std::atol(w[2].c_str()));
            pointer(w[1], qt_->click(g, QPoint(r.right() - 3, r.center().y())));
        } else if (cmd == "cell") {
            if (!need(w, 5)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            QPoint at;
            if (!gridPoint(g, std::atol(w[2].c_str()), w[3], at)) return true;
            QPointer<rt::qt::DataWindowWidget> guard(g);
            pointer(w[1], qt_->click(g, at));
            if (failed_ || !guard) return true;
            if (!g->editor()) return fail(currentLine_, "no editor opens on row " + w[2] + " " + w[3] + " of " + w[1]), true;
            // Typing replaces the cell's text; the editor stays open, as after a user's typing.
            pointer(w[1], qt_->key(Qt::Key_A, Qt::ControlModifier));
            if (!failed_) {
                if (w[4].empty()) pointer(w[1], qt_->key(Qt::Key_Delete));
                else pointer(w[1], qt_->type(QString::fromStdString(w[4])));
            }
        } else if (cmd == "expect-window") {
            if (!need(w, 2)) return true;
            rt::Window* win = app.findWindow(w[1]);
            if (!win) return fail(currentLine_, "window " + w[1] + " is not open"), true;
            QWidget* top = qt_->topWidgetOf(*win);
            expect(top && top->isVisible(), "window " + w[1] + " is open but not shown");
        } else if (cmd == "expect-in-front") {
            if (!need(w, 3)) return true;
            rt::Window* win = window(w[1]);
            rt::Window* owner = win ? window(w[2]) : nullptr;
            if (!owner) return true;
            const std::string why = QtScreen::inFrontOf(qt_->topWidgetOf(*win), qt_->topWidgetOf(*owner));
            expect(why.empty(), w[1] + " is not kept in front of " + w[2] + ": it " + why);
            // On the desktop, also where the X server stacks them after what the scenario did.
            if (Desktop* d = Desktop::current(); d && !failed_) {
                const std::vector<unsigned long> order = d->stacking();
                const int front = stackingPlace(*d, w[1], order);
                const int back = front < 0 ? -1 : stackingPlace(*d, w[2], order);
                if (back >= 0 && front <= back)
                    fail(currentLine_, w[1] + " is not in front of " + w[2] + " (the X server stacks, front first: " +
                                           stackingText(*d, order) + ")");
            }
        } else if (cmd == "expect-file-dialog-cell") {
            if (need(w, 4)) fileCellsWanted_.push_back({currentLine_, w[1], w[2], w[3]});
        } else if (cmd == "expect-texts-whole") {
            if (!need(w, 2)) return true;
            rt::Window* win = window(w[1]);
            if (!win) return true;
            QWidget* top = qt_->topWidgetOf(*win);
            if (!top || !top->isVisible()) return fail(currentLine_, "window " + w[1] + " is not shown"), true;
            QtScreen::settle();
            // The title bar: a sheet's frame within the frame's client area, else the window manager's frame.
            auto* sub = qobject_cast<QMdiSubWindow*>(top->parentWidget());
            QWidget* bar = sub ? static_cast<QWidget*>(sub) : top->window();
            const int room = sub ? sub->width() : bar->frameGeometry().width();
            const auto nameOf = [this](const QWidget* x) { return controlNameOf(x); };
            const auto offeredOf = [this](const QWidget* x) {
                auto* c = dynamic_cast<rt::Control*>(qt_->renderer().objectOf(x));
                return c ? inventory::pickBoxEntries(*c) : std::vector<std::string>{};
            };
            std::string found;
            for (const std::string& f : textsNotWhole(top, nameOf, bar->windowTitle(), room, offeredOf))
                found += "\n    " + f;
            expect(found.empty(), w[1] + " shows texts not whole:" + found);
            // Money read as money, in every window the sweeps of texts open.
            std::string money;
            const auto objectOf = [this](const QWidget* x) { return qt_->renderer().objectOf(x); };
            for (const std::string& f : moneyNotShown(top, objectOf, nameOf)) money += "\n    " + f;
            expect(money.empty(), w[1] + " shows money not as money:" + money);
        } else if (cmd == "sweep-typed-numbers") {
            if (!need(w, 2)) return true;
            // The words after the window are the lines that open it again after a trial closed it.
            std::vector<std::vector<std::string>> reopen;
            for (std::size_t i = 2; i < w.size() && !failed_; ++i) {
                std::vector<std::string> words;
                std::string error;
                if (!splitWords(w[i], words, error) || words.empty())
                    return fail(currentLine_, "sweep-typed-numbers: line \"" + w[i] + "\": " + error), true;
                reopen.push_back(std::move(words));
            }
            if (rt::Window* win = window(w[1])) sweepTypedNumbers(*win, w[1], reopen);
        } else if (cmd == "expect-title") {
            if (!need(w, 3)) return true;
            rt::Window* win = window(w[1]);
            if (!win) return true;
            // The title bar's text: a sheet's own frame within the frame's client area, else the window's.
            QWidget* top = qt_->topWidgetOf(*win);
            if (!top || !top->isVisible()) return fail(currentLine_, "window " + w[1] + " is not shown"), true;
            QWidget* bar = qobject_cast<QMdiSubWindow*>(top->parentWidget()) ? top->parentWidget() : top->window();
            const std::string got = bar->windowTitle().toStdString();
            expect(got == w[2], w[1] + " title \"" + got + "\", expected \"" + w[2] + "\"");
        } else if (cmd == "expect-cell") {
            if (!need(w, 5)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            const std::string got = g->shownText(w[3], std::atol(w[2].c_str())).toStdString();
            expect(got == w[4], w[1] + " row " + w[2] + " " + w[3] + " shows \"" + got + "\", expected \"" + w[4] + "\"");
            // The screen shows it too: the grid is painted as it holds its rows now, not left as it was
            // before a script changed them.
            if (got == w[4])
                expect(qt_->showsAsPainted(g, g->gridArea()),
                       w[1] + " row " + w[2] + " " + w[3] + " holds \"" + got + "\" but the screen still shows the grid as it was");
        } else if (cmd == "expect-whole") {
            if (!need(w, 4)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            const long row = std::atol(w[2].c_str());
            expect(g->shownWhole(w[3], row), w[1] + " row " + w[2] + " " + w[3] + " shows \"" +
                                                 g->shownText(w[3], row).toStdString() + "\" cut off at its edge");
        } else if (cmd == "expect-tip") {
            if (!need(w, 5)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            const long row = std::atol(w[2].c_str());
            const QRect at = g->objectRect(w[3], row);
            if (at.isNull()) return fail(currentLine_, w[1] + " row " + w[2] + " " + w[3] + " is not on the screen"), true;
            const std::string tip = g->tipAt(at.center()).toStdString();
            expect(tip == w[4], w[1] + " row " + w[2] + " " + w[3] + " tips \"" + tip + "\", expected \"" + w[4] + "\"");
        } else if (cmd == "expect-cell-in-view") {
            if (!need(w, 4)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            expect(g->shownInFull(w[3], std::atol(w[2].c_str())),
                   w[1] + " row " + w[2] + " " + w[3] + " is not shown in full: cut by an edge of the rows or off the screen");
        } else if (cmd == "expect-under") {
            if (!need(w, 4)) return true;
            auto* g = gridWidget(w[1]);
            auto* grid = dynamic_cast<rt::dw::DataWindow*>(control(w[1]));
            if (!g || !grid) return true;
            // A figure below the rows (summary, footer) is painted for the last row or none.
            QRect figure;
            for (long row : {grid->RowCount(), 0L, grid->RowCount() + 1})
                if (figure = g->objectRect(w[2], row); !figure.isNull()) break;
            const QRect column = g->objectRect(w[3], 1);
            if (figure.isNull() || column.isNull())
                return fail(currentLine_, w[1] + ": " + (figure.isNull() ? w[2] : w[3]) + " is not on the screen"), true;
            const int middle = figure.center().x();
            expect(middle >= column.left() && middle <= column.right(),
                   w[1] + ": " + w[2] + " is painted at x " + std::to_string(figure.left()) + " to " +
                       std::to_string(figure.right()) + ", not under " + w[3] + " (x " + std::to_string(column.left()) +
                       " to " + std::to_string(column.right()) + ")");
        } else if (cmd == "keep-cell") {
            if (!need(w, 5)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            kept_[w[4]] = g->shownText(w[3], std::atol(w[2].c_str())).toStdString();
        } else if (cmd == "expect-scroll") {
            if (!need(w, 4)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            // Where the rows (a preview: the sheet) are painted on the screen: the screen shows the grid as it
            // paints at its scroll position now, which is the one expected.
            if (!qt_->showsAsPainted(g, g->gridArea()))
                return fail(currentLine_, w[1] + " is not repainted: the screen shows it scrolled elsewhere"), true;
            const long h = g->presenter().paintedScroll(true), v = g->presenter().paintedScroll(false);
            expect(std::to_string(h) == w[2] && std::to_string(v) == w[3],
                   w[1] + " is painted scrolled to " + std::to_string(h) + " " + std::to_string(v) + ", expected " + w[2] + " " + w[3]);
        } else if (cmd == "expect-selected") {
            if (!need(w, 3)) return true;
            auto* g = gridWidget(w[1]);
            if (!g) return true;
            auto* grid = dynamic_cast<rt::dw::DataWindow*>(control(w[1]));
            const long row = std::atol(w[2].c_str());
            // Painted highlighted, in the rows the grid shows, as the screen shows them once the user looks.
            QtScreen::settle();
            if (!qt_->showsAsPainted(g, g->gridArea()))
                return fail(currentLine_, w[1] + " is not repainted: the screen shows other rows or marks than it holds"), true;
            const long first = g->presenter().firstRowOnScreen(), last = g->presenter().lastRowOnScreen();
            expect(row >= first && row <= last, w[1] + " row " + w[2] + " is not on the screen (rows " +
                                                     std::to_string(first) + " to " + std::to_string(last) + " show)");
            if (!failed_) expect(grid && grid->IsSelected(row), w[1] + " row " + w[2] + " is not shown selected");
        } else if (cmd == "expect-text") {
            if (!need(w, 3)) return true;
            rt::Control* c = control(w[1]);
            QWidget* wid = c ? shown(*c, w[1]) : nullptr;
            if (!wid) return true;
            std::string got;
            shownText(*c, wid, got);
            expect(got == w[2], w[1] + " shows \"" + got + "\", expected \"" + w[2] + "\"");
        } else if (cmd == "expect-no-popup") {
            // A drop-down's list or a pop-up left open stands over the window and takes the next click.
            if (QWidget* popup = QApplication::activePopupWidget())
                fail(currentLine_, std::string("a ") + popup->metaObject()->className() + " stands open");
        } else if (cmd == "expect-focus") {
            if (!need(w, 2)) return true;
            rt::Control* c = control(w[1]);
            QWidget* wid = c ? shown(*c, w[1]) : nullptr;
            if (!wid) return true;
            // Who has it instead: the focus widget and the widgets holding it, by class and name.
            std::string holder;
            for (QWidget* f = QApplication::focusWidget(); f && holder.size() < 200; f = f->parentWidget())
                if (rt::Object* o = qt_->renderer().objectOf(f); o || holder.empty())
                    holder += (holder.empty() ? "" : " in ") + std::string(f->metaObject()->className()) +
                              (o ? " " + o->name() : std::string());
            expect(holdsKeyboard(wid), w[1] + " does not have the focus (" + (holder.empty() ? "nothing" : holder) + " has)");
        } else if (cmd == "expect-enabled" || cmd == "expect-disabled") {
            if (!need(w, 2)) return true;
            if (rt::Menu* m = w[1].find('.') == std::string::npos ? menuItem(w[1]) : nullptr) {
                // As the user sees it: the item on the screen, grey when disabled.
                QAction* a = qt_->actionOf(*m, app.activeWindow());
                if (!a) return fail(currentLine_, "menu item " + w[1] + " is not on the screen"), true;
                const bool on = a->isEnabled();
                expect(on == (cmd == "expect-enabled"), "menu item " + w[1] + (on ? " is enabled" : " is disabled"));
                return true;
            }
            rt::Control* c = control(w[1]);
            QWidget* wid = c ? shown(*c, w[1]) : nullptr;
            if (!wid) return true;
            const bool on = wid->isEnabled();
            expect(on == (cmd == "expect-enabled"), w[1] + (on ? " is enabled" : " is disabled"));
            // A disabled control also looks disabled.
            if (!on && cmd == "expect-disabled") {
                const std::string why = QtScreen::looksDisabled(wid);
                expect(why.empty(), w[1] + " is disabled but " + why);
            }
        } else if (cmd == "expect-visible" || cmd == "expect-hidden") {
            if (!need(w, 2)) return true;
            rt::Control* c = control(w[1]);
            if (!c) return true;
            QWidget* wid = qt_->widgetOf(*c);
            const bool on = wid && wid->isVisibleTo(wid->window()) && wid->window()->isVisible();
            expect(on == (cmd == "expect-visible"), w[1] + (on ? " is visible" : " is hidden"));
        } else if (cmd == "expect-checked" || cmd == "expect-unchecked") {
            if (!need(w, 2)) return true;
            rt::Control* c = control(w[1]);
            QWidget* wid = c ? shown(*c, w[1]) : nullptr;
            if (!wid) return true;
            auto* b = qobject_cast<QAbstractButton*>(wid);
            if (!b || !b->isCheckable()) return fail(currentLine_, w[1] + " is not a check box or radio button"), true;
            const bool on = b->isChecked();
            expect(on == (cmd == "expect-checked"), w[1] + (on ? " is checked" : " is not checked"));
        } else if (cmd == "expect-menu-end") {
            if (!need(w, 3)) return true;
            rt::Menu* item = menuItem(w[1]);
            if (!item) return fail(currentLine_, "no menu item " + w[1]), true;
            QAction* a = qt_->actionOf(*item, app.activeWindow());
            if (!a || !a->menu()) return fail(currentLine_, "menu item " + w[1] + " is not a drop-down on the screen"), true;
            // Opened as the user opens it (what it adds as it opens shows), read, closed again.
            QMenu* drop = a->menu();
            drop->popup(QPoint(0, 0));
            QtScreen::settle();
            std::vector<std::string> shown;
            for (QAction* e : drop->actions()) {
                if (!e->isVisible()) continue;
                QString t = e->isSeparator() ? QStringLiteral("-") : e->text();
                t.remove(QRegularExpression(QStringLiteral("&(?=.)")));
                shown.push_back(t.toStdString());
            }
            drop->hide();
            QtScreen::settle();
            const std::vector<std::string> want(w.begin() + 2, w.end());
            const bool ends = shown.size() >= want.size() && std::equal(want.rbegin(), want.rend(), shown.rbegin());
            std::string list;
            for (const auto& t : shown) list += (list.empty() ? "" : " | ") + t;
            expect(ends, w[1] + " shows: " + list);
        } else if (cmd == "expect-items") {
            if (!need(w, 3)) return true;
            rt::Control* c = control(w[1]);
            QWidget* wid = c ? shown(*c, w[1]) : nullptr;
            if (!wid) return true;
            Items items;
            if (!listItems(wid, items, dynamic_cast<rt::TreeView*>(c) != nullptr)) return fail(currentLine_, w[1] + " has no items"), true;
            const long n = items.texts.size();
            expect(n == std::atol(w[2].c_str()), w[1] + " has " + std::to_string(n) + " items, expected " + w[2]);
        } else {
            return false;
        }
        return true;
    }

    bool quoted(std::size_t i) const { return line_ && i < line_->quoted.size() && line_->quoted[i]; }

private:
    std::string file_;
    std::vector<Line> lines_;
    Mode mode_;
    std::unique_ptr<QtScreen> qt_;
    std::size_t pc_ = 0;
    const Line* line_ = nullptr;
    int currentLine_ = 0;
    double largeScale_ = 0;   // database large SCALE: the demo grown (bench/gen_large.h)
    bool demoPass_ = false;   // measureOnDemo: the demo's run before a large one
    std::map<int, double>* demoRecord_ = nullptr;      // where the demo's run keeps its times
    const std::map<int, double>* demoTimes_ = nullptr;  // the times the large run compares with
    double lastLineMs_ = 0;   // the processor time the line before took, its posted events and repaints included
    std::vector<double> began_;  // the processor time (cpuMsNow) when the lines running now began (nested in
                                 // response windows they opened)

    // The share of one core (percent) the program uses over `seconds` with nothing done: its event loop waits
    // for what comes (repaints, its own timers) and the program's clock runs with the wall clock, so the
    // windows' timer events fall due as they would. -1 without the Qt front end (nothing is drawn).
    // With MD_SCENARIO_FIGURES set, a measured figure goes to the standard error with its line and the window
    // in front, so a sweep's figures can be read.
    void figure(const char* format, double value) {
        if (!std::getenv("MD_SCENARIO_FIGURES")) return;
        char text[96];
        std::snprintf(text, sizeof text, format, value);
        rt::Window* w = rt::app().activeWindow();
        std::fprintf(stderr, "%s:%d %s %s\n", file_.c_str(), currentLine_, w ? w->className().c_str() : "-", text);
    }
    double idleCpuPercent(double seconds) {
        if (!qt_) return -1;
        QtScreen::settle();
        auto cpu = [] {
            timespec t{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
        };
        const double cpu0 = cpu();
        const auto wall0 = std::chrono::steady_clock::now();
        const int steps = std::max(1, static_cast<int>(std::lround(seconds * 4)));
        for (int i = 0; i < steps; ++i) {
            QEventLoop wait;
            QTimer::singleShot(static_cast<int>(seconds * 1000 / steps), &wait, &QEventLoop::quit);
            wait.exec();
            rt::app().advanceTime(seconds / steps);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        return (cpu() - cpu0) / std::max(wall, 1e-3) * 100;
    }
    bool failed_ = false;
    std::vector<std::string> failures_;
    std::vector<rt::ErrorObject> errors_;
    NumberSweep numberSweep_;   // sweep-typed-numbers: the trials of each window class
    SweepSeen sweepSeen_;       // what came up during the trial running
    bool sweeping_ = false;
    // The sweep running: its hands, the window class swept and the lines that open it again, and what the
    // trials run inside a response window opened again found.
    SweepHands* sweepHands_ = nullptr;
    std::string sweptClass_;
    std::vector<std::vector<std::string>> sweepReopen_;
    std::vector<std::string> sweepFaults_;
    bool sweptInside_ = false;
    fs::path dbFile_;
    std::vector<std::string> allowedBroken_;  // record rules the scenario means to leave broken
    std::size_t errorsChecked_ = 0;
    std::size_t messagesChecked_ = 0;
    std::map<std::string, std::string> kept_;  // keep-cell's texts by name
    std::size_t openedChecked_ = 0;
    std::vector<rt::Ref<rt::Window>> updated_;  // windows whose grids wrote in the unit pending
    std::vector<rt::Ref<rt::Window>> saved_;    // windows that saved during the line
    // Windows a scenario knows to show, after a save, what is not stored (allow-unlike-stored), and
    // whether they did.
    std::map<std::string, bool> allowedUnlike_;
};

}  // namespace

rt::sql::Transaction& transaction() { return scenarioDb(); }

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error,
                std::vector<bool>* quoted) {
    words.clear();
    if (quoted) quoted->clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    switch (e) {
                        case 'n': w += '\n'; break;
                        case 'r': w += '\r'; break;
                        case 't': w += '\t'; break;
                        default: w += e; break;
                    }
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "text right after a closing quote";
                return false;
            }
            words.push_back(w);
            if (quoted) quoted->push_back(true);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
            words.push_back(w);
            if (quoted) quoted->push_back(false);
        }
    }
    return true;
}

Result runScenario(const fs::path& file, const fs::path& workDir, bool keep, Mode mode) {
    Result bad;
    bad.ok = false;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        bad.failures.push_back(file.string() + ": cannot read");
        return bad;
    }
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;
        std::vector<std::string> words;
        std::string error;
        std::vector<bool> q;
        if (!splitWords(text, words, error, &q)) {
            bad.failures.push_back(file.string() + ":" + std::to_string(number) + ": " + error);
            return bad;
        }
        lines.push_back(Line{number, std::move(words), std::move(q)});
    }

    fs::path base = workDir.empty() ? fs::temp_directory_path() : workDir;
    std::random_device rd;
    fs::path dir;
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        dir = base / ("md-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000));
        if (fs::create_directories(dir, ec)) break;
        dir.clear();
    }
    if (dir.empty()) {
        bad.failures.push_back(file.string() + ": cannot make a program directory under " + base.string());
        return bad;
    }

    // A large database's openings compared with the demo's: the same lines run on the demo first.
    std::map<int, double> demoTimes;
    const bool large = std::any_of(lines.begin(), lines.end(), [](const Line& l) {
        return l.words.size() == 3 && l.words[0] == "database" && l.words[1] == "large";
    });
    const bool compared = large && std::any_of(lines.begin(), lines.end(), [](const Line& l) {
        return l.words[0] == "expect-opened-within-demo";
    });
    if (compared) {
        const fs::path demoDir = dir / "demo";
        fs::create_directories(demoDir, ec);
        Runner onDemo(file.filename().string(), lines, mode);
        onDemo.measureOnDemo(&demoTimes);
        Result d = onDemo.run(demoDir);
        fs::remove_all(demoDir, ec);
        if (!d.ok) {
            for (std::string& f : d.failures) f = "on the demo database: " + f;
            d.programDir = dir.string();
            if (!keep) fs::remove_all(dir, ec);
            return d;
        }
    }
    Runner runner(file.filename().string(), lines, mode);
    if (compared) runner.compareWithDemo(&demoTimes);
    Result r;
    r = runner.run(dir);
    r.programDir = dir.string();
    if (!keep) fs::remove_all(dir, ec);
    return r;
}

}  // namespace scn
