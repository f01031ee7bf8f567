# Run as a test: cmake -DNAVO_SOURCE_DIR=<source folder> -P check_edit_object.cmake
# The edit object keeps only what is its own (the undo road, the dialogs, the rooms): every
# command is called through its room, so the object declares no name a room's command
# object declares, save the hooks the model calls through its base (declared "override").
# Fails on every such declaration, naming file, line and room.
# Optional: -DNAVO_EDIT_HEADER=<file> checks that header in place of src/commands/edit.h.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/navo.cmake)

if(NOT DEFINED NAVO_EDIT_HEADER)
  set(NAVO_EDIT_HEADER ${NAVO_SOURCE_DIR}/src/commands/edit.h)
endif()

# The names of the member functions a class body declares, one per line read: the name
# before the first "(" of a line that is not a comment.
function(navo_declared_names text out)
  navo_source_lines("${text}" lines)
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*//" OR NOT line MATCHES "^[ \t]+[^ \t]")
      continue()
    endif()
    if(line MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Every room's command object: the classes of commands/<room>/*_commands.h.
file(GLOB room_headers ${NAVO_SOURCE_DIR}/src/commands/*/*_commands.h)
set(room_names "")
foreach(header IN LISTS room_headers)
  file(READ ${header} text)
  get_filename_component(room ${header} DIRECTORY)
  get_filename_component(room ${room} NAME)
  navo_declared_names("${text}" names)
  foreach(name IN LISTS names)
    set(room_of_${name} "${room}")
  endforeach()
  list(APPEND room_names ${names})
endforeach()
if(NOT room_names)
  message(FATAL_ERROR "no room command objects found below ${NAVO_SOURCE_DIR}/src/commands")
endif()

file(READ ${NAVO_EDIT_HEADER} text)
navo_source_lines("${text}" lines)
set(failures 0)
set(number 0)
set(inside FALSE)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^class TNavoEdit ")
    set(inside TRUE)
    continue()
  elseif(inside AND line MATCHES "^};")
    set(inside FALSE)
  endif()
  # (";" reads as "," here: the text was made a list of lines.)
  if(NOT inside OR line MATCHES "^[ \t]*//" OR line MATCHES "override,")
    continue()
  endif()
  # The first name called or declared on the line.
  string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(" call "${line}")
  set(name "${CMAKE_MATCH_1}")
  if(call AND DEFINED room_of_${name})
    message(NOTICE "${NAVO_EDIT_HEADER}:${number}: the edit object declares ${name}, "
                       "a command of the room ${room_of_${name}}: call it through that room")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} command(s) declared on the edit object")
endif()
