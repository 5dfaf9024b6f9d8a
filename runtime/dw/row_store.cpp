/*
 * Keeps a grid's values column by column in compact arrays and hands rows out as slot numbers into
 * them. RowStore takes a slot from its free list or grows the columns by one, and the original
 * values of a changed row sit in a second slot found through extras_. ColumnValues starts with
 * 32-bit words, widens to 64 bits at the first word that does not fit, and falls back to whole
 * cells for a value the packing cannot hold. Changes mark the store dirty, and version() turns
 * that mark into a new number when asked.
 */
#include "runtime/dw/row_store.h"

#include <atomic>
#include <cstring>

namespace rt::dw {

namespace {
constexpr size_t kMaxTextOffset = (1ull << 39) - 1;   // a packed text's offset field

bool packable(Kind k) { return k != Kind::Any; }
// Decimals below this magnitude fit a word at any scale (as a cell keeps them inline).
const Decimal kInlineDecimal = Decimal::fromScaled(100000000000000000LL, 0);
}  // namespace

// ------------------------------------------------------------------------------------------- ColumnValues

ColumnValues::ColumnValues(Kind kind) : kind_(kind), plain_(!packable(kind)) {}

void ColumnValues::resize(std::uint32_t slots) {
    if (plain_) {
        const size_t old = cells_.size();
        cells_.resize(slots);
        for (size_t s = old; s < slots; ++s) cells_[s].assign(Value::null(kind_));
        return;
    }
    const size_t old = slotCount();
    if (slots == old + 1) {
        // one more slot, as every new row asks: appended in place
        if (wideWords_) words_.push_back(0);
        else narrow_.push_back(0);
        if (kind_ == Kind::Decimal) scales_.push_back(0);
        // One mask word serves 64 slots, so another is needed when the old count is a multiple of
        // 64: slot 64 opens the second.
        if ((old & 63) == 0) nulls_.push_back(0);
        markNull(static_cast<std::uint32_t>(old), true);
        return;
    }
    if (wideWords_) words_.resize(slots);
    else narrow_.resize(slots);
    if (kind_ == Kind::Decimal) scales_.resize(slots);
    nulls_.resize((static_cast<size_t>(slots) + 63) / 64);
    for (size_t s = old; s < slots; ++s) markNull(static_cast<std::uint32_t>(s), true);
}

// Takes the word in its wide form and keeps it narrow while it fits. A text at offset 300 of
// length 5 arrives as 300 << 24 | 5 = 5033164805 and is stored as 300 << 8 | 5 = 76805. The null
// bit is left to the caller.
void ColumnValues::putWord(std::uint32_t slot, long long word) {
    if (!wideWords_) {
        if (isTextKind(kind_)) {
            const auto packed = static_cast<unsigned long long>(word);
            const unsigned long long offset = packed >> 24, length = packed & kMaxTextLength;
            if (offset < (1u << 24) && length < 256) {
                narrow_[slot] = static_cast<std::uint32_t>(offset << 8 | length);
                return;
            }
        } else if (word >= INT32_MIN && word <= INT32_MAX) {
            narrow_[slot] = static_cast<std::uint32_t>(static_cast<std::int32_t>(word));
            return;
        }
        widen();
    }
    words_[slot] = word;
}

void ColumnValues::widen() {
    // both keep their room (a store cleared and filled again does not grow them anew); shrink() gives it back
    words_.resize(narrow_.size());
    // wordOf() must still read narrow_ here, so the flag turns only after the loop. It also moves
    // a text from the 8-bit length field to the 24-bit one.
    for (std::uint32_t s = 0; s < narrow_.size(); ++s) words_[s] = wordOf(s);
    narrow_.clear();
    wideWords_ = true;
}

// Counts the slot's bytes as garbage without removing them. It has to run while the slot is still
// marked non-null, or the bytes go uncounted.
void ColumnValues::dropText(std::uint32_t slot) {
    if (isTextKind(kind_) && !isNull(slot)) garbage_ += static_cast<size_t>(wordOf(slot) & kMaxTextLength);
}

// Rebuilds text_ from the non-null slots in slot order and repoints their words. Null slots keep
// stale offsets, which is why putText() nulls its slot before it compacts.
void ColumnValues::compactText() {
    std::string kept;
    kept.reserve(text_.size() - garbage_);
    for (std::uint32_t s = 0; s < slotCount(); ++s) {
        if (isNull(s)) continue;
        const auto packed = static_cast<unsigned long long>(wordOf(s));
        const size_t len = packed & kMaxTextLength;
        putWord(s, static_cast<long long>((kept.size() << 24) | len));
        kept.append(text_, packed >> 24, len);
    }
    text_ = std::move(kept);
    garbage_ = 0;
}

void ColumnValues::putText(std::uint32_t slot, std::string_view s) {
    // the text may be a view of this very column (a row copied within its store)
    if (!s.empty() && s.data() >= text_.data() && s.data() < text_.data() + text_.size()) {
        // Appending can reallocate text_ and a compaction replaces it; either would leave the view
        // dangling.
        const std::string copy(s);
        putText(slot, copy);
        return;
    }
    dropText(slot);
    markNull(slot, true);  // the old text is garbage from here on, also to a compaction
    // Both tests must hold, which keeps compaction rare: 60000 bytes of garbage in 100000 fail the
    // first, 70000 in 200000 fail the second.
    if (garbage_ > 65536 && garbage_ > text_.size() / 2) compactText();
    if (s.size() > kMaxTextLength || text_.size() + s.size() > kMaxTextOffset) {
        // beyond what a packed text can name: the column keeps plain cells from now on
        makePlain();
        Cell c;
        c.kind_ = static_cast<std::uint8_t>(kind_);
        c.flags_ = 0;
        c.setText(s.data(), s.size());
        cells_[slot] = std::move(c);
        return;
    }
    putWord(slot, static_cast<long long>((text_.size() << 24) | s.size()));
    text_.append(s);
    markNull(slot, false);
}

// get() reads the packed arrays until plain_ turns, so the cells are built first, the flag is set
// next and the arrays are dropped last. The column then stays plain until clear().
void ColumnValues::makePlain() {
    if (plain_) return;
    std::vector<Cell> cells(slotCount());
    for (std::uint32_t s = 0; s < cells.size(); ++s) {
        const Cell view = get(s);
        cells[s] = view;  // a copy: owns its bytes
    }
    cells_ = std::move(cells);
    plain_ = true;
    dropPacked();
}

void ColumnValues::dropPacked() {
    words_ = {};
    narrow_ = {};
    wideWords_ = false;
    scales_ = {};
    nulls_ = {};
    text_ = {};
    garbage_ = 0;
    wide_ = {};
}

void ColumnValues::setNull(std::uint32_t slot) {
    if (plain_) {
        cells_[slot].assign(Value::null(kind_));
        return;
    }
    // Nulling leaves the scale byte as it was, so kWide means a wide decimal only in a non-null
    // slot. The tests in set() check both for the same reason.
    if (isNull(slot)) return;
    dropText(slot);
    if (kind_ == Kind::Decimal && scales_[slot] == kWide) wide_.erase(slot);
    markNull(slot, true);
    putWord(slot, 0);
}

void ColumnValues::set(std::uint32_t slot, const Value& v) {
    // A value of the column's own kind is packed straight into its word (the form a cell would carry), as
    // a retrieve stores every value it reads.
    if (!plain_ && !v.isNull() && v.kind() == kind_) {
        long long word = 0;
        switch (kind_) {
            case Kind::String:
            case Kind::Blob: putText(slot, v.str()); return;
            case Kind::Boolean: word = v.toBool() ? 1 : 0; break;
            case Kind::Long: word = v.toLong(); break;
            case Kind::Date: word = v.toDate().dayNumber(); break;
            case Kind::Time: word = v.toTime().totalMicroseconds(); break;
            case Kind::DateTime: {
                const DateTime t = v.toDateTime();
                word = t.epochSeconds() * 1000000LL + t.time.microsecond;
                break;
            }
            case Kind::Decimal: {
                const Decimal d = v.toDecimal();
                if (!(d.abs() < kInlineDecimal)) return set(slot, Cell(v));  // kept wide
                // The wide copy goes before the scale byte that marks it is overwritten; otherwise
                // its entry would stay in wide_ unnoticed.
                if (!isNull(slot) && scales_[slot] == kWide) wide_.erase(slot);
                scales_[slot] = static_cast<std::uint8_t>(d.scale());
                word = d.toScaled(d.scale());
                break;
            }
            default: return set(slot, Cell(v));
        }
        putWord(slot, word);
        markNull(slot, false);
        return;
    }
    set(slot, Cell(v));
}

void ColumnValues::set(std::uint32_t slot, const Cell& c) {
    if (plain_) {
        cells_[slot] = c;
        return;
    }
    // Tested before the kind, so a null of another kind does not turn the column into plain cells.
    if (c.isNull()) {
        setNull(slot);
        return;
    }
    if (c.kind() != kind_) {
        makePlain();
        cells_[slot] = c;
        return;
    }
    if (isTextKind(kind_)) {
        putText(slot, c.text());
        return;
    }
    if (kind_ == Kind::Decimal) {
        if (c.flags_ & Cell::kHeapDecimal) {
            // a cell keeps a decimal on the heap only when it is too wide for 64 bits
            const Decimal d = *c.u_.dec;  // may be this column's own wide value
            wide_[slot] = d;
            scales_[slot] = kWide;
            putWord(slot, 0);
        } else {
            if (!isNull(slot) && scales_[slot] == kWide) wide_.erase(slot);
            putWord(slot, c.u_.i);
            scales_[slot] = static_cast<std::uint8_t>(c.aux_);
        }
    } else {
        putWord(slot, c.u_.i);
    }
    markNull(slot, false);
}

void ColumnValues::clear() {
    // The buffers keep their room: a grid retrieved again fills them without growing them anew (shrink()
    // gives back what the rows then leave unused).
    cells_.clear();
    words_.clear();
    narrow_.clear();
    wideWords_ = false;
    scales_.clear();
    nulls_.clear();
    text_.clear();
    garbage_ = 0;
    wide_.clear();
    // A column that had fallen back to cells is packed again once it is empty.
    plain_ = !packable(kind_);
}

void ColumnValues::shrink() {
    if (garbage_) compactText();
    cells_.shrink_to_fit();
    words_.shrink_to_fit();
    narrow_.shrink_to_fit();
    scales_.shrink_to_fit();
    nulls_.shrink_to_fit();
    text_.shrink_to_fit();
}

size_t ColumnValues::memoryBytes() const {
    size_t total = cells_.capacity() * sizeof(Cell) + words_.capacity() * sizeof(long long) +
                   narrow_.capacity() * sizeof(std::uint32_t) + scales_.capacity() +
                   nulls_.capacity() * sizeof(std::uint64_t) + text_.capacity();
    for (const Cell& c : cells_) total += c.heapBytes();
    // a node per wide decimal (value, key and the node's links) and the bucket array
    total += wide_.size() * (sizeof(Decimal) + 2 * sizeof(void*) + sizeof(std::uint32_t)) + wide_.bucket_count() * sizeof(void*);
    return total;
}

// ------------------------------------------------------------------------------------------------ RowStore

RowStore::RowStore(std::vector<Kind> kinds) {
    cols_.reserve(kinds.size());
    for (Kind k : kinds) cols_.emplace_back(k);
}

// Reuses the slot freed last, whose values freeSlot() has nulled, or adds one null slot to each
// column. Growing can move the column arrays, so a view from get() has to be taken after this
// call, not before.
std::uint32_t RowStore::allocate() {
    if (!free_.empty()) {
        const std::uint32_t s = free_.back();
        free_.pop_back();
        return s;
    }
    const std::uint32_t s = slots_++;
    for (ColumnValues& c : cols_) c.resize(slots_);
    return s;
}

void RowStore::freeSlot(std::uint32_t slot) {
    for (ColumnValues& c : cols_) c.setNull(slot);
    free_.push_back(slot);
}

// The counter is shared by all stores, so two of them cannot draw the same number. One is drawn
// only when the store is dirty: a thousand writes followed by one call use up a single number.
std::uint64_t RowStore::version() const {
    static std::atomic<std::uint64_t> next{1};
    if (dirty_) {
        version_ = next.fetch_add(1);
        dirty_ = false;
    }
    return version_;
}

Row RowStore::newRow() {
    dirty_ = true;
    Row r;
    r.slot = allocate();
    r.status = RowStatus::New;
    return r;
}

void RowStore::release(Row& r) {
    if (r.slot == kNoSlot) return;
    dirty_ = true;
    // Extras are filed under the slot number. Left behind, they would be found again by extra()
    // for the next row that is given this slot.
    dropExtra(r);
    freeSlot(r.slot);
    r.slot = kNoSlot;
}

// Slots are numbered from 0 again afterwards, so a Row held outside the three buffers must not be
// used any more.
void RowStore::clear() {
    dirty_ = true;
    primary.clear();
    filter.clear();
    deleted.clear();
    for (ColumnValues& c : cols_) c.clear();
    slots_ = 0;
    free_.clear();
    extras_.clear();
}

Cell RowStore::original(const Row& r, int col) const {
    if (const RowExtra* e = extra(r); e && e->original != kNoSlot && hasColumn(col)) return cols_[col - 1].get(e->original);
    return cell(r, col);
}

bool RowStore::changed(const Row& r, int col) const {
    const RowExtra* e = extra(r);
    return e && col >= 1 && col <= static_cast<int>(e->changed.size()) && e->changed[col - 1];
}

const RowExtra* RowStore::extra(const Row& r) const {
    if (!r.hasExtra) return nullptr;
    auto it = extras_.find(r.slot);
    return it == extras_.end() ? nullptr : &it->second;
}

RowExtra& RowStore::extra(Row& r) {
    r.hasExtra = true;
    return extras_[r.slot];
}

// The originals go into a second slot of the same columns. The first call has to come before the
// row's values change; later calls leave that first copy alone.
void RowStore::keepOriginal(Row& r) {
    RowExtra& e = extra(r);
    if (e.original != kNoSlot) return;
    const std::uint32_t o = allocate();
    for (ColumnValues& c : cols_) c.set(o, c.get(r.slot));
    e.original = o;
}

void RowStore::dropExtra(Row& r) {
    if (!r.hasExtra) return;
    r.hasExtra = false;
    auto it = extras_.find(r.slot);
    if (it == extras_.end()) return;
    const std::uint32_t o = it->second.original;
    extras_.erase(it);
    if (o != kNoSlot) freeSlot(o);
}

void RowStore::copyExtra(const RowStore& source, const Row& from, Row& to) {
    const RowExtra* se = source.extra(from);
    // A source row without extras leaves `to` as it was, with any extras of its own.
    if (!se) return;
    // Taken out of the source's record before extras_ changes, since the source may be this same
    // store.
    const std::uint32_t fromOriginal = se->original;
    std::vector<bool> changed = se->changed;
    dropExtra(to);
    std::uint32_t o = kNoSlot;
    if (fromOriginal != kNoSlot) {
        o = allocate();
        // Columns pair up by position; those past the source's last one get a null original.
        for (int c = 1; c <= columnCount(); ++c) {
            if (c <= source.columnCount()) cols_[c - 1].set(o, source.cols_[c - 1].get(fromOriginal));
            else cols_[c - 1].setNull(o);
        }
    }
    RowExtra& e = extra(to);
    e.original = o;
    e.changed = std::move(changed);
}

void RowStore::eraseColumn(int col) {
    if (col < 1 || col > columnCount()) return;
    dirty_ = true;
    cols_.erase(cols_.begin() + (col - 1));
    // The statuses shift along with the columns: {0, 1, 1} without column 2 becomes {0, 1}, so the
    // former column 3 keeps its mark as column 2.
    for (auto& [slot, e] : extras_)
        if (col <= static_cast<int>(e.changed.size())) e.changed.erase(e.changed.begin() + (col - 1));
}

void RowStore::shrink() {
    for (ColumnValues& c : cols_) c.shrink();
    for (auto* v : {&primary, &filter, &deleted}) v->shrink_to_fit();
    free_.shrink_to_fit();
}

size_t RowStore::memoryBytes() const {
    size_t total = 0;
    for (const auto* v : {&primary, &filter, &deleted}) total += v->capacity() * sizeof(Row);
    for (const ColumnValues& c : cols_) total += c.memoryBytes();
    total += free_.capacity() * sizeof(std::uint32_t);
    for (const auto& [slot, e] : extras_) total += sizeof(RowExtra) + 2 * sizeof(void*) + sizeof(slot) + e.changed.capacity() / 8;
    total += extras_.bucket_count() * sizeof(void*);
    return total;
}

}  // namespace rt::dw
