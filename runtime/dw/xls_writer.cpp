#include "runtime/dw/xls_writer.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace rt::dw {

namespace {

void u16(std::string& o, uint16_t v) {
    o += static_cast<char>(v & 0xFF);
    o += static_cast<char>(v >> 8);
}
void u32(std::string& o, uint32_t v) {
    u16(o, static_cast<uint16_t>(v & 0xFFFF));
    u16(o, static_cast<uint16_t>(v >> 16));
}
void f64(std::string& o, double d) {
    uint64_t b;
    std::memcpy(&b, &d, 8);
    u32(o, static_cast<uint32_t>(b));
    u32(o, static_cast<uint32_t>(b >> 32));
}
void record(std::string& o, uint16_t type, const std::string& body) {
    u16(o, type);
    u16(o, static_cast<uint16_t>(body.size()));
    o += body;
}

std::u16string utf16(const std::string& s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
        else { cp = 0xFFFD; n = 1; }
        if (i + n > s.size()) { cp = 0xFFFD; n = 1; }
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) { cp = 0xFFFD; n = k; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// A BIFF8 unicode string: 16-bit (or 8-bit) length, flags 1 (UTF-16LE), characters.
void ustr(std::string& o, const std::string& s, bool len8) {
    std::u16string w = utf16(s);
    if (w.size() > (len8 ? 255u : 4000u)) w.resize(len8 ? 255 : 4000);  // one record holds at most 8224 bytes
    if (len8) o += static_cast<char>(w.size());
    else u16(o, static_cast<uint16_t>(w.size()));
    o += static_cast<char>(1);
    for (char16_t c : w) u16(o, static_cast<uint16_t>(c));
}

double serialDate(const Date& d) { return static_cast<double>(d.dayNumber() - Date{1899, 12, 30}.dayNumber()); }

std::string workbook(const std::string& sheet, const std::vector<std::vector<Value>>& rows) {
    std::string g;
    // globals
    { std::string b; u16(b, 0x0600); u16(b, 0x0005); u16(b, 0x0DBB); u16(b, 0x07CC); u32(b, 0); u32(b, 0x06); record(g, 0x0809, b); }
    { std::string b; u16(b, 1200); record(g, 0x0042, b); }  // CODEPAGE: UTF-16
    { std::string b; u16(b, 0); u16(b, 0); u16(b, 0x4000); u16(b, 0x2000); u16(b, 0x0038); u16(b, 0); u16(b, 0); u16(b, 1); u16(b, 0x0258); record(g, 0x003D, b); }
    for (int i = 0; i < 5; ++i) {
        std::string b;
        u16(b, 200); u16(b, 0); u16(b, 0x7FFF); u16(b, 400); u16(b, 0); b += '\0'; b += '\0'; b += static_cast<char>(134); b += '\0';
        ustr(b, "SimSun", true);
        record(g, 0x0031, b);
    }
    auto format = [&](uint16_t idx, const std::string& f) {
        std::string b;
        u16(b, idx);
        ustr(b, f, false);
        record(g, 0x041E, b);
    };
    format(164, "yyyy-mm-dd");
    format(165, "yyyy-mm-dd hh:mm:ss");
    format(166, "hh:mm:ss");
    auto xf = [&](uint16_t fmt, bool style) {
        std::string b;
        u16(b, 0);                         // font
        u16(b, fmt);                       // format
        u16(b, style ? 0xFFF5 : 0x0001);   // style XF / cell XF with parent 0, locked
        b += static_cast<char>(0x20);      // alignment: bottom
        b += '\0';
        b += '\0';
        b += static_cast<char>(style ? 0x00 : 0xF8);
        u32(b, 0);
        u32(b, 0);
        u16(b, 0x20C0);
        record(g, 0x00E0, b);
    };
    for (int i = 0; i < 15; ++i) xf(0, true);
    xf(0, false);    // 15: general
    xf(164, false);  // 16: date
    xf(165, false);  // 17: date-time
    xf(166, false);  // 18: time
    { std::string b; u16(b, 0x8000); b += '\0'; b += static_cast<char>(0xFF); record(g, 0x0293, b); }  // STYLE Normal
    size_t bsPos = g.size();
    { std::string b; u32(b, 0); u16(b, 0); ustr(b, sheet, true); record(g, 0x0085, b); }
    record(g, 0x000A, {});  // EOF
    uint32_t sheetOffset = static_cast<uint32_t>(g.size());
    for (int i = 0; i < 4; ++i) g[bsPos + 4 + i] = static_cast<char>((sheetOffset >> (8 * i)) & 0xFF);

    // sheet
    { std::string b; u16(b, 0x0600); u16(b, 0x0010); u16(b, 0x0DBB); u16(b, 0x07CC); u32(b, 0); u32(b, 0x06); record(g, 0x0809, b); }
    uint16_t maxCol = 0;
    for (const auto& r : rows) maxCol = std::max<uint16_t>(maxCol, static_cast<uint16_t>(std::min<size_t>(r.size(), 256)));
    uint32_t nrows = static_cast<uint32_t>(std::min<size_t>(rows.size(), 65536));
    { std::string b; u32(b, 0); u32(b, nrows); u16(b, 0); u16(b, maxCol); u16(b, 0); record(g, 0x0200, b); }
    for (uint32_t r = 0; r < nrows; ++r) {
        const auto& row = rows[r];
        for (size_t c = 0; c < row.size() && c < 256; ++c) {
            const Value& v = row[c];
            if (v.isNull()) continue;
            std::string b;
            u16(b, static_cast<uint16_t>(r));
            u16(b, static_cast<uint16_t>(c));
            switch (v.kind()) {
                case Kind::Long:
                case Kind::Number:
                case Kind::Decimal:
                    u16(b, 15);
                    f64(b, v.toDouble());
                    record(g, 0x0203, b);
                    break;
                case Kind::Date:
                    u16(b, 16);
                    f64(b, serialDate(v.toDate()));
                    record(g, 0x0203, b);
                    break;
                case Kind::DateTime: {
                    DateTime t = v.toDateTime();
                    u16(b, 17);
                    f64(b, serialDate(t.date) + (t.time.hour * 3600 + t.time.minute * 60 + t.time.second) / 86400.0);
                    record(g, 0x0203, b);
                    break;
                }
                case Kind::Time: {
                    Time t = v.toTime();
                    u16(b, 18);
                    f64(b, (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0);
                    record(g, 0x0203, b);
                    break;
                }
                default:
                    u16(b, 15);
                    ustr(b, v.toString(), false);
                    record(g, 0x0204, b);
                    break;
            }
        }
    }
    { std::string b; u16(b, 0x06B6); u16(b, 0); u16(b, 0); u16(b, 64); u16(b, 0); u16(b, 0); u32(b, 0); record(g, 0x023E, b); }
    record(g, 0x000A, {});
    return g;
}

// The compound document around one stream named "Workbook" (512-byte sectors, no mini stream: the stream is
// padded past the 4096-byte cut-off).
std::string compound(std::string stream) {
    if (stream.size() < 4096) stream.resize(4096, '\0');
    const uint32_t kSec = 512;
    const uint32_t streamSecs = static_cast<uint32_t>((stream.size() + kSec - 1) / kSec);
    const uint32_t dirSecs = 1;
    uint32_t fatSecs = 1, difatSecs = 0;
    while (true) {
        uint32_t total = streamSecs + dirSecs + fatSecs + difatSecs;
        uint32_t needFat = (total + 127) / 128;
        uint32_t needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
        if (needFat == fatSecs && needDifat == difatSecs) break;
        fatSecs = needFat;
        difatSecs = needDifat;
    }
    const uint32_t dirStart = streamSecs;
    const uint32_t fatStart = dirStart + dirSecs;
    const uint32_t difatStart = fatStart + fatSecs;
    const uint32_t totalSecs = difatStart + difatSecs;
    const uint32_t ENDCHAIN = 0xFFFFFFFE, FREE = 0xFFFFFFFF, FATSECT = 0xFFFFFFFD, DIFSECT = 0xFFFFFFFC;

    std::vector<uint32_t> fat(static_cast<size_t>(fatSecs) * 128, FREE);
    for (uint32_t i = 0; i < streamSecs; ++i) fat[i] = i + 1 < streamSecs ? i + 1 : ENDCHAIN;
    fat[dirStart] = ENDCHAIN;
    for (uint32_t i = 0; i < fatSecs; ++i) fat[fatStart + i] = FATSECT;
    for (uint32_t i = 0; i < difatSecs; ++i) fat[difatStart + i] = DIFSECT;

    std::string h;
    const unsigned char sig[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    h.append(reinterpret_cast<const char*>(sig), 8);
    h.append(16, '\0');
    u16(h, 0x003E);
    u16(h, 0x0003);
    u16(h, 0xFFFE);
    u16(h, 9);
    u16(h, 6);
    h.append(6, '\0');
    u32(h, 0);          // directory sectors (0 for version 3)
    u32(h, fatSecs);
    u32(h, dirStart);
    u32(h, 0);          // transaction signature
    u32(h, 4096);       // mini stream cut-off
    u32(h, ENDCHAIN);   // mini FAT start
    u32(h, 0);
    u32(h, difatSecs ? difatStart : ENDCHAIN);
    u32(h, difatSecs);
    for (uint32_t i = 0; i < 109; ++i) u32(h, i < fatSecs ? fatStart + i : FREE);

    std::string out = h;
    out += stream;
    out.resize(512 + static_cast<size_t>(streamSecs) * kSec, '\0');
    // directory
    auto entry = [&](const std::string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        std::string e;
        std::u16string w = utf16(name);
        for (char16_t c : w) u16(e, static_cast<uint16_t>(c));
        u16(e, 0);
        e.resize(64, '\0');
        u16(e, static_cast<uint16_t>((w.size() + 1) * 2));
        e += static_cast<char>(type);
        e += static_cast<char>(1);  // black
        u32(e, FREE);               // left sibling
        u32(e, FREE);               // right sibling
        u32(e, child);
        e.append(16, '\0');         // class id
        u32(e, 0);                  // state bits
        e.append(16, '\0');         // times
        u32(e, start);
        u32(e, size);
        u32(e, 0);
        return e;
    };
    std::string dir = entry("Root Entry", 5, 1, ENDCHAIN, 0);
    dir += entry("Workbook", 2, FREE, 0, static_cast<uint32_t>(stream.size()));
    while (dir.size() < kSec) {
        std::string e(64, '\0');
        u16(e, 0);
        e += '\0';
        e += '\0';
        u32(e, FREE);
        u32(e, FREE);
        u32(e, FREE);
        e.resize(128, '\0');
        dir += e;
    }
    out += dir;
    for (uint32_t v : fat) u32(out, v);
    // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector
    uint32_t nextFat = 109;
    for (uint32_t d = 0; d < difatSecs; ++d) {
        for (uint32_t i = 0; i < 127; ++i, ++nextFat) u32(out, nextFat < fatSecs ? fatStart + nextFat : FREE);
        u32(out, d + 1 < difatSecs ? difatStart + d + 1 : ENDCHAIN);
    }
    (void)totalSecs;
    return out;
}

}  // namespace

void XlsWriter::addRow(const std::vector<Value>& cells) { rows_.push_back(cells); }

std::string XlsWriter::bytes() const { return compound(workbook(sheet_, rows_)); }

bool XlsWriter::save(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    std::string b = bytes();
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(f);
}

}  // namespace rt::dw
