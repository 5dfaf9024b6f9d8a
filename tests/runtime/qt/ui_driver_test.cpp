// The real UI driver: message boxes with their exact texts and answers, file filters, dialogs' titles.
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractProxyModel>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <sys/stat.h>
#include <utime.h>
#include <gtest/gtest.h>

#include "runtime/core/application.h"
#include "runtime/qt/event_loop.h"
#include "runtime/qt/fonts.h"
#include "runtime/qt/ui_driver.h"

using namespace rt::qt;

namespace {

// Runs `act` on the first modal dialog that shows up (polling, as the dialog opens inside exec()).
void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

struct SeenBox {
    QString title, text;
    int width = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Shows a box, records it, clicks the button whose text starts with `click` ("" = presses Esc).
int showBox(const rt::MessageBoxRequest& r, const QString& click, SeenBox* seen) {
    QtUiDriver driver;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->width = box->frameGeometry().width();
        seen->icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen->buttons << b->text();
        seen->buttons.sort();
        if (box->defaultButton()) seen->defaultButton = box->defaultButton()->text();
        if (click.isEmpty()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &esc);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text().startsWith(click)) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << click.toStdString();
        box->reject();
    });
    return driver.messageBox(r);
}

}  // namespace

TEST(QtUiDriver, MessageBoxShowsExactTextsAndAnswersButtonNumbers) {
    SeenBox seen;
    rt::MessageBoxRequest r;
    r.title = "存款成功";
    r.text = "结帐打印小票（Y），结帐不打印（N）?";
    r.icon = rt::Icon::Question;
    r.buttons = rt::Buttons::YesNo;
    r.defaultButton = 2;
    EXPECT_EQ(showBox(r, QStringLiteral("否"), &seen), 2);
    EXPECT_EQ(seen.title, QStringLiteral("存款成功"));
    EXPECT_EQ(seen.text, QStringLiteral("结帐打印小票（Y），结帐不打印（N）?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}));
    EXPECT_EQ(seen.defaultButton, QStringLiteral("否(&N)"));
}

// A short text makes a narrow box; the window manager then cuts the title ("条…示" for 条件显示, "…" for a
// title of five characters). The box is as wide as its title bar needs.
TEST(QtUiDriver, AMessageBoxIsWideEnoughForItsTitle) {
    const char* titles[] = {"条件显示", "密码错误！", "卡积分兑现确认提示", "Information about the report's period"};
    for (const char* title : titles) {
        SeenBox seen;
        rt::MessageBoxRequest r;
        r.title = title;
        r.text = "1=1";
        r.icon = rt::Icon::None;
        r.buttons = rt::Buttons::OK;
        showBox(r, QStringLiteral("确定"), &seen);
        const QString t = QString::fromUtf8(title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The title in bold with at least the frame's four buttons beside it.
        EXPECT_GE(seen.width, QFontMetrics(bold).horizontalAdvance(t) + 4 * 20) << title;
        EXPECT_GE(seen.width, titleBarWidth(t, QApplication::font())) << title;
    }
}

TEST(QtUiDriver, EveryButtonSetAnswersInOrder) {
    struct Case {
        rt::Buttons buttons;
        const char* click;
        int answer;
    };
    const Case cases[] = {
        {rt::Buttons::OK, "确定", 1},           {rt::Buttons::OKCancel, "取消", 2},
        {rt::Buttons::YesNo, "是", 1},          {rt::Buttons::YesNoCancel, "取消", 3},
        {rt::Buttons::YesNoCancel, "否", 2},    {rt::Buttons::RetryCancel, "重试", 1},
        {rt::Buttons::AbortRetryIgnore, "忽略", 3}, {rt::Buttons::AbortRetryIgnore, "中止", 1},
        {rt::Buttons::OKCancel, "", 2},  // Esc is Cancel
    };
    for (const Case& c : cases) {
        SeenBox seen;
        rt::MessageBoxRequest r;
        r.title = "提示";
        r.text = "<b>不是富文本</b>";
        r.icon = rt::Icon::Exclamation;
        r.buttons = c.buttons;
        EXPECT_EQ(showBox(r, QString::fromUtf8(c.click), &seen), c.answer) << c.click;
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_EQ(seen.text, QStringLiteral("<b>不是富文本</b>"));
    }
}

TEST(QtUiDriver, FiltersAreConverted) {
    struct Case {
        const char* in;
        QStringList out;
    };
    const Case cases[] = {
        {"Excel 文件 (*.xls),*.xls", {QStringLiteral("Excel 文件 (*.xls)")}},
        {"Excel文件 (*.xls), *.xls,Word 文件 (*.doc), *.doc,",
         {QStringLiteral("Excel文件 (*.xls)"), QStringLiteral("Word 文件 (*.doc)")}},
        {"excel files(*.xls),*.xls", {QStringLiteral("excel files (*.xls)")}},
        {"jpg Files (*.jpg),*.jpg,bmp Files (*.bmp),*.bmp,All Files (*.*), *.*",
         {QStringLiteral("jpg Files (*.jpg)"), QStringLiteral("bmp Files (*.bmp)"), QStringLiteral("All Files (*)")}},
        {"图片,*.jpg;*.bmp", {QStringLiteral("图片 (*.jpg *.bmp)")}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(convertFilter(c.in), c.out) << c.in;
    EXPECT_FALSE(startFolder("C:\\My Documents").contains('\\'));
    EXPECT_EQ(startFolder("/tmp"), QStringLiteral("/tmp"));
}

TEST(QtUiDriver, SaveDialogCarriesTitleAndAnswersThePath) {
    QtUiDriver driver;
    QString title;
    QStringList filters;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle();
        filters = dlg->nameFilters();
        dlg->selectFile("/tmp/report");
        QMetaObject::invokeMethod(dlg, "accept");
    });
    rt::FileDialogRequest r;
    r.title = "请输入保存的文件名";
    r.extension = "xls";
    r.filter = "excel files(*.xls),*.xls";
    r.initialDir = "/tmp";
    const rt::FileDialogAnswer a = driver.getFileSaveName(r);
    EXPECT_EQ(title, QStringLiteral("请输入保存的文件名"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("excel files (*.xls)")});
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.path, "/tmp/report.xls");
    EXPECT_EQ(a.fileName, "report.xls");
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(driver.getFileOpenName(r).result, 0);
}

// A save dialog asks before it replaces a file unless its caller asks itself: the person answers one
// question, never the dialog's and then the window's.
TEST(QtUiDriver, TheSaveDialogAsksBeforeReplacingUnlessItsCallerDoes) {
    QtUiDriver driver;
    for (const bool callerAsks : {false, true}) {
        bool confirms = false;
        whenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            confirms = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
            dlg->reject();
        });
        rt::FileDialogRequest r;
        r.title = "请输入保存的文件名";
        r.initialDir = "/tmp";
        r.confirmReplace = !callerAsks;
        driver.getFileSaveName(r);
        EXPECT_EQ(confirms, !callerAsks) << (callerAsks ? "caller asks" : "dialog asks");
    }
}

// A wildcard given as the name is a pattern, not a file to write ("*.xls"): the save dialog asks again, and
// the name given then is the answer.
TEST(QtUiDriver, ASaveDialogAnsweredWithAWildcardAsksAgain) {
    QtUiDriver driver;
    int shown = 0;
    std::function<void(QWidget*)> answer = [&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        if (++shown == 1) whenModal(answer);
        dlg->selectFile(shown == 1 ? "/tmp/*" : "/tmp/report");
        QMetaObject::invokeMethod(dlg, "accept");
    };
    whenModal(answer);
    rt::FileDialogRequest r;
    r.title = "导出到Excel";
    r.extension = "xls";
    r.filter = "Excel文件 (*.xls),*.xls";
    r.initialDir = "/tmp";
    const rt::FileDialogAnswer a = driver.getFileSaveName(r);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.fileName, "report.xls");
}

// Qt's own dialogs speak Chinese: the toolkit's translations are loaded with the front end.
TEST(QtUiDriver, QtsOwnDialogTextsAreChinese) {
    rt::Application app;
    rt::qt::QtFrontEnd front(app);
    const QString open = QCoreApplication::translate("QFileDialog", "&Open");
    EXPECT_NE(open, QStringLiteral("&Open"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
}

// The file dialog's list speaks the program's language too: a folder's kind and the modification dates
// (the toolkit writes them in the desktop's locale, English here, and has no Chinese word for a folder).
TEST(QtUiDriver, TheFileListsKindAndDatesAreChinese) {
    rt::Application app;
    rt::qt::QtFrontEnd front(app);
    QtUiDriver driver;
    const QString root = QDir::temp().filePath(QStringLiteral("md-dialog-%1").arg(QCoreApplication::applicationPid()));
    QDir(root).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(root + "/账目"));
    struct tm when = {};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 3;
    when.tm_min = 4;
    when.tm_isdst = -1;
    const utimbuf times{mktime(&when), mktime(&when)};
    ASSERT_EQ(utime((root + "/账目").toLocal8Bit().constData(), &times), 0);
    // A date of the widest digits, which the date column shows whole.
    ASSERT_TRUE(QDir().mkpath(root + "/凭证"));
    struct tm wide = when;
    wide.tm_mon = 11;
    wide.tm_mday = 28;
    wide.tm_hour = 20;
    wide.tm_min = 58;
    const utimbuf wideTimes{mktime(&wide), mktime(&wide)};
    ASSERT_EQ(utime((root + "/凭证").toLocal8Bit().constData(), &wideTimes), 0);
    int dateNeeds = 0, dateHas = 0, dateEnds = 0, viewWidth = 0, screenWidth = 0, dialogWidth = 0;
    QString kind, date;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        auto* files = dlg->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        // The model reads the folder in the background.
        QElapsedTimer t;
        t.start();
        while (files->rowCount(files->index(root)) < 1 && t.elapsed() < 5000) QApplication::processEvents();
        const QModelIndex folder = dlg->proxyModel() ? dlg->proxyModel()->mapFromSource(files->index(root + "/账目"))
                                                     : files->index(root + "/账目");
        const QAbstractItemModel* shown = folder.model();
        ASSERT_NE(shown, nullptr);
        kind = shown->index(folder.row(), 2, folder.parent()).data().toString();
        date = shown->index(folder.row(), 3, folder.parent()).data().toString();
        auto* list = dlg->findChild<QTreeView*>();
        ASSERT_NE(list, nullptr);
        while (files->rowCount(files->index(root)) < 2 && t.elapsed() < 5000) QApplication::processEvents();
        QApplication::processEvents();
        const QModelIndex widest = dlg->proxyModel()->mapFromSource(files->index(root + "/凭证")).siblingAtColumn(3);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.font = list->font();
        option.features |= QStyleOptionViewItem::HasDisplay;
        dateNeeds = list->itemDelegate()->sizeHint(option, widest).width();
        dateHas = list->columnWidth(3);
        // The dialog opens wide enough that the list's columns end inside its view: the dates are not
        // cut at the dialog's edge ("2026/12/19 18:2").
        dateEnds = list->header()->sectionViewportPosition(3) + list->columnWidth(3);
        viewWidth = list->viewport()->width();
        screenWidth = dlg->screen()->availableGeometry().width();
        dialogWidth = dlg->frameGeometry().width();
        dlg->reject();
    });
    rt::FileDialogRequest r;
    r.title = "打开";
    r.initialDir = root.toStdString();
    EXPECT_EQ(driver.getFileOpenName(r).result, 0);
    EXPECT_EQ(kind, QStringLiteral("文件夹"));
    EXPECT_EQ(date, QStringLiteral("2026/1/2 03:04"));
    EXPECT_GT(dateNeeds, 0);
    EXPECT_GE(dateHas, dateNeeds) << "the date column cuts its dates";
    EXPECT_LE(dateEnds, viewWidth) << "the dialog's edge cuts the date column";
    EXPECT_LE(dialogWidth, screenWidth);
    QDir(root).removeRecursively();
}
