#include "runtime/qt/menus.h"

#include <QKeySequence>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <QApplication>
#include <QPointer>
#include <vector>

#include "runtime/core/menu.h"

namespace rt::qt {
namespace {

constexpr const char* kItemProp = "mdItem";
constexpr const char* kLifeProp = "mdLife";

// A life token kept next to the raw pointer, so a destroyed item is never reached.
struct LifeBox {
    std::shared_ptr<rt::ObjectLife> life;
};

QString plainText(const std::string& t) {
    QString s = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    // The accelerator after "\t" is shown by the shortcut column.
    const auto tab = s.indexOf('\t');
    return tab >= 0 ? s.left(tab) : s;
}

QAction* makeAction(QWidget* owner, rt::Menu& item) {
    auto* a = new QAction(owner);
    a->setProperty(kItemProp, QVariant::fromValue(static_cast<void*>(&item)));
    auto* box = new LifeBox{item.life()};
    a->setProperty(kLifeProp, QVariant::fromValue(static_cast<void*>(box)));
    QObject::connect(a, &QObject::destroyed, [box] { delete box; });
    syncAction(a, item);
    return a;
}

MenuItemPainter& itemPainter() {
    static MenuItemPainter p;
    return p;
}

// The item of a menu's style option: by the place it is painted at, or (when sizes are taken, before
// there are places) by its text.
rt::Menu* itemOfOption(const QStyleOptionMenuItem* o, const QWidget* w, bool byPlace) {
    const auto* menu = qobject_cast<const QMenu*>(w);
    if (!menu || !o || o->menuItemType == QStyleOptionMenuItem::Separator) return nullptr;
    if (byPlace) return menuItemAt(menu, o->rect.center());
    QString text = o->text;
    if (const auto tab = text.indexOf('\t'); tab >= 0) text = text.left(tab);
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->text() == text) return menuItemOf(a);
    return nullptr;
}

// Drop-down menus ask the installed painter first.
class OwnerDrawMenuStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& size, const QWidget* w) const override {
        const QSize native = QProxyStyle::sizeFromContents(type, opt, size, w);
        if (type == CT_MenuItem && itemPainter().measure)
            if (rt::Menu* item = itemOfOption(qstyleoption_cast<const QStyleOptionMenuItem*>(opt), w, false))
                if (auto s = itemPainter().measure(*item, native)) return *s;
        return native;
    }
    void drawControl(ControlElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        if (el == CE_MenuItem && itemPainter().draw) {
            const auto* o = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
            if (rt::Menu* item = itemOfOption(o, w, true)) {
                p->save();
                const bool done = itemPainter().draw(*item, *p, o->rect, (o->state & State_Selected) != 0);
                p->restore();
                if (done) return;
            }
        }
        QProxyStyle::drawControl(el, opt, p, w);
    }
};

QStyle* ownerDrawStyle() {
    static OwnerDrawMenuStyle* style = [] {
        auto* s = new OwnerDrawMenuStyle;
        s->setParent(qApp);
        return s;
    }();
    return style;
}

int& commandDepth() {
    static int depth = 0;
    return depth;
}

std::vector<QPointer<QMenu>>& retiredMenus() {
    static std::vector<QPointer<QMenu>> menus;
    return menus;
}

// Deletes the replaced drop-downs no command is running from and no user has open.
void deleteRetiredMenus() {
    auto& menus = retiredMenus();
    std::erase_if(menus, [](const QPointer<QMenu>& m) {
        if (!m) return true;
        if (m->isVisible()) return false;
        m->deleteLater();
        return true;
    });
}

QMenu* newDropDown(QWidget* parent) {
    auto* m = new QMenu(parent);
    if (itemPainter().measure || itemPainter().draw) m->setStyle(ownerDrawStyle());
    return m;
}

// Hangs a drop-down under its item's action. A drop-down passes its own enabled state on to the action that
// opens it whenever that state changes, and a window enabled again (after the screen lock) enables every
// child widget not disabled on its own: the drop-down is therefore disabled on its own exactly when its
// item is, or it would enable a title the operator has no right to.
void attachDropDown(QAction* a, QMenu* sub, const rt::Menu& item) {
    a->setMenu(sub);
    sub->setEnabled(item.enabled());
}

}  // namespace

void setMenuItemPainter(MenuItemPainter painter) { itemPainter() = std::move(painter); }

rt::Menu* menuItemAt(const QMenu* menu, QPoint p) { return menu ? menuItemOf(menu->actionAt(p)) : nullptr; }

rt::Menu* menuItemOf(const QAction* a) {
    if (!a) return nullptr;
    auto* box = static_cast<LifeBox*>(a->property(kLifeProp).value<void*>());
    if (!box || !box->life || !box->life->alive) return nullptr;
    return static_cast<rt::Menu*>(a->property(kItemProp).value<void*>());
}

void syncAction(QAction* a, rt::Menu& item) {
    const std::string& t = item.text();
    if (t == "-") {
        a->setSeparator(true);
    } else {
        a->setText(plainText(t));
        const auto tab = t.find('\t');
        QString key = tab != std::string::npos ? QString::fromUtf8(t.substr(tab + 1).c_str())
                                                : QString::fromUtf8(item.shortcut().c_str());
        if (!key.isEmpty()) {
            a->setShortcut(QKeySequence(key));
            a->setShortcutContext(Qt::WindowShortcut);
        }
    }
    a->setEnabled(item.enabled());
    a->setCheckable(item.checked());
    a->setChecked(item.checked());
    a->setVisible(item.visible());
    if (!item.microHelp().empty()) a->setStatusTip(QString::fromUtf8(item.microHelp().c_str()));
}

void fillMenu(QMenu* menu, rt::Menu& model) {
    for (const auto& child : model.items()) {
        QAction* a = makeAction(menu, *child);
        if (!child->items().empty() && child->text() != "-") {
            auto* sub = newDropDown(menu);
            fillMenu(sub, *child);
            attachDropDown(a, sub, *child);
        }
        menu->addAction(a);
    }
}

MenuCommandScope::MenuCommandScope() { ++commandDepth(); }

MenuCommandScope::~MenuCommandScope() {
    if (--commandDepth() == 0) deleteRetiredMenus();
}

void fillMenuBar(QMenuBar* bar, rt::Menu& model) {
    // The drop-downs are the bar's children: clearing the bar deletes its actions but not them.
    for (QAction* a : bar->actions())
        if (QMenu* m = a->menu(); m && m->parent() == bar) retiredMenus().emplace_back(m);
    bar->clear();
    if (commandDepth() == 0) deleteRetiredMenus();
    for (const auto& child : model.items()) {
        QAction* a = makeAction(bar, *child);
        if (!child->items().empty()) {
            auto* sub = newDropDown(bar);
            fillMenu(sub, *child);
            attachDropDown(a, sub, *child);
        }
        bar->addAction(a);
    }
}

}  // namespace rt::qt
