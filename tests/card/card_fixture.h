// A fresh program directory and database per test.
#pragma once

#include <gtest/gtest.h>

#include "runtime/core/core.h"
#include "runtime/dw/library.h"
#include "tests/corefun/cf_fixture.h"
#include "widgets/wfc_u_dw.h"

namespace cardtest {

class CardTest : public cftest::ProgramTest {};

}  // namespace cardtest
