// Making the widget of each control kind, with the signals that turn what the user does with it into the
// runtime's user actions.
#include <QComboBox>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <utility>
#include <vector>

#include "runtime/core/number_edit.h"
#include "runtime/core/user.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/field_edit.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/renderer_support.h"
#include "runtime/qt/widgets.h"

namespace rt::qt {
namespace {

std::vector<WidgetFactory>& factories() {
    static std::vector<WidgetFactory> f;
    return f;
}

}  // namespace

void registerWidgetFactory(WidgetFactory f) { factories().insert(factories().begin(), std::move(f)); }

void QtRenderer::createChildren(rt::GraphicObject& owner, QWidget* parent) {
    for (const auto& c : owner.controls()) {
        if (auto* page = dynamic_cast<rt::TabPage*>(c.get())) {
            (void)page;  // pages are made by their tab
            continue;
        }
        createControl(*c, parent);
    }
}

void QtRenderer::createMissing(rt::GraphicObject& owner, QWidget* parent) {
    for (const auto& c : owner.controls()) {
        if (QWidget* have = widgetOf(*c)) {
            if (dynamic_cast<rt::UserObject*>(c.get()) || dynamic_cast<rt::Tab*>(c.get())) createMissing(*c, have);
            continue;
        }
        if (dynamic_cast<rt::TabPage*>(c.get())) continue;  // pages are made by their tab
        createControl(*c, parent);
    }
}

namespace {

// Reports presses on a tree view's items before the tree handles them: whether the press hit the item's
// state picture (its check indicator) or the rest of the item.
class TreePressFilter : public QObject {
public:
    TreePressFilter(rt::Ref<rt::TreeView> tree, QTreeWidget* widget) : QObject(widget), tree_(tree), widget_(widget) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool dbl = event->type() == QEvent::MouseButtonDblClick;
        if ((event->type() != QEvent::MouseButtonPress && !dbl) || !tree_) return false;
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton || !tree_->hasEvent("ue_lbuttondown")) return false;
        const QPoint p = me->position().toPoint();
        QTreeWidgetItem* it = widget_->itemAt(p);
        const long handle = it ? static_cast<long>(it->data(0, Qt::UserRole).toLongLong()) : 0;
        // A second press soon after the first is a double-click only on the same item: on another row it is
        // a press of its own.
        if (dbl && handle == lastPressed_) return false;
        lastPressed_ = handle;
        long hit = 0;
        if (it) {
            hit = 0x04;
            if (it->data(0, Qt::CheckStateRole).isValid()) {
                QStyleOptionViewItem opt;
                opt.rect = widget_->visualItemRect(it);
                opt.features = QStyleOptionViewItem::HasCheckIndicator;
                const QRect box = widget_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget_);
                if (p.x() >= opt.rect.left() && p.x() < box.right() + 4) hit = 0x40;
            }
        }
        rt::Ref<rt::TreeView> t = tree_;
        rt::app().deliver([&] {
            t->triggerEvent("ue_lbuttondown", {rt::Value(mouseFlags(me)), rt::Value(static_cast<long>(rt::pixelsToUnitsX(p.x()))),
                                               rt::Value(static_cast<long>(rt::pixelsToUnitsY(p.y()))),
                                               rt::Value(handle), rt::Value(hit)});
        });
        return false;
    }

private:
    rt::Ref<rt::TreeView> tree_;
    QTreeWidget* widget_;
    long lastPressed_ = -1;
};


// Qt lets go of every release in a drop-down's open list for a moment after the click that opened it (the
// release of that click lands there); a whole click on an item in that moment, a press and a release in
// the list, is a choice all the same: it was lost, and the box stayed as it was.
class ListClickFilter : public QObject {
public:
    explicit ListClickFilter(QComboBox* cb) : QObject(cb), cb_(cb) {}
    bool eventFilter(QObject*, QEvent* e) override {
        const auto t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease)
            return false;
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return false;
        if (t != QEvent::MouseButtonRelease) {
            pressed_ = true;
            return false;
        }
        if (!std::exchange(pressed_, false) || !cb_->view()->isVisible()) return false;
        const QModelIndex at = cb_->view()->indexAt(m->position().toPoint());
        if (!at.isValid() || !(at.flags() & Qt::ItemIsEnabled) || !(at.flags() & Qt::ItemIsSelectable)) return false;
        const int row = at.row();
        cb_->hidePopup();
        cb_->setCurrentIndex(row);
        emit cb_->activated(row);
        return true;
    }

private:
    QComboBox* cb_;
    bool pressed_ = false;
};

}  // namespace

// A picture or caption of a control made of controls that scripts none of the mouse is part of that
// control's surface: the pointer goes through it to the control, which hears the moves over it (a hover
// look as the pointer comes onto a picture button) as well as the press and the release.
static bool isPartOfItsParent(const rt::Control& c) {
    return handsClickToParent(c) && !c.hasEvent("mousemove") && !c.hasEvent("ue_mousemove") &&
           !c.hasEvent("ue_tooltip") && !c.hasEvent("rbuttondown");
}

QWidget* QtRenderer::makeSheetArea(rt::Control& c, QWidget* parent) {
    auto* area = new QMdiArea(parent);
    area->setViewMode(QMdiArea::SubWindowView);
    // A maximised sheet (the table board) does not maximise every sheet activated after it.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (syncing_ || !sub) return;
        if (auto* win = dynamic_cast<rt::Window*>(objectOf(sub)); win && app_.activeWindow() != win)
            app_.deliver([&] { app_.setActiveWindow(win); });
    });
    return area;
}

QWidget* QtRenderer::makeField(rt::Control& c, QWidget* parent) {
    auto* field = static_cast<rt::EditControl*>(&c);
    rt::Ref<rt::Control> ref(&c);
    auto guard = [this] { return syncing_ > 0; };
    auto* le = new FieldEdit(*field, parent);
    connect(le, &QLineEdit::textEdited, this, [this, ref, le, guard](const QString& t) {
        if (guard() || !ref) return;
        // A figure its mask cannot hold is refused whole with a box as it is typed (a field that says so as
        // it is left keeps it): the field shows what it keeps before the box does, never the refused
        // figure behind the box that refuses it.
        auto* edit = static_cast<rt::EditControl*>(ref.get());
        if (const std::string mask = rt::numberMaskOf(*edit);
            !mask.empty() && !edit->hasLeaveCheck() && !rt::numberPlacesRefusal(mask, ss(t)).empty()) {
            Syncing g(syncing_);
            const int back = static_cast<int>(t.size()) - le->cursorPosition();
            le->setText(qs(edit->text()));
            le->setCursorPosition(std::max(0, static_cast<int>(le->text().size()) - back));
        }
        rt::user::type(*ref.get(), ss(t));
        // What the field refused (a letter in a number, a digit past its places) leaves it at once, even
        // when the kept text did not change; the caret stays as far from the end as it was.
        if (ref && le->text() != qs(ref->text())) {
            Syncing g(syncing_);
            const int back = static_cast<int>(t.size()) - le->cursorPosition();
            le->setText(qs(ref->text()));
            le->setCursorPosition(std::max(0, static_cast<int>(le->text().size()) - back));
        }
    });
    return le;
}

QWidget* QtRenderer::makeDropDown(rt::Control& c, QWidget* parent) {
    auto* dd = static_cast<rt::DropDownListBox*>(&c);
    rt::Ref<rt::Control> ref(&c);
    auto guard = [this] { return syncing_ > 0; };
    auto* cb = new QComboBox(parent);
    cb->setEditable(dd->allowEdit());
    rt::Ref<rt::DropDownListBox> dref(dd);
    connect(cb, &QComboBox::activated, this, [this, dref, guard](int i) {
        if (guard() || !dref) return;
        rt::user::select(*dref.get(), i + 1);
        syncControl(*dref.get(), widgetOf(*dref.get()), "SelectedIndex");
    });
    cb->view()->viewport()->installEventFilter(new ListClickFilter(cb));
    if (cb->lineEdit()) {
        connect(cb->lineEdit(), &QLineEdit::textEdited, this, [ref, guard](const QString& t) {
            if (!guard() && ref) rt::user::type(*ref.get(), ss(t));
        });
        cb->lineEdit()->installEventFilter(this);
        objects_.insert(cb->lineEdit(), {&c, c.life()});
    }
    return cb;
}

QWidget* QtRenderer::makeListBox(rt::Control& c, QWidget* parent) {
    auto* lb = static_cast<rt::ListBox*>(&c);
    auto guard = [this] { return syncing_ > 0; };
    auto* lw = new QListWidget(parent);
    lw->setSelectionMode(lb->multiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    rt::Ref<rt::ListBox> lref(lb);
    // The item the user makes current, by the pointer or the keys, is the list's selection; in a
    // single-choice list an item clicked again changes nothing (a multiple-choice list toggles it).
    auto choose = [this, lref, guard](int row) {
        if (guard() || !lref || row < 0) return;
        if (!lref->multiSelect() && lref->selectedIndex() == row + 1) return;
        rt::user::select(*lref.get(), row + 1);
        if (lref) syncControl(*lref.get(), widgetOf(*lref.get()), "SelectedIndex");
    };
    connect(lw, &QListWidget::itemClicked, this, [lw, choose](QListWidgetItem* it) { choose(lw->row(it)); });
    // A row made current without being selected (the focus coming in) is no choice.
    if (!lb->multiSelect())
        connect(lw, &QListWidget::itemSelectionChanged, this, [lw, choose] {
            const QList<QListWidgetItem*> sel = lw->selectedItems();
            if (sel.size() == 1) choose(lw->row(sel.front()));
        });
    connect(lw, &QListWidget::itemDoubleClicked, this, [lref, guard](QListWidgetItem*) {
        if (!guard() && lref) rt::user::doubleClick(*lref.get());
    });
    return lw;
}

QWidget* QtRenderer::makeReportList(rt::Control& c, QWidget* parent) {
    auto* lv = static_cast<rt::ListView*>(&c);
    auto guard = [this] { return syncing_ > 0; };
    auto* tw = new QTreeWidget(parent);
    tw->setRootIsDecorated(false);
    tw->setContextMenuPolicy(Qt::CustomContextMenu);
    rt::Ref<rt::ListView> lref(lv);
    connect(tw, &QTreeWidget::itemClicked, this, [lref, tw, guard](QTreeWidgetItem* it) {
        if (!guard() && lref) rt::user::clickItem(*lref.get(), tw->indexOfTopLevelItem(it) + 1);
    });
    connect(tw, &QTreeWidget::itemDoubleClicked, this, [lref, tw, guard](QTreeWidgetItem* it) {
        if (!guard() && lref) rt::user::doubleClickItem(*lref.get(), tw->indexOfTopLevelItem(it) + 1);
    });
    connect(tw, &QWidget::customContextMenuRequested, this, [lref, tw, guard](const QPoint& p) {
        QTreeWidgetItem* it = tw->itemAt(p);
        if (!guard() && lref) rt::user::rightClickItem(*lref.get(), it ? tw->indexOfTopLevelItem(it) + 1 : -1);
    });
    // Headings are buttons in the report view: the program sorts by the column clicked.
    tw->header()->setSectionsClickable(true);
    connect(tw->header(), &QHeaderView::sectionClicked, this, [lref, guard](int col) {
        if (!guard() && lref) rt::user::clickColumn(*lref.get(), col + 1);
    });
    return tw;
}

QWidget* QtRenderer::makeTree(rt::Control& c, QWidget* parent) {
    auto* tv = static_cast<rt::TreeView*>(&c);
    auto guard = [this] { return syncing_ > 0; };
    auto* tw = new QTreeWidget(parent);
    tw->setHeaderHidden(true);
    tw->setContextMenuPolicy(Qt::CustomContextMenu);
    rt::Ref<rt::TreeView> tref(tv);
    // A press is reported first, with what it hit, to a tree whose items carry state pictures
    // ("ue_lbuttondown" [flags, x, y, item, hit flags]: 0x40 on the state picture, 0x04 beside it).
    tw->viewport()->installEventFilter(new TreePressFilter(tref, tw));
    auto handleOf = [](QTreeWidgetItem* it) { return it ? it->data(0, Qt::UserRole).toLongLong() : 0LL; };
    connect(tw, &QTreeWidget::itemClicked, this, [tref, tw, handleOf, guard](QTreeWidgetItem* it) {
        if (guard() || !tref) return;
        rt::user::clickItem(*tref.get(), static_cast<long>(handleOf(it)));
        // Qt selected the row under the press; the tree shows the selection its scripts kept (a press
        // they refuse to select by, or one on a box, leaves the row that was selected the only one).
        if (!tref) return;
        for (QTreeWidgetItemIterator qit(tw); *qit; ++qit) {
            const rt::TreeViewItem* item = tref->item(static_cast<long>(handleOf(*qit)));
            const bool on = item && item->selected;
            if ((*qit)->isSelected() != on) (*qit)->setSelected(on);
        }
    });
    connect(tw, &QTreeWidget::itemDoubleClicked, this, [tref, handleOf, guard](QTreeWidgetItem* it) {
        if (!guard() && tref) rt::user::doubleClickItem(*tref.get(), static_cast<long>(handleOf(it)));
    });
    connect(tw, &QWidget::customContextMenuRequested, this, [tref, tw, handleOf, guard](const QPoint& p) {
        if (QTreeWidgetItem* it = tw->itemAt(p); it && !guard() && tref)
            rt::user::rightClickItem(*tref.get(), static_cast<long>(handleOf(it)));
    });
    connect(tw, &QTreeWidget::itemExpanded, this, [tref, handleOf, guard](QTreeWidgetItem* it) {
        if (!guard() && tref) rt::app().deliver([&] { tref->expandItem(static_cast<long>(handleOf(it))); });
    });
    connect(tw, &QTreeWidget::itemCollapsed, this, [tref, handleOf, guard](QTreeWidgetItem* it) {
        if (!guard() && tref) rt::app().deliver([&] { tref->collapseItem(static_cast<long>(handleOf(it))); });
    });
    return tw;
}

QWidget* QtRenderer::makeOwnerDrawnTab(rt::Control& c, QWidget* parent) {
    auto* tab = static_cast<rt::Tab*>(&c);
    // Drawn by its owner: the whole control paints through "ue_paint"; the pages sit where their
    // geometry puts them, the selected one shown.
    auto* od = new OwnerDrawWidget(c, parent);
    for (rt::TabPage* page : tab->pages()) {
        auto* pw = new QWidget(od);  // transparent: the owner paints the page area in the page's colour
        bindWidget(*page, pw);
        syncControl(*page, pw, "");
        createChildren(*page, pw);
    }
    return od;
}

QWidget* QtRenderer::makeTab(rt::Control& c, QWidget* parent) {
    auto* tab = static_cast<rt::Tab*>(&c);
    auto guard = [this] { return syncing_ > 0; };
    auto* tw = new QTabWidget(parent);
    rt::Ref<rt::Tab> tref(tab);
    // Pages are built before the tab is bound, so their controls land in the page widgets.
    for (rt::TabPage* page : tab->pages()) {
        auto* pw = new QWidget;
        pw->setAutoFillBackground(true);
        bindWidget(*page, pw);
        tw->addTab(pw, buttonText(page->text()));
        createChildren(*page, pw);
    }
    connect(tw->tabBar(), &QTabBar::tabBarClicked, this, [this, tref, guard](int i) {
        if (guard() || !tref || i < 0) return;
        rt::user::selectTab(*tref.get(), i + 1);
        if (tref) syncControl(*tref.get(), widgetOf(*tref.get()), "SelectedTab");
    });
    // The model decides: a click that the selection-changing event refuses leaves the page as it was.
    connect(tw, &QTabWidget::currentChanged, this, [this, tref](int) {
        if (tref && !syncing_) syncControl(*tref.get(), widgetOf(*tref.get()), "SelectedTab");
    });
    return tw;
}

QWidget* QtRenderer::makeDatePicker(rt::Control& c, QWidget* parent) {
    auto* dp = static_cast<rt::DatePicker*>(&c);
    auto guard = [this] { return syncing_ > 0; };
    auto* de = new QDateTimeEdit(parent);
    de->setCalendarPopup(!dp->showUpDown());
    rt::Ref<rt::DatePicker> dref(dp);
    connect(de, &QDateTimeEdit::dateTimeChanged, this, [dref, guard](const QDateTime& v) {
        if (guard() || !dref) return;
        const QDate d = v.date();
        const QTime t = v.time();
        rt::user::setDate(*dref.get(), rt::DateTime{rt::Date{d.year(), d.month(), d.day()},
                                                    rt::Time{t.hour(), t.minute(), t.second(), 0}});
    });
    return de;
}

QWidget* QtRenderer::makeScrollBar(rt::Control& c, QWidget* parent) {
    auto* sb = static_cast<rt::ScrollBar*>(&c);
    auto guard = [this] { return syncing_ > 0; };
    auto* bar = new QScrollBar(dynamic_cast<rt::VScrollBar*>(sb) ? Qt::Vertical : Qt::Horizontal, parent);
    rt::Ref<rt::ScrollBar> sref(sb);
    connect(bar, &QScrollBar::actionTriggered, this, [this, sref, bar, guard](int action) {
        if (guard() || !sref) return;
        const char* how = nullptr;
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub: how = "lineup"; break;
            case QAbstractSlider::SliderSingleStepAdd: how = "linedown"; break;
            case QAbstractSlider::SliderPageStepSub: how = "pageup"; break;
            case QAbstractSlider::SliderPageStepAdd: how = "pagedown"; break;
            case QAbstractSlider::SliderMove: how = "moved"; break;
            default: return;
        }
        rt::user::scroll(*sref.get(), how, bar->sliderPosition());
        // The scripts set the position themselves; show what the model holds.
        QTimer::singleShot(0, this, [this, sref] {
            if (sref) syncControl(*sref.get(), widgetOf(*sref.get()), "Position");
        });
    });
    return bar;
}

QWidget* QtRenderer::createControl(rt::Control& c, QWidget* parent) {
    QWidget* w = nullptr;
    for (const auto& f : factories())
        if ((w = f(c, parent))) break;
    rt::Ref<rt::Control> ref(&c);
    auto guard = [this] { return syncing_ > 0; };
    if (w) {
        // made by a registered factory
    } else if (auto* grid = dynamic_cast<rt::dw::DataWindow*>(&c)) {
        w = new DataWindowWidget(*grid, parent);
    } else if (dynamic_cast<rt::MdiClient*>(&c)) {
        w = makeSheetArea(c, parent);
    } else if (auto* field = dynamic_cast<rt::EditControl*>(&c); field && !dynamic_cast<rt::MultiLineEdit*>(&c)) {
        w = makeField(c, parent);
    } else if (dynamic_cast<rt::MultiLineEdit*>(&c)) {
        auto* te = new QPlainTextEdit(parent);
        connect(te, &QPlainTextEdit::textChanged, this, [ref, te, guard] {
            if (!guard() && ref) rt::user::type(*ref.get(), ss(te->toPlainText()));
        });
        if (c.hasEvent("ue_mousemove"))
            te->viewport()->installEventFilter(new PointerMoveFilter(c, "ue_mousemove", te->viewport()));
        w = te;
    } else if (dynamic_cast<rt::DropDownListBox*>(&c)) {
        w = makeDropDown(c, parent);
    } else if (dynamic_cast<rt::ListBox*>(&c)) {
        w = makeListBox(c, parent);
    } else if (auto* cbx = dynamic_cast<rt::CheckBox*>(&c)) {
        auto* box = new QCheckBox(parent);
        box->setTristate(cbx->threeState());
        connect(box, &QCheckBox::clicked, this, [this, ref, guard] {
            if (guard() || !ref) return;
            rt::user::click(*ref.get());
            if (ref) syncControl(*ref.get(), widgetOf(*ref.get()), "Checked");
        });
        w = box;
    } else if (dynamic_cast<rt::RadioButton*>(&c)) {
        auto* rb = new QRadioButton(parent);
        rb->setAutoExclusive(false);  // the runtime keeps the groups
        connect(rb, &QRadioButton::clicked, this, [this, ref, guard] {
            if (guard() || !ref) return;
            rt::user::click(*ref.get());
            if (!ref) return;
            for (rt::RadioButton* r : static_cast<rt::RadioButton*>(ref.get())->group())
                if (QWidget* rw = widgetOf(*r)) syncControl(*r, rw, "Checked");
        });
        w = rb;
    } else if (dynamic_cast<rt::GroupBox*>(&c)) {
        auto* gb = new QGroupBox(parent);
        gb->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        w = gb;
    } else if (auto* pb = dynamic_cast<rt::CommandButton*>(&c)) {
        (void)pb;
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [ref, guard] {
            if (!guard() && ref) rt::user::click(*ref.get());
        });
        w = b;
    } else if (dynamic_cast<rt::Picture*>(&c)) {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents, isPartOfItsParent(c));
        w = l;
    } else if (auto* st = dynamic_cast<rt::StaticText*>(&c)) {
        (void)st;
        auto* l = new StaticTextLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents, isPartOfItsParent(c));
        w = l;
    } else if (auto* shape = dynamic_cast<rt::Shape*>(&c)) {
        w = new ShapeWidget(*shape, parent);
        // Drawing objects (lines, rectangles, ovals) are drawn on the window's own surface: every control
        // is in front of them, whatever the order they were made in.
        w->lower();
    } else if (auto* lv = dynamic_cast<rt::ListView*>(&c); lv && lv->view() != rt::ListViewView::Report) {
        // Icon and list views: items flowing with their pictures.
        auto* lw = new QListWidget(parent);
        lw->setContextMenuPolicy(Qt::CustomContextMenu);
        lw->setMovement(QListView::Static);
        lw->setResizeMode(QListView::Adjust);
        lw->setWrapping(true);
        lw->setUniformItemSizes(true);
        rt::Ref<rt::ListView> lref(lv);
        connect(lw, &QListWidget::itemClicked, this, [lref, lw, guard](QListWidgetItem* it) {
            if (!guard() && lref) rt::user::clickItem(*lref.get(), lw->row(it) + 1);
        });
        connect(lw, &QListWidget::itemDoubleClicked, this, [lref, lw, guard](QListWidgetItem* it) {
            if (!guard() && lref) rt::user::doubleClickItem(*lref.get(), lw->row(it) + 1);
        });
        // On empty space the index is -1 (the table board's menu for no table).
        connect(lw, &QWidget::customContextMenuRequested, this, [lref, lw, guard](const QPoint& p) {
            QListWidgetItem* it = lw->itemAt(p);
            if (!guard() && lref) rt::user::rightClickItem(*lref.get(), it ? lw->row(it) + 1 : -1);
        });
        w = lw;
    } else if (dynamic_cast<rt::ListView*>(&c)) {
        w = makeReportList(c, parent);
    } else if (dynamic_cast<rt::TreeView*>(&c)) {
        w = makeTree(c, parent);
    } else if (auto* tab = dynamic_cast<rt::Tab*>(&c); tab && tab->ownerDraw()) {
        w = makeOwnerDrawnTab(c, parent);
    } else if (dynamic_cast<rt::Tab*>(&c)) {
        w = makeTab(c, parent);
    } else if (dynamic_cast<rt::DatePicker*>(&c)) {
        w = makeDatePicker(c, parent);
    } else if (dynamic_cast<rt::ScrollBar*>(&c)) {
        w = makeScrollBar(c, parent);
    } else {
        // Visual user objects and unknown kinds: owner-drawn, holding their own controls.
        w = new OwnerDrawWidget(c, parent);
    }
    bindWidget(c, w);
    // A control that scripts the right button shows its own menu: the widget's stock one would open over it.
    if (c.hasEvent("rbuttondown") && w->contextMenuPolicy() == Qt::DefaultContextMenu)
        w->setContextMenuPolicy(Qt::PreventContextMenu);
    syncControl(c, w, "");
    if (dynamic_cast<rt::UserObject*>(&c) && !dynamic_cast<rt::TabPage*>(&c) && !dynamic_cast<rt::Tab*>(&c))
        createChildren(c, w);
    if (dynamic_cast<rt::GroupBox*>(&c)) w->lower();
    w->setFocusPolicy(c.acceptsFocus() || dynamic_cast<rt::EditControl*>(&c) ? Qt::StrongFocus : w->focusPolicy());
    w->show();
    if (!c.visible()) w->hide();
    return w;
}

void QtRenderer::controlAdded(rt::Control& c) {
    auto* parentObj = c.parentObject();
    if (!parentObj) return;
    QWidget* parent = nullptr;
    if (auto* win = dynamic_cast<rt::Window*>(parentObj)) parent = clientWidget(*win);
    else parent = widgetOf(*parentObj);
    if (!parent) return;
    if (auto* page = dynamic_cast<rt::TabPage*>(&c)) {
        if (auto* tw = qobject_cast<QTabWidget*>(parent)) {
            Syncing g(syncing_);
            auto* pw = new QWidget;
            pw->setAutoFillBackground(true);
            bindWidget(*page, pw);
            tw->addTab(pw, buttonText(page->text()));
            createChildren(*page, pw);
        }
        return;
    }
    Syncing g(syncing_);
    createControl(c, parent);
}

void QtRenderer::recreateControl(rt::Control& c) {
    QPointer<QWidget> old = widgetOf(c);
    if (!old) return;
    QWidget* parent = old->parentWidget();
    const bool hadFocus = old->hasFocus();
    dropPeer(c);
    Syncing g(syncing_);
    QWidget* now = createControl(c, parent);
    now->stackUnder(old);
    if (hadFocus) now->setFocus(Qt::OtherFocusReason);
    dispose(old);
}

}  // namespace rt::qt
