// Keeping each control's widget in step with the control's properties: one property as it changes, all
// of them as the widget is made.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <functional>
#include <map>

#include "runtime/core/number_edit.h"
#include "runtime/draw/color.h"
#include "runtime/qt/dw_widget.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/qt_canvas.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/renderer_support.h"
#include "runtime/qt/widgets.h"

namespace rt::qt {
namespace {

QPixmap picture(const std::string& name) {
    return loadPicture(std::filesystem::current_path(), name);
}

QPixmap listPicture(const std::string& name) {
    return loadListPicture(std::filesystem::current_path(), name);
}

// The icons of one rebuild of a list's items: each picture is read once, not once an item.
struct PictureIcons {
    std::map<std::string, QIcon> byName;
    const QIcon& of(const std::string& name) {
        auto at = byName.find(name);
        if (at == byName.end()) at = byName.emplace(name, QIcon(listPicture(name))).first;
        return at->second;
    }
};

// Whether a list or tree shows its items now: with its redraw off it keeps what it shows and is rebuilt
// once, when the redraw is turned on again, not after every item a script adds (a board of hundreds of
// tables filled one by one rebuilt every item each time). False: leave the widget as it is.
bool freshWhenRedrawn(const rt::Control& c, QWidget* w, rt::PropertyName prop) {
    static const char* kStale = "md_stale_items";
    if (!c.redraw()) {
        w->setProperty(kStale, true);
        return false;
    }
    if (prop == "Redraw" && !w->property(kStale).toBool()) return false;
    w->setProperty(kStale, false);
    return true;
}

Qt::Alignment qtAlign(rt::Alignment a) {
    switch (a) {
        case rt::Alignment::Center: return Qt::AlignHCenter;
        case rt::Alignment::Right: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

// control looks as it is.
const QColor kLockedText(0x6D, 0x6D, 0x6D);

void syncColors(rt::Control& c, QWidget* w) {
    QPalette pal = w->palette();
    const QPalette plain = QApplication::palette(w);
    // A caption that is itself enabled inside a disabled control made of controls (a tool-bar button's) keeps
    // the colour the program gives it: that control draws its own disabled look, and the platform's pale
    // grey on the tool-bar's grey would not read.
    const bool ownDisabledLook = qobject_cast<QLabel*>(w) && c.enabled() &&
                                 dynamic_cast<const rt::UserObject*>(c.parentObject()) &&
                                 !dynamic_cast<const rt::TabPage*>(c.parentObject());
    auto set = [&](QPalette::ColorRole role, const QColor& color) {
        pal.setColor(QPalette::Active, role, color);
        pal.setColor(QPalette::Inactive, role, color);
        pal.setColor(QPalette::Disabled, role, ownDisabledLook ? color : plain.color(QPalette::Disabled, role));
    };
    if (auto fg = rt::draw::resolveColor(c.textColor())) {
        set(QPalette::WindowText, toQColor(*fg));
        set(QPalette::Text, toQColor(*fg));
        set(QPalette::ButtonText, toQColor(*fg));
    }
    const auto bg = rt::draw::resolveColor(c.backColor());
    if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
        qobject_cast<QGroupBox*>(w)) {
        if (bg) pal.setColor(QPalette::Window, toQColor(*bg));
        w->setAutoFillBackground(bg.has_value() && !qobject_cast<QGroupBox*>(w));
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
        auto* e = dynamic_cast<rt::EditControl*>(&c);
        const bool typing = c.enabled() && !(e && e->displayOnly());
        const QColor none = plain.color(QPalette::Disabled, QPalette::Window);
        // A field that takes no typing keeps its own ground only where the program chose one other than
        // the plain white of a typing field.
        const bool own = bg && *bg != rt::draw::rgb(255, 255, 255);
        QColor ground = plain.color(QPalette::Active, QPalette::Base);
        if (!typing) ground = own ? toQColor(*bg) : none;
        else if (bg) ground = toQColor(*bg);
        pal.setColor(QPalette::Active, QPalette::Base, ground);
        pal.setColor(QPalette::Inactive, QPalette::Base, ground);
        pal.setColor(QPalette::Disabled, QPalette::Base, own ? toQColor(*bg) : none);
        // A locked field's text stays readable on the locked ground: a dark grey, not the pale grey of a
        // disabled caption.
        pal.setColor(QPalette::Disabled, QPalette::Text, kLockedText);
    }
    w->setPalette(pal);
}

// Where a window opens: centred when it asks to be, and also when its script gave it no position (it is
// still at 0, 0) and it is a top window or a sheet other than the frame. Without a window manager

// Which properties a sync writes: the one that changed, or every one (the empty name).
struct Asked {
    rt::PropertyName prop;
    bool all() const { return prop.empty(); }
    bool operator()(rt::PropertyName p) const { return all() || prop == p; }
};

// Each writes what the control holds into its kind of widget; false where the control now needs a widget
// of another kind.
void syncLineEdit(rt::Control& c, QLineEdit* le, const Asked& is) {
    if (is("Text") && le->text() != qs(c.text())) le->setText(qs(c.text()));
    if (auto* e = dynamic_cast<rt::EditControl*>(&c)) {
        if (is("DisplayOnly")) le->setReadOnly(e->displayOnly());
        if (is("Limit") && e->limit() > 0) le->setMaxLength(e->limit());
        // A number field stands right, as the figures of a list do.
        if (is("Mask"))
            le->setAlignment((rt::numberMaskOf(*e).empty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        if (is("SelectedStart") || is("SelectedLength")) {
            if (e->selectedStart() > 0) le->setSelection(e->selectedStart() - 1, e->selectedLength());
            le->setProperty("mdScriptSelected", true);
        }
    }
    if (auto* s = dynamic_cast<rt::SingleLineEdit*>(&c); s && is("Password"))
        le->setEchoMode(s->password() ? QLineEdit::Password : QLineEdit::Normal);
    return;
}

void syncTextEdit(rt::Control& c, QPlainTextEdit* te, const Asked& is) {
    if (is("Text") && te->toPlainText() != qs(c.text())) te->setPlainText(qs(c.text()));
    if (auto* e = dynamic_cast<rt::EditControl*>(&c); e && is("DisplayOnly")) te->setReadOnly(e->displayOnly());
    return;
}

void syncDropDown(rt::Control& c, QComboBox* cb, const Asked& is) {
    auto* dd = dynamic_cast<rt::DropDownListBox*>(&c);
    if (!dd) return;
    if (is("Items") || is.all()) {
        QStringList items;
        for (const auto& s : dd->items()) items << qs(s);
        QStringList have;
        for (int i = 0; i < cb->count(); ++i) have << cb->itemText(i);
        if (have != items) {
            cb->clear();
            cb->addItems(items);
        }
    }
    if (is("AllowEdit")) {
        cb->setEditable(dd->allowEdit());
        // What is typed stays as typed: the program's drop-downs complete nothing (Qt's completer, besides,
        // held up the keys typed quickly into the windows opened after it).
        if (cb->isEditable()) cb->setCompleter(nullptr);
    }
    int index = dd->selectedIndex() - 1;
    // A text the script set shows: as the item of that text when there is one, else (a list that
    // takes no typing) in place of an item ("所有包厢" over the room types).
    if (index < 0 && !c.text().empty()) index = cb->findText(qs(c.text()), Qt::MatchExactly);
    cb->setCurrentIndex(index);
    cb->setPlaceholderText(index < 0 && !cb->isEditable() ? qs(c.text()) : QString());
    if (cb->isEditable() && cb->currentText() != qs(c.text())) cb->setEditText(qs(c.text()));
    return;
}

bool syncIconList(rt::Control& c, QListWidget* lw, const Asked& is) {
    auto* lv = static_cast<rt::ListView*>(&c);
    if (lv->view() == rt::ListViewView::Report) return false;  // the report view is a tree with columns
    if (!freshWhenRedrawn(*lv, lw, is.prop)) return true;
    const bool large = lv->view() == rt::ListViewView::LargeIcon;
    lw->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    lw->setFlow(lv->view() == rt::ListViewView::List ? QListView::TopToBottom : QListView::LeftToRight);
    lw->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    lw->setSpacing(large ? 6 : 2);
    lw->setWrapping(true);
    const auto& pics = large ? lv->largePictures() : lv->smallPictures();
    // Items are updated in place while their number stays: a list rebuilt under the pointer (a click
    // selects an item, which changes the model) would lose the item a double-click is made on.
    const int n = lv->totalItems();
    if (lw->count() != n) lw->clear();
    PictureIcons icons;
    for (int i = 1; i <= n; ++i) {
        const rt::ListViewItem* it = lv->item(i);
        QListWidgetItem* qi = lw->count() >= i ? lw->item(i - 1) : new QListWidgetItem(lw);
        if (qi->text() != qs(it->label)) qi->setText(qs(it->label));
        const int pic = it->pictureIndex > 0 && it->pictureIndex <= static_cast<int>(pics.size()) ? it->pictureIndex : 0;
        const QString key = pic ? qs(pics[pic - 1]) + (large ? "|L" : "|S") : QString();
        if (qi->data(Qt::UserRole).toString() != key) {
            qi->setIcon(pic ? icons.of(pics[pic - 1]) : QIcon());
            qi->setData(Qt::UserRole, key);
        }
        if (qi->isSelected() != it->selected) qi->setSelected(it->selected);
    }
    return true;
}

void syncListBox(rt::Control& c, QListWidget* lw, const Asked& is) {
    auto* lb = dynamic_cast<rt::ListBox*>(&c);
    if (!lb) return;
    QStringList items;
    for (const auto& s : lb->items()) items << qs(s);
    QStringList have;
    for (int i = 0; i < lw->count(); ++i) have << lw->item(i)->text();
    if (have != items) {
        lw->clear();
        lw->addItems(items);
    }
    for (int i = 0; i < lw->count(); ++i) lw->item(i)->setSelected(lb->state(i + 1));
    if (lb->selectedIndex() > 0) lw->setCurrentRow(lb->selectedIndex() - 1, QItemSelectionModel::NoUpdate);
    return;
}

void syncCheckBox(rt::Control& c, QCheckBox* box, const Asked& is) {
    auto* cbx = dynamic_cast<rt::CheckBox*>(&c);
    if (is("Text")) box->setText(buttonText(c.text()));
    if (cbx) {
        box->setTristate(cbx->threeState());
        box->setCheckState(cbx->thirdState() ? Qt::PartiallyChecked : cbx->checked() ? Qt::Checked : Qt::Unchecked);
    }
    return;
}

void syncRadioButton(rt::Control& c, QRadioButton* rb, const Asked& is) {
    if (is("Text")) rb->setText(buttonText(c.text()));
    if (auto* r = dynamic_cast<rt::RadioButton*>(&c)) rb->setChecked(r->checked());
    return;
}

void syncGroupBox(rt::Control& c, QGroupBox* gb, const Asked& is) {
    if (is("Text")) gb->setTitle(qs(c.text()));
    return;
}

void syncButton(rt::Control& c, QPushButton* b, const Asked& is) {
    if (is("Text")) b->setText(buttonText(c.text()));
    if (auto* cmd = dynamic_cast<rt::CommandButton*>(&c); cmd && is("Default")) b->setDefault(cmd->isDefault());
    if (auto* p = dynamic_cast<rt::PictureButton*>(&c); p && (is("PictureName") || is("Enabled"))) {
        const std::string& name = (!c.enabled() && !p->disabledName().empty()) ? p->disabledName() : p->pictureName();
        QPixmap pm = picture(name);
        b->setIcon(QIcon(pm));
        if (!pm.isNull()) b->setIconSize(pm.size().boundedTo(b->size()));
    }
    return;
}

void syncLabel(rt::Control& c, QLabel* l, const Asked& is) {
    if (auto* p = dynamic_cast<rt::Picture*>(&c)) {
        if (is("PictureName") || is("Width") || is("Height")) {
            QPixmap pm = picture(p->pictureName());
            if (!pm.isNull() && !p->originalSize()) pm = pm.scaled(l->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            l->setPixmap(pm);
        }
        return;
    }
    if (is("Text")) l->setText(qs(c.text()));
    if (auto* st = dynamic_cast<rt::StaticText*>(&c); st && is("Alignment"))
        l->setAlignment(qtAlign(st->alignment()) | Qt::AlignTop);
    return;
}

void syncTabs(rt::Control& c, QTabWidget* tw, const Asked& is) {
    auto* tab = dynamic_cast<rt::Tab*>(&c);
    if (!tab) return;
    const auto pages = tab->pages();
    for (int i = 0; i < static_cast<int>(pages.size()) && i < tw->count(); ++i) {
        tw->setTabText(i, buttonText(pages[i]->text()));
        tw->setTabVisible(i, pages[i]->visible());
    }
    if (tab->selectedTab() > 0 && tab->selectedTab() - 1 != tw->currentIndex()) tw->setCurrentIndex(tab->selectedTab() - 1);
    return;
}

void syncDatePicker(rt::Control& c, QDateTimeEdit* de, const Asked& is) {
    auto* dp = dynamic_cast<rt::DatePicker*>(&c);
    if (!dp) return;
    const rt::DateTime v = dp->value();
    const QDateTime q(QDate(v.date.year, v.date.month, v.date.day), QTime(v.time.hour, v.time.minute, v.time.second));
    if (de->dateTime() != q) de->setDateTime(q);
    if (is("CustomFormat") || is("Format") || is.all()) {
        switch (dp->format()) {
            case 1: de->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'")); break;
            case 2: de->setDisplayFormat(QStringLiteral("HH:mm:ss")); break;
            case 3:
                if (!dp->customFormat().empty()) {
                    de->setDisplayFormat(qs(dp->customFormat()));
                    break;
                }
                [[fallthrough]];
            default: de->setDisplayFormat(QStringLiteral("yyyy-MM-dd")); break;
        }
    }
    return;
}

void syncScrollBar(rt::Control& c, QScrollBar* bar, const Asked& is) {
    auto* sb = dynamic_cast<rt::ScrollBar*>(&c);
    if (!sb) return;
    bar->setRange(sb->minPosition(), sb->maxPosition());
    bar->setValue(sb->position());
    return;
}

bool syncReportList(rt::ListView* lv, QTreeWidget* tw, const Asked& is) {
    if (lv->view() != rt::ListViewView::Report) return false;
    if (!freshWhenRedrawn(*lv, tw, is.prop)) return true;
    tw->setHeaderHidden(!lv->showHeader());
    const int cols = std::max(1, lv->totalColumns());
    if (tw->columnCount() != cols) tw->setColumnCount(cols);
    QStringList heads;
    for (const auto& col : lv->columns()) heads << qs(col.label);
    for (int i = 0; i < heads.size(); ++i)
        if (tw->headerItem()->text(i) != heads[i]) tw->headerItem()->setText(i, heads[i]);
    for (int i = 0; i < lv->totalColumns(); ++i)
        if (lv->columns()[i].width > 0) tw->setColumnWidth(i, rt::unitsToPixelsX(lv->columns()[i].width));
    const auto& pics = lv->smallPictures();
    // Rows are updated in place while their number stays: rows rebuilt under the pointer (a click
    // selects a row, which changes the model) would lose the row a double-click is made on.
    const int n = lv->totalItems();
    if (tw->topLevelItemCount() != n) tw->clear();
    PictureIcons icons;
    for (int i = 1; i <= n; ++i) {
        const rt::ListViewItem* it = lv->item(i);
        QTreeWidgetItem* qi = tw->topLevelItemCount() >= i ? tw->topLevelItem(i - 1) : new QTreeWidgetItem(tw);
        if (qi->text(0) != qs(it->label)) qi->setText(0, qs(it->label));
        for (int k = 0; k + 1 < cols; ++k) {
            const QString text = k < static_cast<int>(it->columns.size()) ? qs(it->columns[k]) : QString();
            if (qi->text(k + 1) != text) qi->setText(k + 1, text);
        }
        const int pic = it->pictureIndex > 0 && it->pictureIndex <= static_cast<int>(pics.size()) ? it->pictureIndex : 0;
        const QString key = pic ? qs(pics[pic - 1]) : QString();
        if (qi->data(0, Qt::UserRole).toString() != key) {
            qi->setIcon(0, pic ? icons.of(pics[pic - 1]) : QIcon());
            qi->setData(0, Qt::UserRole, key);
        }
        if (qi->isSelected() != it->selected) qi->setSelected(it->selected);
    }
    return true;
}

void syncTree(rt::TreeView* tv, QTreeWidget* tw, const Asked& is) {
    // A selection or an expansion marks the items where they are (a click selects one: rebuilt items
    // would lose the item a double-click is made on, and Qt's own expanding).
    if (is.prop == "Selection" || is.prop == "Expanded") {
        for (QTreeWidgetItemIterator qit(tw); *qit; ++qit) {
            const rt::TreeViewItem* it = tv->item(static_cast<long>((*qit)->data(0, Qt::UserRole).toLongLong()));
            if (!it) continue;
            if ((*qit)->isExpanded() != it->expanded) (*qit)->setExpanded(it->expanded);
            if ((*qit)->isSelected() != it->selected) (*qit)->setSelected(it->selected);
        }
        return;
    }
    // A whole tree filled or ticked item by item with its redraw off is rebuilt once.
    if (!freshWhenRedrawn(*tv, tw, is.prop)) return;
    // Each picture is read once for the whole tree, not once an item.
    std::map<int, QIcon> icons;
    auto iconOf = [&](int pic) -> const QIcon& {
        auto at = icons.find(pic);
        if (at == icons.end()) at = icons.emplace(pic, QIcon(listPicture(tv->pictures()[pic - 1]))).first;
        return at->second;
    };
    // What an item shows. Written only where it differs, so a tick changes one box and nothing else.
    auto show = [&](const rt::TreeViewItem& it, QTreeWidgetItem* qi) {
        if (qi->text(0) != qs(it.label)) qi->setText(0, qs(it.label));
        const int pic = it.pictureIndex > 0 && it.pictureIndex <= static_cast<int>(tv->pictures().size()) ? it.pictureIndex : 0;
        if (qi->data(0, Qt::UserRole + 1).toInt() != pic) {
            qi->setIcon(0, pic ? iconOf(pic) : QIcon());
            qi->setData(0, Qt::UserRole + 1, pic);
        }
        // State pictures 1..4 (box cleared, ticked, option off, on) show as the item's check
        // indicator; the tree's own scripts decide what a press on it does.
        if (it.statePictureIndex >= 1 && it.statePictureIndex <= 4) {
            const Qt::CheckState state = it.statePictureIndex % 2 == 0 ? Qt::Checked : Qt::Unchecked;
            if (!qi->data(0, Qt::CheckStateRole).isValid() || qi->checkState(0) != state) qi->setCheckState(0, state);
            if (qi->flags() & Qt::ItemIsUserCheckable) qi->setFlags(qi->flags() & ~Qt::ItemIsUserCheckable);
        } else if (qi->data(0, Qt::CheckStateRole).isValid()) {
            qi->setData(0, Qt::CheckStateRole, QVariant());
        }
        if (qi->font(0).bold() != it.bold) {
            QFont f = qi->font(0);
            f.setBold(it.bold);
            qi->setFont(0, f);
        }
    };
    // The same items under the same parents: changed where they are, and the tree stays scrolled
    // where the user left it (a rebuilt tree would jump back to its top after every tick).
    std::function<bool(long, QTreeWidgetItem*)> same = [&](long parent, QTreeWidgetItem* under) {
        const std::vector<long> kids = tv->childrenOf(parent);
        const int n = under ? under->childCount() : tw->topLevelItemCount();
        if (n != static_cast<int>(kids.size())) return false;
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* qi = under ? under->child(i) : tw->topLevelItem(i);
            if (qi->data(0, Qt::UserRole).toLongLong() != kids[static_cast<size_t>(i)] || !tv->item(kids[static_cast<size_t>(i)]) ||
                !same(kids[static_cast<size_t>(i)], qi))
                return false;
        }
        return true;
    };
    if (tw->topLevelItemCount() > 0 && same(0, nullptr)) {
        for (QTreeWidgetItemIterator qit(tw); *qit; ++qit) {
            const rt::TreeViewItem* it = tv->item(static_cast<long>((*qit)->data(0, Qt::UserRole).toLongLong()));
            if (!it) continue;
            show(*it, *qit);
            if ((*qit)->isExpanded() != it->expanded) (*qit)->setExpanded(it->expanded);
            if ((*qit)->isSelected() != it->selected) (*qit)->setSelected(it->selected);
        }
        return;
    }
    const int scrolled = tw->verticalScrollBar()->value();
    tw->clear();
    std::function<void(long, QTreeWidgetItem*)> add = [&](long parent, QTreeWidgetItem* under) {
        for (long h : tv->childrenOf(parent)) {
            const rt::TreeViewItem* it = tv->item(h);
            if (!it) continue;
            auto* qi = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(tw);
            qi->setData(0, Qt::UserRole, static_cast<qlonglong>(h));
            show(*it, qi);
            add(h, qi);
            qi->setExpanded(it->expanded);
            qi->setSelected(it->selected);
        }
    };
    add(0, nullptr);
    tw->verticalScrollBar()->setValue(scrolled);
}

}  // namespace

void QtRenderer::syncGeometry(rt::GraphicObject& o, QWidget* w) {
    if (auto* sw = dynamic_cast<ShapeWidget*>(w)) {
        sw->place();
        return;
    }
    int h = rt::unitsToPixelsY(o.height());
    // A drop-down list's height is that of its open list; closed it is one line high.
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cb->setMaxVisibleItems(std::max(3, h / std::max(1, cb->fontMetrics().height() + 2) - 1));
        h = std::min(h, cb->sizeHint().height());
    }
    w->setGeometry(rt::unitsToPixelsX(o.x()), rt::unitsToPixelsY(o.y()), rt::unitsToPixelsX(o.width()), h);
}

void QtRenderer::syncFont(rt::GraphicObject& o, QWidget* w) {
    // Without a face, size or style of its own the control keeps the desktop's font.
    if (o.faceName().empty() && o.textSize() == 0 && o.weight() <= 400 && !o.italic() && !o.underline()) return;
    w->setFont(mapFont(qs(o.faceName()), fontPixels(o.textSize()), o.weight(), o.italic(), o.underline()));
}

void QtRenderer::syncControl(rt::Control& c, QWidget* w, rt::PropertyName prop) {
    if (!w) return;
    Syncing g(syncing_);
    const Asked is{prop};
    const bool all = is.all();
    if (is("X") || is("Y") || is("Width") || is("Height") ||
        (dynamic_cast<rt::Line*>(&c) && (prop == "BeginX" || prop == "BeginY" || prop == "EndX" || prop == "EndY")))
        syncGeometry(c, w);
    if (is("Visible")) {
        w->setVisible(c.visible());
        // Siblings stack in the order they were made, so a list a window declares before its grid would
        // drop down behind that grid. A control the script shows comes to the front, as a drop-down does;
        // frames and drawing objects stay behind the controls they surround.
        if (!all && c.visible() && !dynamic_cast<rt::GroupBox*>(&c) && !dynamic_cast<rt::Shape*>(&c)) w->raise();
    }
    if (prop == "ToTop") w->raise();
    if (is("Enabled")) w->setEnabled(c.enabled());
    if (is("FaceName") || is("TextSize") || is("Weight") || is("Italic") || is("Underline")) syncFont(c, w);
    if (is("TextColor") || is("BackColor") || is("Enabled") || is("DisplayOnly")) syncColors(c, w);
    if (is("Tag") && !c.tag().empty()) w->setToolTip(QString());
    if (auto* mdi = qobject_cast<QMdiArea*>(w)) {
        (void)mdi;
        return;
    }
    if (auto* le = qobject_cast<QLineEdit*>(w)) return syncLineEdit(c, le, is);
    if (auto* te = qobject_cast<QPlainTextEdit*>(w)) return syncTextEdit(c, te, is);
    if (auto* cb = qobject_cast<QComboBox*>(w)) return syncDropDown(c, cb, is);
    if (auto* lw = qobject_cast<QListWidget*>(w); lw && dynamic_cast<rt::ListView*>(&c)) {
        if (!syncIconList(c, lw, is)) recreateControl(c);
        return;
    }
    if (auto* lw = qobject_cast<QListWidget*>(w)) return syncListBox(c, lw, is);
    if (auto* box = qobject_cast<QCheckBox*>(w)) return syncCheckBox(c, box, is);
    if (auto* rb = qobject_cast<QRadioButton*>(w)) return syncRadioButton(c, rb, is);
    if (auto* gb = qobject_cast<QGroupBox*>(w)) return syncGroupBox(c, gb, is);
    if (auto* b = qobject_cast<QPushButton*>(w)) return syncButton(c, b, is);
    if (auto* l = qobject_cast<QLabel*>(w)) return syncLabel(c, l, is);
    if (auto* tw = qobject_cast<QTabWidget*>(w)) return syncTabs(c, tw, is);
    if (auto* de = qobject_cast<QDateTimeEdit*>(w)) return syncDatePicker(c, de, is);
    if (auto* bar = qobject_cast<QScrollBar*>(w)) return syncScrollBar(c, bar, is);
    if (auto* tw = qobject_cast<QTreeWidget*>(w)) {
        if (auto* lv = dynamic_cast<rt::ListView*>(&c); lv && !syncReportList(lv, tw, is)) recreateControl(c);
        if (auto* tv = dynamic_cast<rt::TreeView*>(&c)) syncTree(tv, tw, is);
        return;
    }
    if (auto* tab = dynamic_cast<rt::Tab*>(&c); tab && tab->ownerDraw() && (all || prop == "SelectedTab")) {
        const auto pages = tab->pages();
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            if (QWidget* pw = widgetOf(*pages[i])) pw->setVisible(i + 1 == tab->selectedTab() && pages[i]->visible());
    }
    if (auto* od = dynamic_cast<OwnerDrawWidget*>(w)) od->repaintLater();
    // A line's or a shape's colours are painted from the model: a new colour shows at once (a tool-bar
    // button's edges turn sunken while it is held).
    if (auto* sw = dynamic_cast<ShapeWidget*>(w)) sw->update();
    if (auto* grid = dynamic_cast<DataWindowWidget*>(w)) grid->refresh();
}

}  // namespace rt::qt
