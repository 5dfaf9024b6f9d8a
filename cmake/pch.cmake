# The tests' debug information, shared by the tests' donors and the test programs: line tables only by
# default (enough for a backtrace); -DMEALDESK_TEST_DEBUG_INFO=-g for everything, "" for the build type's.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(MEALDESK_TEST_DEBUG_INFO -g1 CACHE STRING "Debug information option of the test programs")
  if(MEALDESK_TEST_DEBUG_INFO)
    set(md_test_debug_info $<$<CONFIG:Debug,RelWithDebInfo>:${MEALDESK_TEST_DEBUG_INFO}>)
  endif()
endif()

# Precompiled headers. Each kind of target (plain C++, tests, Qt front end, Qt tests) has one donor target
# that compiles its header once; every target of the same kind and compile flags reuses it (REUSE_FROM), so a
# cold build parses the standard library, the runtime, GoogleTest and Qt once per kind instead of once per
# file. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (a check that each file includes what it
# uses).
#
# md_use_pch(<target> <runtime|test|qt|qt_test>)
function(md_use_pch target kind)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  set(donor md_pch_${kind})
  if(NOT TARGET ${donor})
    # The donor has the flags of the targets that reuse it: the same definitions and linked interfaces.
    add_library(${donor} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(${donor} PRIVATE ${PROJECT_SOURCE_DIR})
    if(kind MATCHES "test")
      target_compile_options(${donor} PRIVATE ${md_test_debug_info})
      target_link_libraries(${donor} PRIVATE GTest::gtest)
      target_compile_definitions(${donor} PRIVATE MD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    endif()
    if(kind MATCHES "qt")
      find_package(Qt6 REQUIRED COMPONENTS Widgets)
      target_link_libraries(${donor} PRIVATE Qt6::Widgets)
    endif()
    target_precompile_headers(${donor} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
    # Never from the compiler cache: a precompiled header records the paths of the headers it was made from,
    # so one made in another checkout would have those headers included a second time here.
    set_target_properties(${donor} PROPERTIES CXX_COMPILER_LAUNCHER "")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
  # GCC 12 inlines std::string's concatenation differently under a precompiled header and then reports
  # out-of-bounds copies and reads inside it that cannot happen (none without the header).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()
