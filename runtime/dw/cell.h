// One value of a grid row in 16 bytes: whole numbers, doubles, dates and times, most decimals and texts of up
// to 14 bytes live inline; longer texts (and decimals too wide for 64 bits) own a heap block holding exactly
// their bytes. A cell read from a row store may instead borrow its text or wide decimal from the store: such a
// view is valid until the store changes; a copy of it owns its bytes again.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/sys/value.h"

namespace rt::dw {

class Cell {
public:
    Cell() = default;
    explicit Cell(const Value& v) { assign(v); }
    Cell(const Cell& o) { copyFrom(o); }
    Cell(Cell&& o) noexcept { steal(o); }
    Cell& operator=(const Cell& o) {
        if (this != &o) {
            Cell copy(o);  // first: `o` may be a view of this very cell's bytes
            release();
            steal(copy);
        }
        return *this;
    }
    Cell& operator=(Cell&& o) noexcept {
        if (this != &o) {
            release();
            steal(o);
        }
        return *this;
    }
    ~Cell() { release(); }

    void assign(const Value& v);
    Value value() const;

    Kind kind() const { return static_cast<Kind>(kind_); }
    bool isNull() const { return flags_ & kNull; }
    // Text of a String or Blob cell without copying.
    std::string_view text() const {
        if (isNull() || (kind() != Kind::String && kind() != Kind::Blob)) return {};
        if (flags_ & kInline) return std::string_view(reinterpret_cast<const char*>(this), flags_ >> 4);
        return std::string_view(u_.s, aux_);
    }
    // The whole number of a non-null Long or Boolean cell.
    long long wholeNumber() const { return u_.i; }
    // A non-null decimal held inline: its units of 10^-scale (64 bits) and its scale; false otherwise.
    bool inlineDecimal(long long* units, int* scale) const {
        if (kind() != Kind::Decimal || (flags_ & (kNull | kHeapDecimal))) return false;
        *units = u_.i;
        *scale = static_cast<int>(aux_);
        return true;
    }
    // Bytes held on the heap for this cell (memory accounting).
    size_t heapBytes() const;
    // A borrowing view of this cell (no bytes copied), valid while this cell is unchanged; its text (even a
    // short one held inline here) stays where it is. Copying a view gives a cell that owns its bytes; moving
    // it (or initialising a cell with the view a call returns) hands the view on.
    Cell view() const {
        Cell c;
        if (flags_ & kInline) {
            c.kind_ = kind_;
            c.flags_ = kBorrowed;
            c.u_.s = const_cast<char*>(reinterpret_cast<const char*>(this));
            c.aux_ = static_cast<uint32_t>(flags_ >> 4);
            return c;
        }
        std::memcpy(static_cast<void*>(&c), this, sizeof(Cell));
        if (!(flags_ & kNull)) c.flags_ |= kBorrowed;
        return c;
    }

    // Ordering for sorts: nulls first; same-kind cells compared without building Values.
    static int compare(const Cell& a, const Cell& b);
    // A flat sort key: 0 null, 1 whole number in *i (decimals at scale 4 when they fit), 2 double in *d,
    // 3 text in *s, 4 none (compare the cells).
    int sortKey(long long* i, double* d, std::string_view* s) const;
    bool sameAs(const Cell& o) const { return compare(*this, o) == 0 && isNull() == o.isNull(); }

private:
    friend class ColumnValues;
    static constexpr uint8_t kNull = 1;
    static constexpr uint8_t kHeapDecimal = 2;
    static constexpr uint8_t kInline = 4;        // text in the first 14 bytes, its length in the high nibble
    static constexpr uint8_t kBorrowed = 8;      // the text or wide decimal belongs to someone else
    static constexpr size_t kInlineMax = 14;
    void release();
    void copyFrom(const Cell& o);
    void steal(Cell& o) noexcept {
        std::memcpy(static_cast<void*>(this), &o, sizeof(Cell));
        o.kind_ = static_cast<uint8_t>(Kind::Any);
        o.flags_ = kNull;
    }
    void setText(const char* p, size_t n);

    union {
        long long i;
        double d;
        char* s;
        Decimal* dec;
    } u_{0};
    uint32_t aux_ = 0;  // text length, or the scale of an inline decimal
    uint8_t ext_[2] = {0, 0};  // the last two bytes of an inline text
    uint8_t kind_ = static_cast<uint8_t>(Kind::Any);
    uint8_t flags_ = kNull;
};

static_assert(sizeof(Cell) == 16, "a cell stays compact");

}  // namespace rt::dw
