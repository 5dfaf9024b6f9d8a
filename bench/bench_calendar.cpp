// The desk calendar: laying out a month (the grid's own layout of day cells and note marks) and painting the
// grid through the screen canvas, against the same drawing calls made straight on QPainter. Each iteration
// lays out and paints one month; the months run through two years with notes on some of their days.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "runtime/core/core.h"
#include "runtime/dw/present_view.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/sys/dates.h"
#include "runtime/sys/format.h"
#include "runtime/sys/ini.h"
#include "staffkit/w_calendar_1.h"

namespace {

const char* kMonths[] = {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
constexpr int kCellW = 46, kCellH = 26, kHeadH = 44;

void BM_CalendarMonthThroughWindow(benchmark::State& state) {
    rt::Application application;
    rt::HeadlessDriver driver{application};
    staffkit::registerCalendar();
    auto cal = rt::open<staffkit::w_calendar_1>("w_calendar_1");
    rt::dw::Presenter presenter(*cal->dw_calendar);
    QImage img(7 * kCellW, kHeadH + 6 * kCellH, QImage::Format_RGB32);
    int i = 0;
    for (auto _ : state) {
        cal->ue_show_month(std::to_string(2023 + (i / 12) % 2), kMonths[i % 12]);
        ++i;
        QPainter p(&img);
        rt::qt::QtCanvas c(&p, {img.width(), img.height()});
        presenter.paint(c);
    }
    state.SetItemsProcessed(state.iterations());
    rt::close(*cal);
}
BENCHMARK(BM_CalendarMonthThroughWindow)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The same cells, heading and marks: the dates worked out and drawn with plain QPainter calls.
void BM_CalendarMonthPlainQPainter(benchmark::State& state) {
    QImage img(7 * kCellW, kHeadH + 6 * kCellH, QImage::Format_RGB32);
    const QFont font = rt::qt::mapFont(QStringLiteral("宋体"), 13);
    const QFont head = rt::qt::mapFont(QStringLiteral("宋体"), 19);
    int i = 0;
    for (auto _ : state) {
        const int year = 2023 + (i / 12) % 2, month = i % 12 + 1;
        ++i;
        const rt::Date first{year, month, 1};
        const int w = static_cast<int>(((rt::daysAfter(rt::Date{1980, 1, 6}, first) % 7) + 7) % 7);
        const int days = rt::daysInMonth(year, month);
        QPainter p(&img);
        p.fillRect(img.rect(), Qt::white);
        p.setFont(head);
        p.drawText(QRect(0, 2, 7 * kCellW - 90, 19), Qt::AlignCenter,
                   QString::fromStdString(std::to_string(year) + "年" + rt::formatLong(month, "00") + "月"));
        p.setFont(font);
        for (int n = 1; n <= 42; ++n) {
            const int col = (n - 1) % 7, row = (n - 1) / 7;
            const QRect cell(col * kCellW, kHeadH + row * kCellH, kCellW - 1, kCellH - 1);
            p.fillRect(cell, col == 0 || col == 6 ? QColor(240, 202, 166) : QColor(240, 251, 255));
            const int d = n - w;
            if (d < 1 || d > days) continue;
            QString text = QString::fromStdString(rt::formatLong(d, "00"));
            if (d % 5 == 0) text += QStringLiteral("\n        ●");
            p.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalendarMonthPlainQPainter)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // A program directory of its own with notes on every fifth day of the two years.
    const auto dir = std::filesystem::temp_directory_path() / ("mealdesk-bench-calendar-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    for (int y = 2023; y <= 2024; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 5; d <= 28; d += 5)
                rt::setProfileString("calendar.INI", "RECORD",
                                     std::to_string(y) + "/" + rt::formatLong(m, "00") + "/" + rt::formatLong(d, "00"),
                                     "订餐", rt::TextCoding::Cp936);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
