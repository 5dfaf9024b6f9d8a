#include "runtime/qt/ui_driver.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QDateTime>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QRegularExpression>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMenu>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>
#include <QStandardPaths>
#include <QWidget>

#include "runtime/core/application.h"
#include "runtime/qt/renderer.h"
#include "runtime/core/menu.h"
#include "runtime/core/window.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/menus.h"
#include "runtime/qt/print_support.h"

namespace rt::qt {

QStringList convertFilter(const std::string& filterIn) {
    QStringList parts = QString::fromUtf8(filterIn.c_str()).split(',');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed();
        if (pattern.isEmpty()) continue;
        QStringList pats = pattern.split(';', Qt::SkipEmptyParts);
        for (QString& p : pats) {
            p = p.trimmed();
            if (p == "*.*") p = "*";  // every file, with or without an extension
        }
        const QString qtPats = pats.join(' ');
        if (desc.isEmpty()) desc = pattern;
        // Qt reads the patterns from the last parentheses of the text: keep the description as written and
        // append the patterns unless it already ends with them.
        QString compact = desc;
        compact.remove(' ');
        if (!compact.endsWith("(" + pattern.remove(' ') + ")")) desc += " (" + qtPats + ")";
        else desc = desc.left(desc.lastIndexOf('(')).trimmed() + " (" + qtPats + ")";
        out << desc;
    }
    return out;
}

QString startFolder(const std::string& initialDir) {
    const QString dir = QString::fromUtf8(initialDir.c_str());
    if (dir.isEmpty()) return {};
    const bool windowsPath = dir.contains('\\') || (dir.size() >= 2 && dir[1] == ':');
    if (windowsPath) return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return dir;
}

QtUiDriver::QtUiDriver() = default;
QtUiDriver::~QtUiDriver() = default;

QString QtUiDriver::printerName() {
    PrintSupport* support = printSupport();
    return support ? support->setupPrinterName() : QString();
}

QWidget* QtUiDriver::owner() const {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

QString QtUiDriver::buttonText(int b) {
    switch (b) {
        case QMessageBox::Ok: return QStringLiteral("确定");
        case QMessageBox::Cancel: return QStringLiteral("取消");
        case QMessageBox::Yes: return QStringLiteral("是(&Y)");
        case QMessageBox::No: return QStringLiteral("否(&N)");
        case QMessageBox::Retry: return QStringLiteral("重试(&R)");
        case QMessageBox::Abort: return QStringLiteral("中止(&A)");
        case QMessageBox::Ignore: return QStringLiteral("忽略(&I)");
        default: return {};
    }
}

std::vector<QPushButton*> prepareMessageBox(QMessageBox& box, const rt::MessageBoxRequest& r) {
    box.setWindowTitle(QString::fromUtf8(r.title.c_str()));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(r.text.c_str()));
    switch (r.icon) {
        case rt::Icon::Information: box.setIcon(QMessageBox::Information); break;
        case rt::Icon::StopSign: box.setIcon(QMessageBox::Critical); break;
        case rt::Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case rt::Icon::Question: box.setIcon(QMessageBox::Question); break;
        case rt::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<QMessageBox::StandardButton> order;
    switch (r.buttons) {
        case rt::Buttons::OK: order = {QMessageBox::Ok}; break;
        case rt::Buttons::OKCancel: order = {QMessageBox::Ok, QMessageBox::Cancel}; break;
        case rt::Buttons::YesNo: order = {QMessageBox::Yes, QMessageBox::No}; break;
        case rt::Buttons::YesNoCancel: order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
        case rt::Buttons::RetryCancel: order = {QMessageBox::Retry, QMessageBox::Cancel}; break;
        case rt::Buttons::AbortRetryIgnore: order = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    }
    std::vector<QPushButton*> buttons;
    for (auto b : order) {
        QPushButton* pb = box.addButton(b);
        pb->setText(QtUiDriver::buttonText(b));
        buttons.push_back(pb);
    }
    const int def = std::clamp(r.defaultButton, 1, static_cast<int>(buttons.size()));
    box.setDefaultButton(buttons[def - 1]);
    // Esc answers Cancel where there is one; a one-button box answers its button.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == QMessageBox::Cancel || order.size() == 1) box.setEscapeButton(buttons[i]);
    // A box sized to a short text would be narrower than its title: the window manager then cuts the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle(), box.font()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return buttons;
}

int QtUiDriver::messageBox(const rt::MessageBoxRequest& r) {
    QMessageBox box(owner());
    const std::vector<QPushButton*> buttons = prepareMessageBox(box, r);
    const int def = std::clamp(r.defaultButton, 1, static_cast<int>(buttons.size()));
    box.exec();
    // The window manager hands the keyboard back to the window it focused last, which need not be the one
    // the program has active (a dialog whose opening messages came before it had the keyboard): that one
    // gets it.
    if (rt::Window* active = rt::app().activeWindow())
        if (auto* r = dynamic_cast<QtRenderer*>(rt::app().renderer()))
            if (QWidget* top = r->topWidget(*active); top && top->isVisible() && !top->window()->isActiveWindow())
                top->window()->activateWindow();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i) + 1;
    // Closed without a button: Cancel answers where there is one, else the default button.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.escapeButton() == buttons[i]) return static_cast<int>(i) + 1;
    return def;
}

namespace {

// Icons and types told from the name alone. The toolkit's own provider reads a file's first bytes to tell its
// type, and a file of this process that is opened and closed outside SQLite drops every lock the process
// holds on it: a dialog browsing the program's folder would let another program take the database's log away
// from under the program's connection.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    // A kind in the program's language whatever the desktop's is: a folder, or a file named by its
    // extension ("DB 文件"), as the program's users' desktop names a file it has no program for.
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("文件夹");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
    }
};

// The dialog's file model writes the sizes and modification times in the system locale, English where the
// desktop is not set to Chinese: the program's language writes them here.
class ChineseColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    static constexpr int kSizeColumn = 1;
    static constexpr int kKindColumn = 2;
    static constexpr int kDateColumn = 3;
    static QString sizeText(qint64 bytes) {
        return QLocale(QLocale::Chinese, QLocale::China).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && (index.column() == kDateColumn || index.column() == kSizeColumn))
            if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
                const QModelIndex at = mapToSource(index);
                if (index.column() == kSizeColumn) return files->isDir(at) ? QString() : sizeText(files->size(at));
                return QLocale(QLocale::Chinese, QLocale::China).toString(files->lastModified(at), QLocale::ShortFormat);
            }
        return QIdentityProxyModel::data(index, role);
    }
};

// The dialog's default width is narrower than its list's columns once the sizes and dates are as wide as
// they come ("1023.9 MB", "2026/12/28 20:58"): they would be cut at its right edge. Once shown (the list
// then has its width), it widens by what the columns lack, within the screen.
void openWideEnoughForColumns(QFileDialog& dlg) {
    QTimer::singleShot(0, &dlg, [&dlg] {
        auto* list = dlg.findChild<QTreeView*>();
        if (!list) return;
        QStyleOptionViewItem opt;
        opt.initFrom(list);
        opt.font = list->font();
        opt.features |= QStyleOptionViewItem::HasDisplay;
        const auto widthOf = [&](const QString& text) {
            opt.text = text;
            return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), list).width();
        };
        const int date = widthOf(QLocale(QLocale::Chinese, QLocale::China)
                                     .toString(QDateTime(QDate(2026, 12, 28), QTime(20, 58)), QLocale::ShortFormat));
        const int size = widthOf(ChineseColumns::sizeText(qint64(1023.9 * 1024 * 1024)));
        QHeaderView* h = list->header();
        int columns = std::max(date, h->sectionSize(ChineseColumns::kDateColumn)) +
                      std::max(size, h->sectionSize(ChineseColumns::kSizeColumn));
        for (int i = 0; i < h->count(); ++i)
            if (i != ChineseColumns::kDateColumn && i != ChineseColumns::kSizeColumn && !h->isSectionHidden(i))
                columns += h->sectionSize(i);
        const int lacks = columns - list->viewport()->width();
        if (lacks <= 0) return;
        const QRect screen = dlg.screen()->availableGeometry();
        const int frame = dlg.frameGeometry().width() - dlg.width();
        const int width = std::min(dlg.width() + lacks, screen.width() - frame);
        QRect g = dlg.geometry();
        g.setWidth(width);
        // Kept on the screen: a dialog widened past the screen's right edge moves left.
        if (g.right() + frame > screen.right()) g.moveLeft(std::max(screen.left(), screen.right() - frame - width));
        dlg.setGeometry(g);
    });
}

// Our own dialog (never the desktop's, which runs in this process and reads what it shows) with the provider
// above; the provider outlives the dialog, the dates' model is the dialog's.
void keepFilesUnread(QFileDialog& dlg) {
    static NameOnlyIconProvider provider;
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    dlg.setIconProvider(&provider);
    dlg.setProxyModel(new ChineseColumns(&dlg));
    // The sizes, kinds and dates in Chinese are wider than the columns the dialog lays out for them: they
    // take their width.
    if (auto* list = dlg.findChild<QTreeView*>())
        for (int column : {ChineseColumns::kSizeColumn, ChineseColumns::kKindColumn, ChineseColumns::kDateColumn})
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    openWideEnoughForColumns(dlg);
}

}  // namespace

void prepareFileDialog(QFileDialog& dlg, const rt::FileDialogRequest& r, bool save) {
    dlg.setWindowTitle(QString::fromUtf8(r.title.c_str()));
    if (const QString folder = startFolder(r.initialDir); !folder.isEmpty()) dlg.setDirectory(folder);
    keepFilesUnread(dlg);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmReplace);
    const QStringList filters = convertFilter(r.filter);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    if (!r.extension.empty()) dlg.setDefaultSuffix(QString::fromUtf8(r.extension.c_str()).toLower());
    if (!r.fileName.empty()) dlg.selectFile(QString::fromUtf8(r.fileName.c_str()));
}

void prepareFolderDialog(QFileDialog& dlg, const std::string& title, const std::string& initial) {
    dlg.setWindowTitle(QString::fromUtf8(title.c_str()));
    if (const QString folder = startFolder(initial); !folder.isEmpty()) dlg.setDirectory(folder);
    keepFilesUnread(dlg);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
}

rt::FileDialogAnswer QtUiDriver::fileDialog(const rt::FileDialogRequest& r, bool save) {
    rt::FileDialogAnswer a;
    // A wildcard given as the name is a pattern, not a file to write: a fresh dialog asks again.
    for (;;) {
        QFileDialog dlg(owner());
        prepareFileDialog(dlg, r, save);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return a;
        const QFileInfo fi(dlg.selectedFiles().first());
        if (save && fi.fileName().contains(QRegularExpression(QStringLiteral("[*?]")))) continue;
        a.result = 1;
        a.path = fi.absoluteFilePath().toStdString();
        a.fileName = fi.fileName().toStdString();
        return a;
    }
}

rt::FileDialogAnswer QtUiDriver::getFileOpenName(const rt::FileDialogRequest& r) { return fileDialog(r, false); }
rt::FileDialogAnswer QtUiDriver::getFileSaveName(const rt::FileDialogRequest& r) { return fileDialog(r, true); }

rt::FolderAnswer QtUiDriver::getFolder(const std::string& title, const std::string& initial) {
    QFileDialog dlg(owner());
    prepareFolderDialog(dlg, title, initial);
    rt::FolderAnswer a;
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return a;
    a.result = 1;
    a.path = QFileInfo(dlg.selectedFiles().first()).absoluteFilePath().toStdString();
    return a;
}

int QtUiDriver::printDialog(rt::PrintDialogRequest& r) {
    PrintSupport* support = printSupport();
    return support ? support->printDialog(r, owner()) : -1;
}

int QtUiDriver::printerSetup() {
    PrintSupport* support = printSupport();
    return support ? support->pageSetupDialog(owner()) : -1;
}

rt::Menu* QtUiDriver::popMenu(rt::Menu& m, int x, int y) {
    QMenu menu(owner());
    fillMenu(&menu, m);
    QPoint at = QCursor::pos();
    if (rt::Window* w = m.parentWindow()) {
        if (auto* widget = static_cast<QWidget*>(w->native()))
            at = widget->mapToGlobal(QPoint(rt::unitsToPixelsX(x), rt::unitsToPixelsY(y)));
    }
    QAction* chosen = menu.exec(at);
    return menuItemOf(chosen);
}

void QtUiDriver::beep(int times) {
    for (int i = 0; i < times; ++i) QApplication::beep();
}

}  // namespace rt::qt
