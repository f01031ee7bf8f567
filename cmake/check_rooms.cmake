# Run as a test: cmake -DNAVO_SOURCE_DIR=<source folder> -P check_rooms.cmake
# A library whose line says ROOMS (the commands) keeps each room's work in its room: a
# room includes no other room's header, and the library's own folder (its root, which
# every room may use) includes no room's header at all, so that no two folders of the
# library depend on each other in a circle. Fails on every such include, naming file
# and line.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/navo.cmake)

navo_read_table(NAVO_LIBRARIES lib)

# The room of a file of src/ within the library folder Library: the first sub-folder
# below it, or empty for a file of the root.
function(navo_room_of relative library out)
  string(LENGTH "${library}/" length)
  string(SUBSTRING "${relative}" ${length} -1 inside)
  if(inside MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(failures 0)
set(checked 0)
foreach(library IN LISTS lib_NAMES)
  if(NOT "ROOMS" IN_LIST lib_LINKS_${library})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${NAVO_SOURCE_DIR}/src ${NAVO_SOURCE_DIR}/src/${library}/*.h
                                                          ${NAVO_SOURCE_DIR}/src/${library}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    # Sub-folders with a line of their own are libraries, not rooms.
    navo_library_of("${file}" owner)
    if(NOT owner STREQUAL library)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    navo_room_of("${file}" "${library}" from)
    file(READ ${NAVO_SOURCE_DIR}/src/${file} text)
    navo_source_lines("${text}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(${library}/[^\"]+)\"")
        continue()
      endif()
      set(included "${CMAKE_MATCH_1}")
      navo_library_of("${included}" to_library)
      if(NOT to_library STREQUAL library)
        continue()
      endif()
      navo_room_of("${included}" "${library}" to)
      if(to STREQUAL "" OR to STREQUAL from)
        continue()
      endif()
      if(from STREQUAL "")
        message(SEND_ERROR "src/${file}:${number}: the root of ${library} includes ${included}, "
                           "a header of its room ${to}")
      else()
        message(SEND_ERROR "src/${file}:${number}: the room ${from} of ${library} includes ${included}, "
                           "a header of the room ${to}")
      endif()
      math(EXPR failures "${failures} + 1")
    endforeach()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) between rooms, or from a root into a room")
endif()
message(STATUS "The ${checked} files of the rooms' libraries include no other room")
