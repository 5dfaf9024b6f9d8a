// One stored value of a grid row in 16 bytes: whole numbers, doubles, dates and times and most decimals live
// inline; only texts (and decimals too wide for 64 bits) own a heap block holding exactly their bytes.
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
    Cell(Cell&& o) noexcept : u_(o.u_), aux_(o.aux_), kind_(o.kind_), flags_(o.flags_) {
        o.kind_ = static_cast<uint8_t>(Kind::Any);
        o.flags_ = kNull;
    }
    Cell& operator=(const Cell& o) {
        if (this != &o) {
            release();
            copyFrom(o);
        }
        return *this;
    }
    Cell& operator=(Cell&& o) noexcept {
        if (this != &o) {
            release();
            u_ = o.u_;
            aux_ = o.aux_;
            kind_ = o.kind_;
            flags_ = o.flags_;
            o.kind_ = static_cast<uint8_t>(Kind::Any);
            o.flags_ = kNull;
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
        return (!isNull() && (kind() == Kind::String || kind() == Kind::Blob)) ? std::string_view(u_.s, aux_)
                                                                               : std::string_view();
    }
    // Bytes held on the heap for this cell (memory accounting).
    size_t heapBytes() const;

    // Ordering for sorts: nulls first; same-kind cells compared without building Values.
    static int compare(const Cell& a, const Cell& b);
    // A flat sort key: 0 null, 1 whole number in *i (decimals at scale 4 when they fit), 2 double in *d,
    // 3 text in *s, 4 none (compare the cells).
    int sortKey(long long* i, double* d, std::string_view* s) const;
    bool sameAs(const Cell& o) const { return compare(*this, o) == 0 && isNull() == o.isNull(); }

private:
    static constexpr uint8_t kNull = 1;
    static constexpr uint8_t kHeapDecimal = 2;
    void release();
    void copyFrom(const Cell& o);

    union {
        long long i;
        double d;
        char* s;
        Decimal* dec;
    } u_{0};
    uint32_t aux_ = 0;  // text length, or the scale of an inline decimal
    uint8_t kind_ = static_cast<uint8_t>(Kind::Any);
    uint8_t flags_ = kNull;
};

static_assert(sizeof(Cell) == 16, "a cell stays compact");

}  // namespace rt::dw
