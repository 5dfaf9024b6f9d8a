// The UI driver of the real program: Qt message boxes, file and folder dialogs, print dialogs, pop-up menus.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "runtime/core/uidriver.h"

class QFileDialog;
class QMessageBox;
class QPushButton;
class QWidget;

namespace rt::qt {

// "描述,*.ext,描述2,*.a;*.b" as the scripts write file filters, to Qt's "描述 (*.ext);;描述2 (*.a *.b)".
QStringList convertFilter(const std::string& filter);
// The folder a dialog starts in: Windows-style paths ("C:\My Documents") become the user's documents folder.
QString startFolder(const std::string& initialDir);

// The program's message box for `r` as it shows it: title, text, icon, the buttons in the request's order
// (returned), the default and the Esc button, and room for the title.
std::vector<QPushButton*> prepareMessageBox(QMessageBox& box, const rt::MessageBoxRequest& r);
// The program's own file and folder dialogs (never the desktop's): the folder asked for, the filters, the
// name, the list of files in the program's language.
void prepareFileDialog(QFileDialog& dlg, const rt::FileDialogRequest& r, bool save);
void prepareFolderDialog(QFileDialog& dlg, const std::string& title, const std::string& initial);

class QtUiDriver : public rt::UiDriver {
public:
    QtUiDriver();
    ~QtUiDriver() override;

    int messageBox(const rt::MessageBoxRequest& r) override;
    rt::FileDialogAnswer getFileOpenName(const rt::FileDialogRequest& r) override;
    rt::FileDialogAnswer getFileSaveName(const rt::FileDialogRequest& r) override;
    rt::FolderAnswer getFolder(const std::string& title, const std::string& initial) override;
    int printDialog(rt::PrintDialogRequest& r) override;
    int printerSetup() override;
    rt::Menu* popMenu(rt::Menu& m, int x, int y) override;
    void beep(int times) override;

    // The printer the set-up dialog chose (the print service's default until then). The set-up's printer
    // lives in the print library, loaded on first use.
    QString printerName();

    // The button texts of message boxes, as the desktop of the program's users shows them.
    static QString buttonText(int standardButton);

private:
    rt::FileDialogAnswer fileDialog(const rt::FileDialogRequest& r, bool save);
    QWidget* owner() const;
};

}  // namespace rt::qt
