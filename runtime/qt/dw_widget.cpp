#include "runtime/qt/dw_widget.h"

#include "runtime/sys/text.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/user.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/qt/widgets.h"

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
    });
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (updatingBars_) return;
        presenter_->setHorizontalScroll(v);
        cancelEdit();
        update();
    });
    // The grid's rows change through scripts that tell no one: look again now and then while shown.
    auto* poll = new QTimer(this);
    poll->setInterval(250);
    connect(poll, &QTimer::timeout, this, [this] {
        if (isVisible() && !editor_) update();
    });
    poll->start();
}

DataWindowWidget::~DataWindowWidget() {
    // The presentation detaches from a grid that is still there.
    if (!(life_ && life_->alive)) (void)presenter_.release();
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
    const int vw = vbar_->sizeHint().width();
    presenter_->setClientSize({std::max(0, width() - vw), height()});
    const long vmax = dw()->vScrollBar() ? presenter_->verticalScrollMaximum() : 0;
    vbar_->setVisible(vmax > 0);
    vbar_->setGeometry(width() - vw, 0, vw, height());
    vbar_->setRange(0, static_cast<int>(vmax));
    const int detail = std::max(1, presenter_->bandHeight(rt::dw::BandKind::Detail));
    vbar_->setSingleStep(detail);
    vbar_->setPageStep(std::max(detail, static_cast<int>(vmax > 0 ? detail * 10 : 1)));
    vbar_->setValue(static_cast<int>(presenter_->verticalScroll()));
    // Columns wider than the control: a horizontal bar over the objects' full width.
    const rt::dw::UnitScale scale = presenter_->screenScale();
    if (contentWidth_ < 0) contentWidth_ = contentWidth();
    const long content = contentWidth_;
    const int avail = std::max(0, width() - (!vbar_->isHidden() ? vw : 0));
    const long hmax = dw()->hScrollBar() ? std::max(0L, content - static_cast<long>(scale.unitsX(avail))) : 0L;
    const int hh = hbar_->sizeHint().height();
    hbar_->setVisible(hmax > 0);
    if (hmax > 0) {
        // The bar takes rows' room: the vertical range is taken again for the shorter area.
        presenter_->setClientSize({avail, std::max(0, height() - hh)});
        const long vmax2 = dw()->vScrollBar() ? presenter_->verticalScrollMaximum() : 0;
        vbar_->setVisible(vmax2 > 0);
        vbar_->setGeometry(width() - vw, 0, vw, std::max(0, height() - hh));
        vbar_->setRange(0, static_cast<int>(vmax2));
        hbar_->setGeometry(0, height() - hh, avail, hh);
        hbar_->setRange(0, static_cast<int>(hmax));
        hbar_->setSingleStep(std::max(1, static_cast<int>(scale.unitsX(20))));
        hbar_->setPageStep(std::max(1, static_cast<int>(scale.unitsX(avail))));
        if (presenter_->horizontalScroll() > hmax) presenter_->setHorizontalScroll(hmax);
        hbar_->setValue(static_cast<int>(presenter_->horizontalScroll()));
    } else if (presenter_->horizontalScroll() != 0) {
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

QString DataWindowWidget::tipAt(QPoint p) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return {};
    const auto [name, row] = hit(p);
    if (name.empty()) return {};
    std::string tip = grid->Describe(name + ".tooltip.text");
    if (tip.empty() || tip == "?" || tip == "!") return {};
    // An attribute given as default~texpression shows the expression's value on the row under the point.
    size_t t = tip.find('\t'), skip = 1;
    if (t == std::string::npos) t = tip.find("~t"), skip = 2;
    if (t != std::string::npos) {
        const std::string expr = tip.substr(t + skip);
        tip = row > 0 ? grid->evaluate(expr, row) : tip.substr(0, t);
    }
    if (tip.size() >= 2 && (tip.front() == '"' || tip.front() == '\'') && tip.back() == tip.front())
        tip = tip.substr(1, tip.size() - 2);
    if (tip == "!" || tip == "?") return {};
    return QString::fromUtf8(tip.c_str());
}

bool DataWindowWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(e);
}

void DataWindowWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    rt::dw::DataWindow* grid = dw();
    if (!grid) return;
    layoutBars();
    const QRect area = gridArea();
    p.setClipRect(area);
    QtCanvas canvas(&p, {area.width(), area.height()});
    if (grid->redraw()) presenter_->paint(canvas);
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
    // Found by scanning the grid area: the presentation only answers what lies under a point.
    const QRect area = gridArea();
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 4) {
            auto h = hit(QPoint(x, y));
            if (lowerText(h.first) == lowerText(name) && h.second == row) return cellRect(QPoint(x, y), h.first, row);
        }
    return {};
}

QString DataWindowWidget::shownText(const std::string& name, long row) {
    if (editor_ && editRow_ == row && lowerText(editColumn_) == lowerText(name)) {
        if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) return le->text();
        if (auto* cb = qobject_cast<QComboBox*>(editor_.data())) return cb->currentText();
    }
    rt::dw::DataWindow* grid = dw();
    const rt::dw::Section* obj = grid ? grid->definition().object(name) : nullptr;
    if (!obj) return {};
    return QString::fromStdString(presenter_->objectText(*obj, row, presenter_->context(false)));
}

bool DataWindowWidget::editable(const std::string& column) {
    rt::dw::DataWindow* grid = dw();
    if (!grid || grid->readOnly() || !grid->enabled()) return false;
    if (grid->columnNumber(column) <= 0) return false;
    const std::string tab = grid->Describe(column + ".TabSequence");
    if (tab == "0") return false;
    const std::string protect = grid->Describe(column + ".Protect");
    if (protect == "1") return false;
    const std::string displayOnly = lowerText(grid->Describe(column + ".Edit.DisplayOnly"));
    return displayOnly != "yes" && displayOnly != "true";
}

void DataWindowWidget::moveToRow(long row) {
    rt::dw::DataWindow* grid = dw();
    if (!grid || row < 1 || row > grid->RowCount()) return;
    rt::app().deliver([&] {
        grid->SetRow(row);
        grid->ScrollToRow(row);
    });
    const long first = presenter_->firstRowOnScreen(), last = presenter_->lastRowOnScreen();
    if (row < first || (last > 0 && row > last)) presenter_->scrollToRow(row);
    refresh();
}

void DataWindowWidget::mousePressEvent(QMouseEvent* e) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return;
    if (editor_) commitEdit();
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
    const bool right = e->button() == Qt::RightButton;
    rt::Ref<rt::Object> ref(grid);
    rt::app().deliver([&] {
        // The row and column move first, so the click's handler sees them.
        if (row > 0 && band.first == "detail") {
            if (grid->GetRow() != row) grid->SetRow(row);
            if (!name.empty() && grid->columnNumber(name) > 0) grid->SetColumn(name);
        }
        if (!ref.isValid()) return;
        rt::EventArgs args{rt::Value(static_cast<long>(rt::pixelsToUnitsX(p.x()))),
                           rt::Value(static_cast<long>(rt::pixelsToUnitsY(p.y()))), rt::Value(row), rt::Value(name)};
        grid->triggerEvent(right ? "rbuttondown" : "clicked", std::move(args));
    });
    if (!dw()) return;
    refresh();
    // A click on an editable cell of the current row starts editing it.
    if (!right && row > 0 && grid->GetRow() == row && editable(name) && grid->GetColumnName() == lowerText(name)) editCurrentCell();
}

void DataWindowWidget::mouseReleaseEvent(QMouseEvent* e) {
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
    const QPoint p = e->position().toPoint();
    auto [name, row] = hit(p);
    // Between the objects of a row the row is still the one double-clicked, as for a single click.
    const auto band = splitTab(presenter_->bandAtPoint({p.x(), p.y()}));
    if (band.first == "detail" && row == 0) row = band.second;
    rt::app().deliver([&] {
        grid->triggerEvent("doubleclicked", rt::EventArgs{rt::Value(static_cast<long>(rt::pixelsToUnitsX(p.x()))),
                                                          rt::Value(static_cast<long>(rt::pixelsToUnitsY(p.y()))),
                                                          rt::Value(row), rt::Value(name)});
    });
}

void DataWindowWidget::wheelEvent(QWheelEvent* e) {
    const int steps = e->angleDelta().y() / 120;
    vbar_->setValue(vbar_->value() - steps * 3 * vbar_->singleStep());
}

void DataWindowWidget::keyPressEvent(QKeyEvent* e) {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return;
    const long row = grid->GetRow();
    const long rows = grid->RowCount();
    const long pageRows = std::max(1L, presenter_->lastRowOnScreen() - presenter_->firstRowOnScreen());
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
            // Typing on an editable cell starts editing with that text.
            if (!e->text().isEmpty() && e->text()[0].isPrint() && editCurrentCell()) {
                if (auto* le = qobject_cast<QLineEdit*>(editor_.data())) {
                    le->setText(e->text());
                    emit le->textEdited(le->text());
                }
            } else {
                QWidget::keyPressEvent(e);
            }
    }
}

bool DataWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_.data()) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                // The cell's text goes in first; then the runtime has the key (key events, Tab order).
                const int key = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) ? rt::KeyTab : rt::KeyEnter;
                int flags = (k->modifiers() & Qt::ShiftModifier) || k->key() == Qt::Key_Backtab ? rt::KeyFlagShift : 0;
                if (k->modifiers() & Qt::ControlModifier) flags |= rt::KeyFlagCtrl;
                if (commitEdit())
                    if (rt::dw::DataWindow* grid = dw()) rt::user::key(*grid, key, flags);
                return true;
            }
            case Qt::Key_Escape:
                cancelEdit();
                setFocus(Qt::OtherFocusReason);
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
                if (commitEdit()) keyPressEvent(k);
                return true;
            default: return false;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && isAncestorOf(editor_)) {
        // A double-click on the cell being edited is a double-click on that cell of the grid: its text goes in
        // first, then the grid hears the double-click where the pointer is.
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint p = editor_->mapTo(this, m->position().toPoint());
        if (!commitEdit()) return true;
        QMouseEvent forwarded(QEvent::MouseButtonDblClick, QPointF(p), m->globalPosition(), m->button(), m->buttons(),
                              m->modifiers());
        mouseDoubleClickEvent(&forwarded);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving the cell takes its text, after the focus has settled.
        QTimer::singleShot(0, this, [this] {
            if (editor_ && !editor_->hasFocus()) commitEdit();
        });
    }
    return false;
}

bool DataWindowWidget::editCurrentCell() {
    rt::dw::DataWindow* grid = dw();
    if (!grid) return false;
    const long row = grid->GetRow();
    const std::string column = grid->GetColumnName();
    if (row < 1 || column.empty() || !editable(column)) return false;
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
    editColumn_ = column;
    editMask_.reset();
    const std::string style = lowerText(grid->Describe(column + ".Edit.Style"));
    std::string text = grid->GetText();
    editOriginal_ = text;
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
        auto* cb = new QComboBox(this);
        cb->setFont(font);
        QStringList datas;
        if (style == "dddw") {
            // The drop-down grid's rows: its display column shown, its data column kept.
            rt::dw::DataWindowChild* child = nullptr;
            if (grid->GetChild(column, child) == 1 && child) {
                const std::string display = grid->Describe(column + ".dddw.displaycolumn");
                const std::string data = grid->Describe(column + ".dddw.datacolumn");
                for (long r = 1; r <= child->RowCount(); ++r) {
                    cb->addItem(QString::fromUtf8(child->GetItemString(r, display).c_str()));
                    datas << QString::fromUtf8(child->GetItemString(r, data).c_str());
                }
            }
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
        cb->setEditable(datas.isEmpty());
        const int idx = datas.indexOf(QString::fromUtf8(text.c_str()));
        if (idx >= 0) cb->setCurrentIndex(idx);
        else cb->setEditText(QString::fromUtf8(text.c_str()));
        cb->setProperty("mdData", datas);
        connect(cb, &QComboBox::activated, this, [this] { commitEdit(); });
        editor_ = cb;
    } else {
        auto* le = new QLineEdit(this);
        le->setFont(font);
        le->setFrame(false);
        le->setText(QString::fromUtf8(text.c_str()));
        le->selectAll();
        if (lowerText(grid->Describe(column + ".Edit.Password")) == "yes") le->setEchoMode(QLineEdit::Password);
        const std::string limit = grid->Describe(column + ".Edit.Limit");
        if (std::atoi(limit.c_str()) > 0) le->setMaxLength(std::atoi(limit.c_str()));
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
            const std::string textBefore = g->GetText();
            const auto rangeBefore = g->SelectedTextRange();
            rt::app().deliver([&] {
                g->triggerEvent("editchanged", rt::EventArgs{rt::Value(editRow_), rt::Value(editColumn_),
                                                             rt::Value(t.toStdString())});
            });
            // A handler that completed the text (type-ahead) shows it with the part it selected.
            if (dw() != g || editor_ != le) return;
            const std::string now = g->GetText();
            const auto [start, length] = g->SelectedTextRange();
            const bool completed = now != textBefore || std::pair<long, long>{start, length} != rangeBefore;
            if (!completed || start < 1 || now == t.toStdString()) return;
            const QString shown = QString::fromUtf8(now.c_str());
            const auto charAt = [&](long bytePos) {
                return static_cast<int>(QString::fromUtf8(now.substr(0, rt::utf8OffsetOfBytePos(now, bytePos)).c_str()).size());
            };
            le->setText(shown);
            le->setProperty("mdLast", shown);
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
    std::string text;
    if (auto* le = qobject_cast<QLineEdit*>(ed.data())) {
        text = le->text().toStdString();
        if (editMask_) {
            // The grid takes the value without the mask's literals; text the mask cannot read goes as typed,
            // for the grid to refuse.
            if (le->text() == le->property("mdShown").toString()) text = editOriginal_;
            editMask_->setText(text);
            std::string data;
            if (editMask_->getData(data) == 1 && text != editOriginal_) text = data;
        }
    } else if (auto* cb = qobject_cast<QComboBox*>(ed.data())) {
        const QStringList datas = cb->property("mdData").toStringList();
        text = (cb->currentIndex() >= 0 && cb->currentIndex() < datas.size()) ? datas[cb->currentIndex()].toStdString()
                                                                               : cb->currentText().toStdString();
    }
    if (text == editOriginal_) {
        // Nothing typed: the cell keeps its value and no item-changed runs.
        cancelEdit();
        setFocus(Qt::OtherFocusReason);
        refresh();
        return true;
    }
    int accepted = -1;
    rt::app().deliver([&] {
        if (grid->GetRow() != editRow_ || grid->GetColumnName() != lowerText(editColumn_)) return;
        grid->SetText(text);
        accepted = grid->AcceptText();
    });
    if (accepted != 1) {
        // Refused: the editor stays, as the grid keeps the focus on the cell.
        if (ed) ed->setFocus();
        return false;
    }
    editor_ = nullptr;
    ed->hide();
    ed->deleteLater();
    setFocus(Qt::OtherFocusReason);
    refresh();
    return true;
}

void DataWindowWidget::cancelEdit() {
    if (!editor_) return;
    QWidget* ed = editor_;
    editor_ = nullptr;
    ed->hide();
    ed->deleteLater();
}

}  // namespace rt::qt
