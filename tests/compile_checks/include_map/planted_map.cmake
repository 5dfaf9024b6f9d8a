# Two libraries for the include check's own test: md_upper uses md_lower, and a file of md_lower includes a
# header of md_upper.
set(md_root "${CMAKE_CURRENT_LIST_DIR}")
set(md_libraries "md_lower;md_upper")
set(md_dir_md_lower "lower")
set(md_deps_md_lower "")
set(md_dir_md_upper "upper")
set(md_deps_md_upper "md_lower")
