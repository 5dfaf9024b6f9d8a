// Drop-down children, code tables, shared data, row copies and the full state blob.
#include <cstdio>
#include <cstring>

#include "runtime/dw/datawindow.h"

namespace rt::dw {

namespace {

// Finds the object that shows the column, or null if there is none. Columns count from 1 and a
// missing id reads as 0, so an object without an id does not match.
const Section* columnObject(const Definition& d, int col) {
    for (const Section& s : d.sections)
        if (s.kind == "column" && std::atoi(s.get("id").c_str()) == col) return &s;
    return nullptr;
}

// Values on the object win over those of the column, even when they are empty, since the test is
// whether they are present. The column number must be valid.
std::string codeTable(const Definition& d, int col) {
    if (const Section* o = columnObject(d, col))
        if (o->has("values")) return o->get("values");
    return d.columns[col - 1].get("values");
}

// Empty entries are dropped, so "A//B/" gives two entries, and the index in GetValue counts only
// those that are left.
std::vector<std::string> splitEntries(const std::string& values) {
    std::vector<std::string> out;
    size_t s = 0;
    while (s < values.size()) {
        size_t e = values.find('/', s);
        if (e == std::string::npos) e = values.size();
        if (e > s) out.push_back(values.substr(s, e - s));
        s = e + 1;
    }
    return out;
}

}  // namespace

// The child is created on the first request and kept, so later calls return the same one. It
// belongs to this engine and the caller must not delete it. On failure child is null.
int Engine::GetChild(std::string_view column, DataWindowChild*& child) {
    child = nullptr;
    int c = def_.columnIndex(column);
    if (!c) return -1;
    const Section* obj = columnObject(def_, c);
    std::string dddw = obj ? obj->get("dddw.name") : "";
    if (dddw.empty()) return -1;
    // The key is in lower case so that "Dept" and "dept" share one child; lookupDisplay builds its
    // key in the same way.
    std::string key = lowerAscii(column);
    auto it = children_.find(key);
    if (it == children_.end()) {
        auto ch = std::make_unique<DataWindowChild>();
        // A child whose object cannot be set is not stored, so the next call tries again.
        if (ch->SetDataObject(dddw) != 1) return -1;
        if (trans_) ch->SetTransObject(trans_);
        it = children_.emplace(key, std::move(ch)).first;
    }
    child = it->second.get();
    return 1;
}

// The index counts from 1, and the entry comes back whole, with display text, tab and data value.
// An unknown column or an index out of range gives an empty string.
std::string Engine::GetValue(Col col, int index) const {
    int c = columnNumber(col);
    if (!c || index < 1) return {};
    auto entries = splitEntries(codeTable(def_, c));
    return index <= static_cast<int>(entries.size()) ? entries[index - 1] : std::string();
}

// Turns a data value into the text to show, from the rows of the drop-down child or from the code
// table. A value found in neither is shown as its own text, and null as nothing.
std::string Engine::lookupDisplay(int col, const Value& v) const {
    if (col < 1 || col > columnCount()) return v.toString();
    std::string text = v.toString();
    if (v.isNull()) return {};
    const Section* obj = columnObject(def_, col);
    if (obj && obj->has("dddw.name")) {
        // The child is only looked up, not created, so the plain value is shown until GetChild has
        // made it and it has rows.
        auto it = children_.find(lowerAscii(def_.columns[col - 1].name()));
        if (it != children_.end()) {
            const Engine& ch = *it->second;
            int dc = ch.def_.columnIndex(obj->get("dddw.datacolumn"));
            int sc = ch.def_.columnIndex(obj->get("dddw.displaycolumn"));
            // An unknown column name gives 0, and the search is skipped. Only the child's primary
            // rows are searched, so a row filtered out there does not supply its text.
            if (dc && sc)
                for (const Row& r : ch.store_->primary) {
                    auto cmp = compareValues(ch.store_->value(r, dc), v);
                    if (cmp && *cmp == 0) return ch.store_->value(r, sc).toString();
                }
        }
        return text;
    }
    for (const std::string& e : splitEntries(codeTable(def_, col))) {
        size_t tab = e.find('\t');
        if (tab == std::string::npos) continue;
        std::string data = e.substr(tab + 1);
        bool same = data == text;
        // Numbers are also compared by value, so that a code table entry written as 1.0 can match
        // the value 1 although the texts differ.
        if (!same && v.isNumeric()) {
            auto d = Decimal::parse(data);
            same = d && *d == v.toDecimal();
        }
        if (same) return e.substr(0, tab);
    }
    return text;
}

// ---------------------------------------------------------------- shared data

void Engine::unshare() {
    // Both directions are cut: this engine leaves its primary, and its own secondaries leave it.
    // Each engine that leaves gets an empty store of its own, while the primary keeps the rows.
    if (sharePrimary_) {
        auto& v = sharePrimary_->shareSecondaries_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        sharePrimary_ = nullptr;
        store_ = emptyStore();
        currentRow_ = 0;
    }
    for (Engine* s : shareSecondaries_) {
        s->sharePrimary_ = nullptr;
        s->store_ = s->emptyStore();
        s->currentRow_ = 0;
    }
    shareSecondaries_.clear();
}

// Both engines then work on one store, so edits and row status are shared while each keeps its own
// current row. Cells are addressed by column number, so count and kinds must agree in order; names
// may differ.
int Engine::ShareData(Engine& secondary) {
    if (&secondary == this || !hasDef_ || !secondary.hasDef_) return -1;
    if (secondary.columnCount() != columnCount()) return -1;
    for (int c = 0; c < columnCount(); ++c)
        if (secondary.def_.columns[c].kind() != def_.columns[c].kind()) return -1;
    // Former ties are cut first, so that the secondary does not stay in the list of another
    // primary.
    if (secondary.sharePrimary_ || !secondary.shareSecondaries_.empty()) secondary.unshare();
    secondary.store_ = store_;
    // The two engines hold plain pointers to each other, so the sharing must be undone before
    // either is destroyed.
    secondary.sharePrimary_ = this;
    secondary.currentRow_ = RowCount() ? 1 : 0;
    secondary.editPending_ = false;
    shareSecondaries_.push_back(&secondary);
    return 1;
}

// Called on a secondary, this detaches that one alone and the others go on sharing; called on a
// primary, it detaches all of its secondaries. Without any sharing it returns -1.
int Engine::ShareDataOff() {
    if (!sharePrimary_ && shareSecondaries_.empty()) return -1;
    if (sharePrimary_) {
        auto& v = sharePrimary_->shareSecondaries_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        sharePrimary_ = nullptr;
        store_ = emptyStore();
        currentRow_ = 0;
        return 1;
    }
    unshare();
    return 1;
}

// ---------------------------------------------------------------- row copies

int Engine::copyRows(long start, long end, Buffer source, Engine& target, long before, Buffer targetBuffer, bool move) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    const TouchOnExit touchedTarget(target.store_);
    auto& src = store_->of(source);
    // A start outside the buffer is an error, but an end past it is cut back: with 5 rows, 4 to 9
    // means rows 4 and 5.
    if (start < 1 || end < start || start > static_cast<long>(src.size())) return -1;
    if (end > static_cast<long>(src.size())) end = static_cast<long>(src.size());
    if (!target.hasDef_) return -1;
    // The new rows are collected apart from both buffers, because source and target may be the
    // same vector and inserting while reading would invalidate the references into it.
    std::vector<Row> rows;
    RowStore& ts = *target.store_;
    const int tn = std::min(target.columnCount(), ts.columnCount());
    for (long i = start; i <= end; ++i) {
        const Row& s = src[i - 1];
        Row r = ts.newRow();
        for (int c = 1; c <= tn; ++c)
            if (c <= store_->columnCount()) ts.set(r, c, target.convertForColumn(c, store_->value(s, c)));
        // A row moved to the delete buffer keeps its status and original values, which Update
        // needs to build the DELETE or to skip a row that was never saved. Anywhere else it
        // becomes NewModified and will be inserted.
        if (move && targetBuffer == Buffer::Delete) {
            r.status = s.status;
            ts.copyExtra(*store_, s, r);
        } else {
            r.status = RowStatus::NewModified;
        }
        rows.push_back(std::move(r));
    }
    // The source rows do not go to the source's own delete buffer, so its Update sends no DELETE
    // for them.
    if (move) {
        // taken out of the source; rows that were moved within one store must be erased before inserting
        for (long i = start; i <= end; ++i) store_->release(src[i - 1]);
        // Row numbers count from 1 and the end of the range is exclusive: rows 2 to 3 are erased
        // from begin() + 1 up to, but not including, begin() + 3.
        src.erase(src.begin() + (start - 1), src.begin() + end);
        clampCurrent();
    }
    auto& dst = target.store_->of(targetBuffer);
    // A position outside the buffer, such as 0, means append: with 3 rows it becomes 4, which
    // inserts at the end.
    if (before < 1 || before > static_cast<long>(dst.size())) before = static_cast<long>(dst.size()) + 1;
    dst.insert(dst.begin() + (before - 1), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    if (targetBuffer == Buffer::Primary && target.currentRow_ == 0 && !dst.empty()) target.currentRow_ = 1;
    return 1;
}

int Engine::RowsCopy(long start, long end, Buffer source, Engine& target, long before, Buffer targetBuffer) {
    return copyRows(start, end, source, target, before, targetBuffer, false);
}
int Engine::RowsMove(long start, long end, Buffer source, Engine& target, long before, Buffer targetBuffer) {
    return copyRows(start, end, source, target, before, targetBuffer, true);
}

// ---------------------------------------------------------------- full state

namespace {

// SetFullState refuses a blob that does not begin with this. Writer and reader must agree on every
// field that follows, so a change to one needs the same change in the other.
constexpr std::string_view kMagic = "MDDWSTATE1";

// The low byte goes first whatever the machine: 258 is written as 02 01 00 00.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// The length goes in front, so the text may hold any byte, zero included, and needs no escaping.
void putStr(std::string& out, std::string_view s) {
    putU32(out, static_cast<uint32_t>(s.size()));
    out.append(s);
}
void putCell(std::string& out, const Cell& c) {
    out += static_cast<char>(c.kind());
    out += static_cast<char>(c.isNull() ? 1 : 0);
    if (c.isNull()) return;
    Value v = c.value();
    // 17 significant digits are enough for strtod to give back exactly the same double.
    if (v.kind() == Kind::Number) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.toDouble());
        putStr(out, buf);
    } else if (v.kind() == Kind::DateTime) {
        DateTime t = v.toDateTime();
        // The microseconds are written as a plain count, not as a decimal fraction: 5 becomes
        // ".5", and Reader::cell takes the digits after the last dot as a whole number again.
        putStr(out, t.toString() + "." + std::to_string(t.time.microsecond));
    } else {
        putStr(out, v.toString());
    }
}

// Reads from the front of the blob onwards. Once a read fails, ok stays false, so a caller can
// make several reads and test it once afterwards.
struct Reader {
    std::string_view s;
    size_t p = 0;
    bool ok = true;
    uint32_t u32() {
        if (p + 4 > s.size()) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended and
        // filling the higher bits.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[p + i])) << (8 * i);
        p += 4;
        return v;
    }
    uint8_t u8() {
        if (p >= s.size()) {
            ok = false;
            return 0;
        }
        return static_cast<uint8_t>(s[p++]);
    }
    std::string str() {
        uint32_t n = u32();
        // The length is compared with what is left instead of being added to p, so a huge value
        // cannot wrap around.
        if (!ok || n > s.size() - p) {
            ok = false;
            return {};
        }
        std::string r(s.substr(p, n));
        p += n;
        return r;
    }
    Cell cell() {
        Cell c;
        uint8_t k = u8();
        uint8_t null = u8();
        // The kind is checked before the cast, so a damaged byte does not become an unknown kind.
        // This relies on Blob being the last kind.
        if (!ok || k > static_cast<uint8_t>(Kind::Blob)) {
            ok = false;
            return c;
        }
        Kind kind = static_cast<Kind>(k);
        if (null) {
            c.assign(Value::null(kind));
            return c;
        }
        std::string text = str();
        if (!ok) return c;
        switch (kind) {
            case Kind::Blob: c.assign(Value::blob(text)); break;
            case Kind::String: c.assign(Value(text)); break;
            case Kind::Boolean: c.assign(Value(text == "true")); break;
            case Kind::Number: c.assign(Value(std::strtod(text.c_str(), nullptr))); break;
            case Kind::DateTime: {
                size_t dot = text.rfind('.');
                // Without a dot, substr takes the whole text. A text that cannot be parsed becomes
                // a default DateTime and does not fail the blob.
                auto dt = DateTime::parse(text.substr(0, dot));
                DateTime t = dt.value_or(DateTime{});
                if (dot != std::string::npos) t.time.microsecond = std::atoi(text.c_str() + dot + 1);
                c.assign(Value(t));
                break;
            }
            default: c.assign(Value(text).as(kind)); break;
        }
        return c;
    }
};

}  // namespace

// The transaction and the drop-down children are not part of the state. Each buffer is written as
// a count and its rows, in the order primary, filter, delete, which SetFullState relies on.
std::string Engine::GetFullState() const {
    std::string out(kMagic);
    putStr(out, hasDef_ ? def_.exportText() : std::string());
    putStr(out, dataObject_);
    putStr(out, filter_);
    putStr(out, sort_);
    putU32(out, static_cast<uint32_t>(currentRow_));
    putU32(out, static_cast<uint32_t>(currentColumn_));
    const uint32_t ncols = static_cast<uint32_t>(columnCount());
    putU32(out, ncols);
    for (const auto* v : {&store_->primary, &store_->filter, &store_->deleted}) {
        putU32(out, static_cast<uint32_t>(v->size()));
        for (const Row& r : *v) {
            out += static_cast<char>(r.status);
            out += static_cast<char>(r.selected ? 1 : 0);
            const RowExtra* extra = store_->extra(r);
            // The bits tell the reader which optional parts follow: a row with original values and
            // a place, but no change marks, gets 1 + 4 = 5.
            bool hasOrig = extra && extra->original != kNoSlot;
            bool hasChanged = extra && !extra->changed.empty();
            // 4: the row's place among the primary and filter rows follows, so a filter removed after the
            // state came back still restores the order
            out += static_cast<char>((hasOrig ? 1 : 0) | (hasChanged ? 2 : 0) | (r.place ? 4 : 0));
            if (r.place) putU32(out, r.place);
            for (uint32_t c = 1; c <= ncols; ++c) putCell(out, store_->cell(r, static_cast<int>(c)));
            if (hasOrig)
                for (uint32_t c = 1; c <= ncols; ++c) putCell(out, store_->original(r, static_cast<int>(c)));
            // The list of marks may be shorter than the number of columns; those missing are
            // written as unchanged, so the reader can count on one byte per column.
            if (hasChanged)
                for (uint32_t c = 0; c < ncols; ++c) out += static_cast<char>(c < extra->changed.size() && extra->changed[c] ? 1 : 0);
        }
    }
    return out;
}

// Everything is read into local variables and a separate store first. A damaged blob therefore
// returns -1 before the definition, the rows or the settings have been replaced; success returns
// the length of the blob.
long Engine::SetFullState(std::string_view blob) {
    const TouchOnExit touched(store_);  // aggregates over the rows are computed anew
    if (blob.substr(0, kMagic.size()) != kMagic) return -1;
    Reader rd{blob, kMagic.size()};
    std::string syntax = rd.str();
    std::string dataObject = rd.str();
    std::string filter = rd.str();
    std::string sort = rd.str();
    uint32_t cur = rd.u32();
    uint32_t curCol = rd.u32();
    uint32_t ncols = rd.u32();
    if (!rd.ok) return -1;
    auto def = parseDefinition(syntax);
    if (!def || def->columns.size() != ncols) return -1;
    std::vector<Kind> kinds;
    for (const ColumnDef& c : def->columns) kinds.push_back(c.kind());
    RowStore st(std::move(kinds));
    for (Buffer b : {Buffer::Primary, Buffer::Filter, Buffer::Delete}) {
        uint32_t n = rd.u32();
        // Each row takes more than one byte, so a count above the blob's size must be wrong. It is
        // refused before reserve asks for the memory.
        if (!rd.ok || n > blob.size()) return -1;
        auto& rows = st.of(b);
        rows.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            Row r = st.newRow();
            uint8_t status = rd.u8();
            r.selected = rd.u8() != 0;
            uint8_t flags = rd.u8();
            if (!rd.ok || status > 3) return -1;
            r.status = static_cast<RowStatus>(status);
            if (flags & 4) r.place = rd.u32();
            for (uint32_t c = 1; c <= ncols; ++c) st.set(r, static_cast<int>(c), rd.cell());
            if (flags & 1) {
                // the original values go in as the row's values first, then the current ones over them
                std::vector<Value> now;
                // The blob holds the current values ahead of the original ones, so they are set
                // aside here while the originals pass through the row.
                for (uint32_t c = 1; c <= ncols; ++c) now.push_back(st.value(r, static_cast<int>(c)));
                for (uint32_t c = 1; c <= ncols; ++c) st.set(r, static_cast<int>(c), rd.cell());
                st.keepOriginal(r);
                for (uint32_t c = 1; c <= ncols; ++c) st.set(r, static_cast<int>(c), now[c - 1]);
            }
            if (flags & 2) {
                RowExtra& e = st.extra(r);
                for (uint32_t c = 0; c < ncols; ++c) e.changed.push_back(rd.u8() != 0);
            }
            if (!rd.ok) return -1;
            rows.push_back(std::move(r));
        }
    }
    // From here on nothing is refused. The definition goes first, so that the settings and rows
    // assigned below are not overwritten by taking it over.
    adoptDefinition(std::move(*def));
    dataObject_ = dataObject;
    filter_ = filter;
    sort_ = sort;
    *store_ = std::move(st);
    // A saved row past the end becomes the last row, so 8 with 5 rows gives 5, while a column past
    // the end becomes 0, meaning none.
    currentRow_ = static_cast<long>(cur) <= RowCount() ? static_cast<long>(cur) : RowCount();
    currentColumn_ = static_cast<int>(curCol) <= columnCount() ? static_cast<int>(curCol) : 0;
    return static_cast<long>(blob.size());
}

}  // namespace rt::dw
