include(${CMAKE_CURRENT_LIST_DIR}/pch.cmake)

# md_library(<target> <dir> [PCH <kind>] [DEPS ...]): a static library of every .cpp under <dir> (not
# recursing into subfolders that are libraries of their own), with the project root on the include path.
# PCH names the precompiled header (cmake/pch.cmake), the runtime's by default.
function(md_library target dir)
  cmake_parse_arguments(ARG "" "PCH" "DEPS" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH runtime)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  md_use_pch(${target} ${ARG_PCH})
  md_record_library(${target} ${dir} ${ARG_DEPS})
endfunction()

# md_record_library(<target> <dir or ""> [deps...]): a library's folder and what it links, for the include
# check (cmake/include_check.cmake). md_library records its own; a library made otherwise records itself.
function(md_record_library target dir)
  set(rel "")
  if(dir)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  endif()
  set_property(GLOBAL APPEND PROPERTY md_libraries ${target})
  set_property(GLOBAL PROPERTY md_library_dir_${target} "${rel}")
  set_property(GLOBAL PROPERTY md_library_deps_${target} "${ARGN}")
endfunction()

# md_write_if_changed(<file> <text>): writes the file only when its text differs, so what depends on it is
# not built again at every configure.
function(md_write_if_changed out body)
  if(EXISTS ${out})
    file(READ ${out} old)
  endif()
  if(NOT "${old}" STREQUAL "${body}")
    file(WRITE ${out} "${body}")
  endif()
endfunction()

# md_write_library_map(<out.cmake>): every recorded library's folder and DEPS, as the script the include
# check reads. Written only when it changes.
function(md_write_library_map out)
  get_property(libs GLOBAL PROPERTY md_libraries)
  set(body "# Written at configure time from the recorded libraries (cmake/mealdesk.cmake); not to be edited.\n")
  string(APPEND body "set(md_root \"${PROJECT_SOURCE_DIR}\")\nset(md_libraries \"${libs}\")\n")
  foreach(t ${libs})
    get_property(dir GLOBAL PROPERTY md_library_dir_${t})
    get_property(deps GLOBAL PROPERTY md_library_deps_${t})
    string(APPEND body "set(md_dir_${t} \"${dir}\")\nset(md_deps_${t} \"${deps}\")\n")
  endforeach()
  md_write_if_changed(${out} "${body}")
endfunction()

# md_test(<name> <dir> [DEPS ...]): one GoogleTest program of every .cpp under <dir>.
function(md_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Most of a test file's compile time is the headers and GoogleTest's expansions, paid once per
  # compilation: the folder's files are compiled a batch at a time (so the files' own helpers in anonymous
  # namespaces need names of their own), and the test programs keep line tables only as debug information
  # (enough for a backtrace; the libraries under test keep the full information).
  if(MEALDESK_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MEALDESK_UNITY_BATCH})
    # GCC warns about a test class deriving from a fixture of an anonymous namespace in an included file:
    # each file is included by its batch here, and the classes stay local to the batch all the same.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  target_compile_options(${name} PRIVATE ${md_test_debug_info})
  if(md_qt IN_LIST ARG_DEPS)
    # Qt tests drive the widgets with the toolkit's own input events (QTest).
    find_package(Qt6 REQUIRED COMPONENTS Test)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    md_use_pch(${name} qt_test)
  else()
    md_use_pch(${name} test)
  endif()
  # Labelled with the program's name, so a run can pick programs (ctest -L).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
  md_label_clock_suites(${name} ${srcs})
endfunction()

# The workstation's clock as the program and the tests read it. A test file that reads it itself makes what
# it checks depend on the day or the hour: its suites carry the label md-clock too, and CI runs them again at
# other instants (scripts/test, under faketime).
set(MD_CLOCK_READS "DateTime::now\\(|::today\\(|rt::now\\(|timeNow\\(|f_getdatetime\\(|recordClock\\(|serverDateTime\\(|system_clock::now|'now'")

# The suites of the program's files that read the clock get md-clock and md-clock-dates (the runs at every
# instant) beside the program's own label, once the discovered tests are known (a file CTest includes after
# the discovery's own).
function(md_label_clock_suites name)
  set(suites "")
  foreach(src ${ARGN})
    file(STRINGS ${src} reads REGEX "${MD_CLOCK_READS}")
    if(NOT reads)
      continue()
    endif()
    file(STRINGS ${src} tests REGEX "^TEST(_F|_P)?\\(")
    foreach(t IN LISTS tests)
      string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+).*" "\\2" suite "${t}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  if(NOT suites)
    return()
  endif()
  list(REMOVE_DUPLICATES suites)
  list(JOIN suites "|" alternatives)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_clock_labels.cmake)
  file(WRITE ${file}
       "foreach(t IN LISTS ${name}_TESTS)\n"
       "  if(t MATCHES \"^(${alternatives})\\\\.\")\n"
       "    set_tests_properties(\${t} PROPERTIES LABELS \"${name};md-clock;md-clock-dates\")\n"
       "  endif()\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# md_embed(<out.cpp> <namespace> <symbol>=<file> ...): writes a source that holds each file's text as a
# std::string_view constant, so data files (schema, definitions) are compiled into the library owning them.
function(md_embed out ns)
  set(body "// Generated from data files at configure time; edit the data files, not this.\n#include <string_view>\nnamespace ${ns} {\n")
  foreach(pair ${ARGN})
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 sym)
    list(GET parts 1 file)
    file(READ ${file} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    string(APPEND body "extern const std::string_view ${sym};\nconst std::string_view ${sym} = R\"__md__(${text})__md__\";\n")
  endforeach()
  string(APPEND body "}\n")
  md_write_if_changed(${out} "${body}")
endfunction()
