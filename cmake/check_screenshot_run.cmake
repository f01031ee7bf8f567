# Run as a test: cmake -DMODELLER=<modeller program> -DWORK=<scratch folder> -P check_screenshot_run.cmake
# A scripted picture of the modeller leaves the user's settings alone: with empty folders
# for the preferences and data, it writes its picture and no file into either folder (the
# program's own data folder is made wherever its preferences are looked up).
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config ${WORK}/data)
set(picture ${WORK}/modeller.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          XDG_CONFIG_HOME=${WORK}/config XDG_DATA_HOME=${WORK}/data
          ${MODELLER} --screenshot ${picture}
  RESULT_VARIABLE status
  TIMEOUT 240)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the screenshot run ended with ${status}")
endif()
if(NOT EXISTS ${picture})
  message(FATAL_ERROR "the screenshot run wrote no picture")
endif()
file(GLOB_RECURSE written LIST_DIRECTORIES false ${WORK}/config/* ${WORK}/data/*)
if(written)
  message(FATAL_ERROR "the screenshot run wrote into the user's folders: ${written}")
endif()
