// The printer and paper-form service of the printer set-up dialog: the installed printers, the default
// printer with its driver and location, making a printer the default, the print dialogs, and a paper size
// of the user's own on the default printer (a named paper form, or a size in the printer's default
// settings). Each failure it finds is shown in its own message box (title "提示"); the function then
// answers 0 or "" and the caller shows nothing more.
//
// On this platform the printers are those of the print service (CUPS); the default printer, the printers'
// device entries ("driver,location"), the forms and the printers' default settings live in win.ini and the
// key store, where the dialogs and the print model read them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/controls.h"
#include "runtime/sys/decimal.h"

namespace printing {

inline constexpr const char* kNoDefaultPrinter = "取得默认打印机时出错！ ";
inline constexpr const char* kNoPrinterList = "取得打印机列表时出错！ ";
inline constexpr const char* kNotNt = "当前操作平台不是NT系统！ ";
inline constexpr const char* kPrinterNotFound = "未找到指定的打印机！ ";
inline constexpr const char* kBadFormWidth = "自定义纸张的宽度尺寸不对，应在『1.27cm-41.91cm』之间！ ";
inline constexpr const char* kBadFormHeight = "自定义纸张的高度尺寸不对，应在『1.27cm-231.19cm』之间！ ";
inline constexpr const char* kOpenPrinterAdmin = "打开打印机时出错，请查看你的权限！";
inline constexpr const char* kAddFormFailed = "增加用户自定义纸张时出错！ ";
inline constexpr const char* kOpenPrinterFailed = "打开打印机时出错！";
inline constexpr const char* kDevModeSizeFailed = "取得缓冲区空间时出错！ ";

// Where the service keeps what the spooler keeps elsewhere.
inline constexpr const char* kDevicesKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices";
inline constexpr const char* kPrintersKey = "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Print\\Printers";
inline constexpr const char* kDevModePerUserKey = "HKEY_CURRENT_USER\\Printers\\DevModePerUser";
inline constexpr const char* kConnectionsKey = "HKEY_CURRENT_USER\\Printers\\Connections";

// Byte places of the stored wide-character printer settings record that the service edits.
inline constexpr size_t kDevModeSize = 220;
inline constexpr size_t kDevModeFields = 72;
inline constexpr size_t kDevModePaperSize = 78;
inline constexpr size_t kDevModePaperLength = 80;
inline constexpr size_t kDevModePaperWidth = 82;
inline constexpr size_t kDevModeFormName = 102;
inline constexpr size_t kFormNameBytes = 62;

class printinger_1 : public rt::NonVisualObject {
public:
    printinger_1();

    // "nt" on the NT family of systems, which this platform answers as; "" otherwise.
    std::string is_ostype;

    std::string of_getdefaultprinter();
    // Fills `names` (callers pass an empty list); the number of printers, 0 after the message on failure.
    int of_getprinterlist(std::vector<std::string>& names);
    std::string of_getprinterport(const std::string& printer);
    std::string of_getprinterdriver(const std::string& printer);
    // 0: the runtime's printer set-up dialog; any other mode: the print dialog. The outcome is not used.
    void of_printdialog(int mode);
    int of_setdefaultprinter(const std::string& printer);
    // Replaces the form of that name on the default printer: 1 added, 0 not (after a message).
    int of_addform(const std::string& form, const rt::Decimal& widthCm, const rt::Decimal& heightCm);
    // An empty form name: a paper size of the user's own in the default printer's default settings;
    // a name: that form as the default paper of the default printer. 1 written, 0 not (after a message).
    int of_setdefaultpaper(const std::string& form, const rt::Decimal& widthCm, const rt::Decimal& heightCm);

    // The printer's device entry, "driver,location" ("" when the printer has none).
    std::string deviceEntry(const std::string& printer) const;

private:
    int userSize(const std::string& printer, const rt::Decimal& widthCm, const rt::Decimal& heightCm);
    int namedForm(const std::string& printer, const std::string& form);
};

// A size of the user's own within 1.27 to 41.91 cm wide and 1.27 to 231.19 cm high (compared as
// decimal centimetres); otherwise false after the message of the bound it passes.
bool userPaperSizeAccepted(const rt::Decimal& widthCm, const rt::Decimal& heightCm);

// The 62-byte name buffer of a form name: each character followed by a zero byte, at most 31 characters.
std::string formNameBuffer(const std::string& form);
// A fresh settings record of an installed printer (its name, the record's size, no field set).
std::string freshDevMode(const std::string& printer);
// The paper a printer keeps as its default, in inches (width, height): the form named in the user's
// settings record, else a size of the user's own in its default settings; nullopt when it keeps neither.
// What a report on the printer's default paper prints on.
std::optional<std::pair<double, double>> storedDefaultPaper(const std::string& printer);
// Stores a paper as the printer's default in its default settings, where the set-up keeps a size of the
// user's own: `code` 1 to 41 the paper of that code; 256 a size of the user's own, `length` by `width`
// tenths of a millimetre within the set-up's limits (127 to 23119 by 127 to 4191). False, nothing written,
// for any other code or size, a printer not installed or a key store that cannot be written. A form the
// user named as the printer's default paper still comes first.
bool storeDefaultPaperSize(const std::string& printer, unsigned code, unsigned length, unsigned width);

}  // namespace printing
