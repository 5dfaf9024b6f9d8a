/*
 * Reads and writes the default printer, its paper forms and its paper size in win.ini and the
 * registry. Paper settings live in a binary record whose fields are edited in place by byte
 * offset, so the rest of the record is kept. A named form takes two steps: of_addform stores its
 * size under the printer's Forms key, and of_setdefaultpaper puts its name into the user's record.
 * storedDefaultPaper later joins the two again, or falls back to the printer's default settings,
 * and answers in inches.
 */
#include "printing/printinger_1.h"

#include "printing/printer_system.h"

#include <cstdlib>
#include "runtime/core/system.h"
#include "runtime/dw/present_view.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/registry.h"

namespace printing {

namespace {

constexpr const char* kTitle = "提示";

// An answer other than 1 becomes "", so callers cannot tell a missing value from an empty one and
// treat both as nothing stored.
std::string stringValue(const std::string& key, const std::string& name) {
    std::string out;
    return rt::registryGet(key, name, out) == 1 ? out : std::string();
}

std::string binaryValue(const std::string& key, const std::string& name) {
    std::string out;
    return rt::registry().getBinary(key, name, out) == 1 ? out : std::string();
}

// Stores 16 bits with the low byte first, growing a short record with zeros: 256 becomes the bytes
// 0 and 1.
void putWord(std::string& blob, size_t at, unsigned v) {
    if (blob.size() < at + 2) blob.resize(at + 2, '\0');
    blob[at] = static_cast<char>(v & 0xFF);
    blob[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The low word goes first, so 14 is stored as the bytes 14, 0, 0, 0.
void putDword(std::string& blob, size_t at, unsigned long v) {
    putWord(blob, at, static_cast<unsigned>(v & 0xFFFF));
    putWord(blob, at + 2, static_cast<unsigned>((v >> 16) & 0xFFFF));
}

// The printer's default settings record: the one stored for it, else the driver's fresh one while the
// printer is installed; "" when neither exists.
unsigned word(const std::string& blob, size_t at) {
    // A record too short for the field reads as 0, so storedDefaultPaper finds neither a code nor
    // flags in an empty record.
    if (blob.size() < at + 2) return 0;
    // The casts keep bytes from 128 up from turning negative where char is signed, which would
    // spoil the combined value.
    return static_cast<unsigned char>(blob[at]) | (static_cast<unsigned char>(blob[at + 1]) << 8);
}

// The stored record wins over a fresh one, so existing settings survive an edit. The callers test
// the size of the result, because a printer neither stored nor installed gives "".
std::string defaultDevMode(const std::string& printer) {
    std::string blob = binaryValue(std::string(kPrintersKey) + "\\" + printer, "Default DevMode");
    if (blob.empty() && findPrinter(printer)) blob = freshDevMode(printer);
    return blob;
}

}  // namespace

std::string formNameBuffer(const std::string& form) {
    std::string buffer(kFormNameBytes, '\0');
    // "A4" becomes 'A', 0, '4', 0 and then zeros. A name of 31 characters fills the buffer with no
    // ending zero, so a reader must also stop at the end of the field.
    for (size_t i = 0; i < form.size() && i < kFormNameBytes / 2; ++i) buffer[2 * i] = form[i];
    return buffer;
}

std::string freshDevMode(const std::string& printer) {
    std::string blob(kDevModeSize, '\0');
    // The name field is the 64 bytes before the version word; stopping at 31 characters leaves its
    // last pair zero as the end mark.
    for (size_t i = 0; i < printer.size() && i < 31; ++i) blob[2 * i] = printer[i];
    putWord(blob, 64, 0x0401);       // the record layout's version
    putWord(blob, 68, kDevModeSize);  // the record's size, no driver bytes after it
    return blob;
}

std::optional<std::pair<double, double>> storedDefaultPaper(const std::string& printer) {
    if (printer.empty()) return std::nullopt;
    // A form made the default paper: its name in the user's record, its size among the printer's forms.
    const std::string perUser = binaryValue(kDevModePerUserKey, printer);
    std::string form;
    // Steps over the low byte of each two-byte character, undoing formNameBuffer. It stops at a
    // zero, at the end of the field or at the end of a short record.
    for (size_t at = kDevModeFormName; at + 1 < perUser.size() && at < kDevModeFormName + kFormNameBytes; at += 2) {
        if (perUser[at] == '\0') break;
        form += perUser[at];
    }
    if (!form.empty()) {
        const std::string record = stringValue(std::string(kPrintersKey) + "\\" + printer + "\\Forms", form);
        // atoll stops at the comma, so "210000,297000,0,0,210000,297000" gives width 210000 here
        // and height 297000 below. A form without a record gives 0 for both and falls through to
        // the default settings.
        const long long w = std::atoll(record.c_str());
        const size_t comma = record.find(',');
        const long long h = comma == std::string::npos ? 0 : std::atoll(record.c_str() + comma + 1);
        // Thousandths of a millimetre.
        if (w > 0 && h > 0) return std::make_pair(w / 25400.0, h / 25400.0);
    }
    // A size of the user's own in the printer's default settings (tenths of a millimetre).
    const std::string defaults = binaryValue(std::string(kPrintersKey) + "\\" + printer, "Default DevMode");
    const unsigned code = word(defaults, kDevModePaperSize), fields = word(defaults, kDevModeFields);
    // Code 256 marks a size of the user's own, and it counts only when the paper size, length and
    // width flags (together 14) are all set.
    if (code == 256 && (fields & 14) == 14) {
        const unsigned w = word(defaults, kDevModePaperWidth), h = word(defaults, kDevModePaperLength);
        // An inch is 254 tenths of a millimetre, so a stored width of 2100 gives about 8.27
        // inches.
        if (w > 0 && h > 0) return std::make_pair(w / 254.0, h / 254.0);
    }
    // A paper of a code of its own (paper size set, length and width not).
    if (code >= 1 && code <= 41 && (fields & 14) == 2) return rt::dw::paperSizeOf(static_cast<int>(code));
    return std::nullopt;
}

bool storeDefaultPaperSize(const std::string& printer, unsigned code, unsigned length, unsigned width) {
    const bool own = code == 256;
    if (!own && (code < 1 || code > 41)) return false;
    // These limits are the ones userPaperSizeAccepted applies in centimetres: 127 tenths of a
    // millimetre is 1.27 cm.
    if (own && (width < 127 || width > 4191 || length < 127 || length > 23119)) return false;
    if (printer.empty() || !findPrinter(printer)) return false;
    // The printer's whole settings record is merged, so the driver's own bytes after it stay.
    std::string record = defaultDevMode(printer);
    // A record that ends before the form name is refused, since putWord would otherwise pad it
    // with zeros and store it as if it were whole.
    if (record.size() < kDevModeFormName) return false;
    putWord(record, kDevModePaperSize, code);
    if (own) {
        putWord(record, kDevModePaperLength, length);
        putWord(record, kDevModePaperWidth, width);
    }
    // Clears the three paper flags and sets those that now hold, leaving the others alone. With
    // old flags 15 and a paper code the result is 1 + 2 = 3, so a length and width left in the
    // record no longer count.
    putWord(record, kDevModeFields, (word(record, kDevModeFields) & ~14u) | (own ? 14u : 2u));
    return rt::registry().set(std::string(kPrintersKey) + "\\" + printer, "Default DevMode", rt::RegValue::bin(record)) == 1;
}

printinger_1::printinger_1() {
    declareClass("printinger_1");
    // The platform layer answers as a system of the NT family.
    on("constructor", [this](rt::EventArgs&) {
        is_ostype = "nt";
        return 0L;
    });
    // Set here as well, so the value is already there before the constructor event runs.
    is_ostype = "nt";
}

// On NT the registry, win.ini and the print service are asked in turn; on another system only
// win.ini is.
std::string printinger_1::deviceEntry(const std::string& printer) const {
    if (is_ostype == "nt") return printerEntry(printer);
    return rt::profileString(winIniPath(), "Devices", printer, "");
}

std::string printinger_1::of_getdefaultprinter() {
    std::string device = rt::profileString(winIniPath(), "windows", "device", "");
    // The Device value holds name, driver and location, the Default value the bare name; the cut
    // at the first comma below suits both.
    if (device.empty()) device = is_ostype == "nt" ? stringValue(kDeviceKey, "Device") : stringValue(kDefaultKey, "Default");
    // With nothing chosen in the program yet, the print service's own default printer.
    if (device.empty()) device = systemDefaultPrinter();
    if (device.empty()) {
        rt::messageBox(kTitle, kNoDefaultPrinter, rt::Icon::Exclamation);
        return {};
    }
    const size_t comma = device.find(',');
    return comma == std::string::npos ? device : device.substr(0, comma);
}

// Names are appended and the size of the whole vector is returned, so a list that is not empty on
// entry would be counted too. A print service that answers with no printers gives 0 without a
// message.
int printinger_1::of_getprinterlist(std::vector<std::string>& names) {
    const auto printers = installedPrinters();
    if (!printers) {
        rt::messageBox(kTitle, kNoPrinterList);
        return 0;
    }
    for (const PrinterDevice& p : *printers) names.push_back(p.name);
    return static_cast<int>(names.size());
}

// "drv,lpt" gives "lpt", and further commas stay in the location. An entry without a comma comes
// back whole, here and from of_getprinterdriver.
std::string printinger_1::of_getprinterport(const std::string& printer) {
    const std::string entry = deviceEntry(printer);
    const size_t comma = entry.find(',');
    return comma == std::string::npos ? entry : entry.substr(comma + 1);
}

std::string printinger_1::of_getprinterdriver(const std::string& printer) {
    const std::string entry = deviceEntry(printer);
    const size_t comma = entry.find(',');
    return comma == std::string::npos ? entry : entry.substr(0, comma);
}

void printinger_1::of_printdialog(int mode) {
    if (mode == 0) {
        rt::printSetup();
        return;
    }
    rt::PrintDialogRequest request;
    rt::printDialog(request);
}

// The entry is rebuilt from its two halves, so "drv,lpt" is stored as "Laser,drv,lpt". A printer
// without an entry is stored as "Laser,,", from which the name can still be cut.
int printinger_1::of_setdefaultprinter(const std::string& printer) {
    // win.ini is read first by every reader of the default printer, so it is written on either family,
    // with the key store's copies: the preview's printer dialog writes the same places.
    storeDefaultPrinter(printer, of_getprinterdriver(printer) + "," + of_getprinterport(printer));
    return 1;
}

int printinger_1::of_addform(const std::string& form, const rt::Decimal& widthCm, const rt::Decimal& heightCm) {
    if (is_ostype != "nt") {
        rt::messageBox(kTitle, kNotNt);
        return 0;
    }
    const std::string printer = of_getdefaultprinter();
    if (printer.empty()) {
        rt::messageBox(kTitle, kPrinterNotFound);
        return 0;
    }
    // Thousandths of a millimetre.
    const long long w = (widthCm * rt::Decimal(10000)).round(0).toLong();
    // One centimetre is 10000 units, so 29.7 cm becomes 297000. The limits below are tested on the
    // rounded numbers: 12700 is 1.27 cm and 2311900 is 231.19 cm.
    const long long h = (heightCm * rt::Decimal(10000)).round(0).toLong();
    if (w < 12700 || w > 419100) {
        rt::messageBox(kTitle, kBadFormWidth);
        return 0;
    }
    if (h < 12700 || h > 2311900) {
        rt::messageBox(kTitle, kBadFormHeight);
        return 0;
    }
    // Opening the printer for administration: only a printer the print service has.
    if (!findPrinter(printer)) {
        rt::messageBox(kTitle, kOpenPrinterAdmin);
        return 0;
    }
    // The form is a value named after it under this key; storedDefaultPaper builds the same path
    // to find the size, so the two must change together.
    const std::string forms = std::string(kPrintersKey) + "\\" + printer + "\\Forms";
    rt::registry().remove(forms, form);  // an older form of that name goes first
    // Size and imageable area (0, 0, width, height).
    const std::string record = std::to_string(w) + "," + std::to_string(h) + ",0,0," + std::to_string(w) + "," +
                               std::to_string(h);
    if (rt::registry().setString(forms, form, record) != 1) {
        rt::messageBox(kTitle, kAddFormFailed);
        return 0;
    }
    return 1;
}

// The sizes are used only when the form name is empty. For a named form only the name is stored,
// and its size is looked up under the printer's Forms key when the paper is read.
int printinger_1::of_setdefaultpaper(const std::string& form, const rt::Decimal& widthCm, const rt::Decimal& heightCm) {
    const std::string printer = of_getdefaultprinter();
    if (printer.empty()) {
        rt::messageBox(kTitle, kPrinterNotFound);
        return 0;
    }
    return form.empty() ? userSize(printer, widthCm, heightCm) : namedForm(printer, form);
}

// fromScaled(127, 2) is 1.27; both limits are themselves accepted. The width is tested first, so a
// size wrong both ways shows one message.
bool userPaperSizeAccepted(const rt::Decimal& widthCm, const rt::Decimal& heightCm) {
    if (widthCm < rt::Decimal::fromScaled(127, 2) || widthCm > rt::Decimal::fromScaled(4191, 2)) {
        rt::messageBox(kTitle, kBadFormWidth);
        return false;
    }
    if (heightCm < rt::Decimal::fromScaled(127, 2) || heightCm > rt::Decimal::fromScaled(23119, 2)) {
        rt::messageBox(kTitle, kBadFormHeight);
        return false;
    }
    return true;
}

int printinger_1::userSize(const std::string& printer, const rt::Decimal& widthCm, const rt::Decimal& heightCm) {
    if (!userPaperSizeAccepted(widthCm, heightCm)) return 0;
    if (!findPrinter(printer)) {
        rt::messageBox(kTitle, kOpenPrinterFailed);
        return 0;
    }
    // The printer's whole settings record is merged, so the driver's own bytes after it stay.
    std::string record = defaultDevMode(printer);
    if (record.size() < kDevModeFormName) {
        rt::messageBox(kTitle, kDevModeSizeFailed);
        return 0;
    }
    putWord(record, kDevModePaperSize, 256);
    // Centimetres times 100 are tenths of a millimetre: 21 cm becomes 2100. The size check above
    // keeps the largest value at 23119, which fits the 16-bit field.
    putWord(record, kDevModePaperWidth, static_cast<unsigned>((widthCm * rt::Decimal(100)).round(0).toLong()));
    putWord(record, kDevModePaperLength, static_cast<unsigned>((heightCm * rt::Decimal(100)).round(0).toLong()));
    // Overwrites the whole 32-bit flag field, so flags of other settings are dropped here, unlike
    // in storeDefaultPaperSize. With code 256 this is the pair storedDefaultPaper looks for.
    putDword(record, kDevModeFields, 14);  // paper size, length and width
    rt::registry().set(std::string(kPrintersKey) + "\\" + printer, "Default DevMode", rt::RegValue::bin(record));
    return 1;
}

int printinger_1::namedForm(const std::string& printer, const std::string& form) {
    if (is_ostype != "nt") {
        rt::messageBox(kTitle, kNotNt);
        return 0;
    }
    // A double backslash marks a network printer: "\\srv\laser" splits into server "srv" and share
    // "laser", and the user's connection key then ends in ",,srv,laser".
    const size_t unc = printer.find("\\\\");
    std::string key, name, record;
    if (unc != std::string::npos) {
        const std::string rest = printer.substr(unc + 2);
        const size_t slash = rest.find('\\');
        const std::string server = rest.substr(0, slash);
        const std::string share = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        key = std::string(kConnectionsKey) + "\\,," + server + "," + share;
        name = "DevMode";
        record = binaryValue(key, name);
        if (record.empty())
            record = binaryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\"
                                 "LanMan Print Services\\Servers\\" + server + "\\Printers\\" + share,
                                 "Default DevMode");
        // No fresh record is made up for a network printer; without a stored one the user is asked
        // to set the paper by hand.
        if (record.empty()) {
            rt::messageBox(kTitle, "不能配置网络打印机，请手工将『" + form + "』设为网络打印机上的默认纸张！ ");
            return 0;
        }
    } else {
        key = kDevModePerUserKey;
        name = printer;
        record = binaryValue(key, name);
        // The printer's default settings serve only as a starting point; the result is written to
        // the user's record and the defaults stay as they are.
        if (record.empty()) record = defaultDevMode(printer);
        if (record.empty()) {
            rt::messageBox(kTitle, "配置打印机时出错，请手工将『" + form + "』设为打印机上的默认纸张！ ");
            return 0;
        }
    }
    // Makes sure the form name field exists in full (102 + 62 = 164 bytes), since replace throws
    // when its start lies past the end of the string.
    if (record.size() < kDevModeFormName + kFormNameBytes) record.resize(kDevModeFormName + kFormNameBytes, '\0');
    // Only the lowest of the four flag bytes is cleared. storedDefaultPaper does not look at the
    // flags of this record and goes by the form name alone.
    record[kDevModeFields] = '\0';  // the low flags (orientation to scale) no longer hold
    // Old and new text are both 62 bytes, so later bytes keep their places and no tail of a longer
    // old name remains.
    record.replace(kDevModeFormName, kFormNameBytes, formNameBuffer(form));
    // Written under the user's key even when the record was read from the printer's or the
    // server's defaults.
    rt::registry().set(key, name, rt::RegValue::bin(record));
    return 1;
}

}  // namespace printing
