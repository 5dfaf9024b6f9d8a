/*
 * Keeps the inherited Enter handler and changes only its column limit.
 */
#include "inventory/stock_document_grid.h"

namespace inventory {

stock_document_grid::stock_document_grid() { lastEnterColumn = 15; }

}  // namespace inventory
