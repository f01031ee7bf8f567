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
# The functions the root headers of Library declare at namespace scope: a line at the
# margin that is no type, alias, template or preprocessor line, holding a name and "(",
# and defines nothing itself. Sets declared_<name> to "src/<header>:<line>" in the caller's
# scope and lists the names in out.
function(navo_root_declarations library out)
  file(GLOB headers RELATIVE ${NAVO_SOURCE_DIR}/src ${NAVO_SOURCE_DIR}/src/${library}/*.h)
  list(SORT headers)
  list(REMOVE_ITEM headers "${library}/room_commands.h")
  set(names "")
  foreach(header IN LISTS headers)
    file(READ ${NAVO_SOURCE_DIR}/src/${header} text)
    navo_source_lines("${text}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[A-Za-z_]" OR line MATCHES "{" OR
         line MATCHES "^(class|struct|enum|union|using|typedef|namespace|template|inline|constexpr|extern|static|friend)[^A-Za-z0-9_]")
        continue()
      endif()
      if(line MATCHES "^[^(]*[ \t*&]([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
        list(APPEND names "${CMAKE_MATCH_1}")
        set(declared_${CMAKE_MATCH_1} "src/${header}:${number}" PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The room files of Library that define a function its root declares: a line at the margin
# naming it before "(" (unqualified, or qualified by the namespace only), whose statement
# reaches "{" before ";".
set(definitions 0)
foreach(library IN LISTS lib_NAMES)
  if(NOT "ROOMS" IN_LIST lib_LINKS_${library})
    continue()
  endif()
  navo_root_declarations("${library}" declared)
  file(GLOB_RECURSE files RELATIVE ${NAVO_SOURCE_DIR}/src ${NAVO_SOURCE_DIR}/src/${library}/*.h
                                                          ${NAVO_SOURCE_DIR}/src/${library}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    navo_library_of("${file}" owner)
    navo_room_of("${file}" "${library}" room)
    if(NOT owner STREQUAL library OR room STREQUAL "")
      continue()
    endif()
    file(READ ${NAVO_SOURCE_DIR}/src/${file} text)
    # Semicolons kept apart from the commas of parameter lists.
    string(REPLACE ";" "@@" text "${text}")
    navo_source_lines("${text}" lines)
    list(LENGTH lines count)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[A-Za-z_]" OR line MATCHES "^(class|struct|enum|union|using|typedef|namespace)[^A-Za-z0-9_]")
        continue()
      endif()
      if(NOT line MATCHES "^([^(]*[^A-Za-z0-9_:]|[^(]*navo::)?([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
        continue()
      endif()
      set(name "${CMAKE_MATCH_2}")
      if(NOT name IN_LIST declared)
        continue()
      endif()
      # The statement from here on, without comments: a definition when "{" comes before ";".
      string(REGEX REPLACE "//.*$" "" statement "${line}")
      set(at ${number})
      while(NOT statement MATCHES "{|@@" AND at LESS count)
        list(GET lines ${at} next)
        string(REGEX REPLACE "//.*$" "" next "${next}")
        string(APPEND statement " ${next}")
        math(EXPR at "${at} + 1")
      endwhile()
      string(FIND "${statement}" "{" brace)
      string(FIND "${statement}" "@@" semicolon)
      if(brace GREATER_EQUAL 0 AND (semicolon LESS 0 OR brace LESS semicolon))
        message(NOTICE "src/${file}:${number}: the room ${room} of ${library} defines ${name}, which its root "
                       "declares (${declared_${name}}): define it in the root, or declare it in the room")
        math(EXPR definitions "${definitions} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0 OR definitions GREATER 0)
  message(FATAL_ERROR "${failures} include(s) between rooms, or from a root into a room; "
                      "${definitions} function(s) of a root defined in a room")
endif()
message(STATUS "The ${checked} files of the rooms' libraries include no other room, "
               "and their rooms define no function their roots declare")
