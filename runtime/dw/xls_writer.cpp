#include "runtime/dw/xls_writer.h"

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string_view>

#include "runtime/sys/files.h"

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
void record(std::string& o, uint16_t type, const std::string& body) {
    u16(o, type);
    u16(o, static_cast<uint16_t>(body.size()));
    o += body;
}

std::u16string utf16(std::string_view s) {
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
std::u16string cellText(std::string_view s) {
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
// Texts are kept as given, back to back in one buffer, and found again by those bytes through an
// open-addressing table: a repeated text costs one look-up and no allocation, and only a new one is
// converted to UTF-16 (when the table is written).
struct SharedStrings {
    std::string arena;                       // the distinct texts, back to back
    std::vector<std::size_t> starts{0};      // text i is arena[starts[i], starts[i + 1])
    std::vector<std::size_t> hashes;         // of text i
    std::vector<uint32_t> slots;             // 0 empty, else the text's index + 1
    uint32_t references = 0;

    std::size_t size() const { return hashes.size(); }
    std::string_view text(std::size_t i) const {
        return std::string_view(arena).substr(starts[i], starts[i + 1] - starts[i]);
    }

    uint32_t add(std::string_view t) {
        ++references;
        if (slots.size() < 2 * (size() + 1)) grow();
        const std::size_t h = std::hash<std::string_view>{}(t);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = h & mask;; at = (at + 1) & mask) {
            const uint32_t s = slots[at];
            if (s == 0) {
                const auto i = static_cast<uint32_t>(size());
                arena.append(t);
                starts.push_back(arena.size());
                hashes.push_back(h);
                slots[at] = i + 1;
                return i;
            }
            if (hashes[s - 1] == h && text(s - 1) == t) return s - 1;
        }
    }
    void grow() {
        std::vector<uint32_t> next(std::max<std::size_t>(1024, slots.size() * 2), 0);
        const std::size_t mask = next.size() - 1;
        for (std::size_t i = 0; i < size(); ++i) {
            std::size_t at = hashes[i] & mask;
            while (next[at] != 0) at = (at + 1) & mask;
            next[at] = static_cast<uint32_t>(i + 1);
        }
        slots.swap(next);
    }

    // Appends SST (+ CONTINUE) and EXTSST to `g`, whose size is the stream position of what is appended.
    void write(std::string& g) const {
        const std::size_t perBucket = std::max<std::size_t>(8, (size() + 127) / 128);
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
        u32(body, static_cast<uint32_t>(size()));
        for (std::size_t i = 0; i < size(); ++i) {
            const std::u16string w = cellText(text(i));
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

void put16(char* p, uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}
void put32(char* p, uint32_t v) {
    put16(p, static_cast<uint16_t>(v & 0xFFFF));
    put16(p + 2, static_cast<uint16_t>(v >> 16));
}

// The columns' own number formats follow the three date and time formats, their cell XFs the four built
// ones (15 general, 16 date, 17 date-time, 18 time).
constexpr uint16_t kFirstNumberFormat = 167;
constexpr uint16_t kFirstNumberXf = 19;

// One cell record for a value (none for a null), appended to the sheet `g` in one piece.
void cell(std::string& g, SharedStrings& sst, uint32_t r, std::size_t c, const Value& v, uint16_t numberXf) {
    if (v.isNull()) return;
    char b[18];
    put16(b + 4, static_cast<uint16_t>(r));
    put16(b + 6, static_cast<uint16_t>(c));
    auto number = [&](uint16_t xf, double d) {
        put16(b, 0x0203);
        put16(b + 2, 14);
        put16(b + 8, xf);
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        put32(b + 10, static_cast<uint32_t>(bits));
        put32(b + 14, static_cast<uint32_t>(bits >> 32));
        g.append(b, 18);
    };
    auto text = [&](const std::string& t) {
        put16(b, 0x00FD);  // LABELSST
        put16(b + 2, 10);
        put16(b + 8, 15);
        put32(b + 10, sst.add(t));
        g.append(b, 14);
    };
    const auto seconds = [](const Time& t) { return (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0; };
    switch (v.kind()) {
        case Kind::String:
            return text(v.str());
        case Kind::Long:
        case Kind::Number:
        case Kind::Decimal:
            return number(numberXf, v.toDouble());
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

// The workbook globals for `sheets` sheets of the given sizes (in bytes), the shared strings included.
std::string globals(const std::string& sheet, const std::vector<std::size_t>& sheetSizes, const SharedStrings& sst,
                    const std::vector<std::string>& numberFormats) {
    std::string g;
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
    for (std::size_t i = 0; i < numberFormats.size(); ++i)
        format(static_cast<uint16_t>(kFirstNumberFormat + i), numberFormats[i]);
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
    for (std::size_t i = 0; i < numberFormats.size(); ++i)  // 19...: the columns' number formats
        xf(static_cast<uint16_t>(kFirstNumberFormat + i), false);
    { std::string b; u16(b, 0x8000); b += '\0'; b += static_cast<char>(0xFF); record(g, 0x0293, b); }  // STYLE Normal
    std::vector<std::size_t> sheetOffsetAt;
    for (std::size_t n = 1; n <= sheetSizes.size(); ++n) {
        sheetOffsetAt.push_back(g.size() + 4);
        std::string b; u32(b, 0); u16(b, 0); ustr(b, sheetName(sheet, n), true); record(g, 0x0085, b);
    }
    sst.write(g);
    record(g, 0x000A, {});  // EOF of the globals
    std::size_t offset = g.size();
    for (std::size_t n = 0; n < sheetSizes.size(); ++n) {
        for (int i = 0; i < 4; ++i) g[sheetOffsetAt[n] + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        offset += sheetSizes[n];
    }
    return g;
}

// One sheet as its rows arrive: BOF, a DIMENSIONS record filled in when the sheet is written out, the cells.
struct SheetBody {
    static constexpr std::size_t kDimensionsAt = 20;  // after the 20-byte BOF
    static constexpr std::size_t kDimensionsSize = 18;
    std::string body;
    uint32_t rows = 0;
    uint16_t maxCol = 0;

    SheetBody() {
        { std::string b; u16(b, 0x0600); u16(b, 0x0010); u16(b, 0x0DBB); u16(b, 0x07CC); u32(b, 0); u32(b, 0x06); record(body, 0x0809, b); }
        body.append(kDimensionsSize, '\0');
    }
    void addRow(SharedStrings& sst, const std::vector<Value>& cells, const std::vector<uint16_t>& numberXfs) {
        const std::size_t n = std::min(cells.size(), XlsWriter::kMaxColumns);
        maxCol = std::max(maxCol, static_cast<uint16_t>(n));
        for (std::size_t c = 0; c < n; ++c)
            cell(body, sst, rows, c, cells[c], c < numberXfs.size() ? numberXfs[c] : uint16_t{15});
        ++rows;
    }
    std::string dimensions() const {
        std::string d, b;
        u32(b, 0); u32(b, rows); u16(b, 0); u16(b, maxCol); u16(b, 0);
        record(d, 0x0200, b);
        return d;
    }
    static const std::string& tail() {
        static const std::string t = [] {
            std::string s;
            { std::string b; u16(b, 0x06B6); u16(b, 0); u16(b, 0); u16(b, 64); u16(b, 0); u16(b, 0); u32(b, 0); record(s, 0x023E, b); }
            record(s, 0x000A, {});
            return s;
        }();
        return t;
    }
    std::size_t size() const { return body.size() + tail().size(); }
};

}  // namespace

// The rows are written into their sheets as they arrive, and the texts into the shared strings: nothing of a
// row is kept but its records.
struct XlsWriter::Book {
    SharedStrings sst;
    std::vector<SheetBody> sheets;
    std::size_t rows = 0;
    bool tooWide = false;
    std::vector<std::string> numberFormats;  // distinct, in the order of their XFs
    std::vector<uint16_t> numberXfs;         // of each column
};

namespace {

// The compound document around one stream named "Workbook", given in pieces, handed to `emit` in order
// (512-byte sectors, no mini stream: the stream is padded past the 4096-byte cut-off).
template <class Emit>
void compound(const std::vector<std::string_view>& pieces, Emit&& emit) {
    std::size_t streamSize = 0;
    for (std::string_view p : pieces) streamSize += p.size();
    streamSize = std::max<std::size_t>(streamSize, 4096);
    const uint32_t kSec = 512;
    const uint32_t streamSecs = static_cast<uint32_t>((streamSize + kSec - 1) / kSec);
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

    emit(h.data(), h.size());
    std::size_t written = 0;
    for (std::string_view p : pieces) {
        emit(p.data(), p.size());
        written += p.size();
    }
    const std::string padding(static_cast<size_t>(streamSecs) * kSec - written, '\0');
    emit(padding.data(), padding.size());
    std::string out;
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
    dir += entry("Workbook", 2, FREE, 0, static_cast<uint32_t>(streamSize));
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
    emit(out.data(), out.size());
}

}  // namespace

XlsWriter::XlsWriter(std::string sheetName) : sheet_(std::move(sheetName)), book_(std::make_unique<Book>()) {}
XlsWriter::~XlsWriter() = default;

void XlsWriter::setHeading(const std::vector<Value>& cells) {
    heading_ = cells;
    if (cells.size() > kMaxColumns) book_->tooWide = true;
}

void XlsWriter::setNumberFormats(const std::vector<std::string>& formats) {
    Book& b = *book_;
    b.numberXfs.clear();
    for (const std::string& f : formats) {
        if (f.empty()) {
            b.numberXfs.push_back(15);
            continue;
        }
        auto at = std::find(b.numberFormats.begin(), b.numberFormats.end(), f);
        if (at == b.numberFormats.end()) at = b.numberFormats.insert(b.numberFormats.end(), f);
        b.numberXfs.push_back(static_cast<uint16_t>(kFirstNumberXf + (at - b.numberFormats.begin())));
    }
}

void XlsWriter::addRow(const std::vector<Value>& cells) {
    Book& b = *book_;
    const std::size_t perSheet = kMaxRowsPerSheet - (heading_ ? 1 : 0);
    if (b.rows % perSheet == 0) {
        b.sheets.emplace_back();
        if (heading_) b.sheets.back().addRow(b.sst, *heading_, {});
    }
    if (cells.size() > kMaxColumns) b.tooWide = true;
    b.sheets.back().addRow(b.sst, cells, b.numberXfs);
    ++b.rows;
}

bool XlsWriter::fits() const { return !book_->tooWide; }

std::size_t XlsWriter::sheetCount() const { return book_->sheets.empty() ? 1 : book_->sheets.size(); }

template <class Emit>
void XlsWriter::write(Emit&& emit) const {
    // A workbook without rows still has its one sheet, with the heading when there is one.
    SharedStrings emptySst;
    std::vector<SheetBody> none;
    const SharedStrings* sst = &book_->sst;
    const std::vector<SheetBody>* sheets = &book_->sheets;
    if (sheets->empty()) {
        none.emplace_back();
        if (heading_) none.back().addRow(emptySst, *heading_, {});
        sst = &emptySst;
        sheets = &none;
    }
    std::vector<std::size_t> sizes;
    std::vector<std::string> dimensions;
    for (const SheetBody& s : *sheets) {
        sizes.push_back(s.size());
        dimensions.push_back(s.dimensions());
    }
    const std::string g = globals(sheet_, sizes, *sst, book_->numberFormats);
    std::vector<std::string_view> pieces{g};
    for (std::size_t n = 0; n < sheets->size(); ++n) {
        const std::string_view body = (*sheets)[n].body;
        pieces.push_back(body.substr(0, SheetBody::kDimensionsAt));
        pieces.push_back(dimensions[n]);
        pieces.push_back(body.substr(SheetBody::kDimensionsAt + SheetBody::kDimensionsSize));
        pieces.push_back(SheetBody::tail());
    }
    compound(pieces, emit);
}

std::string XlsWriter::bytes() const {
    std::string out;
    write([&out](const char* p, std::size_t n) { out.append(p, n); });
    return out;
}

bool XlsWriter::save(const std::string& path, std::string* error) const {
    if (!fits()) {
        if (error) *error = "列数超过了Excel工作表能容纳的256列,请隐藏一些列后再导出。";
        return false;
    }
    rt::UserFile f(path);
    write([&f](const char* p, std::size_t n) { f.write(std::string_view(p, n)); });
    if (f.commit()) return true;
    if (error) *error = f.error();
    return false;
}

}  // namespace rt::dw
