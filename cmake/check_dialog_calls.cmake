# Run as a test: cmake -DNAVO_SOURCE_DIR=<source folder> -P check_dialog_calls.cmake
# Only the commands and the windows ask the user or show him something. The libraries below
# them (model, ship, renderer, foundation, geometry, ...) return a notice, a refusal or a
# request and leave the asking to their caller, so that they also run on worker threads,
# in batch and in tests without a host. Fails on every call of the UI host's dialogs in
# such a library, naming file and line.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/navo.cmake)

navo_read_table(NAVO_LIBRARIES lib)

# May ask and show: the commands, every window library (those that link Qt), the UI host
# itself, and the suite's message dialog entry.
function(navo_may_ask relative out)
  navo_library_of("${relative}" library)
  set(may FALSE)
  if(library MATCHES "^(commands|platform)(/|$)" OR relative MATCHES "^language/message_dialog\\.[^/]+$")
    set(may TRUE)
  elseif(NOT library STREQUAL "" AND "QT" IN_LIST lib_LINKS_${library})
    set(may TRUE)
  endif()
  set(${out} ${may} PARENT_SCOPE)
endfunction()

# A call of the message dialog, the suite's error message, or one of the host's boxes,
# queries and file dialogs.
set(call "(^|[^A-Za-z0-9_])(MessageDialog(WithCheckBox)?\\(|ShowMessageDialogPos\\(|ShowErrorDialog\\(|Ui\\(\\)\\.(ShowMessage|MessageBox|MessageDialog|InputQuery|OpenFileDialog|SaveFileDialog|ShowFolder))")

file(GLOB_RECURSE files RELATIVE ${NAVO_SOURCE_DIR}/src ${NAVO_SOURCE_DIR}/src/*.h ${NAVO_SOURCE_DIR}/src/*.cpp)
list(SORT files)
set(failures 0)
foreach(file IN LISTS files)
  navo_may_ask("${file}" may)
  if(may)
    continue()
  endif()
  file(READ ${NAVO_SOURCE_DIR}/src/${file} text)
  if(NOT text MATCHES "${call}")
    continue()
  endif()
  navo_source_lines("${text}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${call}")
      string(REGEX REPLACE "\\($" "" called "${CMAKE_MATCH_2}")
      message(SEND_ERROR "src/${file}:${number}: ${called} in a library below the commands; "
                         "return a notice, a refusal or a request and let the command or window ask")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} dialog call(s) in libraries below the commands")
endif()
message(STATUS "No library below the commands asks or shows")
