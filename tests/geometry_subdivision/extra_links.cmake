# OpenSubdiv judges the refinement in the tests. Debian's CMake package names a static
# library it does not ship, so the shared one is linked directly. Qt writes the PNG of
# a shaded hull for a person to look at.
find_library(NAVO_OSD_CPU osdCPU REQUIRED)
list(APPEND NAVO_TEST_EXTRA_LINKS ${NAVO_OSD_CPU} Qt6::Gui)
