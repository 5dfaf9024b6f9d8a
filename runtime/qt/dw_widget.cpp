#include "runtime/qt/dw_widget.h"

#include "runtime/sys/text.h"

#include <algorithm>
#include <cstdlib>

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/system.h"
#include "runtime/core/user.h"
#include "runtime/core/graphic.h"
#include "runtime/core/system.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/qt/widgets.h"
#include "runtime/qt/key_codes.h"
#include "runtime/dw/grid_actions.h"

namespace rt::qt {
namespace {

std::string lowerText(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::pair<std::string, long> splitTab(const std::string& s) {
    const auto tab = s.find('\t');
    if (tab == std::string::npos) return {s, 0};
    return {s.substr(0, tab), std::atol(s.c_str() + tab + 1)};
}

// A drop-down cell's box: it tells whether a choice came from a key or the wheel on the closed box (which
// only changes the pending text) or from its open list (which takes the choice at once).
//
// On a box that takes no typing, typed keys pick an entry, closed or open: by the start of its shown text,
// else by the start of its data value (the "mdData" property), so a column that stores a code takes the
// typed code as well as its name. Keys typed in quick succession make one text.
class CellComboBox : public QComboBox {
public:
    explicit CellComboBox(QWidget* parent) : QComboBox(parent) { view()->installEventFilter(this); }
    bool stepping() const { return stepping_; }
    // Runs before the list opens (the grid's "dropdown" event, which may read the list again).
    std::function<void()> beforePopup;
    void showPopup() override {
        if (beforePopup) beforePopup();
        typed_.clear();  // the open list's typing starts afresh
        QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (const int entry = typedEntry(*e); entry != kNotTyped) {
            // The closed box: the entry typed becomes the pending choice, as an arrow key makes it.
            if (entry >= 0 && entry != currentIndex()) {
                stepping_ = true;
                setCurrentIndex(entry);
                emit activated(entry);
                stepping_ = false;
            }
            e->accept();
            return;
        }
        step([&] { QComboBox::keyPressEvent(e); });
    }
    void wheelEvent(QWheelEvent* e) override { step([&] { QComboBox::wheelEvent(e); }); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The open list: the entry typed becomes its current entry, which Enter or a click takes.
        if (watched != view() || event->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, event);
        const int entry = typedEntry(*static_cast<QKeyEvent*>(event));
        if (entry == kNotTyped) return QComboBox::eventFilter(watched, event);
        if (entry >= 0) view()->setCurrentIndex(model()->index(entry, modelColumn(), rootModelIndex()));
        return true;
    }

private:
    static constexpr int kNotTyped = -2;

    // The entry the typing so far names (-1: none), or kNotTyped for a key that types nothing here (the
    // space bar opens the closed box, as on any drop-down).
    int typedEntry(const QKeyEvent& e) {
        const QString key = e.text();
        if (isEditable() || key.isEmpty() || !key[0].isPrint() || e.key() == Qt::Key_Space ||
            (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return kNotTyped;
        if (typedAt_.isValid() && typedAt_.elapsed() <= QApplication::keyboardInputInterval()) typed_ += key;
        else typed_ = key;
        typedAt_.start();
        const int n = count();
        const int current = view()->isVisible() ? view()->currentIndex().row() : currentIndex();
        // One key pressed again steps on to the next entry whose text starts with it, as in any list.
        const bool sameKey = typed_.count(typed_.front()) == typed_.size();
        const QString shown = sameKey ? typed_.left(1) : typed_;
        const int from = sameKey ? current + 1 : std::max(current, 0);
        for (int i = 0; i < n; ++i) {
            const int r = (from + i + n) % n;
            if (itemText(r).startsWith(shown, Qt::CaseInsensitive)) return r;
        }
        // A code is typed whole: the first entry whose data value starts with everything typed.
        const QStringList datas = property("mdData").toStringList();
        for (int r = 0; r < std::min(n, static_cast<int>(datas.size())); ++r)
            if (datas[r].startsWith(typed_, Qt::CaseInsensitive)) return r;
        return -1;
    }

    template <class F>
    void step(F f) {
        stepping_ = !view()->isVisible();
        f();
        stepping_ = false;
    }
    bool stepping_ = false;
    QString typed_;
    QElapsedTimer typedAt_;
};

// The box shows the cell's value: its entry, the text of a box that takes typing, else no entry. A filled box
// shows its first entry of its own accord, which the cell does not hold: that entry, chosen by keys or typing
// on the closed box, would change nothing the grid hears, and a button's AcceptText would find no choice.
void showValue(QComboBox& cb, int entry, const QString& text) {
    if (entry >= 0) cb.setCurrentIndex(entry);
    else if (cb.isEditable()) cb.setEditText(text);
    else cb.setCurrentIndex(-1);
}

// What a numeric column takes as typed: a sign, digits (with thousands separators), a point and places.
// Places past the column's (a point in a whole-number column) stay as typed, and leaving the cell refuses
// them by name: a key dropped, or a box amid the typing that takes the keys after it, would leave another
// figure ("0.5" as 5). Other columns take anything.
QRegularExpression numberPattern(const std::string& colType) {
    const std::string t = lowerText(colType);
    for (const char* number : {"long", "int", "ulong", "decimal", "number", "real"})
        if (t.rfind(number, 0) == 0) return QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]*)?"));
    return {};
}

}  // namespace

DataWindowWidget::DataWindowWidget(rt::dw::DataWindow& dw, QWidget* parent)
    : QWidget(parent),
      dw_(&dw),
      life_(dw.life()),
      presenter_(std::make_unique<rt::dw::Presenter>(dw)),
      vbar_(new QScrollBar(Qt::Vertical, this)),
      hbar_(new QScrollBar(Qt::Horizontal, this)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Pointer moves reach a grid that scripts them ("ue_mousemove").
    setMouseTracking(dw.hasEvent("ue_mousemove"));
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (updatingBars_) return;
        presenter_->setVerticalScroll(v);
        cancelEdit();
        update();
        if (rt::dw::DataWindow* grid = this->dw()) grid->onScrollVertical(static_cast<long>(presenter_->verticalScroll()));
    });
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (updatingBars_) return;
        presenter_->setHorizontalScroll(v);
        cancelEdit();
        update();
    });
    // The grid's rows change through scripts that tell no one: after every event the program delivers the
    // grid compares what it holds with what it painted (see delivered()); a cheap look now and then catches a
    // change made outside one, also while a cell is edited (another window may write into another cell of the
    // row meanwhile). Only a change repaints: a large grid costs a good part of a second to paint. A grid
    // that is not shown has nothing to look at: the look runs while it is shown.
    poll_ = new QTimer(this);
    poll_->setInterval(250);
    connect(poll_, &QTimer::timeout, this, [this] {
        dropStaleEditor();
        repaintIfChanged();
    });
    liveGrids().push_back(this);
}

DataWindowWidget::~DataWindowWidget() { std::erase(liveGrids(), this); }

std::vector<DataWindowWidget*>& DataWindowWidget::liveGrids() {
    static std::vector<DataWindowWidget*> grids;
    return grids;
}

void DataWindowWidget::delivered() {
    // An editor whose text may still be taken is not judged stale here, in the middle of the keystroke that
    // ran the event; one whose row left its place is closed at once.
    for (DataWindowWidget* g : liveGrids()) {
        g->dropEditorOfGoneRow();
        g->repaintIfChanged();
    }
}

std::uint64_t DataWindowWidget::shownStamp() {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return 0;
    std::uint64_t h = grid->presentationStamp();
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<std::uint64_t>(presenter_->verticalScroll()));
    mix(static_cast<std::uint64_t>(presenter_->horizontalScroll()));
    mix(grid->redraw() ? 1 : 2);
    return h;
}

void DataWindowWidget::repaintIfChanged() {
    if (isVisible() && shownStamp() != paintedStamp_) update();
}

rt::dw::DataWindow* DataWindowWidget::dw() const { return life_ && life_->alive ? dw_ : nullptr; }

QRect DataWindowWidget::gridArea() const {
    const int vw = !vbar_->isHidden() ? vbar_->sizeHint().width() : 0;
    const int hh = !hbar_->isHidden() ? hbar_->sizeHint().height() : 0;
    return QRect(0, 0, std::max(0, width() - vw), std::max(0, height() - hh));
}

void DataWindowWidget::layoutBars() {
    if (!dw()) return;
    updatingBars_ = true;
    // Measured first, then each bar set once: a bar moved or ranged twice over in a paint (once for the
    // whole height, again above the horizontal bar) has the grid under it repainted, which lays the bars out
    // again, and so on for as long as the window is open.
    const int vw = vbar_->sizeHint().width(), hh = hbar_->sizeHint().height();
    const bool preview = presenter_->previewMode();
    long vmax = 0, hmax = 0;
    int avail = width(), vheight = height();
    rt::dw::UnitScale scale = presenter_->screenScale();
    if (preview) {
        // The print preview shows one sheet: a bar where the sheet overhangs the control, panning it (in
        // pointer units at the preview zoom).
        const rt::draw::Size sheet = presenter_->previewExtent();
        bool across = dw()->hScrollBar() && sheet.cx > width(), down = dw()->vScrollBar() && sheet.cy > height();
        if (across && !down) down = dw()->vScrollBar() && sheet.cy > height() - hh;
        if (down && !across) across = dw()->hScrollBar() && sheet.cx > width() - vw;
        avail = std::max(0, width() - (down ? vw : 0));
        vheight = std::max(0, height() - (across ? hh : 0));
        presenter_->setClientSize({avail, vheight});
        vmax = down ? std::max(0L, presenter_->scrollLimit(false)) : 0;
        hmax = across ? std::max(0L, presenter_->scrollLimit(true)) : 0;
        scale = rt::dw::UnitScale::of(0, 96, 96, std::max(0.01, presenter_->previewZoom()));
    } else {
        presenter_->setClientSize({std::max(0, width() - vw), height()});
        vmax = dw()->vScrollBar() ? presenter_->verticalScrollMaximum() : 0;
        // Columns wider than the control: a horizontal bar over the objects' full width.
        if (contentWidth_ < 0) contentWidth_ = contentWidth();
        avail = std::max(0, width() - (vmax > 0 ? vw : 0));
        hmax = dw()->hScrollBar() ? std::max(0L, contentWidth_ - static_cast<long>(scale.unitsX(avail))) : 0L;
        if (hmax > 0) {
            // The bar takes rows' room: the vertical range is taken again for the shorter area.
            vheight = std::max(0, height() - hh);
            presenter_->setClientSize({avail, vheight});
            vmax = dw()->vScrollBar() ? presenter_->verticalScrollMaximum() : 0;
        }
    }
    vbar_->setVisible(vmax > 0);
    vbar_->setGeometry(width() - vw, 0, vw, vheight);
    vbar_->setRange(0, static_cast<int>(vmax));
    const int detail = preview ? std::max(1, static_cast<int>(scale.unitsY(20)))
                               : std::max(1, presenter_->bandHeight(rt::dw::BandKind::Detail));
    vbar_->setSingleStep(detail);
    vbar_->setPageStep(preview ? std::max(1, static_cast<int>(scale.unitsY(vheight)))
                               : std::max(detail, static_cast<int>(vmax > 0 ? detail * 10 : 1)));
    vbar_->setValue(static_cast<int>(preview ? presenter_->paintedScroll(false) : presenter_->verticalScroll()));
    hbar_->setVisible(hmax > 0);
    if (hmax > 0) {
        hbar_->setGeometry(0, height() - hh, avail, hh);
        hbar_->setRange(0, static_cast<int>(hmax));
        hbar_->setSingleStep(std::max(1, static_cast<int>(scale.unitsX(20))));
        hbar_->setPageStep(std::max(1, static_cast<int>(scale.unitsX(avail))));
        if (!preview && presenter_->horizontalScroll() > hmax) presenter_->setHorizontalScroll(hmax);
        hbar_->setValue(static_cast<int>(preview ? presenter_->paintedScroll(true) : presenter_->horizontalScroll()));
    } else if (!preview && presenter_->horizontalScroll() != 0) {
        presenter_->setHorizontalScroll(0);
    }
    const QRect area = gridArea();
    presenter_->setClientSize({area.width(), area.height()});
    updatingBars_ = false;
}

long DataWindowWidget::contentWidth() {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return 0;
    long right = 0;
    const std::string objects = grid->Describe("DataWindow.Objects");
    size_t at = 0;
    while (at < objects.size()) {
        size_t end = objects.find('\t', at);
        if (end == std::string::npos) end = objects.size();
        const std::string name = objects.substr(at, end - at);
        at = end + 1;
        if (name.empty() || grid->Describe(name + ".Visible") == "0") continue;
        const long x = std::atol(grid->Describe(name + ".X").c_str());
        const long w = std::atol(grid->Describe(name + ".Width").c_str());
        right = std::max(right, x + w);
    }
    return right;
}

void DataWindowWidget::refresh() {
    contentWidth_ = -1;
    layoutBars();
    update();
}

bool DataWindowWidget::widensToItsTexts(const std::string& name) {
    rt::dw::DataWindow* grid = dw();
    const rt::dw::Section* d = grid ? grid->definition().datawindow() : nullptr;
    const rt::dw::Section* obj = grid ? grid->definition().object(name) : nullptr;
    return d && obj && std::atoi(d->get("processing").c_str()) == 1 && obj->kind == "column" &&
           lowerText(obj->get("band")) == "detail" && lowerText(obj->get("width.autosize")) == "yes";
}

long DataWindowWidget::roomRight() {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return 0;
    const int bar = grid->vScrollBar() ? vbar_->sizeHint().width() : 0;
    return static_cast<long>(presenter_->screenScale().unitsX(std::max(0, width() - bar - 4))) - contentWidth();
}

bool DataWindowWidget::roomToWiden() {
    fitColumns();
    return roomRight() > static_cast<long>(presenter_->screenScale().unitsX(2));
}

void DataWindowWidget::fitColumns() {
    rt::dw::DataWindow* grid = dw();
    // The cell being typed in keeps its width until it is left; the cells around it follow their texts.
    if (!grid || presenter_->previewMode() || (editor_ && widensToItsTexts(editColumn_))) return;
    // What the widest texts and the room depend on: the rows and their values, the columns' widths and the
    // grid's own width (not the current row or the selection, which change at every click).
    const auto stampNow = [&] {
        std::uint64_t h = grid->rows().version();
        for (const std::uint64_t v : {static_cast<std::uint64_t>(contentWidth()), static_cast<std::uint64_t>(width())})
            h = (h ^ v) * 1099511628211ull;
        return h;
    };
    if (stampNow() == fitStamp_) return;
    fitStamp_ = stampNow();
    std::vector<std::string> fitted;
    for (const rt::dw::ColumnDef& c : grid->definition().columns)
        if (widensToItsTexts(c.name())) fitted.push_back(c.name());
    if (fitted.empty()) return;
    const auto widthOf = [&](const std::string& name) { return std::atol(grid->Describe(name + ".Width").c_str()); };
    // A width a script set since the last fit is the designed one from then on.
    long grown = 0;
    for (const std::string& name : fitted) {
        Fit& f = fits_[name];
        if (const long w = widthOf(name); w != f.applied) f = {w, widthOf(name + "_t"), w};
        grown += f.applied - f.designed;
    }
    // The room right of the columns as designed, less a few pixels for the row pointer's strip.
    long spare = roomRight() + grown;
    QPixmap scratch(1, 1);
    QPainter p(&scratch);
    QtCanvas canvas(&p, {1, 1});
    std::string modify;
    for (const std::string& name : fitted) {
        Fit& f = fits_[name];
        const long needs = presenter_->widestTextUnits(canvas, *grid->definition().object(name));
        const long w = std::max(f.designed, std::min(needs, f.designed + std::max(0L, spare)));
        spare -= w - f.designed;
        if (w == f.applied) continue;
        modify += name + ".Width=" + std::to_string(w) + " ";
        if (f.heading > 0) modify += name + "_t.Width=" + std::to_string(f.heading + w - f.designed) + " ";
        f.applied = w;
    }
    if (modify.empty()) return;
    grid->Modify(modify);
    contentWidth_ = -1;
    fitStamp_ = stampNow();
    // An open editor stays over its cell, which the widened columns moved.
    if (editor_) {
        layoutBars();
        if (const QRect at = objectRect(editColumn_, editRow_); !at.isNull()) editor_->setGeometry(at);
    }
}

QString DataWindowWidget::tipAt(QPoint p) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return {};
    const auto [name, row] = hit(p);
    if (name.empty()) return {};
    std::string tip = grid->Describe(name + ".tooltip.text");
    if ((tip.empty() || tip == "?" || tip == "!") && widensToItsTexts(name) && !shownWhole(name, row))
        return shownText(name, row);
    if (tip.empty() || tip == "?" || tip == "!") return {};
    tip = rt::dw::attributeOnRow(*grid, tip, row);
    if (tip.size() >= 2 && (tip.front() == '"' || tip.front() == '\'') && tip.back() == tip.front())
        tip = tip.substr(1, tip.size() - 2);
    if (tip == "!" || tip == "?") return {};
    return QString::fromUtf8(tip.c_str());
}

bool DataWindowWidget::event(QEvent* e) {
    if (e->type() == QEvent::Show) poll_->start();
    if (e->type() == QEvent::Hide) poll_->stop();
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(e);
}

void DataWindowWidget::fillDropDowns() {
    rt::dw::DataWindow* grid = dw();
    if (!grid || !grid->GetTransObject()) return;
    // A drop-down grid nobody filled is read once, as it is first shown: its list has the entries to
    // choose from and its column shows their display texts. One that takes arguments is its script's.
    for (int c = 1; c <= grid->columnCount(); ++c) {
        const std::string name = grid->definition().columns[c - 1].name();
        if (filledChildren_.count(name) || lowerText(grid->Describe(name + ".Edit.Style")) != "dddw") continue;
        rt::dw::DataWindowChild* child = nullptr;
        if (grid->GetChild(name, child) != 1 || !child) continue;
        filledChildren_.insert(name);
        if (child->RowCount() > 0 || child->Describe("DataWindow.Table.Arguments") != "?") continue;
        // A list without a select of its own is filled by its window's script, never read here.
        if (child->GetSQLSelect().find_first_not_of(" \t\r\n") == std::string::npos) continue;
        if (!child->GetTransObject()) child->SetTransObject(grid->GetTransObject());
        child->Retrieve();
    }
}

void DataWindowWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    rt::dw::DataWindow* grid = dw();
    if (!grid) return;
    fillDropDowns();
    fitColumns();
    layoutBars();
    const QRect area = gridArea();
    // The corner between the two bars belongs to neither: it is filled, not left as it happened to be.
    if (!vbar_->isHidden() && !hbar_->isHidden())
        p.fillRect(QRect(area.right() + 1, area.bottom() + 1, width() - area.width(), height() - area.height()),
                   palette().window());
    p.setClipRect(area);
    QtCanvas canvas(&p, {area.width(), area.height()});
    if (grid->redraw()) presenter_->paint(canvas);
    paintedStamp_ = shownStamp();
}

void DataWindowWidget::resizeEvent(QResizeEvent*) {
    contentWidth_ = -1;
    layoutBars();
    cancelEdit();
}

std::pair<std::string, long> DataWindowWidget::hit(QPoint p) {
    if (!gridArea().contains(p)) return {"", 0};
    return splitTab(presenter_->objectAtPoint({p.x(), p.y()}));
}

QRect DataWindowWidget::cellRect(QPoint inside, const std::string& name, long row) {
    // The presentation answers which object is under a point: walk out from the click to its edges.
    auto same = [&](int x, int y) {
        auto h = hit(QPoint(x, y));
        return h.first == name && h.second == row;
    };
    const QRect area = gridArea();
    int l = inside.x(), r = inside.x(), t = inside.y(), b = inside.y();
    while (l > area.left() && same(l - 1, inside.y())) --l;
    while (r < area.right() && same(r + 1, inside.y())) ++r;
    while (t > area.top() && same(inside.x(), t - 1)) --t;
    while (b < area.bottom() && same(inside.x(), b + 1)) ++b;
    return QRect(QPoint(l, t), QPoint(r, b));
}

QRect DataWindowWidget::objectRect(const std::string& name, long row) {
    // Found by scanning the grid area: the presentation only answers what lies under a point. The lines of
    // the row's detail band are scanned first: every answer lays the rows out again, and a scan of the whole
    // area for a row near the bottom took most of a second (Tab into a cell, the first key into a new row),
    // while the keys struck meanwhile waited and were read late.
    const QRect area = gridArea();
    const std::string lname = lowerText(name);
    const auto scan = [&](int top, int bottom) -> QRect {
        for (int y = top; y <= bottom; y += 2)
            for (int x = area.left(); x < area.right(); x += 4) {
                auto h = hit(QPoint(x, y));
                if (lowerText(h.first) == lname && h.second == row) return cellRect(QPoint(x, y), h.first, row);
            }
        return {};
    };
    int top = -1, bottom = -1;
    for (int y = area.top(); y < area.bottom(); ++y) {
        const auto band = splitTab(presenter_->bandAtPoint({area.left(), y}));
        if (band.first == "detail" && band.second == row) {
            if (top < 0) top = y;
            bottom = y;
        } else if (top >= 0) {
            break;
        }
    }
    if (top >= 0)
        if (QRect r = scan(top, bottom); !r.isNull()) return r;
    return scan(area.top(), area.bottom() - 1);
}

QString DataWindowWidget::shownText(const std::string& name, long row) {
    if (editor_ && editRow_ == row && lowerText(editColumn_) == lowerText(name)) {
        // As shown: a password cell shows its mask characters while typed in.
        if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) return le->displayText();
        if (auto* cb = qobject_cast<QComboBox*>(editor_.data())) return cb->currentText();
    }
    rt::dw::DataWindow* grid = dw();
    const rt::dw::Section* obj = grid ? grid->definition().object(name) : nullptr;
    if (!obj) return {};
    // Measured by the canvas the grid paints with: a figure too wide for its cell shows as "#" marks.
    QPixmap scratch(1, 1);
    QPainter p(&scratch);
    QtCanvas canvas(&p, {1, 1});
    return QString::fromStdString(presenter_->paintedText(canvas, *obj, row, presenter_->context(false)));
}

bool DataWindowWidget::shownWhole(const std::string& name, long row) {
    rt::dw::DataWindow* grid = dw();
    const rt::dw::Section* obj = grid ? grid->definition().object(name) : nullptr;
    if (!obj) return false;
    // Measured by the canvas the grid paints with, on this widget's screen.
    QPixmap scratch(1, 1);
    QPainter p(&scratch);
    QtCanvas canvas(&p, {1, 1});
    return presenter_->textFits(canvas, *obj, row);
}

bool DataWindowWidget::shownInFull(const std::string& name, long row) {
    rt::dw::DataWindow* grid = dw();
    const rt::dw::Section* obj = grid ? grid->definition().object(name) : nullptr;
    if (!obj) return false;
    const QRect at = objectRect(name, row);
    const rt::dw::UnitScale scale = presenter_->screenScale();
    return !at.isNull() && at.height() >= scale.y(static_cast<double>(toLong(obj->get("height")))) - 1 &&
           at.width() >= scale.x(static_cast<double>(toLong(obj->get("width")))) - 1;
}

std::vector<std::string> DataWindowWidget::headingsCut() {
    if (!dw()) return {};
    fitColumns();
    QPixmap scratch(1, 1);
    QPainter p(&scratch);
    QtCanvas canvas(&p, {1, 1});
    return presenter_->headingsCut(canvas, !hbar_->isHidden());
}

std::vector<std::string> DataWindowWidget::cellsCut() {
    if (!dw()) return {};
    fitColumns();
    QPixmap scratch(1, 1);
    QPainter p(&scratch);
    QtCanvas canvas(&p, {1, 1});
    return presenter_->cellsCut(canvas, !hbar_->isHidden());
}

std::vector<std::string> DataWindowWidget::cellsCutOf(rt::dw::Engine& other) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return {};
    rt::dw::Presenter shown(other);
    shown.setClientSize(presenter_->clientSize());
    shown.setFocusIndicator(grid->rowFocusIndicator());
    QPixmap scratch(1, 1);
    QPainter p(&scratch);
    QtCanvas canvas(&p, {1, 1});
    return shown.cellsCut(canvas, !hbar_->isHidden());
}

bool DataWindowWidget::editable(const std::string& column) {
    rt::dw::DataWindow* grid = dw();
    return grid && rt::dw::cellTakesTyping(*grid, grid->GetRow(), column);
}

void DataWindowWidget::moveToRow(long row) {
    rt::dw::DataWindow* grid = dw();
    if (!grid || row < 1 || row > grid->RowCount()) return;
    // ScrollToRow brings the row into the view.
    rt::app().deliver([&] { grid->ScrollToRow(row); });
    refresh();
}

void DataWindowWidget::deliverWithKeys(Qt::KeyboardModifiers m, const std::function<void()>& f) {
    rt::Application& a = rt::app();
    a.setKeyDown(rt::KeyControl, (m & Qt::ControlModifier) != 0);
    a.setKeyDown(rt::KeyShift, (m & Qt::ShiftModifier) != 0);
    a.deliver(f);
    a.setKeyDown(rt::KeyControl, false);
    a.setKeyDown(rt::KeyShift, false);
}

void DataWindowWidget::mousePressEvent(QMouseEvent* e) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return;
    // The caption grid of a button made of controls: the focus comes here, the click is the button's.
    if (e->button() == Qt::LeftButton && handsClickToParent(*grid)) {
        setFocus(Qt::MouseFocusReason);
        e->ignore();
        return;
    }
    // A value the grid refuses keeps the cell (its message has been shown).
    if (editor_ && !commitEdit()) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint p = e->position().toPoint();
    lastClick_ = p;
    if (e->button() == Qt::LeftButton) {
        raisePointer("ue_lbuttondown", e);
        if (!dw()) return;
    }
    auto [name, row] = hit(p);
    const auto band = splitTab(presenter_->bandAtPoint({p.x(), p.y()}));
    if (band.first == "detail" && row == 0) row = band.second;
    // Only a detail row is a row the click is on: a heading's row would be taken for a chosen row.
    if (band.first != "detail") row = 0;
    const bool right = e->button() == Qt::RightButton;
    const Qt::KeyboardModifiers mods = e->modifiers();
    rt::Ref<rt::Object> ref(grid);
    deliverWithKeys(mods, [&] {
        rt::dw::pressOnGrid(*grid, row, name, rt::pixelsToUnitsX(p.x()), rt::pixelsToUnitsY(p.y()), right);
    });
    if (!dw()) return;
    refresh();
    // A grid its click script hid (a pick list closed by the pick) opens no editor: a hidden editor would
    // keep the keyboard from the window.
    if (!isVisible()) return;
    // A click on an editable cell of the current row starts editing it; on a drop-down's arrow (the right
    // end of the cell) its list opens too.
    if (!right && row > 0 && grid->GetRow() == row && editable(name) && grid->GetColumnName() == lowerText(name) &&
        editCurrentCell(true)) {
        editorOpenedAt_ = e->timestamp();
        if (auto* cb = qobject_cast<QComboBox*>(editor_.data());
            cb && p.x() >= cb->geometry().right() - style()->pixelMetric(QStyle::PM_ScrollBarExtent))
            cb->showPopup();
    }
}

void DataWindowWidget::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // Back in the grid while a cell is still being edited: the typing goes on there.
    if (editor_) editor_->setFocus(e->reason());
}

void DataWindowWidget::mouseReleaseEvent(QMouseEvent* e) {
    rt::dw::DataWindow* grid = dw();
    if (e->button() == Qt::LeftButton && grid && handsClickToParent(*grid)) {
        e->ignore();
        return;
    }
    if (e->button() == Qt::LeftButton) raisePointer("ue_lbuttonup", e);
}

void DataWindowWidget::mouseMoveEvent(QMouseEvent* e) { raisePointer("ue_mousemove", e); }

void DataWindowWidget::raisePointer(const char* event, QMouseEvent* e) {
    rt::dw::DataWindow* grid = dw();
    if (!grid || !grid->hasEvent(event)) return;
    const QPoint p = e->position().toPoint();
    // The object under the pointer as the object-at-pointer query gives it: name, a tab, the row.
    auto [name, row] = hit(p);
    const std::string under = name.empty() ? std::string() : name + "\t" + std::to_string(row);
    rt::app().deliver([&] {
        grid->triggerEvent(event, rt::EventArgs{rt::Value(mouseFlags(e)),
                                                rt::Value(static_cast<long>(rt::pixelsToUnitsX(p.x()))),
                                                rt::Value(static_cast<long>(rt::pixelsToUnitsY(p.y()))),
                                                rt::Value(under)});
    });
    if (dw()) refresh();
}

void DataWindowWidget::leaveEvent(QEvent*) {
    // The pointer went out: one move over no object, so looks that follow the pointer end there.
    rt::dw::DataWindow* grid = dw();
    if (!grid || !grid->hasEvent("ue_mousemove")) return;
    rt::app().deliver([&] {
        grid->triggerEvent("ue_mousemove", rt::EventArgs{rt::Value(0L), rt::Value(-1L), rt::Value(-1L), rt::Value("")});
    });
    refresh();
}

void DataWindowWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return;
    if (handsClickToParent(*grid)) {
        e->ignore();
        return;
    }
    const QPoint p = e->position().toPoint();
    auto [name, row] = hit(p);
    // Between the objects of a row the row is still the one double-clicked, as for a single click.
    const auto band = splitTab(presenter_->bandAtPoint({p.x(), p.y()}));
    if (band.first == "detail" && row == 0) row = band.second;
    rt::app().deliver(
        [&] { rt::dw::doubleClickOnGrid(*grid, row, name, rt::pixelsToUnitsX(p.x()), rt::pixelsToUnitsY(p.y())); });
}

void DataWindowWidget::wheelEvent(QWheelEvent* e) {
    const int steps = e->angleDelta().y() / 120;
    rt::dw::DataWindow* grid = dw();
    if (grid && presenter_->previewMode()) {
        // The print preview shows one sheet: the wheel turns the sheets.
        rt::app().deliver([&] {
            for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? grid->ScrollPriorPage() : grid->ScrollNextPage();
        });
        update();
        return;
    }
    vbar_->setValue(vbar_->value() - steps * 3 * vbar_->singleStep());
}

bool DataWindowWidget::isDropDown(const std::string& column) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return false;
    const std::string style = lowerText(grid->Describe(column + ".Edit.Style"));
    return style == "ddlb" || style == "dddw";
}

void DataWindowWidget::openDropDown() {
    rt::dw::DataWindow* grid = dw();
    if (!grid || !isDropDown(grid->GetColumnName())) return;
    if (!qobject_cast<QComboBox*>(editor_.data()) && !editCurrentCell()) return;
    if (auto* cb = qobject_cast<QComboBox*>(editor_.data())) cb->showPopup();
}

void DataWindowWidget::keyPressEvent(QKeyEvent* e) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return;
    const long row = grid->GetRow();
    const long rows = grid->RowCount();
    const long pageRows = std::max(1L, presenter_->lastRowOnScreen() - presenter_->firstRowOnScreen());
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        openDropDown();
        return;
    }
    // The print preview shows one sheet: Page Down and Page Up turn the sheets, as the wheel does.
    if (presenter_->previewMode() && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp)) {
        rt::app().deliver([&] { e->key() == Qt::Key_PageDown ? grid->ScrollNextPage() : grid->ScrollPriorPage(); });
        update();
        return;
    }
    switch (e->key()) {
        case Qt::Key_Down: moveToRow(std::min(rows, row + 1)); break;
        case Qt::Key_Up: moveToRow(std::max(1L, row - 1)); break;
        case Qt::Key_PageDown: moveToRow(std::min(rows, row + pageRows)); break;
        case Qt::Key_PageUp: moveToRow(std::max(1L, row - pageRows)); break;
        case Qt::Key_Home:
            if (e->modifiers() & Qt::ControlModifier) moveToRow(1);
            break;
        case Qt::Key_End:
            if (e->modifiers() & Qt::ControlModifier) moveToRow(rows);
            break;
        case Qt::Key_F2: editCurrentCell(); break;
        default:
            // A check box has no text to type: the space bar toggles it, other keys leave it.
            if (e->key() == Qt::Key_Space && !(e->modifiers() & Qt::ControlModifier) && isCheckBox(grid->GetColumnName())) {
                editCurrentCell(true);
                break;
            }
            // Typing on an editable cell starts editing with that key: the editor takes it as it takes any key
            // (replacing the whole text, under its column's rules), and the grid hears it as an edit.
            if (!e->text().isEmpty() && e->text()[0].isPrint() && !(e->modifiers() & Qt::ControlModifier) &&
                !isAltChord(*e) && editCurrentCell()) {
                // The grid has heard the key already: the editor takes it without hearing it again.
                QKeyEvent again(e->type(), e->key(), e->modifiers(), e->text());
                static_cast<QObject*>(editor_.data())->event(&again);
            } else {
                QWidget::keyPressEvent(e);
            }
    }
}

bool DataWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // An editable drop-down's presses land on its line edit.
    const bool inEditor = editor_ && watched->isWidgetType() && editor_->isAncestorOf(static_cast<QWidget*>(watched));
    if (watched != editor_.data() && !(mouse && inEditor)) return false;
    auto* cb = qobject_cast<QComboBox*>(editor_.data());
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter and Esc belong to the grid; keys with Ctrl or Alt go to the window's shortcuts first, and
        // reach the editor only when no shortcut has them (the editor's own claim on them would hide the
        // window's keys while a cell is being edited).
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
        return (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        int flags = runtimeKeyFlags(k->modifiers());
        if (k->key() == Qt::Key_Backtab) flags |= rt::KeyFlagShift;
        switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                if (cb && cb->view()->isVisible()) return false;  // the open list takes its choice
                // The cell's text goes in first; then the runtime has the key (key events, Tab order), and a
                // Tab that moved to another typing column goes on editing there.
                const int key = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) ? rt::KeyTab : rt::KeyEnter;
                if (!commitEdit()) return true;
                rt::dw::DataWindow* grid = dw();
                if (!grid) return true;
                if (key == rt::KeyEnter) {
                    rt::user::key(*grid, key, flags);
                    return true;
                }
                // Tab from a cell stays in the grid, and the next typing column it walked to is edited at once.
                rt::app().deliver([&] { rt::dw::tabFromCell(*grid, flags); });
                goOnEditing();
                return true;
            }
            case Qt::Key_Escape:
                if (cb && cb->view()->isVisible()) return false;
                dropTyping();
                setFocus(Qt::OtherFocusReason);
                return true;
            default: break;
        }
        // Every other key is the grid's "key" event, as on the grid itself (window keys such as Ctrl+S read the
        // text being typed, which the grid already holds); a script that moved the cell ends the editing.
        rt::dw::DataWindow* grid = dw();
        const int key = runtimeKey(k->key());
        if (grid && key && !k->isAutoRepeat()) {
            QPointer<QWidget> ed = editor_;
            rt::user::key(*grid, key, flags);
            if (!ed || editor_ != ed || !dw()) return true;
            if (grid->GetRow() != editRow_ || grid->GetColumnName() != lowerText(editColumn_)) {
                cancelEdit();
                refresh();
                return true;
            }
        }
        const bool rowKey = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
        if (rowKey && !cb && !(k->modifiers() & Qt::AltModifier)) {
            if (commitEdit()) keyPressEvent(k);
            return true;
        }
        if (cb && !cb->view()->isVisible() && (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)))) {
            cb->showPopup();
            return true;
        }
        // The editor has the key; what it leaves goes no further, as the grid has heard it already. An Alt
        // chord no shortcut took (a disabled button's) is no typing.
        if (isAltChord(*k)) return true;
        static_cast<QObject*>(editor_.data())->event(event);
        event->accept();
        return true;
    }
    // The toolkit makes a double-click only of two presses on one widget: the second press of a double-click
    // whose first press opened this editor comes to the editor as a press.
    const auto pointInGrid = [&] {
        return static_cast<QWidget*>(watched)->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
    };
    const bool secondPress = event->type() == QEvent::MouseButtonPress && editorOpenedAt_ &&
                             static_cast<QMouseEvent*>(event)->timestamp() - *editorOpenedAt_ <
                                 static_cast<quint64>(QApplication::doubleClickInterval()) &&
                             (pointInGrid() - lastClick_).manhattanLength() <= QApplication::startDragDistance();
    if (mouse) editorOpenedAt_.reset();
    if (secondPress && isAncestorOf(editor_)) {
        // Nothing has been typed yet: the grid hears the double-click and the editor stays, taking the press.
        auto* m = static_cast<QMouseEvent*>(event);
        QMouseEvent forwarded(QEvent::MouseButtonDblClick, QPointF(pointInGrid()), m->globalPosition(), m->button(),
                              m->buttons(), m->modifiers());
        QPointer<QWidget> ed = editor_;
        mouseDoubleClickEvent(&forwarded);
        return !ed || editor_ != ed;
    }
    if (event->type() == QEvent::MouseButtonDblClick && isAncestorOf(editor_)) {
        // A double-click on the cell being edited is a double-click on that cell of the grid: its text goes in
        // first, then the grid hears the double-click where the pointer is.
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint p = pointInGrid();
        if (!commitEdit()) return true;
        QMouseEvent forwarded(QEvent::MouseButtonDblClick, QPointF(p), m->globalPosition(), m->button(), m->buttons(),
                              m->modifiers());
        mouseDoubleClickEvent(&forwarded);
        return true;
    }
    // Leaving the cell for another control leaves the typed text pending in the grid, where the control's
    // script (AcceptText, Update) or a return to the grid takes it; the grid does not take the focus back.
    return false;
}

std::string DataWindowWidget::editorText() const {
    std::string text;
    if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) {
        text = le->text().toStdString();
        if (editMask_) {
            // The grid takes the value without the mask's literals; text the mask cannot read goes as typed,
            // for the grid to refuse.
            if (le->text() == le->property("mdShown").toString()) return editOriginal_;
            editMask_->setText(text);
            std::string data;
            if (editMask_->getData(data) == 1 && text != editOriginal_) text = data;
        }
    } else if (auto* cb = qobject_cast<QComboBox*>(editor_.data())) {
        // An entry's data value; typed text (a box that allows editing) is the data of the entry it names.
        const QStringList datas = cb->property("mdData").toStringList();
        const int idx = cb->isEditable() ? cb->findText(cb->currentText()) : cb->currentIndex();
        text = idx >= 0 && idx < datas.size() ? datas[idx].toStdString() : cb->currentText().toStdString();
    }
    return text;
}

void DataWindowWidget::syncEditText() {
    rt::dw::DataWindow* grid = dw();
    if (!grid || !editor_) return;
    const std::string text = editorText();
    if (text == editSynced_) return;
    editSynced_ = text;
    syncing_ = true;
    rt::app().deliver([&] {
        if (grid->GetRow() == editRow_ && grid->GetColumnName() == lowerText(editColumn_)) grid->SetText(text);
    });
    syncing_ = false;
    if (dw() && editor_) editHeld_ = grid->GetItemString(editRow_, editColumn_);
}

void DataWindowWidget::dropStaleEditor() {
    rt::dw::DataWindow* grid = dw();
    if (!editor_) return;
    if (!grid) {
        cancelEdit();
        return;
    }
    const bool moved = grid->GetRow() != editRow_ || grid->GetColumnName() != lowerText(editColumn_);
    auto* cb = qobject_cast<QComboBox*>(editor_.data());
    const bool inUse = editor_->hasFocus() || (cb && cb->view()->isVisible());
    const bool taken = !rt::dw::holdsTypedText(*grid) && !inUse && editorText() == editSynced_;
    if (!moved && !taken) return;
    cancelEdit();
    refresh();
}

DataWindowWidget::RowIdentity DataWindowWidget::rowIdentity(long row) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return {};
    const rt::dw::RowStore& store = grid->rows();
    if (row < 1 || row > static_cast<long>(store.primary.size())) return {};
    return {&store, store.primary[static_cast<size_t>(row - 1)].slot};
}

void DataWindowWidget::dropEditorOfGoneRow() {
    if (!editor_) return;
    rt::dw::DataWindow* grid = dw();
    if (grid && rowIdentity(editRow_) == editRowIdentity_) {
        // The same row: the editor stays unless the cell was given another value from elsewhere with nothing
        // typed (a retrieve that put another row into the same slot). What the editor's own typing makes a
        // script write (a figure taken at every keystroke) is no such change.
        if (syncing_ || rt::dw::holdsTypedText(*grid) || grid->GetItemString(editRow_, editColumn_) == editHeld_) return;
    }
    cancelEdit();
    refresh();
}

bool DataWindowWidget::isCheckBox(const std::string& column) {
    rt::dw::DataWindow* grid = dw();
    return grid && lowerText(grid->Describe(column + ".Edit.Style")) == "checkbox";
}

bool DataWindowWidget::editCurrentCell(bool toggle) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return false;
    const long row = grid->GetRow();
    const std::string column = grid->GetColumnName();
    if (row < 1 || column.empty() || !editable(column)) return false;
    if (!toggle && isCheckBox(column)) return false;
    cancelEdit();
    // Where the cell is: around the last click when it was on this cell, else found by scanning its row.
    QRect rect;
    auto at = hit(lastClick_);
    if (lowerText(at.first) == lowerText(column) && at.second == row) {
        rect = cellRect(lastClick_, at.first, row);
    } else {
        rect = objectRect(column, row);
    }
    if (rect.isNull()) return false;
    editRow_ = row;
    editRowIdentity_ = rowIdentity(row);
    editHeld_ = grid->GetItemString(row, column);
    editRowBefore_ = rt::dw::rowBeforeEdit(*grid, row);
    editColumn_ = column;
    editMask_.reset();
    const std::string style = lowerText(grid->Describe(column + ".Edit.Style"));
    std::string text = grid->GetText();
    editOriginal_ = text;
    editSynced_ = text;
    if (style == "editmask") {
        // The cell's text is shown under the column's mask, and typing keeps to it.
        editMask_ = std::make_unique<rt::EditMask>();
        editMask_->setMask(grid->Describe(column + ".EditMask.Mask"));
        editMask_->setMaskedText(text);
        text = editMask_->text();
    }
    QFont font = mapFont(QString::fromUtf8(grid->Describe(column + ".Font.Face").c_str()),
                         std::max(9, rect.height() - 6));
    if (style == "checkbox") {
        // A check box toggles in place: no editor stays open.
        const std::string on = grid->Describe(column + ".CheckBox.On");
        const std::string off = grid->Describe(column + ".CheckBox.Off");
        const std::string next = text == on ? off : on;
        rt::app().deliver([&] {
            grid->SetText(next);
            grid->AcceptText();
        });
        refresh();
        return true;
    }
    if (style == "ddlb" || style == "dddw") {
        fillDropDowns();
        auto* cb = new CellComboBox(this);
        cb->setFont(font);
        QStringList datas;
        // The drop-down grid's rows: its display column shown, its data column kept.
        auto childRows = [this, column](QComboBox* box) {
            QStringList values;
            rt::dw::DataWindow* g = dw();
            rt::dw::DataWindowChild* child = nullptr;
            if (g && g->GetChild(column, child) == 1 && child) {
                const std::string display = g->Describe(column + ".dddw.displaycolumn");
                const std::string data = g->Describe(column + ".dddw.datacolumn");
                for (long r = 1; r <= child->RowCount(); ++r) {
                    box->addItem(QString::fromUtf8(child->GetItemString(r, display).c_str()));
                    values << QString::fromUtf8(child->GetItemString(r, data).c_str());
                }
            }
            return values;
        };
        if (style == "dddw") {
            datas = childRows(cb);
            // The list about to open: the grid hears it, and what its script read into the list is offered.
            cb->beforePopup = [this, cb, childRows] {
                rt::dw::DataWindow* g = dw();
                if (!g || !g->hasEvent("dropdown")) return;
                rt::app().deliver([&] { g->triggerEvent("dropdown"); });
                if (editor_ != cb) return;
                const QString typed = cb->currentText();
                QSignalBlocker quiet(cb);
                cb->clear();
                const QStringList values = childRows(cb);
                cb->setProperty("mdData", values);
                showValue(*cb, cb->findText(typed), typed);
            };
        }
        if (style == "ddlb") {
            for (int i = 1;; ++i) {
                const std::string v = grid->GetValue(column, i);
                if (v.empty()) break;
                const auto tab = v.find('\t');
                cb->addItem(QString::fromUtf8(v.substr(0, tab).c_str()));
                datas << QString::fromUtf8(tab == std::string::npos ? v.c_str() : v.substr(tab + 1).c_str());
            }
        }
        const std::string allowEdit = lowerText(grid->Describe(column + "." + style + ".AllowEdit"));
        cb->setEditable(datas.isEmpty() || allowEdit == "yes" || allowEdit == "true");
        showValue(*cb, datas.indexOf(QString::fromUtf8(text.c_str())), QString::fromUtf8(text.c_str()));
        cb->setProperty("mdData", datas);
        // A choice from the open list is taken at once; arrows and typing on the closed box change the pending
        // text, which Enter, Tab or a click elsewhere in the grid takes.
        connect(cb, &QComboBox::activated, this, [this, cb] {
            if (cb->stepping()) syncEditText();
            else commitEdit();
        });
        connect(cb, &QComboBox::editTextChanged, this, [this] { syncEditText(); });
        cb->installEventFilter(this);
        if (QLineEdit* typed = cb->lineEdit()) typed->installEventFilter(this);
        editor_ = cb;
    } else {
        auto* le = new QLineEdit(this);
        le->setFont(font);
        le->setFrame(false);
        // The editor stands its text where the cell does: a figure stays at the right while it is typed.
        const std::string align = grid->Describe(column + ".Alignment");
        le->setAlignment((align == "1" ? Qt::AlignRight : align == "2" ? Qt::AlignHCenter : Qt::AlignLeft) |
                         Qt::AlignVCenter);
        le->setText(QString::fromUtf8(text.c_str()));
        le->selectAll();
        if (lowerText(grid->Describe(column + ".Edit.Password")) == "yes") le->setEchoMode(QLineEdit::Password);
        const std::string limit = grid->Describe(column + ".Edit.Limit");
        if (std::atoi(limit.c_str()) > 0) le->setMaxLength(std::atoi(limit.c_str()));
        // A numeric column takes only what it can hold while typed (a mask keeps its own rules).
        if (const QRegularExpression number = numberPattern(grid->Describe(column + ".ColType"));
            !editMask_ && !number.pattern().isEmpty()) {
            le->setValidator(new QRegularExpressionValidator(number, le));
        }
        le->setProperty("mdShown", le->text());
        connect(le, &QLineEdit::textEdited, this, [this, le](const QString& typed) {
            rt::dw::DataWindow* g = dw();
            if (!g) return;
            QString t = typed;
            if (editMask_) {
                // What the mask refuses is not taken: the editor shows the fitted text, and a refused key
                // changes nothing.
                t = QString::fromStdString(editMask_->fitTyped(typed.toStdString()));
                if (t != typed) {
                    const int pos = le->cursorPosition() + static_cast<int>(t.size() - typed.size());
                    le->setText(t);
                    le->setCursorPosition(std::clamp(pos, 0, static_cast<int>(t.size())));
                }
                if (t == le->property("mdLast").toString()) return;
            }
            le->setProperty("mdLast", t);
            const std::string text = editorText();
            editSynced_ = text;
            bool completed = false;
            syncing_ = true;
            rt::app().deliver([&] { completed = rt::dw::typeInCell(*g, editRow_, editColumn_, text, t.toStdString()); });
            syncing_ = false;
            if (dw() != g || editor_ != le) return;
            // What the handlers took of the typing is the cell's value under the editor now.
            editHeld_ = g->GetItemString(editRow_, editColumn_);
            // What the handlers set on the row (a code made from the typed name) shows while the typing goes on.
            update();
            // A handler that completed the text (type-ahead) shows it with the part it selected.
            const std::string now = g->GetText();
            const auto [start, length] = g->SelectedTextRange();
            if (!completed || start < 1 || now == t.toStdString()) return;
            const QString shown = QString::fromUtf8(now.c_str());
            const auto charAt = [&](long bytePos) {
                return static_cast<int>(QString::fromUtf8(now.substr(0, rt::utf8OffsetOfBytePos(now, bytePos)).c_str()).size());
            };
            le->setText(shown);
            le->setProperty("mdLast", shown);
            editSynced_ = now;
            const int from = charAt(start);
            le->setSelection(from, charAt(start + length) - from);
        });
        le->setProperty("mdLast", le->text());
        le->installEventFilter(this);
        editor_ = le;
    }
    editor_->setGeometry(rect);
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool DataWindowWidget::commitEdit() {
    rt::dw::DataWindow* grid = dw();
    QPointer<QWidget> ed = editor_;
    if (!grid || !ed) return false;
    const auto close = [&] {
        editor_ = nullptr;
        ed->hide();
        ed->deleteLater();
        setFocus(Qt::OtherFocusReason);
        refresh();
    };
    // A script moved the cell meanwhile (the move took the pending text): nothing is left to take.
    if (grid->GetRow() != editRow_ || grid->GetColumnName() != lowerText(editColumn_)) {
        close();
        return true;
    }
    syncEditText();  // an editor changed without typing (a choice, a paste)
    if (!rt::dw::holdsTypedText(*grid)) {
        // Nothing typed, or a script has taken it: the cell keeps its value and no item-changed runs.
        close();
        return true;
    }
    int accepted = -1;
    rt::app().deliver([&] { accepted = grid->AcceptText(); });
    if (!ed) return accepted == 1;
    if (accepted != 1) {
        // Refused: the editor stays, as the grid keeps the focus on the cell.
        if (dw()) ed->setFocus();
        return false;
    }
    close();
    return true;
}

void DataWindowWidget::dropTyping() {
    rt::dw::DataWindow* grid = dw();
    const bool sameRow = grid && rowIdentity(editRow_) == editRowIdentity_;
    cancelEdit();
    if (!sameRow) return;
    rt::app().deliver([&] { rt::dw::cancelTyping(*grid, editRowBefore_, editColumn_); });
    refresh();
}

void DataWindowWidget::goOnEditing() {
    rt::dw::DataWindow* grid = dw();
    if (grid && hasFocus() && !editor_ && editable(grid->GetColumnName())) editCurrentCell();
}

void DataWindowWidget::cancelEdit() {
    if (!editor_) return;
    QWidget* ed = editor_;
    editor_ = nullptr;
    // An editor that holds the keyboard gives it back to its grid: hidden with it, Qt would pass it on to the
    // window's next control (a report's Down, which moves the row, put the focus into the pick box after it).
    if (QWidget* f = QApplication::focusWidget(); f && (f == ed || ed->isAncestorOf(f)) && isVisible())
        setFocus(Qt::OtherFocusReason);
    ed->hide();
    ed->deleteLater();
}

}  // namespace rt::qt
