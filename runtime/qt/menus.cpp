#include "runtime/qt/menus.h"

#include <QKeySequence>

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

}  // namespace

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
            auto* sub = new QMenu(menu);
            fillMenu(sub, *child);
            a->setMenu(sub);
        }
        menu->addAction(a);
    }
}

void fillMenuBar(QMenuBar* bar, rt::Menu& model) {
    bar->clear();
    for (const auto& child : model.items()) {
        QAction* a = makeAction(bar, *child);
        if (!child->items().empty()) {
            auto* sub = new QMenu(bar);
            fillMenu(sub, *child);
            a->setMenu(sub);
        }
        bar->addAction(a);
    }
}

}  // namespace rt::qt
