# Run as a test: cmake -DNAVO_SOURCE_DIR=<source folder> -P check_user_texts.cmake
# Every text a user reads comes from the user-string table, so that a language file can
# translate it. Fails on every English text written as a literal into a message box, a
# question, the message dialog, a notice, a grid's hint or a report's bold or italic text,
# naming file and line: give the text a number in foundation/user_strings_added_rows.h and
# read it with GetUserString (FormatUserString where parts are put in).
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/navo.cmake)

# The functions that show a text or keep one for showing: the host's and the commands'
# message boxes and questions, the message dialog, notices and warnings, the grids' hints,
# and the report writers' text functions.
set(shows "MessageDialog|MessageDialogWithCheckBox|ShowMessageDialogPos|ShowErrorDialog|ShowMessageBox|ShowMessage|MessageBox|SetEmptyHint|AddWarning|[A-Za-z_]*[Nn]otices(\\(\\))?(\\.|->)Add|HTMLBold|HTMLItalic|Escape|EscapeHTML")
# An English text: its literal holds a word of three letters or more followed by a space
# ("Error on line ", "The file is empty."); symbols such as "X1", "Tc 0.00" or "P=" pass.
set(english "\"([^\"]*[^A-Za-z\"])?[A-Za-z][a-z][a-z]+ ")
set(call "(^|[^A-Za-z0-9_])(${shows})\\([ \t]*${english}")
# A call whose argument begins on the next line.
set(open "(^|[^A-Za-z0-9_])(${shows})\\([ \t]*$")

file(GLOB_RECURSE files RELATIVE ${NAVO_SOURCE_DIR}/src ${NAVO_SOURCE_DIR}/src/*.h ${NAVO_SOURCE_DIR}/src/*.cpp)
list(SORT files)
list(REMOVE_ITEM files foundation/user_strings_original_rows.h foundation/user_strings_added_rows.h)
set(failures 0)
foreach(file IN LISTS files)
  file(READ ${NAVO_SOURCE_DIR}/src/${file} text)
  navo_source_lines("${text}" lines)
  set(number 0)
  set(previous "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    set(found FALSE)
    if(line MATCHES "${call}")
      set(found TRUE)
      set(at ${number})
    elseif(previous MATCHES "${open}" AND line MATCHES "^[ \t]*${english}")
      set(found TRUE)
      math(EXPR at "${number} - 1")
    endif()
    set(previous "${line}")
    if(NOT found)
      continue()
    endif()
    message(SEND_ERROR "src/${file}:${at}: an English literal shown to the user; give it a number in the "
                       "user-string table and read it with GetUserString")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} user text(s) outside the user-string table")
endif()
message(STATUS "Every shown text comes from the user-string table")
