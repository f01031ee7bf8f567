# One static library per folder of src/, one GoogleTest program per folder of tests/.
# Files are picked up by glob, so adding a source file needs no edit here; only a new
# folder or a new dependency between folders is declared below.

# Library folders in dependency order, each with what it links.
# Folders marked QT need Qt and are skipped in the Qt-free fuzz build.
set(NAVO_LIBRARIES
  "platform|"
  "foundation|navo_platform"
  "language|navo_foundation;navo_platform"
  "geometry|navo_foundation;navo_language;navo_platform"
  "geometry/curves|navo_geometry;navo_foundation;navo_language;navo_platform"
  "geometry/subdivision|navo_geometry_curves;navo_geometry;navo_foundation;navo_language;navo_platform"
  "platform/qt|QT;navo_foundation;navo_platform;Qt6::Widgets"
  "controls|QT;navo_platform_qt;navo_language;navo_foundation;navo_platform;Qt6::Widgets"
  "translation|QT;navo_controls;navo_platform_qt;navo_language;navo_foundation;navo_platform;Qt6::Widgets"
)

function(navo_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} "navo_${name}" PARENT_SCOPE)
endfunction()

function(navo_add_libraries)
  cmake_parse_arguments(ARG "NO_QT" "" "" ${ARGN})
  # An entry's own ";" splits it into several list items: join each entry back up.
  set(entries "")
  foreach(item ${NAVO_LIBRARIES})
    if(item MATCHES "\\|" OR NOT entries)
      list(APPEND entries "${item}")
    else()
      list(POP_BACK entries last)
      list(APPEND entries "${last},${item}")
    endif()
  endforeach()
  foreach(entry ${entries})
    string(REPLACE "," ";" entry "${entry}")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(LENGTH parts n)
    set(deps "")
    if(n GREATER 1)
      list(SUBLIST parts 1 -1 deps)
    endif()
    list(FIND deps QT qt_index)
    if(NOT qt_index EQUAL -1)
      if(ARG_NO_QT)
        continue()
      endif()
      list(REMOVE_ITEM deps QT)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    navo_target_name(${folder} target)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    set(link_deps "")
    foreach(dep ${deps})
      if(TARGET ${dep} OR dep MATCHES "::")
        list(APPEND link_deps ${dep})
      endif()
    endforeach()
    target_link_libraries(${target} PUBLIC ${link_deps})
  endforeach()
endfunction()

# tests/<folder>/*.cpp becomes test_<folder>, linked with navo_<folder> and what it links.
# tests/<folder>/extra_links.cmake may list further targets in NAVO_TEST_EXTRA_LINKS.
function(navo_add_tests)
  include(GoogleTest)
  file(GLOB test_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir ${test_dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    if(name STREQUAL "data")
      continue()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    set(target test_${name})
    add_executable(${target} ${sources})
    set(folder_lib navo_${name})
    if(name STREQUAL "platform_qt")
      set(folder_lib navo_platform_qt)
    endif()
    set(NAVO_TEST_EXTRA_LINKS "")
    if(EXISTS ${dir}/extra_links.cmake)
      include(${dir}/extra_links.cmake)
    endif()
    if(TARGET ${folder_lib})
      target_link_libraries(${target} PRIVATE ${folder_lib})
    endif()
    target_link_libraries(${target} PRIVATE ${NAVO_TEST_EXTRA_LINKS} GTest::gtest GTest::gmock)
    if(NOT EXISTS ${dir}/main.cpp)
      target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
      NAVO_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      NAVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      NAVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      # One value per property: a ";" list would be split into separate arguments here.
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
                 TIMEOUT 300)
  endforeach()
endfunction()
