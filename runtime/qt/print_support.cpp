#include "runtime/qt/print_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace rt::qt {

namespace {

struct Loaded {
    PrintSupport* support = nullptr;
    QString error;
};

// Next to the program first (a program directory carried elsewhere), then where the build put it.
QStringList candidates() {
    QStringList out;
    if (QCoreApplication::instance())
        out << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(MD_PRINT_LIBRARY_NAME));
    out << QStringLiteral(MD_PRINT_LIBRARY_PATH);
    return out;
}

Loaded load() {
    Loaded l;
    QStringList tried;
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path)) continue;
        // Kept loaded to the end: the print jobs and dialogs it made may live until then.
        auto* lib = new QLibrary(path);
        using Entry = PrintSupport* (*)();
        auto entry = reinterpret_cast<Entry>(lib->resolve("mealdesk_print_support"));
        if (entry) {
            l.support = entry();
            return l;
        }
        tried << lib->errorString();
        delete lib;
    }
    l.error = tried.isEmpty() ? QStringLiteral("找不到打印组件 ") + QStringLiteral(MD_PRINT_LIBRARY_NAME)
                              : QStringLiteral("打印组件无法加载: ") + tried.join(QStringLiteral("; "));
    return l;
}

const Loaded& loaded() {
    static const Loaded l = load();
    return l;
}

PrintSupport*& testSupport() {
    static PrintSupport* s = nullptr;
    return s;
}

}  // namespace

PrintSupport* printSupport() { return testSupport() ? testSupport() : loaded().support; }
void setPrintSupportForTests(PrintSupport* support) { testSupport() = support; }
QString printLibraryError() { return loaded().error; }

}  // namespace rt::qt
