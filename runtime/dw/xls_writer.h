// A spreadsheet file in the binary Excel 97 format (BIFF8 in a compound document): one sheet of texts,
// numbers and dates, texts in UTF-16 so that Chinese stays intact.
#pragma once

#include <string>
#include <vector>

#include "runtime/sys/value.h"

namespace rt::dw {

class XlsWriter {
public:
    explicit XlsWriter(std::string sheetName = "Sheet1") : sheet_(std::move(sheetName)) {}
    // Cells of one row in order; a null value leaves its cell empty. Numbers become NUMBER cells, dates and
    // date-times numbers with a date format, everything else text.
    void addRow(const std::vector<Value>& cells);
    // The whole file.
    std::string bytes() const;
    bool save(const std::string& path) const;

private:
    std::string sheet_;
    std::vector<std::vector<Value>> rows_;
};

}  // namespace rt::dw
