// Messages for database errors a list reports while saving, and for data-pipeline result codes.
#pragma once

#include <optional>

namespace rt::dw {
class DataWindow;
}

// Explains the database error `code` of list `dw` at `row`: 1 when it is one of the codes it knows and its
// message has been shown (2627 also selects the row, 515 makes it current), 0 otherwise (nothing shown,
// the caller still has to report it). A null code is not known.
int f_dw_dberror(std::optional<long> code, rt::dw::DataWindow& dw, long row);

// Shows the message of a pipeline result code under "数据管道错误"; nothing for 1 (success) or null.
void f_pipeline_error(std::optional<int> code);
