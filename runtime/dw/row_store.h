// The rows of one grid (or of several grids sharing data): three buffers of small row records, and the
// values of every row packed column by column. A row record names a slot; the values of a slot sit at the
// same index in every column, so moving, sorting and filtering rows never touches their values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/dw/cell.h"
#include "runtime/sys/value.h"

namespace rt::dw {

enum class Buffer { Primary = 0, Filter = 1, Delete = 2 };
enum class RowStatus : std::uint8_t { NotModified = 0, DataModified = 1, New = 2, NewModified = 3 };

constexpr std::uint32_t kNoSlot = UINT32_MAX;

// The values of one column for every slot, packed by the column's kind: eight bytes a value (whole numbers,
// doubles, dates and times, decimals up to 64 bits with their scale in a byte of its own, texts as offset and
// length into the column's text bytes) and a bit for null. A value of another kind, or a column without a
// kind, turns the column into plain cells, so whatever is stored reads back exactly.
class ColumnValues {
public:
    explicit ColumnValues(Kind kind);

    Kind kind() const { return kind_; }
    void resize(std::uint32_t slots);
    // A view of the value: texts and wide decimals point into the column until it changes.
    Cell get(std::uint32_t slot) const;
    bool isNull(std::uint32_t slot) const { return plain_ ? cells_[slot].isNull() : ((nulls_[slot >> 6] >> (slot & 63)) & 1) != 0; }
    void set(std::uint32_t slot, const Value& v);
    void set(std::uint32_t slot, const Cell& c);
    void setNull(std::uint32_t slot);
    // Packed columns only (a plain one holds cells): the text of a non-null slot of a text column, and the
    // stored word of a non-null slot (a whole number of a Long or Boolean column).
    bool packed() const { return !plain_; }
    std::string_view textAt(std::uint32_t slot) const { return packedView().textAt(slot); }
    long long wordAt(std::uint32_t slot) const { return packedView().word(slot); }
    // The arrays of a packed column, for loops over many slots: held in locals, they are not read again after
    // every store the loop makes.
    struct Packed {
        const long long* words;       // nullptr while the column keeps narrow words
        const std::uint32_t* narrow;
        const std::uint64_t* nulls;
        const char* text;
        bool isNull(std::uint32_t slot) const { return ((nulls[slot >> 6] >> (slot & 63)) & 1) != 0; }
        long long word(std::uint32_t slot) const {
            return words ? words[slot] : static_cast<long long>(static_cast<std::int32_t>(narrow[slot]));
        }
        std::string_view textAt(std::uint32_t slot) const {
            return words ? wideText(text, words[slot]) : narrowText(text, narrow[slot]);
        }
        static std::string_view wideText(const char* text, long long word) {
            const auto packed = static_cast<unsigned long long>(word);
            return std::string_view(text + (packed >> 24), packed & kMaxTextLength);
        }
        static std::string_view narrowText(const char* text, std::uint32_t word) {
            return std::string_view(text + (word >> 8), word & 0xFF);
        }
    };
    Packed packedView() const { return {wideWords_ ? words_.data() : nullptr, narrow_.data(), nulls_.data(), text_.data()}; }
    void clear();
    void shrink();
    size_t memoryBytes() const;

private:
    static constexpr std::uint8_t kWide = 0xFF;               // scale byte of a decimal kept in wide_
    static constexpr size_t kMaxTextLength = (1u << 24) - 1;  // a packed text's length field
    static bool isTextKind(Kind k) { return k == Kind::String || k == Kind::Blob; }

    void markNull(std::uint32_t slot, bool null) {
        const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
        if (null) nulls_[slot >> 6] |= bit;
        else nulls_[slot >> 6] &= ~bit;
    }
    void dropText(std::uint32_t slot);
    void putText(std::uint32_t slot, std::string_view s);
    void makePlain();
    void dropPacked();
    void compactText();

    Kind kind_;
    bool plain_ = false;
    std::vector<Cell> cells_;             // plain columns
    // Packed columns: a word per slot, the value or a text's offset << 24 | length. While every word fits 32 bits
    // (a whole number that fits an int, a text below 256 bytes that starts in the first 16 MB of the column) the
    // words are kept narrow, a text's as offset << 8 | length; the first that does not widens them all.
    long long wordOf(std::uint32_t slot) const;
    void putWord(std::uint32_t slot, long long word);
    void widen();
    size_t slotCount() const { return wideWords_ ? words_.size() : narrow_.size(); }
    std::vector<long long> words_;
    std::vector<std::uint32_t> narrow_;
    bool wideWords_ = false;
    std::vector<std::uint8_t> scales_;    // decimal columns: the scale, kWide for a decimal kept in wide_
    std::vector<std::uint64_t> nulls_;    // a bit per slot
    std::string text_;                    // text columns: the bytes of every text, in order of storing
    size_t garbage_ = 0;                  // bytes of text_ no slot refers to any more
    std::unordered_map<std::uint32_t, Decimal> wide_;
};

inline long long ColumnValues::wordOf(std::uint32_t slot) const {
    if (wideWords_) return words_[slot];
    const std::uint32_t u = narrow_[slot];
    if (isTextKind(kind_)) return static_cast<long long>((static_cast<unsigned long long>(u >> 8) << 24) | (u & 0xFF));
    return static_cast<std::int32_t>(u);
}

inline Cell ColumnValues::get(std::uint32_t slot) const {
    if (plain_) return cells_[slot].view();
    Cell c;
    c.kind_ = static_cast<std::uint8_t>(kind_);
    if (isNull(slot)) return c;
    c.flags_ = 0;
    const long long w = wordOf(slot);
    if (isTextKind(kind_)) {
        const auto packed = static_cast<unsigned long long>(w);
        c.u_.s = const_cast<char*>(text_.data()) + (packed >> 24);
        c.aux_ = static_cast<std::uint32_t>(packed & kMaxTextLength);
        c.flags_ = Cell::kBorrowed;
    } else if (kind_ == Kind::Decimal && scales_[slot] == kWide) {
        c.u_.dec = const_cast<Decimal*>(&wide_.at(slot));
        c.flags_ = Cell::kHeapDecimal | Cell::kBorrowed;
    } else {
        c.u_.i = w;
        if (kind_ == Kind::Decimal) c.aux_ = scales_[slot];
    }
    return c;
}

// A row of a buffer: its slot of values, status and selection. Moving a row hands its slot on; a row is never
// copied (two rows naming one slot would change each other's values).
struct Row {
    std::uint32_t slot = kNoSlot;
    // The row's place (1-based) among all rows of the primary and filter buffers, as the last Filter()
    // left them; 0 for rows added since. A filtered row goes back after the row that was place - 1, so
    // removing a filter restores the order the rows had. Copies start without a place.
    std::uint32_t place = 0;
    RowStatus status = RowStatus::New;
    bool selected = false;
    bool hasExtra = false;  // item statuses or original values kept in the store

    Row() = default;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    Row(Row&& o) noexcept { take(o); }
    Row& operator=(Row&& o) noexcept {
        if (this != &o) take(o);
        return *this;
    }

private:
    void take(Row& o) {
        slot = o.slot;
        place = o.place;
        status = o.status;
        selected = o.selected;
        hasExtra = o.hasExtra;
        o.slot = kNoSlot;
        o.hasExtra = false;
    }
};

// What a changed row keeps besides its values: the values as retrieved (a slot of their own, kNoSlot until the
// row first changes) and the item status DataModified per column.
struct RowExtra {
    std::uint32_t original = kNoSlot;
    std::vector<bool> changed;
};

class RowStore {
public:
    explicit RowStore(std::vector<Kind> kinds = {});
    RowStore(RowStore&&) noexcept = default;
    RowStore& operator=(RowStore&&) noexcept = default;

    std::vector<Row> primary, filter, deleted;
    // Changes with every value written and every row made or freed here, and with every change the engine
    // makes to the buffers (rows added, removed, moved, filtered, sorted: it calls touch()). Aggregates over
    // the rows are kept while it stays the same. Never the same number for two states of any two stores.
    std::uint64_t version() const;
    void touch() { dirty_ = true; }

    std::vector<Row>& of(Buffer b) { return b == Buffer::Primary ? primary : (b == Buffer::Filter ? filter : deleted); }
    const std::vector<Row>& of(Buffer b) const { return const_cast<RowStore*>(this)->of(b); }

    int columnCount() const { return static_cast<int>(cols_.size()); }
    Kind columnKind(int col) const { return cols_[col - 1].kind(); }
    const ColumnValues& column(int col) const { return cols_[col - 1]; }

    // A new row (status New) whose values are all null.
    Row newRow();
    // The row's slot and extras go back to the store; the row is left without a slot.
    void release(Row& r);
    // Every row and value gone (the columns stay).
    void clear();

    // Columns are 1-based; a view of the value (see ColumnValues::get). A column the store does not have (a
    // grid sharing rows whose column was destroyed) reads null and takes nothing.
    bool hasColumn(int col) const { return col >= 1 && col <= columnCount(); }
    Cell cell(const Row& r, int col) const { return hasColumn(col) ? cols_[col - 1].get(r.slot) : Cell(); }
    Value value(const Row& r, int col) const { return cell(r, col).value(); }
    bool isNull(const Row& r, int col) const { return !hasColumn(col) || cols_[col - 1].isNull(r.slot); }
    void set(Row& r, int col, const Value& v) {
        dirty_ = true;
        if (hasColumn(col)) cols_[col - 1].set(r.slot, v);
    }
    void set(Row& r, int col, const Cell& c) {
        dirty_ = true;
        if (hasColumn(col)) cols_[col - 1].set(r.slot, c);
    }

    // The value as retrieved (the current one when the row kept no original).
    Cell original(const Row& r, int col) const;
    bool changed(const Row& r, int col) const;
    const RowExtra* extra(const Row& r) const;
    RowExtra& extra(Row& r);  // created on demand
    // Keeps the current values as the original ones, unless the row kept them already.
    void keepOriginal(Row& r);
    void dropExtra(Row& r);
    // Copies the original values and item statuses of `from` (in `source`) onto `to`.
    void copyExtra(const RowStore& source, const Row& from, Row& to);

    void eraseColumn(int col);
    // Gives back spare capacity (after a retrieve).
    void shrink();
    size_t memoryBytes() const;

private:
    mutable std::uint64_t version_ = 0;
    mutable bool dirty_ = true;
    std::uint32_t allocate();
    void freeSlot(std::uint32_t slot);

    std::vector<ColumnValues> cols_;
    std::uint32_t slots_ = 0;
    std::vector<std::uint32_t> free_;
    std::unordered_map<std::uint32_t, RowExtra> extras_;  // by the row's slot
};

// Marks a store changed when the scope ends, after the change and whichever way the function returns.
class TouchOnExit {
public:
    explicit TouchOnExit(std::shared_ptr<RowStore> store) : store_(std::move(store)) {}
    ~TouchOnExit() {
        if (store_) store_->touch();
    }
    TouchOnExit(const TouchOnExit&) = delete;
    TouchOnExit& operator=(const TouchOnExit&) = delete;

private:
    std::shared_ptr<RowStore> store_;
};

}  // namespace rt::dw
