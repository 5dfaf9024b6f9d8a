// The owner-drawn controls on the Qt front end: every state of a control painted through the screen canvas
// against the same drawing calls made straight on QPainter, side by side (goal: the canvas at most twice
// the plain calls). One iteration paints all states of the control once; each runs 1,000 iterations.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "runtime/core/core.h"
#include "runtime/draw/image.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/qt_canvas.h"
#include "search/uo_comctl_datetime.h"
#include "widgets/nvo_tab.h"
#include "widgets/uo_commandbutton.h"
#include "widgets/uo_coolbutton.h"
#include "widgets/uo_xpbutton.h"

namespace {

namespace fs = std::filesystem;

// The controls on one open window, built once.
struct Fixture {
    // Sets up in dependency order: the icon file exists before its path is handed to the controls,
    // and the window is open before anything is placed on it.
    Fixture() {
        dir = fs::temp_directory_path() / ("mealdesk-bench-controls-" + std::to_string(getpid()));
        fs::create_directories(dir);
        icon = (dir / "icon.ico").string();
        // A single-colour 16 by 16 picture. The plain benchmarks load the same file, so both sides
        // draw the same icon.
        rt::draw::Image(16, 16, rt::draw::Image::pixel(rt::draw::rgb(40, 120, 220))).writePng(icon);
        driver = std::make_unique<rt::HeadlessDriver>(app);
        auto w = std::make_shared<rt::Window>();
        w->setWidth(3000);
        w->setHeight(2000);
        // A plain pointer that owns nothing. The local shared pointer ends with this constructor,
        // so later use relies on the window that openObject was given staying alive.
        window = w.get();
        app.openObject(w);
        xp = place<widgets::uo_commandbutton>([&](widgets::uo_commandbutton& b) {
            // Controls are sized in units, so the pixel sizes are converted. They must stay equal
            // to the image and canvas sizes in the benchmarks, here 100 by 30.
            b.resize(rt::pixelsToUnitsX(100), rt::pixelsToUnitsY(30));
            b.setText("查询");
            b.is_icon_file = icon;
            b.ii_draw_edge = 1;
        });
        picker = place<search::uo_comctl_datetime>([](search::uo_comctl_datetime& p) {
            p.resize(rt::pixelsToUnitsX(110), rt::pixelsToUnitsY(22));
        });
        cool = place<widgets::uo_coolbutton>([&](widgets::uo_coolbutton& b) {
            b.resize(rt::pixelsToUnitsX(110), rt::pixelsToUnitsY(30));
            b.setText("导出");
            b.is_picture_name = icon;
        });
        tab = window->add<rt::Tab>("tab_bench");
        tab->resize(rt::pixelsToUnitsX(360), rt::pixelsToUnitsY(200));
        // The plain tab benchmark repeats these captions in the same order. Change both together,
        // or the two sides draw different text.
        const char* pages[] = {"会员资料", "消费记录", "积分"};
        for (int i = 0; i < 3; ++i) {
            auto* p = tab->addPage<rt::TabPage>("page" + std::to_string(i), pages[i]);
            p->resize(tab->width(), rt::pixelsToUnitsY(170));
        }
        // Comes after the pages are added, so the painter is handed a tab that already has all
        // three.
        painter.of_init(tab);
    }
    // The error_code overload reports a failed removal instead of throwing, which a destructor
    // must not do.
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Creates a control, lets design set its properties, puts it on the window under a unique name
    // (c1, c2, ...) and then fires its constructor event, so the event sees both the properties
    // and the parent. Callers must spell out T, because a lambda cannot be deduced through
    // std::function.
    template <class T>
    T* place(const std::function<void(T&)>& design) {
        auto c = std::make_shared<T>();
        design(*c);
        auto* placed = static_cast<T*>(window->adopt(c, "c" + std::to_string(++n)));
        placed->triggerEvent("constructor");
        return placed;
    }
    fs::path dir;
    std::string icon;
    // Declared before driver, which is built on it. Members are destroyed in reverse order, so the
    // driver goes first.
    rt::Application app;
    std::unique_ptr<rt::HeadlessDriver> driver;
    rt::Window* window = nullptr;
    widgets::uo_commandbutton* xp = nullptr;
    search::uo_comctl_datetime* picker = nullptr;
    widgets::uo_coolbutton* cool = nullptr;
    rt::Tab* tab = nullptr;
    widgets::nvo_tab painter;
    // Count of controls placed so far, used by place to keep their names distinct.
    int n = 0;
};

// Built on the first call, which the benchmarks make ahead of their timed loop, so the set-up is
// not measured. All later benchmarks share the same controls, so a state set on one must be undone
// or set again before the next paint. The first call needs main's set-up to be done.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Takes the colour apart through the accessors, so nothing here depends on how the runtime packs
// its channels.
QColor q(rt::draw::Color c) { return QColor(rt::draw::redOf(c), rt::draw::greenOf(c), rt::draw::blueOf(c)); }

// Uses the runtime's font mapping rather than Qt's own substitution for this family name.
QFont captionFont() { return rt::qt::mapFont(QStringLiteral("宋体"), 12); }

// A 3-D edge of one pixel on each side.
void edge(QPainter& p, QRect r, QColor topLeft, QColor bottomRight) {
    // QRect's right and bottom are the last pixels inside the rectangle, so the lines stay within
    // it: for a width of 110 from 0, the right line is at x = 109.
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    // This pair is drawn second and so takes the shared corners: the top right and bottom left
    // pixels end in the bottomRight colour.
    p.setPen(bottomRight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// ---- XP-style button: normal, hot, pressed

void BM_XpButtonStatesThroughCanvas(benchmark::State& state) {
    Fixture& f = fixture();
    QImage img(100, 30, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int look = 0; look < 3; ++look) {
            // A new painter for each state, as on the plain side, so the cost of starting and
            // ending one counts in both figures. The canvas is declared after the painter it
            // points to and is destroyed before it.
            QPainter p(&img);
            rt::qt::QtCanvas c(&p, {100, 30});
            f.xp->paintFace(c, look);
        }
    }
}
BENCHMARK(BM_XpButtonStatesThroughCanvas)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_XpButtonStatesPlainQPainter(benchmark::State& state) {
    Fixture& f = fixture();
    widgets::uo_commandbutton& b = *f.xp;
    QImage img(100, 30, QImage::Format_RGB32);
    // Loading, scaling and greying are done once outside the loop, so the baseline measures
    // drawing calls alone.
    const QImage icon = QImage(QString::fromStdString(f.icon)).scaled(16, 16);
    const QImage shadow = icon.convertToFormat(QImage::Format_Grayscale8);
    // The two areas meet without overlap and leave a one-pixel border: pic covers x 1 to 29 and
    // cap x 30 to 98, both y 1 to 28.
    const QRect client(0, 0, 100, 30), pic(1, 1, 29, 28), cap(30, 1, 69, 28);
    const QFont font = captionFont();
    // These four tables are indexed by look, so each must keep the order normal, hot, pressed. The
    // colours are read from the control itself, which keeps both sides on the same palette.
    const long back[] = {b.il_back_color_normal, b.il_back_color_hot, b.il_back_color_pressed};
    const long picture[] = {b.il_picture_color_normal, b.il_picture_color_hot, b.il_picture_color_pressed};
    const long border[] = {b.il_border_color_normal, b.il_border_color_hot, b.il_border_color_pressed};
    const long text[] = {b.il_text_color_normal, b.il_text_color_hot, b.il_text_color_pressed};
    for (auto _ : state) {
        for (int look = 0; look < 3; ++look) {
            QPainter p(&img);
            p.fillRect(cap, q(static_cast<rt::draw::Color>(back[look])));
            p.fillRect(pic, q(static_cast<rt::draw::Color>(picture[look])));
            p.setPen(q(static_cast<rt::draw::Color>(border[look])));
            // A one-pixel outline covers one pixel more than the rectangle's size, so 99 by 29
            // fills the full 100 by 30.
            p.drawRect(client.adjusted(0, 0, -1, -1));
            const int x = pic.left() + 6, y = pic.top() + 6;
            // The hot look lifts the icon: with x and y at 7, the grey shadow goes to 8,8 first
            // and the icon to 6,6 over it.
            if (look == 1) {
                p.drawImage(x + 1, y + 1, shadow);
                p.drawImage(x - 1, y - 1, icon);
            } else {
                p.drawImage(x, y, icon);
            }
            // Drawn over the border just painted. Hot has light at the top left and looks raised;
            // pressed swaps the colours and looks sunken.
            if (look) edge(p, client, look == 1 ? Qt::white : Qt::gray, look == 1 ? Qt::gray : Qt::white);
            p.setFont(font);
            p.setPen(q(static_cast<rt::draw::Color>(text[look])));
            p.drawText(cap, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("查询"));
        }
    }
}
BENCHMARK(BM_XpButtonStatesPlainQPainter)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// ---- date picker: normal, focused, disabled, no date

void BM_DatePickerStatesThroughCanvas(benchmark::State& state) {
    Fixture& f = fixture();
    search::uo_comctl_datetime& d = *f.picker;
    QImage img(110, 22, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int s = 0; s < 4; ++s) {
            // The state changes run inside the timed loop, so they count with the painting. Only
            // state 2 is disabled; state 3 switches the control on again.
            d.setEnabled(s != 2);
            if (s == 1) d.setFocus();
            QPainter p(&img);
            rt::qt::QtCanvas c(&p, {110, 22});
            d.paint(c, 110, 22);
            // Drops the focus straight after the focused paint, so the following states are drawn
            // without it.
            if (s == 1) f.window->setFocusTo(nullptr);
        }
        d.setEnabled(true);
    }
}
BENCHMARK(BM_DatePickerStatesThroughCanvas)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_DatePickerStatesPlainQPainter(benchmark::State& state) {
    QImage img(110, 22, QImage::Format_RGB32);
    const QFont font = captionFont();
    // The date is split up so that the year alone can be highlighted in the focused state.
    const QString pieces[] = {QStringLiteral("2024"), QStringLiteral("-"), QStringLiteral("03"), QStringLiteral("-"),
                              QStringLiteral("05")};
    for (auto _ : state) {
        for (int s = 0; s < 4; ++s) {
            QPainter p(&img);
            p.fillRect(0, 0, 110, 22, s == 2 ? QColor(192, 192, 192) : Qt::white);
            edge(p, QRect(0, 0, 110, 22), Qt::gray, Qt::white);
            // Sits one pixel inside the first edge, and the two together form a sunken frame two
            // pixels thick.
            edge(p, QRect(1, 1, 108, 20), Qt::black, QColor(192, 192, 192));
            p.setFont(font);
            int x = 4;
            for (int i = 0; i < 5; ++i) {
                const int w = p.fontMetrics().horizontalAdvance(pieces[i]);
                // The highlight goes under the text, so it is filled before the piece is drawn,
                // one pixel wider on each side.
                if (s == 1 && i == 0) p.fillRect(x - 1, 4, w + 2, 14, QColor(0, 0, 128));
                p.setPen(s >= 2 ? Qt::gray : (s == 1 && i == 0 ? Qt::white : Qt::black));
                p.drawText(x, 16, pieces[i]);
                x += w;
            }
            for (int i = 0; i < 2; ++i) {
                // Two stacked buttons of 16 by 9 at y 2 and y 11, ending at x 107, just inside the
                // inner edge at x 108.
                const QRect b(92, 2 + i * 9, 16, 9);
                p.fillRect(b, QColor(192, 192, 192));
                edge(p, b, Qt::white, Qt::gray);
                p.setBrush(Qt::black);
                p.drawPolygon(QPolygon({QPoint(97, 7 + i * 9), QPoint(103, 7 + i * 9), QPoint(100, 4 + i * 12)}));
            }
        }
    }
}
BENCHMARK(BM_DatePickerStatesPlainQPainter)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// ---- cool button: normal, hover, pressed, focused

void BM_CoolButtonStatesThroughCanvas(benchmark::State& state) {
    Fixture& f = fixture();
    widgets::uo_coolbutton& b = *f.cool;
    QImage img(110, 30, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int s = 0; s < 4; ++s) {
            // Hover stays set while pressed, so state 2 has both flags on.
            b.ib_hover = s == 1 || s == 2;
            b.ib_pressed = s == 2;
            if (s == 3) b.setFocus();
            QPainter p(&img);
            rt::qt::QtCanvas c(&p, {110, 30});
            b.drawOn(c);
            // The button is shared and the loop starts over at the normal state, which must not be
            // painted with focus.
            if (s == 3) f.window->setFocusTo(nullptr);
        }
    }
    b.ib_hover = b.ib_pressed = false;
}
BENCHMARK(BM_CoolButtonStatesThroughCanvas)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_CoolButtonStatesPlainQPainter(benchmark::State& state) {
    Fixture& f = fixture();
    QImage img(110, 30, QImage::Format_RGB32);
    QImage face(110, 30, QImage::Format_RGB32);
    {
        // The block ends this painter before face is used as a source image. The gradient is
        // computed once here and only copied in the loop.
        QPainter p(&face);
        QLinearGradient g(0, 0, 0, 30);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(200, 210, 230));
        p.fillRect(face.rect(), g);
    }
    const QImage icon = QImage(QString::fromStdString(f.icon)).scaled(24, 24);
    const QFont font = captionFont();
    for (auto _ : state) {
        for (int s = 0; s < 4; ++s) {
            QPainter p(&img);
            p.drawImage(0, 0, face);
            if (s == 1 || s == 2) edge(p, QRect(0, 0, 110, 30), s == 1 ? Qt::white : Qt::gray, s == 1 ? Qt::gray : Qt::white);
            else {
                p.setPen(QColor(0, 60, 116));
                p.drawRect(0, 0, 109, 29);
            }
            // Pressed moves icon and caption one pixel right and down: the icon goes from 3,3 to
            // 4,4.
            const int shift = s == 2 ? 1 : 0;
            p.drawImage(3 + shift, 3 + shift, icon);
            p.setFont(font);
            p.setPen(s == 1 || s == 2 ? QColor(0, 0, 160) : Qt::black);
            p.drawText(QRect(29 + shift, shift, 81, 30), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("导出"));
            if (s == 3) {
                p.setPen(QPen(Qt::black, 1, Qt::DotLine));
                p.drawRect(4, 4, 101, 21);
            }
        }
    }
}
BENCHMARK(BM_CoolButtonStatesPlainQPainter)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// ---- tab painter: the whole control, a plain and a hot tab

void BM_TabPainterThroughCanvas(benchmark::State& state) {
    Fixture& f = fixture();
    QImage img(360, 200, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int hot = 0; hot < 2; ++hot) {
            // Sets the flag directly in the painter's table, so no mouse input is needed to get
            // the hot look.
            f.painter.istr_tabinfo[1].hot = hot == 1;
            QPainter p(&img);
            rt::qt::QtCanvas c(&p, {360, 200});
            f.painter.of_draw(c);
        }
    }
}
BENCHMARK(BM_TabPainterThroughCanvas)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_TabPainterPlainQPainter(benchmark::State& state) {
    Fixture& f = fixture();
    QImage img(360, 200, QImage::Format_RGB32);
    const QFont font = captionFont();
    const QString captions[] = {QStringLiteral("会员资料"), QStringLiteral("消费记录"), QStringLiteral("积分")};
    for (auto _ : state) {
        for (int hot = 0; hot < 2; ++hot) {
            // Allocated anew for each paint, like the image of each tab below, so this baseline
            // includes the cost of drawing through off-screen buffers.
            QImage mem(361, 201, QImage::Format_RGB32);
            QPainter m(&mem);
            m.fillRect(0, 0, 360, 200, QColor(212, 208, 200));
            m.setPen(Qt::gray);
            m.drawRect(0, 23, 359, 176);
            int x = 4;
            for (int i = 0; i < 3; ++i) {
                const int w = 12 + m.fontMetrics().horizontalAdvance(captions[i]), h = 20;
                QImage tabImg(w + 1, h + 1, QImage::Format_RGB32);
                QPainter t(&tabImg);
                QLinearGradient g(0, 0, 0, h);
                g.setColorAt(0, QColor(200, 200, 255));
                g.setColorAt(1, Qt::white);
                t.fillRect(QRect(0, 0, w, h), g);
                // Tab 0 stands for the selected one and has its strip in both passes; tab 1 gets
                // one only in the hot pass.
                if (i == 0 || (hot && i == 1)) t.fillRect(0, 0, w, 4, i == 0 ? QColor(255, 155, 60) : QColor(255, 200, 0));
                t.setPen(Qt::gray);
                t.drawPolyline(QPolygon({QPoint(0, 0), QPoint(w - 6, 0), QPoint(w - 1, 5), QPoint(w - 1, h - 1),
                                         QPoint(0, h - 1), QPoint(0, 0)}));
                // Fills the corner cut off by the outline with the background colour, so the tab's
                // gradient does not show outside the slanted edge.
                t.setBrush(QColor(212, 208, 200));
                t.setPen(Qt::NoPen);
                t.drawPolygon(QPolygon({QPoint(w - 5, 0), QPoint(w, 0), QPoint(w, 5)}));
                t.setFont(font);
                t.setPen(Qt::black);
                t.drawText(QRect(5, 5, w - 7, h - 6), Qt::AlignCenter | Qt::TextSingleLine, captions[i]);
                // Painting on the image must be finished before it is read as a source in the next
                // call.
                t.end();
                // Copies w by h, leaving out the spare row and column. From y 4 with a height of
                // 20 the tab reaches y 23 and covers the frame's top line there.
                m.drawImage(x, 4, tabImg, 0, 0, w, h);
                x += w + 1;
            }
            m.end();
            QPainter p(&img);
            p.drawImage(0, 0, mem);
            // The page area, rows 24 to 198, lies inside the frame that runs from row 23 to row
            // 199.
            p.fillRect(1, 24, 358, 175, Qt::white);
        }
    }
    (void)f;
}
BENCHMARK(BM_TabPainterPlainQPainter)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment wins.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Set before any benchmark runs, and so before the shared fixture builds its controls.
    rt::draw::setSystemColors(rt::draw::SystemColors::classic());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
