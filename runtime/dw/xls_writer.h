// A spreadsheet file in the binary Excel 97 format (BIFF8 in a compound document): texts, numbers and dates,
// texts in UTF-16 (in the shared string table) so that Chinese stays intact.
//
// A sheet holds at most 65,536 rows and 256 columns: more rows continue on further sheets, each starting with
// the heading again; more columns cannot be written, and save() refuses them rather than drop cells. Texts are
// kept whole up to the format's 32,767 characters. Dates follow the format's serial numbering, including its
// day 60 (1900-02-29, which the calendar lacks), so dates before 1900-03-01 read back as written; a date
// before 1900-01-01 has no serial number and is written as its text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sys/value.h"

namespace rt::dw {

class XlsWriter {
public:
    static constexpr std::size_t kMaxRowsPerSheet = 65536;
    static constexpr std::size_t kMaxColumns = 256;
    static constexpr std::size_t kMaxTextLength = 32767;  // UTF-16 units of one cell

    explicit XlsWriter(std::string sheetName = "Sheet1");
    ~XlsWriter();
    XlsWriter(const XlsWriter&) = delete;
    XlsWriter& operator=(const XlsWriter&) = delete;

    // The heading row: the first row of every sheet. Given before the first row.
    void setHeading(const std::vector<Value>& cells);
    // The number format of each column's numbers ("#,##0.00": an amount keeps its two places in the
    // spreadsheet; "" or a column past the list: general). Given before the first row.
    void setNumberFormats(const std::vector<std::string>& formats);
    // Cells of one row in order; a null value leaves its cell empty. Numbers become NUMBER cells, dates and
    // date-times numbers with a date format, everything else text. The row is written into its sheet at
    // once; nothing of it is kept.
    void addRow(const std::vector<Value>& cells);
    // Rows and columns fit the format (see above); false when a row has more than 256 cells.
    bool fits() const;
    // The whole file (cells past column 256 left out; save() refuses such a file).
    std::string bytes() const;
    // Writes the file; false, writing nothing, when it would not hold every cell.
    // Written whole beside `path` and renamed into place, owner-only (rt::UserFile); false with *error (the
    // user's words) when not.
    bool save(const std::string& path, std::string* error = nullptr) const;
    // The number of sheets the rows take.
    std::size_t sheetCount() const;

    // The serial day number of a date as the format counts (1 is 1900-01-01, 60 the 1900-02-29 the format
    // counts, 61 is 1900-03-01); nothing for a date before 1900-01-01.
    static std::optional<double> serialDay(const Date& d);

private:
    struct Book;
    template <class Emit>
    void write(Emit&& emit) const;

    std::string sheet_;
    std::optional<std::vector<Value>> heading_;
    std::unique_ptr<Book> book_;
};

}  // namespace rt::dw
