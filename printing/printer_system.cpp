/*
 * Answers which printers the workstation has and which one the program prints on by default.
 * Questions about the installed printers go to the functions handed over by setPrinterSystem, held
 * in one process-wide object. The program's own choice is written to win.ini and the registry, and
 * read back in that order before the print service is asked.
 */
#include "printing/printer_system.h"

#include "runtime/sys/files.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/registry.h"

namespace printing {

namespace {

// Built on the first call, so setPrinterSystem also works while another file's static objects are
// still being initialised.
PrinterSystem& installed() {
    static PrinterSystem s;
    return s;
}

std::string beforeComma(const std::string& entry) {
    const size_t comma = entry.find(',');
    return comma == std::string::npos ? entry : entry.substr(0, comma);
}

}  // namespace

void setPrinterSystem(PrinterSystem system) { installed() = std::move(system); }

std::optional<std::vector<PrinterDevice>> installedPrinters() {
    if (!installed().printers) return std::nullopt;
    return installed().printers();
}

std::string systemDefaultPrinter() { return installed().systemDefault ? installed().systemDefault() : std::string(); }

std::optional<PrinterDevice> findPrinter(const std::string& name) {
    if (const auto list = installedPrinters())
        for (const PrinterDevice& p : *list)
            if (p.name == name) return p;
    return std::nullopt;
}

std::string settingsDirectory() { return rt::getCurrentDirectory(); }

std::string winIniPath() {
    std::string dir = settingsDirectory();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "win.ini";
}

// An empty value in the registry counts as missing, so the search goes on to win.ini and then to
// the installed printers.
std::string printerEntry(const std::string& name) {
    std::string entry;
    if (rt::registryGet("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices", name, entry) == 1 &&
        !entry.empty())
        return entry;
    entry = rt::profileString(winIniPath(), "Devices", name, "");
    if (!entry.empty()) return entry;
    if (const auto p = findPrinter(name)) return p->driver + "," + p->port;
    return {};
}

void storeDefaultPrinter(const std::string& name, const std::string& entry) {
    const std::string device = name + "," + entry;
    rt::setProfileString(winIniPath(), "windows", "device", device);
    rt::Registry::Batch batch(rt::registry());
    batch.setString(kDeviceKey, "Device", device);
    batch.setString(kDefaultKey, "Default", name);
    batch.commit();
}

// "Laser,drv,lpt" gives "Laser". An entry such as ",drv" gives an empty name, and the registry
// copy is then tried.
std::string chosenDefaultPrinter() {
    std::string name = trimBlanks(beforeComma(trimBlanks(rt::profileString(winIniPath(), "windows", "device", ""))));
    if (!name.empty()) return name;
    std::string device;
    if (rt::registryGet(kDeviceKey, "Device", device) == 1) name = trimBlanks(beforeComma(device));
    return name;
}

std::string programDefaultPrinter() {
    const std::string name = chosenDefaultPrinter();
    return name.empty() ? systemDefaultPrinter() : name;
}

std::string trimBlanks(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    // A text of blanks alone ends here, so the last search below is sure to find a character: "
    // ab " gives start 2, end 3, length 2.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace printing
