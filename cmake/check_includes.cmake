# Run as a test: cmake -DNAVO_SOURCE_DIR=<source folder> -P check_includes.cmake
# Maps every #include "a/b.h" of src/ to the library of its folder and fails on a pair
# that NAVO_LIBRARIES does not declare: a library includes itself or what it links.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/navo.cmake)

navo_read_table(NAVO_LIBRARIES lib)

# The library a file of src/ belongs to: its folder, or the nearest folder above it with a
# line of its own (rooms such as commands/files, and header-only sub-folders, belong to
# the library above them).
function(navo_library_of relative out)
  get_filename_component(folder "${relative}" DIRECTORY)
  while(NOT folder STREQUAL "" AND NOT folder IN_LIST lib_NAMES)
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${NAVO_SOURCE_DIR}/src ${NAVO_SOURCE_DIR}/src/*.h ${NAVO_SOURCE_DIR}/src/*.cpp)
list(SORT files)
set(failures 0)
foreach(file IN LISTS files)
  navo_library_of("${file}" from)
  if(from STREQUAL "")
    message(SEND_ERROR "src/${file}: in no folder declared in NAVO_LIBRARIES")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  navo_target_name("${from}" from_target)
  set(allowed "${from_target};${lib_LINKS_${from}}")
  file(STRINGS ${NAVO_SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(NOT EXISTS ${NAVO_SOURCE_DIR}/src/${included})
      message(SEND_ERROR "src/${file} includes \"${included}\", which is no file of src/")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    navo_library_of("${included}" to)
    navo_target_name("${to}" to_target)
    if(NOT to_target IN_LIST allowed)
      message(SEND_ERROR "src/${file} (${from}) includes ${included} (${to}): "
                         "NAVO_LIBRARIES declares no link from ${from} to ${to}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH files count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) of ${count} files follow no declared link")
endif()
message(STATUS "The includes of ${count} files follow the declared links")
