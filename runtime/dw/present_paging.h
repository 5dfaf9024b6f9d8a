// The seam between the grid engine and its presentation for paging. The engine answers page(), pageCount()
// and page ranges of expressions it evaluates itself (Describe "evaluate('pagecount()',1)", filters, sorts),
// and datawindow.firstrowonpage / lastrowonpage, from the presentation attached to it, if any:
//
//     if (const PagingSource* p = pagingOf(&engine)) return p->pageCount();
//
// A Presenter attaches itself to its engine while it lives. Without one the engine keeps its own answers
// (one page holding every row).
#pragma once

#include <utility>

namespace rt::dw {

class Engine;

class PagingSource {
public:
    virtual ~PagingSource() = default;
    // Pages of the mode in force: paper pages in print preview, screen pages otherwise.
    virtual long page(long row) = 0;
    virtual long pageCount() = 0;
    virtual std::pair<long, long> pageRows(long row) = 0;
    virtual long firstRowOnPage() = 0;
    virtual long lastRowOnPage() = 0;
    // ScrollNextPage/ScrollPriorPage (pages +1/-1) and ScrollNextRow/ScrollPriorRow (rows +1/-1): moves the
    // view and answers the first row shown afterwards (0 with no rows); kNoScroll when this source shows
    // nothing it could scroll.
    static constexpr long kNoScroll = -2;
    virtual long scroll(int pages, int rows) {
        (void)pages;
        (void)rows;
        return kNoScroll;
    }
    // ScrollToRow: the view moves so that the row is shown (a row already on screen moves nothing).
    virtual void showRow(long row) { (void)row; }
    // The largest scroll position the view can take (datawindow.horizontalscrollposition when `horizontal`,
    // else verticalscrollposition); a position set beyond it, or below 0, is brought back into range. -1: the
    // view takes any position as set.
    virtual long scrollLimit(bool horizontal) {
        (void)horizontal;
        return -1;
    }
};

// nullptr detaches. One source per engine; attaching replaces the previous one.
void attachPaging(const Engine* engine, PagingSource* source);
PagingSource* pagingOf(const Engine* engine);

}  // namespace rt::dw
