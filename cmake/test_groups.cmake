# Run by CTest before the tests: lists the tests of one test program and registers one
# CTest test per suite, named "<folder>/<Suite>", and one per instance of a value-
# parameterized test, named "<folder>/<Suite>.<Test>/<param>" (those are the long ones, and
# alone they spread over the cores). A process per test started the large sanitizer
# programs thousands of times, which took longer than the tests themselves.
#
# Set by the including file: NAVO_TEST_PROGRAM, NAVO_TEST_FOLDER, NAVO_TEST_WORKING_DIR,
# NAVO_TEST_LSAN_SUPPRESSIONS.
if(NOT EXISTS "${NAVO_TEST_PROGRAM}")
  add_test("${NAVO_TEST_FOLDER}/NOT_BUILT" "${NAVO_TEST_PROGRAM}")
  return()
endif()

# The listing is kept beside the program until the program changes.
set(kept "${NAVO_TEST_PROGRAM}.tests")
if(EXISTS "${kept}" AND "${kept}" IS_NEWER_THAN "${NAVO_TEST_PROGRAM}")
  file(READ "${kept}" listing)
else()
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${NAVO_TEST_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${NAVO_TEST_WORKING_DIR}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE listed ERROR_QUIET TIMEOUT 120)
  if(NOT listed EQUAL 0)
    # A program that cannot list its tests fails as one test, with its own output.
    add_test("${NAVO_TEST_FOLDER}/LISTING_FAILED" "${NAVO_TEST_PROGRAM}" --gtest_list_tests)
    return()
  endif()
  file(WRITE "${kept}" "${listing}")
endif()

function(navo_register_test name filter)
  add_test("${NAVO_TEST_FOLDER}/${name}" "${NAVO_TEST_PROGRAM}" "--gtest_filter=${filter}")
  set_tests_properties("${NAVO_TEST_FOLDER}/${name}" PROPERTIES
    WORKING_DIRECTORY "${NAVO_TEST_WORKING_DIR}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${NAVO_TEST_LSAN_SUPPRESSIONS}"
    TIMEOUT 1200)
endfunction()

function(navo_register_suite suite tests)
  if(tests)
    string(REPLACE ";" ":" filter "${tests}")
    navo_register_test("${suite}" "${filter}")
  endif()
endfunction()

# Semicolons in a parameter's printed value would split the lines.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(plain "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.( .*)?$")
    navo_register_suite("${suite}" "${plain}")
    set(suite "${CMAKE_MATCH_1}")
    set(plain "")
  elseif(NOT suite STREQUAL "" AND line MATCHES "^  ([^ ]+)")
    set(test "${CMAKE_MATCH_1}")
    if(test MATCHES "^DISABLED_")
      continue()
    endif()
    if(test MATCHES "/")
      navo_register_test("${suite}.${test}" "${suite}.${test}")
    else()
      list(APPEND plain "${suite}.${test}")
    endif()
  endif()
endforeach()
navo_register_suite("${suite}" "${plain}")
