# One static library per folder of src/, one GoogleTest program per folder of tests/.
# Files are picked up by glob, so adding a source file needs no edit here; only a new
# folder or a new dependency is declared below.
#
# Every link of the project is declared in this file, in one form: "<name>|<link>;<link>...".
# A link is one of
#   navo_<folder>   the library of a folder of src/ ("/" becomes "_": navo_platform_qt),
#   Some::Target    an imported target (Qt6::Widgets, Eigen3::Eigen),
#   QT              (libraries only) the folder needs Qt; the Qt-free fuzz build leaves it out,
#   ROOMS           (libraries only) the folder's sub-folders without a line of their own are
#                   rooms of this library, their sources compiled into it,
#   EVERY_LIBRARY   (programs only) every library, each linked whole.
# A name that is none of these stops the configure, so a typo cannot pass unnoticed.

# Library folders of src/, one line each, in dependency order: a library links only
# libraries declared above it.
set(NAVO_LIBRARIES
  "platform|"
  "platform/http|navo_platform;CURL::libcurl"
  "foundation|navo_platform;GIF::GIF"
  "language|navo_foundation;navo_platform"
  "geometry|navo_foundation;navo_platform"
  "geometry/curves|navo_geometry;navo_foundation;navo_language;navo_platform"
  "geometry/dxf|navo_geometry_curves;navo_geometry;navo_foundation;navo_language;navo_platform"
  "geometry/surfaces|navo_geometry_curves;navo_geometry;navo_foundation;navo_language;navo_platform"
  "geometry/subdivision|navo_geometry_curves;navo_geometry;navo_foundation;navo_language;navo_platform"
  "report|navo_geometry;navo_foundation;navo_language;navo_platform"
  "graph|navo_report;navo_geometry;navo_foundation;navo_language;navo_platform"
  "render|navo_geometry;navo_foundation;navo_language;navo_platform"
  "geometry/mesh|navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_foundation;navo_language;navo_platform"
  "exchange/formats|navo_geometry_surfaces;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_foundation;navo_language;navo_platform"
  "exchange/update|navo_report;navo_geometry;navo_foundation;navo_language;navo_platform;PkgConfig::SODIUM"
  "model|navo_graph;navo_report;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "model/hydrostatics|navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "tanks|navo_graph;navo_report;navo_model_hydrostatics;navo_model;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "tanks/sections|navo_tanks;navo_graph;navo_render;Clipper::Clipper;navo_report;navo_model_hydrostatics;navo_model;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;navo_geometry_dxf"
  "stability/resistance|navo_model;navo_graph;navo_report;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "stability|navo_stability_resistance;navo_model_hydrostatics;navo_model;navo_graph;navo_report;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "loading/solver|navo_stability;navo_tanks;navo_stability_resistance;navo_model_hydrostatics;navo_model;navo_graph;navo_report;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "loading/cargo|navo_tanks_sections;navo_tanks;navo_render;Clipper::Clipper;navo_graph;navo_report;navo_model_hydrostatics;navo_exchange_formats;navo_model;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "loading|navo_loading_cargo;navo_exchange_formats;navo_loading_solver;navo_tanks_sections;navo_stability;navo_stability_resistance;navo_graph;navo_tanks;navo_report;navo_model_hydrostatics;navo_model;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "loading/exchange|navo_loading;navo_loading_cargo;navo_exchange_formats;navo_loading_solver;navo_tanks_sections;navo_stability;navo_stability_resistance;navo_graph;navo_tanks;navo_report;navo_model_hydrostatics;navo_model;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "damage/oil_outflow|navo_stability;navo_tanks;navo_model_hydrostatics;navo_model;navo_graph;navo_report;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "damage|navo_loading;navo_loading_cargo;navo_exchange_formats;navo_loading_solver;navo_tanks_sections;navo_stability;navo_stability_resistance;navo_graph;navo_tanks;navo_render;Clipper::Clipper;navo_report;navo_model_hydrostatics;navo_model;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "damage/probabilistic|navo_damage;navo_loading;navo_loading_cargo;navo_exchange_formats;navo_loading_solver;navo_tanks_sections;navo_stability;navo_stability_resistance;navo_graph;navo_tanks;navo_render;Clipper::Clipper;navo_report;navo_model_hydrostatics;navo_model;navo_geometry_mesh;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "ship|navo_damage_probabilistic;navo_damage;navo_damage_oil_outflow;navo_loading;navo_loading_cargo;navo_stability;navo_tanks_sections;navo_tanks;navo_model_hydrostatics;navo_geometry_mesh;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;navo_geometry_dxf"
  "ship/hydrostatics|navo_ship;navo_model_hydrostatics;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;navo_loading_solver;navo_stability;navo_tanks"
  "ship/view|navo_ship;navo_render;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform"
  "exchange/model_files|navo_ship;navo_damage_probabilistic;navo_damage;navo_damage_oil_outflow;navo_loading;navo_tanks_sections;navo_tanks;navo_model_hydrostatics;navo_geometry_mesh;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;navo_geometry_dxf"
  "commands|ROOMS;navo_damage_probabilistic;navo_damage;navo_damage_oil_outflow;navo_loading_exchange;navo_loading_solver;navo_exchange_formats;navo_geometry_surfaces;navo_geometry_mesh;navo_ship;navo_loading;navo_loading_cargo;navo_tanks;navo_tanks_sections;navo_model_hydrostatics;navo_stability;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;navo_geometry_dxf;navo_exchange_update;navo_platform_http;navo_exchange_model_files;navo_ship_hydrostatics"
  "platform/qt|QT;navo_platform;Qt6::Widgets;Qt6::PrintSupport"
  "controls|QT;navo_platform_qt;navo_geometry;navo_language;navo_foundation;navo_platform;Qt6::Widgets"
  "dialogs/render|QT;navo_render;navo_controls;navo_platform_qt;navo_language;navo_foundation;navo_platform;Qt6::Widgets"
  "translation|QT;navo_controls;navo_platform_qt;navo_language;navo_foundation;navo_platform;Qt6::Widgets"
  "dialogs/report|QT;navo_report;navo_platform_qt;navo_geometry;navo_foundation;navo_language;navo_platform;Qt6::Widgets"
  "dialogs/damage|QT;navo_commands;navo_damage_probabilistic;navo_damage_oil_outflow;navo_damage;navo_stability;navo_model_hydrostatics;navo_ship;navo_loading;navo_loading_solver;navo_tanks;navo_controls;navo_render;navo_platform_qt;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;Qt6::Widgets;navo_ship_view;navo_exchange_model_files;navo_ship_hydrostatics"
  "dialogs/analysis|QT;navo_commands;navo_damage_probabilistic;navo_damage_oil_outflow;navo_damage;navo_stability;navo_model_hydrostatics;navo_ship;navo_loading;navo_loading_solver;navo_tanks;navo_controls;navo_render;navo_platform_qt;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;Qt6::Widgets;navo_ship_view;navo_exchange_model_files;navo_ship_hydrostatics;navo_dialogs_damage"
  "dialogs/tanks|QT;navo_commands;navo_loading_solver;navo_loading;navo_ship;navo_stability;navo_model_hydrostatics;navo_tanks;navo_controls;navo_platform_qt;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;Qt6::Widgets;navo_damage_probabilistic;navo_loading_cargo;navo_render;navo_tanks_sections;navo_geometry_mesh;navo_ship_view"
  "dialogs/loading|QT;navo_commands;navo_loading_solver;navo_loading;navo_ship;navo_stability;navo_model_hydrostatics;navo_tanks;navo_controls;navo_platform_qt;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;Qt6::Widgets;navo_damage_probabilistic;navo_loading_cargo;navo_render;navo_tanks_sections;navo_geometry_mesh;navo_ship_view;navo_dialogs_tanks"
  "dialogs/modelling|QT;navo_dialogs_loading;navo_dialogs_analysis;navo_commands;navo_damage;navo_loading;navo_exchange_formats;navo_ship_view;navo_ship_hydrostatics;navo_stability;navo_model_hydrostatics;navo_ship;navo_tanks;navo_dialogs_report;navo_dialogs_render;navo_render;navo_controls;navo_platform_qt;navo_stability_resistance;navo_graph;navo_report;navo_model;navo_geometry_subdivision;navo_geometry_mesh;navo_geometry_curves;navo_geometry;navo_language;navo_foundation;navo_platform;Qt6::Widgets;Qt6::Svg;navo_exchange_update;navo_exchange_model_files;navo_dialogs_tanks;navo_dialogs_damage"
)

# What programs link besides their defaults, one line each:
#   test_<folder>  tests/<folder>/, which always links navo_<folder> when there is one;
#   <name>_fuzz    fuzz/<name>_fuzz.cpp, and <name>_bench  bench/<name>_bench.cpp, which
#                  always link navo_foundation and navo_platform;
#   <program>      app/<program>/.
set(NAVO_PROGRAM_LINKS
  "test_all_libraries|EVERY_LIBRARY"
  "test_controls|Qt6::Test"
  "test_geometry|Eigen3::Eigen;Support::test_viewport"
  "test_geometry_dxf|navo_commands;navo_ship;Support::scripted_edit_dialogs"
  "test_geometry_mesh|Clipper::Clipper;Judges::CGAL;Support::test_viewport"
  "test_geometry_subdivision|OpenSubdiv::osdCPU;Qt6::Gui;Support::test_viewport"
  "test_platform_qt|Qt6::Test;navo_geometry;Support::test_viewport"
  "test_translation|Qt6::Test"
  "test_render|Qt6::Test;Eigen3::Eigen;navo_platform_qt;Qt6::Gui"
  "test_dialogs_render|Qt6::Test"
  "test_graph|navo_platform_qt"
  "test_report|navo_platform_qt;Qt6::Gui"
  "test_dialogs_report|Qt6::Test;navo_stability_resistance;navo_controls"
  "test_stability|navo_platform_qt;navo_ship"
  "test_model|navo_ship;Support::test_viewport"
  "test_ship|Support::test_viewport"
  "test_damage_oil_outflow|navo_ship;navo_platform_qt;Qt6::Gui"
  "oil_outflow_bench|navo_ship"
  "load_case_bench|navo_ship"
  "test_loading_solver|navo_ship;navo_platform_qt;Qt6::Gui;Support::test_viewport"
  "test_tanks|Judges::CGAL"
  "test_commands|Judges::CGAL;navo_ship_hydrostatics;Support::scripted_edit_dialogs"
  "test_exchange_model_files|navo_commands;Support::scripted_edit_dialogs"
  "test_tanks_sections|navo_ship;navo_platform_qt;Qt6::Gui;Support::test_viewport"
  "test_loading|navo_ship;navo_platform_qt;Qt6::Gui;Support::test_viewport"
  "test_loading_cargo|navo_exchange_formats;Support::test_viewport"
  "test_exchange_update|navo_platform_http;navo_commands;navo_ship;Support::scripted_edit_dialogs"
  "test_loading_exchange|navo_ship"
  "test_damage|navo_ship;navo_platform_qt;Qt6::Gui"
  "test_damage_probabilistic|navo_ship;navo_platform_qt;Qt6::Gui;Support::test_viewport"
  "test_model_qt|navo_ship;navo_platform_qt;Qt6::Widgets;Qt6::Test"
  "test_ship_view|navo_platform_qt;navo_ship_hydrostatics;Qt6::Widgets;Qt6::Test"
  "test_dialogs_modelling|Qt6::Test;Qt6::Svg;Support::scripted_edit_dialogs"
  "test_dialogs_analysis|Qt6::Test;navo_dialogs_report;navo_dialogs_render;Support::scripted_edit_dialogs"
  "test_dialogs_damage|Qt6::Test;Support::scripted_edit_dialogs"
  "test_dialogs_loading|Qt6::Test;navo_ship_hydrostatics;navo_dialogs_damage;Support::test_viewport;Support::scripted_edit_dialogs"
  "test_dialogs_tanks|Qt6::Test;navo_ship_hydrostatics;navo_dialogs_loading;Support::scripted_edit_dialogs"
  "test_geometry_curves|Support::test_viewport"
  "test_geometry_surfaces|Support::test_viewport"
  "test_ship_hydrostatics|Support::test_viewport"
  "geometry_fuzz|navo_geometry"
  "dxf_reader_fuzz|navo_geometry_dxf"
  "language_file_fuzz|navo_language"
  "number_text_fuzz|navo_geometry"
  "model_file_fuzz|navo_ship"
  "exchange_files_fuzz|navo_loading_exchange"
  "report_fuzz|navo_report"
  "html_parser_fuzz|navo_report"
  "mesh_record_fuzz|navo_geometry_mesh"
  "cargo_model_file_fuzz|navo_loading_cargo;navo_exchange_formats"
  "tank_block_fuzz|navo_tanks"
  "tank_list_file_fuzz|navo_ship"
  "damage_block_fuzz|navo_ship"
  "prob_damage_block_fuzz|navo_ship"
  "tank_external_file_fuzz|navo_tanks"
  "tank_text_file_fuzz|navo_tanks"
  "arrangement_block_fuzz|navo_tanks_sections"
  "criteria_file_fuzz|navo_stability"
  "polygon_fuzz|navo_geometry_mesh"
  "subdivision_surface_fuzz|navo_geometry_subdivision"
  "iges_reader_fuzz|navo_exchange_formats"
  "stl_reader_fuzz|navo_exchange_formats"
  "michlet_waves_fuzz|navo_exchange_formats"
  "offsets_file_fuzz|navo_exchange_formats"
  "polycad_file_fuzz|navo_exchange_formats"
  "carlsson_file_fuzz|navo_exchange_formats"
  "carene_file_fuzz|navo_exchange_formats"
  "vrml_reader_fuzz|navo_exchange_formats;navo_geometry_subdivision"
  "nef_file_fuzz|navo_exchange_model_files"
  "part_file_fuzz|navo_exchange_model_files"
  "ghs_file_fuzz|navo_exchange_formats"
  "update_package_fuzz|navo_exchange_update"
  "update_list_fuzz|navo_exchange_update"
  "update_bench|navo_exchange_update"
  "language_file_bench|navo_language"
  "hostile_file_bench|navo_language;navo_exchange_formats"
  "graph_bench|navo_graph"
  "report_bench|navo_report;navo_platform_qt"
  "render_bench|navo_render"
  "ship_view_bench|navo_ship_view"
  "modeller_bench|navo_dialogs_modelling;Support::scripted_edit_dialogs"
  "resistance_bench|navo_dialogs_analysis;Support::scripted_edit_dialogs"
  "load_case_editor_bench|navo_dialogs_loading;navo_ship_hydrostatics"
  "commands_bench|navo_commands"
  "tank_dialogs_bench|navo_dialogs_loading"
  "hydrostatic_analysis_bench|navo_commands"
  "curves_bench|navo_geometry_curves"
  "dxf_bench|navo_commands;navo_ship;navo_geometry_dxf"
  "hydrostatics_bench|navo_model_hydrostatics;navo_geometry_subdivision;navo_geometry"
  "subdivision_bench|navo_geometry_subdivision;OpenSubdiv::osdCPU"
  "subdivision_sections_bench|navo_geometry_subdivision"
  "subdivision_import_bench|navo_geometry_subdivision"
  "geometry_commands_bench|navo_commands"
  "layer_cfd_bench|navo_commands"
  "iges_bench|navo_exchange_formats"
  "mesh_files_bench|navo_exchange_formats;navo_geometry_subdivision"
  "offsets_bench|navo_commands"
  "stability_bench|navo_stability"
  "limiting_vcg_bench|navo_ship;navo_stability"
  "damage_bench|navo_ship"
  "prob_report_bench|navo_ship"
  "mesh_bench|navo_geometry_mesh;CGAL::CGAL"
  "translation_editor_bench|navo_translation"
  "make_master|navo_translation;navo_dialogs_render"
  "translation_editor|navo_translation"
  "modeller|navo_dialogs_modelling"
  "render_pictures|navo_render;navo_platform_qt;Qt6::Widgets"
)


# Test doubles shared by the test programs and benchmarks, each a static library of its
# own built only with them (never part of a library of src/): "<name>|<links>" builds
# tests/support/<name>.cpp as the target Support::<name>, which programs name in
# NAVO_PROGRAM_LINKS. Links are navo_ libraries or imported targets.
set(NAVO_TEST_SUPPORT
  "test_viewport|navo_geometry;navo_platform"
  "scripted_edit_dialogs|navo_commands"
)

function(navo_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} "navo_${name}" PARENT_SCOPE)
endfunction()

# The library a file of src/ belongs to: its folder, or the nearest folder above it with a
# line of its own (rooms such as commands/files, and header-only sub-folders, belong to
# the library above them).
# lib_NAMES holds the library folders (navo_read_table(NAVO_LIBRARIES lib)).
function(navo_library_of relative out)
  get_filename_component(folder "${relative}" DIRECTORY)
  while(NOT folder STREQUAL "" AND NOT folder IN_LIST lib_NAMES)
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The lines of Text as a list in out, one item per line, for the source checks: the
# characters that CMake lists treat specially are replaced first ("\\" by "/", ";" by ",",
# "[" and "]" by "{" and "}").
function(navo_source_lines text out)
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "{" text "${text}")
  string(REPLACE "]" "}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Reads the table in the variable table into <prefix>_NAMES (the names in order) and
# <prefix>_LINKS_<name> (each name's links), in the caller's scope. CMake splits an entry
# at its own ";", so an item holding "|" begins an entry and the items after it continue it.
function(navo_read_table table prefix)
  set(names "")
  set(current "")
  foreach(item IN LISTS ${table})
    if(item MATCHES "^([^|]*)\\|(.*)$")
      set(current "${CMAKE_MATCH_1}")
      if(current STREQUAL "")
        message(FATAL_ERROR "cmake/navo.cmake: ${table} has an entry without a name: \"${item}\"")
      endif()
      if(current IN_LIST names)
        message(FATAL_ERROR "cmake/navo.cmake: ${table} declares \"${current}\" twice")
      endif()
      list(APPEND names "${current}")
      set(links_${current} "${CMAKE_MATCH_2}")
    elseif(current STREQUAL "")
      message(FATAL_ERROR "cmake/navo.cmake: ${table} entry \"${item}\" is not \"<name>|<links>\"")
    else()
      list(APPEND links_${current} "${item}")
    endif()
  endforeach()
  set(${prefix}_NAMES "${names}" PARENT_SCOPE)
  foreach(name IN LISTS names)
    set(${prefix}_LINKS_${name} "${links_${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Checks the links owner declares and sets out to what it links. known lists the navo
# libraries owner may name; those declared but not built (no sources, or Qt in the
# Qt-free build) are left out. Sets <out>_QT when QT is among them.
function(navo_resolve_links owner links known out)
  get_property(built GLOBAL PROPERTY NAVO_BUILT_LIBRARIES)
  set(resolved "")
  set(qt FALSE)
  foreach(link IN LISTS links)
    if(link STREQUAL "")
      continue()
    elseif(link STREQUAL "QT")
      set(qt TRUE)
    elseif(link STREQUAL "ROOMS")
      continue()
    elseif(link STREQUAL "EVERY_LIBRARY")
      # Every object of every library goes in, so two libraries defining the same
      # symbol fail the link; the plain names after it bring what the libraries link.
      set(archives "")
      foreach(library IN LISTS built)
        list(APPEND archives "$<TARGET_FILE:${library}>")
      endforeach()
      string(JOIN "," archives ${archives})
      list(APPEND resolved "-Wl,--whole-archive,${archives},--no-whole-archive" ${built})
    elseif(link MATCHES "^navo_")
      if(NOT link IN_LIST known)
        message(FATAL_ERROR "cmake/navo.cmake: ${owner} links \"${link}\", "
                            "which is not a library declared above it in NAVO_LIBRARIES")
      endif()
      if(link IN_LIST built)
        list(APPEND resolved "${link}")
      endif()
    elseif(link MATCHES "::")
      if(NOT TARGET "${link}")
        message(FATAL_ERROR "cmake/navo.cmake: ${owner} links \"${link}\", which is no known target "
                            "(a typo, or its find_package is missing)")
      endif()
      list(APPEND resolved "${link}")
    else()
      message(FATAL_ERROR "cmake/navo.cmake: ${owner} links \"${link}\", which is neither a navo_ "
                          "library, an imported target nor QT")
    endif()
  endforeach()
  set(${out} "${resolved}" PARENT_SCOPE)
  set(${out}_QT ${qt} PARENT_SCOPE)
endfunction()

# The library whose sources folder holds: its own line, or a room of the nearest folder
# above it whose line says ROOMS; empty when neither. Needs lib_LINKS_* in the caller's scope.
function(navo_library_of_folder folder names out)
  set(at "${folder}")
  while(NOT at STREQUAL "")
    if(at IN_LIST names)
      if(at STREQUAL folder OR "ROOMS" IN_LIST lib_LINKS_${at})
        set(${out} "${at}" PARENT_SCOPE)
      else()
        set(${out} "" PARENT_SCOPE)
      endif()
      return()
    endif()
    get_filename_component(at "${at}" DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Every folder of src/ with sources must be declared, every program named in
# NAVO_PROGRAM_LINKS must exist, and links are declared nowhere else.
function(navo_check_declarations)
  navo_read_table(NAVO_LIBRARIES lib)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(dir "${source}" DIRECTORY)
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}/src" "${dir}")
    navo_library_of_folder("${folder}" "${lib_NAMES}" owner)
    if(owner STREQUAL "")
      message(FATAL_ERROR "cmake/navo.cmake: src/${folder} has sources but no line in NAVO_LIBRARIES")
    endif()
  endforeach()
  foreach(folder IN LISTS lib_NAMES)
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${folder}")
      message(FATAL_ERROR "cmake/navo.cmake: NAVO_LIBRARIES names src/${folder}, which does not exist")
    endif()
  endforeach()

  navo_read_table(NAVO_PROGRAM_LINKS program)
  foreach(name IN LISTS program_NAMES)
    if(name MATCHES "^test_(.+)$")
      set(path "tests/${CMAKE_MATCH_1}")
    elseif(name MATCHES "_fuzz$")
      set(path "fuzz/${name}.cpp")
    elseif(name MATCHES "_bench$")
      set(path "bench/${name}.cpp")
    else()
      set(path "app/${name}")
    endif()
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${path}")
      message(FATAL_ERROR "cmake/navo.cmake: NAVO_PROGRAM_LINKS names ${name}, but there is no ${path}")
    endif()
  endforeach()

  file(GLOB elsewhere ${CMAKE_SOURCE_DIR}/tests/*/extra_links.cmake
                      ${CMAKE_SOURCE_DIR}/fuzz/*.links ${CMAKE_SOURCE_DIR}/bench/*.links)
  if(elsewhere)
    message(FATAL_ERROR "cmake/navo.cmake: declare these links in NAVO_PROGRAM_LINKS instead: ${elsewhere}")
  endif()
endfunction()

# Clipper (Boolean operations on polygons) has no CMake package: found directly, for the
# tank sections and the tests that judge with it.
macro(navo_find_clipper)
  if(NOT TARGET Clipper::Clipper)
    find_library(NAVO_CLIPPER_LIBRARY polyclipping REQUIRED)
    find_path(NAVO_CLIPPER_INCLUDE clipper.hpp PATH_SUFFIXES polyclipping REQUIRED)
    add_library(Clipper::Clipper UNKNOWN IMPORTED GLOBAL)
    set_target_properties(Clipper::Clipper PROPERTIES IMPORTED_LOCATION "${NAVO_CLIPPER_LIBRARY}"
                                                      INTERFACE_INCLUDE_DIRECTORIES "${NAVO_CLIPPER_INCLUDE}")
  endif()
endmacro()

function(navo_add_libraries)
  cmake_parse_arguments(ARG "NO_QT" "" "" ${ARGN})
  navo_find_clipper()
  # GIF writing (animated pictures): CMake's own module finds Debian's libgif.
  # Global, as the programs of other folders link it through the foundation library.
  if(NOT TARGET GIF::GIF)
    find_package(GIF REQUIRED)
    set_target_properties(GIF::GIF PROPERTIES IMPORTED_GLOBAL TRUE)
  endif()
  # The online update: Ed25519 signatures of its lists and packages (libsodium, found by
  # pkg-config) and its HTTPS transfers (libcurl).
  if(NOT TARGET PkgConfig::SODIUM)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
  endif()
  if(NOT TARGET CURL::libcurl)
    find_package(CURL REQUIRED)
    set_target_properties(CURL::libcurl PROPERTIES IMPORTED_GLOBAL TRUE)
  endif()
  navo_check_declarations()
  navo_read_table(NAVO_LIBRARIES lib)
  set(declared "")
  set(built "")
  foreach(folder IN LISTS lib_NAMES)
    navo_target_name(${folder} target)
    set(links "${lib_LINKS_${folder}}")
    if(ARG_NO_QT AND "QT" IN_LIST links)
      list(APPEND declared ${target})
      continue()
    endif()
    navo_resolve_links(${target} "${links}" "${declared}" links)
    list(APPEND declared ${target})
    if("ROOMS" IN_LIST lib_LINKS_${folder})
      # Rooms are sub-folders without a line of their own; a sub-folder with one is its
      # own library.
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
      foreach(file IN LISTS sources headers)
        get_filename_component(dir "${file}" DIRECTORY)
        file(RELATIVE_PATH sub "${CMAKE_SOURCE_DIR}/src" "${dir}")
        navo_library_of_folder("${sub}" "${lib_NAMES}" owner)
        if(NOT owner STREQUAL folder)
          list(REMOVE_ITEM sources "${file}")
          list(REMOVE_ITEM headers "${file}")
        endif()
      endforeach()
    else()
      file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
      file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    endif()
    if(NOT sources)
      continue()
    endif()
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${links})
    if(links_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      # The files under the folder's resources/ (pictures) go into the program as Qt
      # resources, found as ":/<folder>/<path below resources/>".
      file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/resources/*)
      if(resources)
        qt_add_resources(${target} ${target}_resources PREFIX "/${folder}"
                         BASE ${CMAKE_SOURCE_DIR}/src/${folder}/resources FILES ${resources})
      endif()
    endif()
    if(NAVO_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NAVO_UNITY_BATCH})
    endif()
    if(ARG_NO_QT)
      # The fuzz build compiles only the libraries its targets link.
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
    list(APPEND built ${target})
    set_property(GLOBAL PROPERTY NAVO_BUILT_LIBRARIES "${built}")
  endforeach()
  set_property(GLOBAL PROPERTY NAVO_DECLARED_LIBRARIES "${declared}")
endfunction()

# Links program (a test, fuzz, benchmark or app target) with defaults and what
# NAVO_PROGRAM_LINKS declares for it.
function(navo_link_program program)
  navo_read_table(NAVO_PROGRAM_LINKS table)
  get_property(declared GLOBAL PROPERTY NAVO_DECLARED_LIBRARIES)
  navo_resolve_links(${program} "${ARGN};${table_LINKS_${program}}" "${declared}" links)
  if(links_QT)
    message(FATAL_ERROR "cmake/navo.cmake: QT is for libraries; ${program} links the Qt targets it uses")
  endif()
  target_link_libraries(${program} PRIVATE ${links})
  # Only code that uses Qt needs the meta-object compiler.
  if(links MATCHES "(^|;)Qt6::")
    set_target_properties(${program} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# The independent judges of tests and benchmarks, as imported targets the link table can
# name: Eigen (dense matrices), OpenSubdiv (subdivision), Clipper (polygon triangulations)
# and CGAL (mesh volumes and clipping). Debian's OpenSubdiv CMake package names a static
# library it does not ship, so it is found directly.
macro(navo_find_judges)
  find_package(Eigen3 REQUIRED NO_MODULE)
  if(NOT TARGET OpenSubdiv::osdCPU)
    find_library(NAVO_OSD_CPU osdCPU REQUIRED)
    add_library(OpenSubdiv::osdCPU UNKNOWN IMPORTED)
    set_target_properties(OpenSubdiv::osdCPU PROPERTIES IMPORTED_LOCATION ${NAVO_OSD_CPU})
  endif()
  navo_find_clipper()
  find_package(CGAL REQUIRED)
  # The tests judge with CGAL through tests/support/cgal_judge.h: its code is compiled
  # once, without sanitizers or debug information, for every program that links it.
  if(NOT TARGET Judges::CGAL)
    add_library(navo_judge_cgal STATIC ${CMAKE_SOURCE_DIR}/tests/support/cgal_judge.cpp)
    target_include_directories(navo_judge_cgal PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(navo_judge_cgal PRIVATE CGAL::CGAL)
    target_compile_options(navo_judge_cgal PRIVATE -fno-sanitize=all -g0)
    add_library(Judges::CGAL ALIAS navo_judge_cgal)
  endif()
endmacro()

# The libraries of NAVO_TEST_SUPPORT, for the tests and the benchmarks.
function(navo_add_test_support)
  navo_read_table(NAVO_TEST_SUPPORT support)
  get_property(declared GLOBAL PROPERTY NAVO_DECLARED_LIBRARIES)
  foreach(name IN LISTS support_NAMES)
    set(source ${CMAKE_SOURCE_DIR}/tests/support/${name}.cpp)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "cmake/navo.cmake: NAVO_TEST_SUPPORT names ${name}, but there is no tests/support/${name}.cpp")
    endif()
    navo_resolve_links(navo_support_${name} "${support_LINKS_${name}}" "${declared}" links)
    if(links_QT)
      message(FATAL_ERROR "cmake/navo.cmake: QT is for libraries of src/; ${name} links the Qt targets it uses")
    endif()
    add_library(navo_support_${name} STATIC ${source} ${CMAKE_SOURCE_DIR}/tests/support/${name}.h)
    target_include_directories(navo_support_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(navo_support_${name} PUBLIC ${links})
    add_library(Support::${name} ALIAS navo_support_${name})
  endforeach()
endfunction()

# tests/<folder>/*.cpp becomes test_<folder>, linked with navo_<folder> and what it links,
# and with the sanitizers' defaults.
function(navo_add_tests)
  get_property(built GLOBAL PROPERTY NAVO_BUILT_LIBRARIES)
  # The sanitizers' defaults of the programs built from tests/ (window_pictures too),
  # compiled once; its object goes into each.
  add_library(navo_sanitizer_defaults OBJECT ${CMAKE_SOURCE_DIR}/tests/support/sanitizer_defaults.cpp)
  file(GLOB test_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir ${test_dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    # Test data, the helpers the test programs share and the program that takes pictures of
    # windows are no test programs.
    if(name STREQUAL "data" OR name STREQUAL "support" OR name STREQUAL "pictures")
      continue()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    set(target test_${name})
    add_executable(${target} ${sources})
    if(NAVO_UNITY)
      # Test files keep their helpers in anonymous namespaces with distinct names, so a
      # batch compiles as the files do one by one (library sources likewise).
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NAVO_UNITY_BATCH})
    endif()
    set(own_library "")
    if(navo_${name} IN_LIST built)
      set(own_library navo_${name})
    endif()
    navo_link_program(${target} ${own_library})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock navo_sanitizer_defaults)
    if(NOT EXISTS ${dir}/main.cpp)
      target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    # A position-dependent program starts without relocating itself, which halves the
    # start-up of these large sanitizer builds.
    target_link_options(${target} PRIVATE -no-pie)
    target_compile_definitions(${target} PRIVATE
      NAVO_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      NAVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      NAVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # CTest lists the program's tests when it starts and runs them a suite at a time.
    set(groups ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake)
    file(GENERATE OUTPUT ${groups} CONTENT
      "set(NAVO_TEST_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(NAVO_TEST_FOLDER [==[${name}]==])
set(NAVO_TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(NAVO_TEST_LSAN_SUPPRESSIONS [==[${CMAKE_SOURCE_DIR}/tests/lsan.supp]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/test_groups.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${groups})
  endforeach()
  # The sanitizers' test loads a library of thread-locals as Qt loads its plugins.
  add_library(navo_loaded_thread_local MODULE ${CMAKE_SOURCE_DIR}/tests/support/loaded_thread_local.cpp)
  add_dependencies(test_sanitizers navo_loaded_thread_local)
  target_compile_definitions(test_sanitizers PRIVATE
    NAVO_LOADED_THREAD_LOCAL="$<TARGET_FILE:navo_loaded_thread_local>")
endfunction()

# tests/pictures/: a program that opens a window of the modeller as a user does and saves
# a picture of it (scripts/window-pictures runs it under Xvfb), with the tests' sanitizer
# defaults.
function(navo_add_window_pictures)
  add_executable(window_pictures ${CMAKE_SOURCE_DIR}/tests/pictures/window_pictures.cpp)
  navo_link_program(window_pictures navo_dialogs_modelling Support::scripted_edit_dialogs)
  target_link_libraries(window_pictures PRIVATE GTest::gtest navo_sanitizer_defaults)
  target_include_directories(window_pictures PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# The checks that keep the layout: every Qt-free header of src/ compiles in one
# translation unit together with every other (so no two declare one name differently),
# every #include follows a link declared above (cmake/check_includes.cmake), and no room
# of a library includes another room or is included by its root, nor defines a function
# its root declares (cmake/check_rooms.cmake).
function(navo_add_layout_checks)
  navo_read_table(NAVO_LIBRARIES lib)
  set(qt_folders "")
  foreach(folder IN LISTS lib_NAMES)
    if("QT" IN_LIST lib_LINKS_${folder})
      list(APPEND qt_folders "${folder}")
    endif()
  endforeach()
  file(GLOB_RECURSE headers RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h)
  list(SORT headers)
  set(text "// Generated by cmake/navo.cmake: every Qt-free header of src/ in one translation unit.\n")
  foreach(header IN LISTS headers)
    set(qt FALSE)
    foreach(folder IN LISTS qt_folders)
      string(FIND "${header}" "${folder}/" at)
      if(at EQUAL 0)
        set(qt TRUE)
      endif()
    endforeach()
    file(STRINGS ${CMAKE_SOURCE_DIR}/src/${header} qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
    if(qt OR qt_includes)
      continue()
    endif()
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  set(unit ${CMAKE_BINARY_DIR}/navo_all_headers.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "${text}")
  add_library(navo_all_headers OBJECT EXCLUDE_FROM_ALL ${unit})
  target_include_directories(navo_all_headers PRIVATE ${CMAKE_SOURCE_DIR}/src)
  set_target_properties(navo_all_headers PROPERTIES AUTOMOC OFF)
  add_test(NAME layout.HeadersCompileTogether
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target navo_all_headers)
  add_test(NAME layout.IncludesFollowDeclaredLinks
           COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake)
  add_test(NAME layout.RoomsIncludeNoOtherRoom
           COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_rooms.cmake)
  # The same check on a fixture whose rooms define functions their root declares, on one
  # line and over several: it names those, and none of the maker, member, declaration and
  # call beside them.
  add_test(NAME layout.RoomsCheckNamesARootFunctionDefinedInARoom
           COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/data/layout/rooms
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_rooms.cmake)
  set_tests_properties(layout.RoomsCheckNamesARootFunctionDefinedInARoom PROPERTIES
    PASS_REGULAR_EXPRESSION "files/save_room.cpp:14: the room files of commands defines AskToSave, which its root declares \\(src/commands/steps.h:8\\).*tanks/tank_room.cpp:6: the room tanks of commands defines CountTanks"
    FAIL_REGULAR_EXPRESSION "defines (RootCount|Twice|MakeFileCommands)")
  add_test(NAME layout.EditObjectDeclaresNoCommand
           COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_edit_object.cmake)
  # The same check on an edit object that still declares a command: it must name it.
  add_test(NAME layout.EditObjectCheckNamesACommand
           COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -DNAVO_EDIT_HEADER=${CMAKE_SOURCE_DIR}/tests/data/layout/edit_object_with_a_command.h
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_edit_object.cmake)
  set_tests_properties(layout.EditObjectCheckNamesACommand PROPERTIES
                       PASS_REGULAR_EXPRESSION "declares Tank_New, a command of the room tanks"
                       FAIL_REGULAR_EXPRESSION "declares (Tanks|File_Save)")
  # Every English literal of src/ is numbered in the user-string table, allowed with a
  # reason, or in a file still to move; prints how many are still to move.
  add_test(NAME layout.ShownTextsComeFromTheTable
           COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/cmake/check_user_texts.py ${CMAKE_SOURCE_DIR}
                   ${CMAKE_SOURCE_DIR}/cmake/user_texts_allowed.txt ${CMAKE_SOURCE_DIR}/cmake/user_texts_to_move.txt)
  set_tests_properties(layout.ShownTextsComeFromTheTable PROPERTIES
                       PASS_REGULAR_EXPRESSION "[0-9]+ English literal\\(s\\) in [0-9]+ file\\(s\\) still to move"
                       FAIL_REGULAR_EXPRESSION "fault\\(s\\) in the texts shown")
  # The same check on a fixture that shows English literals in messages (on one line, over
  # two lines, among symbols), in a menu item's tips, in a report's lines and as single-word
  # captions: it names each of them and none of the numbered texts, object names, symbols,
  # comments and #include lines beside them; a file still to move keeps its caption but not
  # its message box; a file on the list that holds no literal any more and an allow-list
  # entry that covers none are named too.
  add_test(NAME layout.ShownTextsCheckFindsEveryLiteral
           COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/cmake/check_user_texts.py ${CMAKE_SOURCE_DIR}/tests/data/user_texts
                   ${CMAKE_SOURCE_DIR}/tests/data/user_texts/allowed.txt ${CMAKE_SOURCE_DIR}/tests/data/user_texts/to_move.txt)
  set_tests_properties(layout.ShownTextsCheckFindsEveryLiteral PROPERTIES PASS_REGULAR_EXPRESSION
    "^2 English literal\\(s\\) in 1 file\\(s\\) still to move.*menu_tips.cpp:6: the English literal \"Open a model from a file.\".*shown_literals.cpp:5: .*shown_literals.cpp:6: .*shown_literals.cpp:9: .*shown_literals.cpp:10: .*shown_literals.cpp:11: .*form_captions.cpp:6: .*tool_captions.cpp:5: the English literal \"Print\".*tool_captions.cpp:6: the English literal \"Monohull\".*tool_captions.cpp:7: .*src/model/moved.cpp holds no English literal any more.*report_lines.cpp:5: the English literal \"Total weight of the cargo\".*allowed.txt:3: the entry .*[^0-9]13 fault\\(s\\) in the texts shown")
  add_test(NAME layout.EnginesNeverAsk
           COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_dialog_calls.cmake)
  add_test(NAME layout.EnginesKeepNoProcessState
           COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_kernel_globals.cmake)
  # The same check on a fixture of declarations run over two lines: it names each mutable
  # one at the line that begins it, and none of the constants and functions beside them.
  add_test(NAME layout.ProcessStateCheckReadsDeclarationsOverLines
           COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/data/process_state
                   -DNAVO_CHECK_LIBRARIES=geometry -P ${CMAKE_SOURCE_DIR}/cmake/check_kernel_globals.cmake)
  set_tests_properties(layout.ProcessStateCheckReadsDeclarationsOverLines PROPERTIES PASS_REGULAR_EXPRESSION
    "split_declarations.cpp:8: \"cache\".*:11: \"counter\".*:14: \"table\".*:25: \"seen\".*:33: \"instances\".*[^0-9]5 mutable variable")
  # And on fixtures of template arguments run over lines, of namespaces opened and closed
  # on one line, and of functions and classes written on one line.
  set(process_state_fixtures
      "TemplateArgumentsOverLines|templates|template_declarations.cpp:10: \"registry\".*:13: \"lookup\".*:27: \"memo\".*[^0-9]3 mutable variable"
      "OneLineNamespaces|namespaces|one_line_namespaces.cpp:4: \"hits\".*:5: \"depth\".*:9: \"last\".*[^0-9]3 mutable variable"
      "OneLineFunctions|functions|one_line_functions.cpp:6: \"calls\".*:7: \"seen\".*:8: \"slot\".*:9: \"made\".*[^0-9]4 mutable variable")
  foreach(fixture IN LISTS process_state_fixtures)
    string(REGEX MATCH "^([A-Za-z]+)\\|([a-z]+)\\|(.*)$" parts "${fixture}")
    set(name "${CMAKE_MATCH_1}")
    set(folder "${CMAKE_MATCH_2}")
    set(expected "${CMAKE_MATCH_3}")
    add_test(NAME layout.ProcessStateCheckReads${name}
             COMMAND ${CMAKE_COMMAND} -DNAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/data/process_state_${folder}
                     -DNAVO_CHECK_LIBRARIES=geometry -P ${CMAKE_SOURCE_DIR}/cmake/check_kernel_globals.cmake)
    set_tests_properties(layout.ProcessStateCheckReads${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endforeach()
endfunction()
