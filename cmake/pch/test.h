// The test programs' precompiled header: the runtime's and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "cmake/pch/runtime.h"
