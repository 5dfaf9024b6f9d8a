// mealdesk-makepics <folder>: draws the program's menu, toolbar and status-bar pictures into <folder> (the
// program directory's pics/). The program names them as its menus and frames do ("pics\kt.ico",
// "pics\info.bmp"); the pictograms are simple drawings of our own. Icons carry transparency; bitmaps have a
// plain corner colour, which the toolbar and the image lists take as their transparent colour.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&)>;

// Writes one picture into the folder, saying on stderr when it cannot.
bool writePicture(const QDir& dir, const QString& name, const QImage& img, const char* format = "BMP") {
    const QString path = dir.filePath(name);
    const bool ok = img.save(path, format);
    if (!ok) std::fprintf(stderr, "mealdesk-makepics: cannot write %s\n", path.toLocal8Bit().constData());
    return ok;
}

// Every drawing is made on a 32 x 32 grid and scaled to the picture's size.
bool save(const QDir& dir, const QString& name, int size, bool bitmap, const Draw& draw) {
    QImage img(size, size, bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    // Bitmaps get the desktop's face colour around the drawing: the status bar shows them as they are,
    // image lists take the corner colour as transparent.
    img.fill(bitmap ? QGuiApplication::palette().color(QPalette::Button) : QColor(0, 0, 0, 0));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, !bitmap);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
    }
    return writePicture(dir, name, img, bitmap ? "BMP" : "ICO");
}

QPen pen(QColor c, double w = 2) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void page(QPainter& p, QRectF r, QColor fill) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 7, r.top());
    path.lineTo(r.right(), r.top() + 7);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(pen(QColor(60, 60, 60), 1.5));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 7, r.top()), QPointF(r.right() - 7, r.top() + 7));
    p.drawLine(QPointF(r.right() - 7, r.top() + 7), QPointF(r.right(), r.top() + 7));
}

void table(QPainter& p) {  // a dining table with two chairs
    p.setPen(pen(QColor(90, 50, 20), 2));
    p.setBrush(QColor(205, 140, 70));
    p.drawRoundedRect(QRectF(5, 10, 22, 6), 2, 2);
    p.drawLine(QPointF(9, 16), QPointF(9, 27));
    p.drawLine(QPointF(23, 16), QPointF(23, 27));
    p.setBrush(QColor(40, 150, 60));
    p.setPen(pen(QColor(20, 90, 30), 1.5));
    p.drawEllipse(QRectF(12, 2, 8, 8));
}

void linkedTable(QPainter& p) {  // a smaller table joined to its head table by a link
    p.setPen(pen(QColor(90, 50, 20), 2));
    p.setBrush(QColor(225, 175, 110));
    p.drawRoundedRect(QRectF(11, 14, 17, 5), 2, 2);
    p.drawLine(QPointF(14, 19), QPointF(14, 28));
    p.drawLine(QPointF(25, 19), QPointF(25, 28));
    p.setPen(pen(QColor(40, 90, 170), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 4, 8, 6));
    p.drawEllipse(QRectF(7, 8, 8, 6));
}

void floppy(QPainter& p) {
    p.setPen(pen(QColor(20, 40, 90), 1.5));
    p.setBrush(QColor(50, 90, 180));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(8, 17, 16, 11));
}

void door(QPainter& p) {  // an open door and an arrow leaving through it
    p.setPen(pen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(200, 150, 90));
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setBrush(QColor(130, 85, 40));
    p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(12, 6), QPointF(12, 30), QPointF(4, 29)}));
    p.setPen(pen(QColor(30, 140, 50), 3));
    p.drawLine(QPointF(16, 16), QPointF(28, 16));
    p.drawLine(QPointF(23, 11), QPointF(28, 16));
    p.drawLine(QPointF(23, 21), QPointF(28, 16));
}

void printer(QPainter& p) {
    p.setPen(pen(QColor(50, 50, 50), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 10));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void scissors(QPainter& p) {
    p.setPen(pen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(10, 4), QPointF(20, 20));
    p.drawLine(QPointF(22, 4), QPointF(12, 20));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(200, 40, 40), 2.5));
    p.drawEllipse(QRectF(5, 19, 9, 9));
    p.drawEllipse(QRectF(18, 19, 9, 9));
}

void cross(QPainter& p) {
    p.setPen(pen(QColor(200, 30, 30), 5));
    p.drawLine(QPointF(7, 7), QPointF(25, 25));
    p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

void magnifier(QPainter& p) {
    p.setPen(pen(QColor(40, 40, 40), 3));
    p.setBrush(QColor(190, 225, 250));
    p.drawEllipse(QRectF(4, 4, 16, 16));
    p.setPen(pen(QColor(120, 70, 20), 5));
    p.drawLine(QPointF(18, 18), QPointF(27, 27));
}

void merge(QPainter& p) {  // two bills joined into one
    page(p, QRectF(3, 3, 16, 20), QColor(255, 250, 200));
    page(p, QRectF(13, 9, 16, 20), Qt::white);
    p.setPen(pen(QColor(30, 120, 200), 2));
    p.drawLine(QPointF(16, 16), QPointF(26, 16));
    p.drawLine(QPointF(16, 21), QPointF(24, 21));
}

void coin(QPainter& p) {
    p.setPen(pen(QColor(150, 100, 0), 2));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.setPen(pen(QColor(130, 80, 0), 2.2));
    p.drawLine(QPointF(11, 9), QPointF(16, 16));
    p.drawLine(QPointF(21, 9), QPointF(16, 16));
    p.drawLine(QPointF(16, 16), QPointF(16, 24));
    p.drawLine(QPointF(11, 17), QPointF(21, 17));
    p.drawLine(QPointF(11, 21), QPointF(21, 21));
}

void pencil(QPainter& p) {
    QPainterPath body;
    body.moveTo(22, 3);
    body.lineTo(29, 10);
    body.lineTo(11, 28);
    body.lineTo(3, 29);
    body.lineTo(4, 21);
    body.closeSubpath();
    p.setPen(pen(QColor(80, 60, 10), 1.5));
    p.setBrush(QColor(250, 190, 50));
    p.drawPath(body);
    p.setBrush(QColor(240, 120, 120));
    p.drawPolygon(QPolygonF({QPointF(22, 3), QPointF(29, 10), QPointF(26, 13), QPointF(19, 6)}));
}

void lock(QPainter& p) {
    p.setPen(pen(QColor(90, 90, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 11), QPointF(9, 15));
    p.drawLine(QPointF(23, 11), QPointF(23, 15));
    p.setPen(pen(QColor(120, 80, 0), 1.5));
    p.setBrush(QColor(240, 180, 40));
    p.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
    p.setBrush(QColor(80, 50, 0));
    p.drawEllipse(QRectF(14, 18, 4, 4));
    p.drawRect(QRectF(15, 21, 2, 5));
}

void info(QPainter& p) {
    p.setPen(pen(QColor(20, 70, 160), 2));
    p.setBrush(QColor(60, 130, 220));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(14, 7, 5, 5));
    p.drawRect(QRectF(14, 14, 5, 11));
}

void building(QPainter& p) {
    p.setPen(pen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(180, 120, 90));
    p.drawRect(QRectF(6, 4, 20, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 240, 160));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) p.drawRect(QRectF(9 + col * 6, 7 + row * 6, 3, 3));
    p.setBrush(QColor(90, 60, 40));
    p.drawRect(QRectF(14, 24, 5, 5));
}

void person(QPainter& p) {
    p.setPen(pen(QColor(30, 80, 40), 1.5));
    p.setBrush(QColor(70, 170, 90));
    p.drawEllipse(QRectF(10, 3, 12, 12));
    QPainterPath body;
    body.moveTo(4, 30);
    body.cubicTo(4, 18, 28, 18, 28, 30);
    body.closeSubpath();
    p.drawPath(body);
}

void bulb(QPainter& p) {
    p.setPen(pen(QColor(140, 110, 0), 1.5));
    p.setBrush(QColor(255, 230, 80));
    p.drawEllipse(QRectF(7, 2, 18, 18));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(12, 20, 8, 7));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(14, 29), QPointF(18, 29));
}

// A dining table seen from above with four chairs, in the colour of its state.
Draw boardTable(QColor top, QColor edge) {
    return [top, edge](QPainter& p) {
        p.setPen(pen(edge.darker(130), 1.5));
        p.setBrush(edge.lighter(140));
        for (const QRectF& chair : {QRectF(12, 1, 8, 5), QRectF(12, 26, 8, 5), QRectF(1, 12, 5, 8), QRectF(26, 12, 5, 8)})
            p.drawRoundedRect(chair, 1.5, 1.5);
        p.setPen(pen(edge, 2));
        p.setBrush(top);
        p.drawRoundedRect(QRectF(6, 6, 20, 20), 4, 4);
    };
}


// The calendar's picture buttons: left cap (1), middle piece (2) and right cap (3) of each look set: 1 rest,
// 2 hover, 3 pressed, 4 disabled, 5 rest of a default button. Caps are 6 x 23, the middle piece 32 x 23
// (stretched by the button).
bool xpButton(const QDir& dir, int set, int part) {
    static const QColor tops[] = {QColor(255, 255, 255), QColor(255, 250, 235), QColor(205, 205, 195),
                                  QColor(245, 244, 234), QColor(255, 255, 255)};
    static const QColor bottoms[] = {QColor(214, 208, 197), QColor(248, 179, 48), QColor(236, 235, 230),
                                     QColor(245, 244, 234), QColor(198, 208, 236)};
    static const QColor edges[] = {QColor(0, 60, 116), QColor(0, 60, 116), QColor(0, 60, 116),
                                   QColor(201, 199, 186), QColor(0, 60, 116)};
    const int w = part == 2 ? 32 : 6, h = 23;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(236, 233, 216));
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, tops[set - 1]);
        g.setColorAt(1, bottoms[set - 1]);
        const QRectF face(part == 1 ? 0.5 : -2, 0.5, part == 2 ? w + 4 : w + 2.5, h - 1);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(edges[set - 1], 1));
        p.setBrush(g);
        if (part == 3) {
            p.drawRoundedRect(QRectF(-6, 0.5, w + 5.5, h - 1), 3, 3);
        } else if (part == 1) {
            p.drawRoundedRect(QRectF(0.5, 0.5, w + 6, h - 1), 3, 3);
        } else {
            p.drawRect(face);
        }
    }
    return writePicture(dir, QStringLiteral("xp/xp_button_%1_%2.bmp").arg(set).arg(part), img);
}

// The calendar's caption skin: caption backgrounds of an active (columns 0..239) and an inactive window
// (240..479), and the close, restore, maximise and minimise pictures, 22 x 30, active at 480, 530, 580 and
// 630, inactive 200 columns further right, and pressed 400 columns right of the active ones.
bool captionSkin(const QDir& dir) {
    const int h = 40;
    QImage img(1052, h, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    auto background = [&](int x0, QColor top, QColor bottom) {
        QLinearGradient g(0, 0, 0, 27);
        g.setColorAt(0, top);
        g.setColorAt(0.5, bottom);
        g.setColorAt(1, top.darker(115));
        p.fillRect(QRect(x0, 0, 240, h), g);
    };
    background(0, QColor(90, 140, 220), QColor(30, 80, 180));
    background(240, QColor(190, 200, 220), QColor(150, 165, 195));
    p.setRenderHint(QPainter::Antialiasing, true);
    auto button = [&](int at, int kind, bool active, bool down = false) {
        QColor face = kind == 0 ? (active ? QColor(220, 80, 50) : QColor(200, 150, 140))
                                : (active ? QColor(70, 120, 220) : QColor(170, 180, 205));
        if (down) face = face.darker(135);
        p.fillRect(QRect(at, 0, 22, 30), active ? QColor(30, 80, 180) : QColor(150, 165, 195));
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.setBrush(face);
        p.drawRoundedRect(QRectF(at + 0.5, 5.5, 20, 20), 3, 3);
        p.setPen(QPen(Qt::white, 2));
        const int x0 = down ? at + 1 : at, y0 = down ? 1 : 0;  // the pressed glyph sits a pixel lower right
        switch (kind) {
            case 0: p.drawLine(x0 + 6, y0 + 11, x0 + 15, y0 + 20), p.drawLine(x0 + 15, y0 + 11, x0 + 6, y0 + 20); break;
            case 1: p.drawRect(x0 + 6, y0 + 12, 7, 6), p.drawRect(x0 + 9, y0 + 9, 7, 6); break;  // restore
            case 2: p.drawRect(x0 + 6, y0 + 10, 10, 10); break;                                 // maximise
            default: p.drawLine(x0 + 6, y0 + 19, x0 + 15, y0 + 19); break;                      // minimise
        }
    };
    for (int k = 0; k < 4; ++k) {
        button(480 + 50 * k, k, true);
        button(680 + 50 * k, k, false);
        button(880 + 50 * k, k, true, true);
    }
    p.end();
    return writePicture(dir, QStringLiteral("skin/caption.bmp"), img);
}

// The right end of the set-up windows' banner: it takes over from the white band (which runs under its
// left part) and fades into a light blue with a few quiet arcs. The banners stretch it to their picture's
// size, so nothing in it needs its proportions kept.
bool saveBanner(const QDir& dir) {
    const int w = 110, h = 50;
    QImage img(w, h, QImage::Format_RGB32);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        QLinearGradient g(0, 0, w, 0);
        g.setColorAt(0.0, Qt::white);
        g.setColorAt(0.3, Qt::white);
        g.setColorAt(1.0, QColor(170, 200, 235));
        p.fillRect(img.rect(), g);
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 4; ++k) {
            p.setPen(QPen(QColor(255, 255, 255, 150 - 25 * k), 2.5));
            const int r = 18 + 14 * k;
            p.drawEllipse(QPoint(w - 6, h + 4), r, r);
        }
    }
    return writePicture(dir, "banner.bmp", img);
}

// The navigation window's picture (its window is 481 x 350): the table pictogram large above the
// program's name.
bool saveSplash(const QDir& dir) {
    QImage img(481, 350, QImage::Format_RGB32);
    img.fill(QColor(0, 128, 128));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.save();
        p.translate(160, 40);
        p.scale(5, 5);
        table(p);
        p.restore();
        QFont f = p.font();
        f.setPixelSize(40);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 210, 481, 56), Qt::AlignCenter, QStringLiteral("餐饮前台"));
        f.setPixelSize(18);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(0, 270, 481, 30), Qt::AlignCenter, QStringLiteral("mealdesk"));
    }
    return writePicture(dir, "splash.bmp", img);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mealdesk-makepics <folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "mealdesk-makepics: cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    // Menu and toolbar icons.
    ok &= save(dir, "kt.ico", 32, false, table);
    ok &= save(dir, "zt.ico", 32, false, linkedTable);  // a table settled with its group's head
    ok &= save(dir, QStringLiteral("新建.ICO"), 32, false, [](QPainter& p) { page(p, QRectF(6, 3, 20, 26), Qt::white); });
    ok &= save(dir, QStringLiteral("保存.ICO"), 32, false, floppy);
    ok &= save(dir, QStringLiteral("打印.ICO"), 32, false, printer);
    ok &= save(dir, QStringLiteral("剪切.ICO"), 32, false, scissors);
    ok &= save(dir, "delete.ico", 32, false, cross);
    ok &= save(dir, "query.ico", 32, false, magnifier);
    ok &= save(dir, "BINKY.ico", 32, false, merge);
    ok &= save(dir, "quan.ico", 32, false, coin);
    ok &= save(dir, "modify.ico", 32, false, pencil);
    ok &= save(dir, "Pen1 013.ico", 32, false, lock);
    // The stock pictures tool-bar buttons name ("Save!", "Exit!"), looked for in stock/.
    dir.mkpath(QStringLiteral("stock"));
    ok &= save(dir, QStringLiteral("stock/Save.ico"), 32, false, floppy);
    ok &= save(dir, QStringLiteral("stock/Exit.ico"), 32, false, door);
    // Status-bar panels and the tip of the day.
    ok &= save(dir, "info.bmp", 16, true, info);
    ok &= save(dir, "dept.bmp", 16, true, building);
    ok &= save(dir, "user2.bmp", 16, true, person);
    ok &= save(dir, "tip.bmp", 32, true, bulb);
    // The printer dialogs' orientation pictures: a page upright and on its side.
    ok &= save(dir, "page_t.bmp", 32, true, [](QPainter& p) { page(p, QRectF(7, 2, 18, 28), Qt::white); });
    ok &= save(dir, "page_l.bmp", 32, true, [](QPainter& p) { page(p, QRectF(2, 7, 28, 18), Qt::white); });
    // The table board's states: free, occupied, booked, out of use.
    ok &= save(dir, "table_free.bmp", 32, true, boardTable(QColor(120, 200, 120), QColor(30, 120, 40)));
    ok &= save(dir, "table_busy.bmp", 32, true, boardTable(QColor(235, 90, 80), QColor(150, 30, 20)));
    ok &= save(dir, "table_booked.bmp", 32, true, boardTable(QColor(250, 200, 60), QColor(160, 110, 0)));
    ok &= save(dir, "table_off.bmp", 32, true, boardTable(QColor(190, 190, 190), QColor(100, 100, 100)));
    // The calendar's picture buttons and caption skin.
    dir.mkpath(QStringLiteral("xp"));
    dir.mkpath(QStringLiteral("skin"));
    for (int set = 1; set <= 5; ++set)
        for (int part = 1; part <= 3; ++part) ok &= xpButton(dir, set, part);
    ok &= captionSkin(dir);
    ok &= saveSplash(dir);
    ok &= saveBanner(dir);
    return ok ? 0 : 1;
}
