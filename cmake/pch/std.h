// The standard library headers most files read, compiled once per build (see cmake/pch.cmake). The
// runtime's own libraries take only these. (<filesystem> stays out: it brings std::quoted, which
// argument-dependent lookup would pick over a file's own quoted().)
#pragma once

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>
