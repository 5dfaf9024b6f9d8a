#include "tests/scenarios/runner/shown_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeView>

#include <set>

#include "runtime/qt/dw_widget.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/widgets.h"
#include "tests/scenarios/runner/longest_cells.h"

namespace scn {

namespace {

// A text as drawn: where it lies in `top`'s coordinates, for telling texts drawn over each other.
struct Drawn {
    std::string name;
    QRect area;
    const QWidget* widget;
};

std::string where(const QRect& r) {
    return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height()) + ")";
}

std::string quoted(const QString& t) { return "\"" + t.toStdString() + "\""; }

// A caption without its access-key marks ("确定(&O)" shows as 确定(O)).
QString shownCaption(QString t) {
    t.replace("&&", QChar(0x1));
    t.remove('&');
    t.replace(QChar(0x1), '&');
    return t;
}

std::string cut(const std::string& name, const QString& text, int needs, int has) {
    return name + " " + quoted(text) + " cut (needs " + std::to_string(needs) + " px, has " + std::to_string(has) + ")";
}

// Static text, as StaticTextLabel paints it: one line placed by its alignment, or wrapped in its box.
void staticText(QLabel* l, const std::string& name, QWidget* top, std::vector<std::string>& out,
                std::vector<Drawn>& drawn) {
    const QString t = l->text();
    if (t.isEmpty()) return;
    const QRect cr = l->contentsRect();
    const QFontMetrics fm(l->font());
    const rt::qt::LineMetrics lm = rt::qt::lineMetrics(l->font());
    const int w = fm.horizontalAdvance(t);
    const bool oneLineBox = cr.height() < 2 * lm.height();
    QRect area;
    if (t.contains('\n') || (l->wordWrap() && !oneLineBox && w > cr.width())) {
        area = fm.boundingRect(cr, static_cast<int>(l->alignment()) | Qt::TextWordWrap, t);
        if (area.height() > cr.height() || area.width() > cr.width())
            out.push_back(name + " " + quoted(t) + " cut (needs " + std::to_string(area.width()) + "x" +
                          std::to_string(area.height()) + " px, has " + std::to_string(cr.width()) + "x" +
                          std::to_string(cr.height()) + ")");
        area = area.intersected(cr);
    } else {
        if (w > cr.width()) out.push_back(cut(name, t, w, cr.width()));
        int x = cr.left();
        if (l->alignment() & Qt::AlignHCenter) x = cr.left() + (cr.width() - w) / 2;
        else if (l->alignment() & Qt::AlignRight) x = cr.right() + 1 - w;
        int y = cr.top();
        if (l->alignment() & Qt::AlignVCenter) y = cr.top() + (cr.height() - lm.height()) / 2;
        else if (l->alignment() & Qt::AlignBottom) y = cr.bottom() + 1 - lm.height();
        area = QRect(x, y, w, lm.height()).intersected(cr);
    }
    drawn.push_back({name, QRect(l->mapTo(top, area.topLeft()), area.size()), l});
}

// A push button, check box or radio button: its caption within the contents area the style gives it.
void buttonCaption(QAbstractButton* b, const std::string& name, QWidget* top, std::vector<std::string>& out,
                   std::vector<Drawn>& drawn) {
    const QString t = shownCaption(b->text());
    if (t.isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement part = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) part = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b)) part = QStyle::SE_RadioButtonContents;
    QRect room = b->style()->subElementRect(part, &opt, b);
    if (part == QStyle::SE_PushButtonContents && !b->icon().isNull()) room.setWidth(room.width() - b->iconSize().width() - 4);
    const int w = QFontMetrics(b->font()).horizontalAdvance(t);
    if (w > room.width()) out.push_back(cut(name, t, w, room.width()));
    // The caption's line: centred in a push button, from the left of a check box's contents.
    const int h = QFontMetrics(b->font()).height();
    const int x = part == QStyle::SE_PushButtonContents ? room.left() + (room.width() - std::min(w, room.width())) / 2 : room.left();
    const QRect area = QRect(x, room.top() + (room.height() - h) / 2, std::min(w, room.width()), h);
    drawn.push_back({name, QRect(b->mapTo(top, area.topLeft()), area.size()), b});
}

void groupTitle(QGroupBox* g, const std::string& name, QWidget* top, std::vector<std::string>& out,
                std::vector<Drawn>& drawn) {
    const QString t = shownCaption(g->title());
    if (t.isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int w = QFontMetrics(g->font()).horizontalAdvance(t);
    if (label.right() >= g->width() || label.left() < 0)
        out.push_back(cut(name, t, w, g->width() - std::max(0, label.left())));
    label = label.intersected(g->rect());
    drawn.push_back({name, QRect(g->mapTo(top, label.topLeft()), label.size()), g});
}

// The room a one-line edit gives its text, as QLineEdit lays it out: its contents less the text margins and
// the edit's own two pixels each side, in the edit's coordinates. A longer text scrolls: its start slides
// off the left ("dmin|系统管理员").
QRect editRoom(QLineEdit* le) {
    QStyleOptionFrame opt;
    opt.initFrom(le);
    opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le);
    return r.marginsRemoved(le->textMargins()).adjusted(2, 0, -2, 0);
}

// A drop-down's text, or a field's (a pick box shows the item picked in one), and the room it is drawn in:
// the whole room, empty or not, as what is typed or computed later fills it (a figure standing right ends
// at its right end, where a control laid over the field's end hides its last digits).
void fieldText(QWidget* w, const std::string& name, QWidget* top, std::vector<std::string>& out,
               std::vector<Drawn>& drawn, const std::vector<std::string>& offered) {
    QString t;
    QRect room;
    QWidget* in = w;
    QFont font = w->font();
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        t = cb->currentText();
        if (QLineEdit* le = cb->lineEdit()) {
            room = editRoom(le);
            in = le;
            font = le->font();
        } else {
            QStyleOptionComboBox opt;
            opt.initFrom(cb);
            opt.editable = false;
            opt.currentText = t;
            opt.subControls = QStyle::SC_All;
            room = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
        }
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        t = le->displayText();
        room = editRoom(le);
    }
    const QFontMetrics fm(font);
    const QRect area(room.left(), room.top() + (room.height() - fm.height()) / 2, room.width(), fm.height());
    drawn.push_back({name, QRect(in->mapTo(top, area.topLeft()), area.size()), w});
    if (!t.isEmpty()) {
        const int w2 = fm.horizontalAdvance(t);
        if (w2 > room.width()) out.push_back(cut(name, t, w2, room.width()));
    }
    // A pick box shows what its list gives it: the longest entry it may be given has to fit as well.
    QString longest;
    int widest = 0;
    for (const std::string& e : offered) {
        const QString q = QString::fromStdString(e);
        if (const int wq = fm.horizontalAdvance(q); wq > widest && q != t) {
            widest = wq;
            longest = q;
        }
    }
    if (widest > 0 && widest > room.width()) out.push_back(name + " at its longest entry " + quoted(longest) + " cut (needs " +
                                             std::to_string(widest) + " px, has " + std::to_string(room.width()) + ")");
}

// The option a view paints an item with, set up as the view and its delegate set it up.
struct ViewOption : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};
struct DelegateOption : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

// The cell a view gives an item, in the viewport's coordinates: a tree's column less the indentation of the
// item's depth (whether its parents are open or not: opened, it shows there), a list's item rectangle.
QRect itemCell(QAbstractItemView* v, const QModelIndex& i, int depth, int rowHeight) {
    auto* tree = qobject_cast<QTreeView*>(v);
    if (!tree) return v->visualRect(i);
    QHeaderView* h = tree->header();
    QRect r(h->sectionViewportPosition(i.column()), 0, h->sectionSize(i.column()), rowHeight);
    if (i.column() == tree->treePosition()) {
        const int indent = (depth + (tree->rootIsDecorated() ? 1 : 0)) * tree->indentation();
        r.adjust(indent, 0, 0, 0);
    }
    return r;
}

}  // namespace

// Each item of a list or tree view (every column of a report view) whose text the view would cut to fit
// its cell: the widest of them, and how many more.
std::vector<std::string> viewItemsCut(QAbstractItemView* v, const std::string& name, int fromColumn) {
    std::vector<std::string> out;
    QAbstractItemModel* m = v->model();
    if (!m) return out;
    const QStyle* style = v->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    const int rowHeight = std::max(v->sizeHintForRow(0), QFontMetrics(v->font()).height());
    struct Worst {
        QString text;
        int needs = 0, has = 0;
    } worst;
    int count = 0;
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            for (int c = fromColumn; c < m->columnCount(parent); ++c) {
                const QModelIndex i = m->index(r, c, parent);
                auto* delegate = qobject_cast<QStyledItemDelegate*>(v->itemDelegateForIndex(i));
                if (!delegate) continue;
                QStyleOptionViewItem opt;
                (v->*(&ViewOption::initViewItemOption))(&opt);
                opt.rect = itemCell(v, i, depth, rowHeight);
                (delegate->*(&DelegateOption::initStyleOption))(&opt, i);
                if (opt.text.isEmpty() || opt.rect.width() <= 0) continue;
                const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, v);
                const int room = text.width() - 2 * margin;
                const QFontMetrics fm(opt.font);
                int needs = fm.horizontalAdvance(opt.text);
                bool cutHere = needs > room;
                if (opt.features & QStyleOptionViewItem::WrapText) {
                    const QRect wrapped = fm.boundingRect(QRect(0, 0, std::max(1, room), 100000), Qt::TextWordWrap, opt.text);
                    cutHere = wrapped.width() > room || wrapped.height() > text.height();
                    needs = wrapped.width();
                }
                if (!cutHere) continue;
                ++count;
                if (needs - room > worst.needs - worst.has) worst = {opt.text, needs, room};
            }
            if (m->hasChildren(m->index(r, 0, parent))) walk(m->index(r, 0, parent), depth + 1);
        }
    };
    walk(v->rootIndex(), 0);
    if (count == 0) return out;
    std::string line = name + " item " + cut("", worst.text, worst.needs, worst.has).substr(1);
    if (count > 1) line += " and " + std::to_string(count - 1) + " more items";
    out.push_back(line);
    return out;
}

namespace {

// Shown in `top`, or shown on a page of a tab control that shows another page now: a click on its tab shows
// it as it is.
bool shownOrOnAPage(const QWidget* w, const QWidget* top) {
    if (w->isVisibleTo(top)) return true;
    for (const QWidget* p = w; p && p != top; p = p->parentWidget()) {
        auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget());
        auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->isVisibleTo(top) && w->isVisibleTo(p) && tabs->indexOf(const_cast<QWidget*>(p)) >= 0 &&
            tabs->isTabVisible(tabs->indexOf(const_cast<QWidget*>(p))))
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> textsNotWhole(QWidget* top, const std::function<std::string(const QWidget*)>& nameOf,
                                       const QString& title, int titleRoom,
                                       const std::function<std::vector<std::string>(const QWidget*)>& offeredOf) {
    std::vector<std::string> out;
    if (!top) return out;
    if (titleRoom > 0 && !title.isEmpty()) {
        const int needs = rt::qt::titleBarWidth(title, top->font());
        if (needs > titleRoom) out.push_back(cut("title", title, needs, titleRoom));
    }
    std::vector<Drawn> drawn;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!shownOrOnAPage(w, top) || w->isWindow()) continue;
        const std::string name = nameOf(w);
        if (name.empty()) continue;
        // A control of a page not shown now is judged for its own room alone: it is never drawn together
        // with the page shown.
        const std::size_t drawnBefore = drawn.size();
        struct OwnRoomOnly {
            std::vector<Drawn>& drawn;
            std::size_t before;
            bool shown;
            ~OwnRoomOnly() {
                if (!shown) drawn.resize(before);
            }
        } ownRoomOnly{drawn, drawnBefore, w->isVisibleTo(top)};
        if (auto* l = qobject_cast<QLabel*>(w))
            staticText(l, name, top, out, drawn);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            buttonCaption(b, name, top, out, drawn);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            groupTitle(g, name, top, out, drawn);
        else if (qobject_cast<QComboBox*>(w) || (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())))
            fieldText(w, name, top, out, drawn, offeredOf ? offeredOf(w) : std::vector<std::string>{});
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !qobject_cast<QHeaderView*>(w))
            for (std::string& f : viewItemsCut(view, name)) out.push_back(std::move(f));
        else if (auto* grid = dynamic_cast<rt::qt::DataWindowWidget*>(w))
        {
            for (const std::string& h : grid->headingsCut()) out.push_back(name + " heading " + h + " cut");
            // A column that widens to its texts shows what the grid's width cannot hold as its tip: cut only
            // while room is left for it.
            std::set<std::string> told;
            for (const std::string& cell : grid->cellsCut()) {
                const std::string object = cell.substr(0, cell.find(' '));
                if (grid->widensToItsTexts(object) && !grid->roomToWiden()) continue;
                out.push_back(name + " " + cell + " cut");
                told.insert(object);
            }
            for (const std::string& cell : longestCellsCut(*grid)) {
                const std::string object = cell.substr(0, cell.find(' '));
                if (!told.count(object) && !grid->widensToItsTexts(object))
                    out.push_back(name + " at its widest " + cell + " cut");
            }
        }
    }
    // Texts drawn over each other (a frame's title across a static text): neither reads whole.
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const QRect both = drawn[i].area.intersected(drawn[j].area);
            if (both.width() > 1 && both.height() > 1)
                out.push_back(drawn[i].name + " " + where(drawn[i].area) + " overlaps " + drawn[j].name + " " +
                              where(drawn[j].area));
        }
    // A text under a control stacked over it (a toolbar across a caption row): the screen shows that control.
    // (A frame's title is left out: the line box Qt gives it reaches below its letters, onto the controls
    // placed just under it, and it is drawn over the frame rather than under a control.)
    for (const Drawn& d : drawn) {
        const QWidget* parent = d.widget->parentWidget();
        if (!parent || qobject_cast<const QGroupBox*>(d.widget)) continue;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(d.widget)) + 1; i > 0 && i < siblings.size(); ++i) {
            auto* over = qobject_cast<QWidget*>(siblings[i]);
            if (!over || !over->isVisibleTo(top) || over->isWindow() || qobject_cast<QGroupBox*>(over) ||
                over->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            const std::string name = nameOf(over);
            const QRect both = d.area.intersected(QRect(over->mapTo(top, QPoint(0, 0)), over->size()));
            if (!name.empty() && both.width() > 1 && both.height() > 1)
                out.push_back(d.name + " " + where(d.area) + " is covered by " + name + " " +
                              where(QRect(over->mapTo(top, QPoint(0, 0)), over->size())));
        }
    }
    return out;
}

}  // namespace scn
