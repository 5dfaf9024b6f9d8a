// The Qt front end: start of the program to its first window against a minimal Qt program showing one window
// (and, for reference, the same window showing the login's Chinese title in bold and a line of its labels in
// the program's faces: the toolkit's own font work, which the empty window never does), and a grid of 1,000 visible cells painted through the screen canvas against the same texts painted with
// plain QPainter calls.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "database/database.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/qt_canvas.h"

extern char** environ;

namespace {

std::string g_self;

// Runs a program to its end in `dir`; false when it failed.
bool runProgram(const std::string& exe, const std::vector<std::string>& args, const std::string& dir) {
    std::vector<char*> argv;
    std::string exeCopy = exe;
    argv.push_back(exeCopy.data());
    std::vector<std::string> copies(args);
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ);
    std::filesystem::current_path(here);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::string& programDir() {
    static std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("mealdesk-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        std::string error;
        if (!db::createDatabase((d / "mealdesk.db").string(), true, &error)) std::abort();
        return d.string();
    }();
    return dir;
}

// Both programs start in turn (the order alternating), so a busy machine weighs on both alike. The
// benchmark's time is mealdesk's; the counters give both medians and their ratio (the goal: <= 1.5).
void BM_StartToFirstWindowAgainstMinimalQt(benchmark::State& state) {
    const std::string dir = programDir();
    auto timed = [&](const std::string& exe, const char* option) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = runProgram(exe, {option}, dir);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return ok ? ms : -1.0;
    };
    // The first start of a program directory writes its settings; it is not what a user waits for daily.
    if (timed(MEALDESK_EXE, "--quit-after-show") < 0) state.SkipWithError("mealdesk failed");
    std::vector<double> mealdesk, minimal, text;
    int turn = 0;
    for (auto _ : state) {
        // The three programs take turns at going first.
        double md = 0, mini = 0, txt = 0;
        for (int k = 0; k < 3; ++k) {
            switch ((turn + k) % 3) {
                case 0: md = timed(MEALDESK_EXE, "--quit-after-show"); break;
                case 1: mini = timed(g_self, "--minimal-window"); break;
                default: txt = timed(g_self, "--minimal-text-window"); break;
            }
        }
        ++turn;
        if (md < 0 || mini < 0 || txt < 0) {
            state.SkipWithError("a program failed");
            break;
        }
        mealdesk.push_back(md);
        minimal.push_back(mini);
        text.push_back(txt);
        state.SetIterationTime(md / 1000.0);
    }
    if (mealdesk.empty()) return;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    const double md = median(mealdesk), mini = median(minimal), txt = median(text);
    state.counters["mealdesk_ms"] = md;
    state.counters["minimal_ms"] = mini;
    state.counters["ratio"] = md / mini;
    state.counters["text_window_ms"] = txt;
    state.counters["ratio_to_text_window"] = md / txt;
}
BENCHMARK(BM_StartToFirstWindowAgainstMinimalQt)->Unit(benchmark::kMillisecond)->Iterations(30)->UseManualTime();

// The minimal program: one window, ended as soon as it is on the screen (found the same way mealdesk's
// --quit-after-show finds its first window). With `withText`, the window shows the login's title in bold and
// a line of its labels, in the faces the program gives widgets.
int minimalWindow(int argc, char** argv, bool withText) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("minimal");
    w.resize(350, 140);
    if (withText) {
        QFont ui = QApplication::font();
        ui.setFamilies(rt::qt::familiesFor(QString()));
        QApplication::setFont(ui);
        auto* title = new QLabel(QStringLiteral("餐饮管理系统"), &w);
        QFont bold = title->font();
        bold.setBold(true);
        bold.setPixelSize(24);
        title->setFont(bold);
        title->move(10, 10);
        (new QLabel(QStringLiteral("操作员：　口　令：　确定　取消"), &w))->move(10, 60);
    }
    w.show();
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->width() > 0) QCoreApplication::exit(0);
    });
    timer.start();
    return app.exec();
}

// ---- painting a grid of 20 x 50 cells

constexpr int kCols = 20, kRows = 50, kCellW = 80, kCellH = 20;

const std::vector<std::string>& cellTexts() {
    static std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        const char* words[] = {"宫保鸡丁", "128.50", "A01", "大厅", "2024-05-06", "会员卡", "空闲", "已结帐"};
        for (int i = 0; i < kCols * kRows; ++i) t.push_back(std::string(words[i % 8]) + std::to_string(i % 100));
        return t;
    }();
    return texts;
}

void BM_PaintGridThroughCanvas(benchmark::State& state) {
    QImage img(kCols * kCellW, kRows * kCellH, QImage::Format_RGB32);
    const auto& texts = cellTexts();
    for (auto _ : state) {
        QPainter p(&img);
        rt::qt::QtCanvas c(&p, {img.width(), img.height()});
        rt::draw::Font f;
        f.face = "宋体";
        f.height = -12;
        c.setFont(f);
        c.setBkMode(rt::draw::BkMode::Transparent);
        c.setTextColor(0);
        const rt::draw::Brush even = rt::draw::Brush::solid(rt::draw::rgb(255, 255, 255));
        const rt::draw::Brush odd = rt::draw::Brush::solid(rt::draw::rgb(255, 255, 200));
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kCols; ++col) {
                rt::draw::Rect cell = rt::draw::Rect::xywh(col * kCellW, r * kCellH, kCellW, kCellH);
                c.fillRect(cell, r % 2 ? odd : even);
                c.drawText(texts[r * kCols + col], cell, rt::draw::dt::SingleLine | rt::draw::dt::VCenter);
            }
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(BM_PaintGridThroughCanvas)->Unit(benchmark::kMicrosecond);

void BM_PaintGridPlainQPainter(benchmark::State& state) {
    QImage img(kCols * kCellW, kRows * kCellH, QImage::Format_RGB32);
    const auto& texts = cellTexts();
    const QFont font = rt::qt::mapFont(QStringLiteral("宋体"), 12);
    for (auto _ : state) {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        const QColor even(255, 255, 255), odd(200, 255, 255);
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kCols; ++col) {
                const QRect cell(col * kCellW, r * kCellH, kCellW, kCellH);
                p.fillRect(cell, r % 2 ? odd : even);
                const std::string& t = texts[r * kCols + col];
                p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
            }
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(BM_PaintGridPlainQPainter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--minimal-window") == 0) return minimalWindow(argc, argv, false);
        if (std::strcmp(argv[i], "--minimal-text-window") == 0) return minimalWindow(argc, argv, true);
    }
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(programDir());
    return 0;
}
