// The Qt front end's tests: the Qt header and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include "cmake/pch/qt.h"
