// The workstation's printers as the printer dialogs see them: names with a driver and a location (the
// front end fills them from CUPS through Qt PrintSupport; tests install a fake), and the program's default
// printer, kept where the dialogs write it: the "device" entry of section "windows" of win.ini in the
// program directory (printer, driver and location joined by commas) and its copy in the key store.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace printing {

struct PrinterDevice {
    std::string name;
    std::string driver;
    std::string port;  // where the printer is (its location)
};

struct PrinterSystem {
    // The installed printers; nullopt when the print service cannot be asked (no CUPS).
    std::function<std::optional<std::vector<PrinterDevice>>()> printers;
    // The print service's own default printer, "" when it has none.
    std::function<std::string()> systemDefault;
};

// Without a print system installed the workstation has no printer service: listing fails, nothing is
// installed, and the dialogs print to files only.
void setPrinterSystem(PrinterSystem system);
std::optional<std::vector<PrinterDevice>> installedPrinters();
std::string systemDefaultPrinter();
// The installed printer of that name (names compare exactly, as CUPS names do).
std::optional<PrinterDevice> findPrinter(const std::string& name);

// The folder of the system's settings file win.ini (the program directory) and the file itself.
std::string settingsDirectory();
std::string winIniPath();

// Registry keys the default printer is mirrored into.
inline constexpr const char* kDeviceKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
inline constexpr const char* kDefaultKey = "HKEY_CURRENT_CONFIG\\System\\CurrentControlSet\\Control\\Print\\Printers";

// A printer's device entry, "driver,location": the one stored for it (key store, then win.ini's section
// "Devices"), else what the print service says of an installed printer; "" for an unknown printer.
std::string printerEntry(const std::string& name);
// Makes the printer the program's default: win.ini's "device" entry and its copy in the key store.
void storeDefaultPrinter(const std::string& name, const std::string& entry);

// The printer the program has been given as its default (win.ini, else the key store's copy); "" when
// none was chosen in the program.
std::string chosenDefaultPrinter();
// The program's default printer: the name before the first comma of win.ini's "device" entry, else of
// the key store's copy, else the print service's default; "" when none of them names one.
std::string programDefaultPrinter();

// Blanks (code 32 only) off both ends, as the dialogs trim their texts.
std::string trimBlanks(const std::string& s);

}  // namespace printing
