// A small expression context over a vector of rows, for the expression tests and the fuzz target.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dw/expression.h"

namespace rt::dw::testing {

// Rows and columns are numbered from 1 at the interface and stored from 0, hence the - 1 at each
// access. Two counters report change: version_ for columns and computed fields, data_ for cell
// values.
class RowsContext : public ExprContext {
public:
    struct Column {
        std::string name;
        Kind kind;
    };

    explicit RowsContext(std::vector<Column> columns) : columns_(std::move(columns)) {}

    // The row needs a value for every column, in column order; the count is not checked here.
    void addRow(std::vector<Value> row) {
        rows_.push_back(std::move(row));
        ++data_;
    }
    // Both the row and the column must already exist. Raising data_ tells a reader of
    // dataVersion() that results computed earlier are out of date.
    void set(long row, int column, Value v) {
        rows_[row - 1][column - 1] = std::move(v);
        ++data_;
    }
    void setCurrentRow(long r) { current_ = r; }
    // offer a data version, so aggregates are reused while nothing changes
    void offerDataVersion(bool on) { offerData_ = on; }
    // Counts calls of columnValue, including those made through lookupDisplay. The comparisons in
    // groupRows read rows_ directly and are not counted.
    long valueReads() const { return reads_; }
    // rows per printed page; 0 = one page
    void setPageSize(long n) { pageSize_ = n; }
    // groups of level 1 are the runs of equal values of this column
    void setGroupColumn(int column) { groupColumn_ = column; }
    void setLookup(int column, std::map<std::string, std::string> codes) { lookups_[column] = std::move(codes); }
    void setDescribe(std::string path, std::string answer) { describes_[std::move(path)] = std::move(answer); }
    // a computed field; bumps the schema version as the engine must
    bool addCompute(std::string name, std::string expression) {
        // Text that does not parse returns false before anything is stored, so the existing fields
        // and the schema version stay as they were.
        auto e = Expression::parse(expression);
        if (!e) return false;
        computes_[lower(name)] = e;
        ++version_;
        return true;
    }
    // The position stays the same but the name changes, so version_ has to move for anyone who
    // kept an index found by name.
    void renameColumn(int column, std::string name) {
        columns_[column - 1].name = std::move(name);
        ++version_;
    }
    int columnIndexCalls() const { return indexCalls_; }

    long rowCount() const override { return static_cast<long>(rows_.size()); }
    // Ignores ASCII case, so GROUP_ID finds Group_ID. The first match wins, and 0 means no such
    // column, which is free because positions start at 1.
    int columnIndex(std::string_view name) const override {
        ++indexCalls_;
        for (size_t i = 0; i < columns_.size(); ++i)
            if (lower(columns_[i].name) == lower(std::string(name))) return static_cast<int>(i + 1);
        return 0;
    }
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    Kind columnKind(int column) const override { return columns_[column - 1].kind; }
    Value columnValue(long row, int column) const override {
        ++reads_;
        return rows_[row - 1][column - 1];
    }
    // Falls back to the stored text when the column has no codes or the value is not among them.
    std::string lookupDisplay(long row, int column) const override {
        auto it = lookups_.find(column);
        std::string v = columnValue(row, column).toString();
        if (it == lookups_.end()) return v;
        auto c = it->second.find(v);
        return c == it->second.end() ? v : c->second;
    }
    long currentRow() const override { return current_; }
    // The path must match exactly, including case; an unknown one answers "!".
    std::string describe(std::string_view path) const override {
        auto it = describes_.find(std::string(path));
        return it == describes_.end() ? "!" : it->second;
    }
    // With two rows a page, row 5 is on (5 - 1) / 2 + 1 = 3. Rows below 1 count as page 1.
    long page(long row) const override { return pageSize_ > 0 && row > 0 ? (row - 1) / pageSize_ + 1 : 1; }
    long pageCount() const override {
        return pageSize_ > 0 && rowCount() > 0 ? (rowCount() - 1) / pageSize_ + 1 : 1;
    }
    // The last page is cut at the row count: row 5 of 5 gives {5, 5}, not {5, 6}. An empty grid
    // without paging gives {1, 0}, a range with no rows.
    std::pair<long, long> pageRows(long row) const override {
        if (pageSize_ <= 0) return {1, rowCount()};
        long first = (page(row) - 1) * pageSize_ + 1;
        return {first, std::min(rowCount(), first + pageSize_ - 1)};
    }
    // Walks outwards from the row while the neighbours hold the same value, so equal values
    // separated by another form separate groups. The level is ignored. Without a group column, or
    // for a row outside the grid, the whole grid is the group.
    std::pair<long, long> groupRows(int level, long row) const override {
        if (groupColumn_ == 0 || row < 1 || row > rowCount()) return {1, rowCount()};
        auto same = [&](long a, long b) { return rows_[a - 1][groupColumn_ - 1] == rows_[b - 1][groupColumn_ - 1]; };
        long first = row, last = row;
        while (first > 1 && same(first - 1, row)) --first;
        while (last < rowCount() && same(last + 1, row)) ++last;
        return {first, last};
    }
    // The pointer is borrowed: computes_ keeps ownership, and adding a field under the same name
    // replaces the expression behind it.
    const Expression* computedField(std::string_view name) const override {
        auto it = computes_.find(lower(std::string(name)));
        return it == computes_.end() ? nullptr : it->second.get();
    }
    std::uint64_t schemaVersion() const override { return version_; }
    // 0 stands for no version offered; data_ starts at 1 so that a real version is not taken for
    // it.
    std::uint64_t dataVersion() const override { return offerData_ ? data_ : 0; }

private:
    // Changes just A to Z, leaving the bytes of Chinese names intact.
    static std::string lower(std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }

    std::vector<Column> columns_;
    std::vector<std::vector<Value>> rows_;
    long current_ = 0;
    long pageSize_ = 0;
    int groupColumn_ = 0;
    std::map<int, std::map<std::string, std::string>> lookups_;
    std::map<std::string, std::string> describes_;
    std::map<std::string, std::shared_ptr<const Expression>> computes_;
    std::uint64_t version_ = 0;
    std::uint64_t data_ = 1;
    bool offerData_ = false;
    // Mutable because the const overrides do the counting.
    mutable int indexCalls_ = 0;
    mutable long reads_ = 0;
};

// A decimal value from its text ("12.50").
inline Value dec(const char* t) { return Value(*Decimal::parse(t)); }

}  // namespace rt::dw::testing
