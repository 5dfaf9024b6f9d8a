// The expression context over one set of rows of an engine (the primary buffer, or all rows while filtering).
#pragma once

#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/present_paging.h"

namespace rt::dw {

std::pair<long, long> groupRowsOf(const Engine& e, const std::vector<Row>& rows, int level, long row);

class EvalContext : public ExprContext {
public:
    EvalContext(const Engine& e, const std::vector<Row>& rows, long current) : e_(e), rows_(rows), current_(current) {}
    long rowCount() const override { return static_cast<long>(rows_.size()); }
    int columnIndex(std::string_view name) const override { return e_.definition().columnIndex(name); }
    int columnCount() const override { return e_.columnCount(); }
    Kind columnKind(int column) const override {
        return column >= 1 && column <= e_.columnCount() ? e_.definition().columns[column - 1].kind() : Kind::Any;
    }
    Value columnValue(long row, int column) const override {
        if (column < 1 || column > e_.columnCount()) return Value();
        if (row < 1 || row > static_cast<long>(rows_.size())) return Value::null(columnKind(column));
        return e_.store_->value(rows_[row - 1], column);
    }
    StoredRows storedRows() const override { return {e_.store_.get(), rows_.data(), static_cast<long>(rows_.size())}; }
    std::string lookupDisplay(long row, int column) const override {
        return e_.lookupDisplay(column, columnValue(row, column));
    }
    long currentRow() const override { return current_; }
    // pages come from the presentation attached to the engine, if any
    long page(long row) const override {
        PagingSource* p = pagingOf(&e_);
        return p ? p->page(row) : 1;
    }
    long pageCount() const override {
        PagingSource* p = pagingOf(&e_);
        return p ? p->pageCount() : 1;
    }
    std::pair<long, long> pageRows(long row) const override {
        PagingSource* p = pagingOf(&e_);
        return p ? p->pageRows(row) : std::pair<long, long>{1, rowCount()};
    }
    std::uint64_t schemaVersion() const override { return e_.schemaVersion_; }
    // Over the engine's own rows, aggregates are kept across contexts until its rows or values change
    // (the version of its store) or its definition does.
    std::uint64_t dataVersion() const override { return ownRows() ? e_.store_->version() : 0; }
    std::uint64_t aggregateSource() const override { return ownRows() ? e_.aggregateSource_ : identity(); }
    std::string describe(std::string_view path) const override { return const_cast<Engine&>(e_).Describe(path); }
    std::pair<long, long> groupRows(int level, long row) const override { return groupRowsOf(e_, rows_, level, row); }
    const Expression* computedField(std::string_view name) const override {
        // the engine's cache keeps the compiled expression alive while rows are evaluated
        return e_.computeExpression(name).get();
    }

private:
    bool ownRows() const { return e_.store_ && &rows_ == &e_.store_->primary; }

    const Engine& e_;
    const std::vector<Row>& rows_;
    long current_;
};

}  // namespace rt::dw
