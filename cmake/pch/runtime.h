// The headers nearly every file of the program reads, compiled once per build for all plain C++ targets
// (see cmake/pch.cmake). Only the standard library and the runtime: a header of a deliverable changes too
// often to sit under every file.
#pragma once

#include "cmake/pch/std.h"

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/menu.h"
#include "runtime/core/system.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "runtime/sys/value.h"
