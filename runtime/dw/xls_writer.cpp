#include "runtime/dw/xls_writer.h"

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <unordered_map>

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

// A BIFF8 unicode string in one record: 16-bit (or 8-bit) length, flags 1 (UTF-16LE), characters. Used for
// the short texts of the globals (font and sheet names, number formats).
void ustr(std::string& o, const std::string& s, bool len8) {
    std::u16string w = utf16(s);
    if (w.size() > (len8 ? 255u : 4000u)) w.resize(len8 ? 255 : 4000);
    if (len8) o += static_cast<char>(w.size());
    else u16(o, static_cast<uint16_t>(w.size()));
    o += static_cast<char>(1);
    for (char16_t c : w) u16(o, static_cast<uint16_t>(c));
}

// A cell text as UTF-16, cut to the format's limit without splitting a surrogate pair.
std::u16string cellText(const std::string& s) {
    std::u16string w = utf16(s);
    if (w.size() > XlsWriter::kMaxTextLength) {
        std::size_t n = XlsWriter::kMaxTextLength;
        if (w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n;
        w.resize(n);
    }
    return w;
}

constexpr std::size_t kMaxRecordBody = 8224;  // BIFF8: the body of one record; longer data goes on in CONTINUE

// The shared string table: SST and its CONTINUE records, and EXTSST. A string never splits its header; its
// characters may go on in the next CONTINUE record, which then starts with the string's flags byte.
struct SharedStrings {
    std::vector<std::u16string> strings;
    std::unordered_map<std::u16string, uint32_t> index;
    uint32_t references = 0;

    uint32_t add(const std::string& text) {
        ++references;
        std::u16string w = cellText(text);
        auto [it, fresh] = index.emplace(w, static_cast<uint32_t>(strings.size()));
        if (fresh) strings.push_back(std::move(w));
        return it->second;
    }

    // Appends SST (+ CONTINUE) and EXTSST to `g`, whose size is the stream position of what is appended.
    void write(std::string& g) const {
        const std::size_t perBucket = std::max<std::size_t>(8, (strings.size() + 127) / 128);
        std::string ext;
        u16(ext, static_cast<uint16_t>(perBucket));

        std::string body;
        std::size_t recordStart = g.size();  // stream position of the current record's header
        uint16_t type = 0x00FC;
        auto flush = [&] {
            record(g, type, body);
            body.clear();
            type = 0x003C;
            recordStart = g.size();
        };
        u32(body, references);
        u32(body, static_cast<uint32_t>(strings.size()));
        for (std::size_t i = 0; i < strings.size(); ++i) {
            const std::u16string& w = strings[i];
            // The header and at least one character stay together.
            if (body.size() + 3 + (w.empty() ? 0 : 2) > kMaxRecordBody) flush();
            if (i % perBucket == 0) {
                const std::size_t at = recordStart + 4 + body.size();
                u32(ext, static_cast<uint32_t>(at));
                u16(ext, static_cast<uint16_t>(at - recordStart));
                u16(ext, 0);
            }
            u16(body, static_cast<uint16_t>(w.size()));
            body += static_cast<char>(1);
            for (std::size_t c = 0; c < w.size(); ++c) {
                if (body.size() + 2 > kMaxRecordBody) {
                    flush();
                    body += static_cast<char>(1);  // the rest of the string, still UTF-16
                }
                u16(body, static_cast<uint16_t>(w[c]));
            }
        }
        flush();
        record(g, 0x00FF, ext);
    }
};

}  // namespace

std::optional<double> XlsWriter::serialDay(const Date& d) {
    const long long n = d.dayNumber() - Date{1899, 12, 31}.dayNumber();  // 1900-01-01 is 1
    if (n < 1) return std::nullopt;
    // The format counts a 1900-02-29 (day 60): from 1900-03-01 on every serial is one higher.
    return static_cast<double>(n < 60 ? n : n + 1);
}

namespace {

std::string sheetName(const std::string& base, std::size_t n) {
    std::string name = n == 1 ? base : base + " (" + std::to_string(n) + ")";
    std::u16string w = utf16(name);
    if (w.size() > 31) {
        // Cut on a whole UTF-8 character so the name stays valid.
        std::string out;
        std::size_t units = 0, i = 0;
        while (i < name.size()) {
            std::size_t len = 1;
            const unsigned char c = static_cast<unsigned char>(name[i]);
            if (c >= 0xF0) len = 4;
            else if (c >= 0xE0) len = 3;
            else if (c >= 0xC0) len = 2;
            const std::size_t u = len == 4 ? 2 : 1;
            if (units + u > 31) break;
            out.append(name, i, len);
            units += u;
            i += len;
        }
        name = out;
    }
    return name;
}

// One cell record for a value (none for a null).
void cell(std::string& g, SharedStrings& sst, uint32_t r, std::size_t c, const Value& v) {
    if (v.isNull()) return;
    std::string b;
    u16(b, static_cast<uint16_t>(r));
    u16(b, static_cast<uint16_t>(c));
    auto number = [&](uint16_t xf, double d) {
        u16(b, xf);
        f64(b, d);
        record(g, 0x0203, b);
    };
    auto text = [&](const std::string& t) {
        u16(b, 15);
        u32(b, sst.add(t));
        record(g, 0x00FD, b);  // LABELSST
    };
    const auto seconds = [](const Time& t) { return (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0; };
    switch (v.kind()) {
        case Kind::Long:
        case Kind::Number:
        case Kind::Decimal:
            return number(15, v.toDouble());
        case Kind::Date:
            if (auto day = XlsWriter::serialDay(v.toDate())) return number(16, *day);
            return text(v.toString());
        case Kind::DateTime: {
            const DateTime t = v.toDateTime();
            if (auto day = XlsWriter::serialDay(t.date)) return number(17, *day + seconds(t.time));
            return text(v.toString());
        }
        case Kind::Time:
            return number(18, seconds(v.toTime()));
        default:
            return text(v.toString());
    }
}

std::string workbook(const std::string& sheet, const std::optional<std::vector<Value>>& heading,
                     const std::vector<std::vector<Value>>& rows) {
    const std::size_t perSheet = XlsWriter::kMaxRowsPerSheet - (heading ? 1 : 0);
    const std::size_t sheets = rows.empty() ? 1 : (rows.size() + perSheet - 1) / perSheet;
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
    std::vector<std::size_t> sheetOffsetAt;
    for (std::size_t n = 1; n <= sheets; ++n) {
        sheetOffsetAt.push_back(g.size() + 4);
        std::string b; u32(b, 0); u16(b, 0); ustr(b, sheetName(sheet, n), true); record(g, 0x0085, b);
    }

    // The sheets go into their own buffer first: their texts fill the shared string table, which precedes
    // them in the file.
    SharedStrings sst;
    std::vector<std::string> bodies;
    for (std::size_t n = 0; n < sheets; ++n) {
        std::string s;
        { std::string b; u16(b, 0x0600); u16(b, 0x0010); u16(b, 0x0DBB); u16(b, 0x07CC); u32(b, 0); u32(b, 0x06); record(s, 0x0809, b); }
        const std::size_t first = n * perSheet;
        const std::size_t last = std::min(rows.size(), first + perSheet);
        uint16_t maxCol = heading ? static_cast<uint16_t>(std::min(heading->size(), XlsWriter::kMaxColumns)) : 0;
        for (std::size_t i = first; i < last; ++i)
            maxCol = std::max<uint16_t>(maxCol, static_cast<uint16_t>(std::min(rows[i].size(), XlsWriter::kMaxColumns)));
        const uint32_t nrows = static_cast<uint32_t>(last - first + (heading ? 1 : 0));
        { std::string b; u32(b, 0); u32(b, nrows); u16(b, 0); u16(b, maxCol); u16(b, 0); record(s, 0x0200, b); }
        uint32_t r = 0;
        if (heading) {
            for (std::size_t c = 0; c < heading->size() && c < XlsWriter::kMaxColumns; ++c) cell(s, sst, r, c, (*heading)[c]);
            ++r;
        }
        for (std::size_t i = first; i < last; ++i, ++r)
            for (std::size_t c = 0; c < rows[i].size() && c < XlsWriter::kMaxColumns; ++c) cell(s, sst, r, c, rows[i][c]);
        { std::string b; u16(b, 0x06B6); u16(b, 0); u16(b, 0); u16(b, 64); u16(b, 0); u16(b, 0); u32(b, 0); record(s, 0x023E, b); }
        record(s, 0x000A, {});
        bodies.push_back(std::move(s));
    }
    sst.write(g);
    record(g, 0x000A, {});  // EOF of the globals
    for (std::size_t n = 0; n < sheets; ++n) {
        const uint32_t offset = static_cast<uint32_t>(g.size());
        for (int i = 0; i < 4; ++i) g[sheetOffsetAt[n] + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        g += bodies[n];
    }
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

bool XlsWriter::fits() const {
    if (heading_ && heading_->size() > kMaxColumns) return false;
    for (const auto& r : rows_)
        if (r.size() > kMaxColumns) return false;
    return true;
}

std::size_t XlsWriter::sheetCount() const {
    const std::size_t perSheet = kMaxRowsPerSheet - (heading_ ? 1 : 0);
    return rows_.empty() ? 1 : (rows_.size() + perSheet - 1) / perSheet;
}

std::string XlsWriter::bytes() const { return compound(workbook(sheet_, heading_, rows_)); }

bool XlsWriter::save(const std::string& path) const {
    if (!fits()) return false;
    std::string b = bytes();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
    f.close();
    return static_cast<bool>(f);
}

}  // namespace rt::dw
