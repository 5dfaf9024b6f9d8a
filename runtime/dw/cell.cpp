/*
 * Stores a Value in a cell's 16 bytes and turns it back, compares cells and builds sort keys.
 * assign() chooses between inline and heap storage and records the choice in flags_, which text(),
 * value(), copyFrom() and release() consult to interpret the same bytes. A heap block has one
 * owning cell: copying duplicates it, moving empties the source, and a borrowed view never frees
 * it. Code that changes the storage must therefore keep flags_ in step.
 */
#include "runtime/dw/cell.h"

#include <cstdlib>

namespace rt::dw {

namespace {
const Decimal kInlineLimit = Decimal::fromScaled(100000000000000000LL, 0);  // 1e17: fits 64 bits at any scale
}

// Expects a released cell whose flags_ are 0, because the heap branch leaves them alone. p must
// not point into this cell, whose bytes are cleared before the copy.
void Cell::setText(const char* p, size_t n) {
    if (n <= kInlineMax) {
        // The 14 bytes run through u_, aux_ and ext_ and stop just before kind_.
        char* base = reinterpret_cast<char*>(this);
        std::memset(base, 0, kInlineMax);
        if (n) std::memcpy(base, p, n);
        // The length sits in the high nibble, above the four flag bits: 5 bytes give 0x54, and the
        // largest length, 14, gives 0xE4.
        flags_ = static_cast<uint8_t>(kInline | (n << 4));
        return;
    }
    aux_ = static_cast<uint32_t>(n);
    u_.s = static_cast<char*>(std::malloc(n));
    std::memcpy(u_.s, p, n);
}

// Leaves the cell null, so a second call frees nothing. kind_ is kept, and assign() sets it
// afterwards.
void Cell::release() {
    if (!(flags_ & (kNull | kBorrowed))) {
        if ((kind() == Kind::String || kind() == Kind::Blob) && !(flags_ & kInline)) std::free(u_.s);
        else if (kind() == Kind::Decimal && (flags_ & kHeapDecimal)) delete u_.dec;
    }
    u_.i = 0;
    aux_ = 0;
    ext_[0] = ext_[1] = 0;
    flags_ = kNull;
}

// Does not release old contents, so it suits only a cell under construction. The raw copy already
// carries inline values; owned pointers are then replaced by fresh blocks, or two cells would free
// the same one. Copying a view of a short inline text also takes a heap block.
void Cell::copyFrom(const Cell& o) {
    std::memcpy(static_cast<void*>(this), &o, sizeof(Cell));
    if (isNull()) return;
    flags_ &= static_cast<uint8_t>(~kBorrowed);
    if ((kind() == Kind::String || kind() == Kind::Blob) && !(flags_ & kInline)) {
        u_.s = static_cast<char*>(std::malloc(aux_));
        std::memcpy(u_.s, o.u_.s, aux_);
    } else if (kind() == Kind::Decimal && (flags_ & kHeapDecimal)) {
        u_.dec = new Decimal(*o.u_.dec);
    }
}

void Cell::assign(const Value& v) {
    release();
    // Set before the null check so that a null keeps its kind.
    kind_ = static_cast<uint8_t>(v.kind());
    if (v.isNull()) return;
    flags_ = 0;
    switch (v.kind()) {
        case Kind::String:
        case Kind::Blob: {
            const std::string& s = v.str();
            setText(s.data(), s.size());
            break;
        }
        case Kind::Boolean: u_.i = v.toBool() ? 1 : 0; break;
        case Kind::Long: u_.i = v.toLong(); break;
        case Kind::Number: u_.d = v.toDouble(); break;
        case Kind::Decimal: {
            Decimal d = v.toDecimal();
            if (d.abs() < kInlineLimit) {
                // 12.50 is held as 1250 units with scale 2, so the scale survives the round trip.
                u_.i = d.toScaled(d.scale());
                aux_ = static_cast<uint32_t>(d.scale());
            } else {
                u_.dec = new Decimal(d);
                flags_ |= kHeapDecimal;
            }
            break;
        }
        case Kind::Date: u_.i = v.toDate().dayNumber(); break;
        case Kind::Time: u_.i = v.toTime().totalMicroseconds(); break;
        case Kind::DateTime: {
            DateTime t = v.toDateTime();
            u_.i = t.epochSeconds() * 1000000LL + t.time.microsecond;
            break;
        }
        case Kind::Any: flags_ = kNull; break;
    }
}

Value Cell::value() const {
    if (isNull()) return Value::null(kind());
    switch (kind()) {
        case Kind::String: return Value(std::string(text()));
        case Kind::Blob: return Value::blob(std::string(text()));
        case Kind::Boolean: return Value(u_.i != 0);
        case Kind::Long: return Value(u_.i);
        case Kind::Number: return Value(u_.d);
        case Kind::Decimal:
            return (flags_ & kHeapDecimal) ? Value(*u_.dec) : Value(Decimal::fromScaled(u_.i, static_cast<int>(aux_)));
        case Kind::Date: return Value(Date::fromDayNumber(u_.i));
        case Kind::Time: {
            long long us = u_.i;
            return Value(Time::fromSeconds(us / 1000000, static_cast<int>(us % 1000000)));
        }
        case Kind::DateTime: {
            long long us = u_.i;
            long long s = us / 1000000, m = us % 1000000;
            // Division truncates toward zero, so times before the epoch need a borrow: -1
            // microsecond becomes second -1 and microsecond 999999.
            if (m < 0) {
                m += 1000000;
                --s;
            }
            return Value(DateTime::fromEpochSeconds(s, static_cast<int>(m)));
        }
        case Kind::Any: break;
    }
    return Value();
}

// Keys are comparable only between cells of one kind: Long 5 and Decimal 0.0005 both give 5. A
// text key points into the cell and lasts only while the cell is unchanged.
int Cell::sortKey(long long* i, double* d, std::string_view* s) const {
    if (isNull()) return 0;
    switch (kind()) {
        case Kind::String:
        case Kind::Blob: *s = text(); return 3;
        case Kind::Boolean:
        case Kind::Long:
        case Kind::Date:
        case Kind::Time:
        case Kind::DateTime: *i = u_.i; return 1;
        case Kind::Number: *d = u_.d; return 2;
        case Kind::Decimal: {
            if ((flags_ & kHeapDecimal) || aux_ > 4) return 4;
            long long m = u_.i;
            // Brings the decimal to scale 4, so 12.5 goes from 125 to 125000. The limit is a tenth
            // of the 64-bit maximum, checked before each multiplication to prevent overflow.
            for (uint32_t k = aux_; k < 4; ++k) {
                if (m > 922337203685477580LL || m < -922337203685477580LL) return 4;
                m *= 10;
            }
            *i = m;
            return 1;
        }
        default: return 4;
    }
}

size_t Cell::heapBytes() const {
    if (isNull()) return 0;
    // Borrowed bytes are counted by their owner, so they are not added twice.
    if (flags_ & kBorrowed) return 0;
    if (kind() == Kind::String || kind() == Kind::Blob) return (flags_ & kInline) ? 0 : aux_;
    if (kind() == Kind::Decimal && (flags_ & kHeapDecimal)) return sizeof(Decimal);
    return 0;
}

int Cell::compare(const Cell& a, const Cell& b) {
    // A null sorts before any value, and two nulls are equal.
    if (a.isNull() || b.isNull()) return (a.isNull() ? 0 : 1) - (b.isNull() ? 0 : 1);
    if (a.kind_ == b.kind_) {
        switch (a.kind()) {
            case Kind::String:
            case Kind::Blob: {
                int c = a.text().compare(b.text());
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            }
            case Kind::Boolean:
            case Kind::Long:
            case Kind::Date:
            case Kind::Time:
            case Kind::DateTime: return a.u_.i < b.u_.i ? -1 : (a.u_.i > b.u_.i ? 1 : 0);
            case Kind::Number: return a.u_.d < b.u_.d ? -1 : (a.u_.d > b.u_.d ? 1 : 0);
            case Kind::Decimal:
                // Units compare directly only at equal scales; 1.5 and 1.50 hold 15 and 150 and go
                // through compareValues below.
                if (!((a.flags_ | b.flags_) & kHeapDecimal) && a.aux_ == b.aux_)
                    return a.u_.i < b.u_.i ? -1 : (a.u_.i > b.u_.i ? 1 : 0);
                break;
            default: break;
        }
    }
    auto c = compareValues(a.value(), b.value());
    // A pair for which compareValues gives no answer counts as equal.
    return c ? (*c < 0 ? -1 : (*c > 0 ? 1 : 0)) : 0;
}

}  // namespace rt::dw
