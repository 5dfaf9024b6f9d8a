// The grid as objects of the object model.
#include "runtime/dw/controls.h"

#include <filesystem>

#include "runtime/core/application.h"
#include "runtime/core/picked_files.h"
#include "runtime/core/system.h"
#include "runtime/core/uidriver.h"
#include "runtime/dw/grid_actions.h"
#include "runtime/dw/tab_order.h"

namespace rt::dw {

DataWindow::DataWindow() {
    declareClass("datawindow");
    setTabOrder(10);
}

// Handles Tab only while the current cell takes typing; returning false leaves the key unhandled.
// Shift is passed on to tabToColumn, whose result tells whether the key was used.
bool DataWindow::handleKey(int key, int flags) {
    if (key != KeyTab || !cellTakesTyping(*this, GetRow(), GetColumnName())) return false;
    return tabToColumn(*this, (flags & KeyFlagShift) != 0);
}

// A hook takes over the whole operation. Otherwise a missing driver, a cancelled dialog or a
// refused target returns -1 before anything is saved, with no message from here.
int DataWindow::SaveAs() {
    if (hasSaveAsHook()) return Engine::SaveAs();
    UiDriver* d = app().driver();
    if (!d) return -1;
    FileDialogRequest r;
    r.title = "另存为";
    r.extension = "xls";
    r.filter = "Excel文件 (*.xls),*.xls,文本文件 (*.txt),*.txt,CSV文件 (*.csv),*.csv,HTML表格 (*.htm),*.htm";
    FileDialogAnswer a = d->getFileSaveName(r);
    if (a.result != 1 || a.path.empty()) return -1;
    if (refuseWriteTarget(a.path)) return -1;
    // Lower-casing makes "LIST.XLS" an Excel export too. The type follows the typed extension, and
    // an unknown or missing one falls back to text.
    std::string ext = lowerAscii(std::filesystem::path(a.path).extension().string());
    SaveAsType type = ext == ".xls" ? SaveAsType::Excel
                      : ext == ".csv" ? SaveAsType::CSV
                      : (ext == ".htm" || ext == ".html") ? SaveAsType::HTMLTable
                                                          : SaveAsType::Text;
    // A person's export holds the list as the person sees it, in every format; a failure says why.
    const int rc = saveShownAs(a.path, type);
    if (rc != 1) messageBox("提示", std::string(kSaveFailed) + "\r\n" + saveError(), Icon::Exclamation);
    return rc;
}

}  // namespace rt::dw
