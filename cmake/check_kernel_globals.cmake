# Run as a test: cmake -DNAVO_SOURCE_DIR=<source folder> -P check_kernel_globals.cmake
# The engine libraries keep no state of the process: what a computation reads is held by
# the object it works on (a surface's refinement options, its working tables), so that two
# surfaces, two threads or two tests never see each other's settings or leftovers. Fails on
# every mutable variable of static or thread storage in those libraries, naming file and
# line: a non-const variable at namespace scope (static, thread_local, inline or plain), a
# non-const static data member, and a non-const static or thread_local variable inside a
# function (the "function returning a reference to its static" switch among them). A
# declaration may run over a few lines ("static std::vector<int>" and "cache;" below it):
# a line that begins one and holds none of "=", "{", ";" or "(" (or whose template
# arguments are left open, "std::map<int,") is read together with the lines after it, and
# a finding names the first. Declarations inside a namespace opened and closed on one line,
# and statics of a function or class written on one line, are found as well.
# Optional: -DNAVO_CHECK_LIBRARIES=<folder;folder...> checks those libraries instead, and
# -DNAVO_SOURCE_DIR may be any folder with a src/ laid out as the tree's (the layout test
# runs the check on tests/data/process_state so).
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/navo.cmake)

navo_read_table(NAVO_LIBRARIES lib)

# The libraries checked: the geometry kernel, and the Qt-free computation engines that run
# on worker threads (hydrostatics, stability and resistance, tanks, loading, damage).
if(NOT DEFINED NAVO_CHECK_LIBRARIES)
  set(NAVO_CHECK_LIBRARIES
      geometry geometry/curves geometry/dxf geometry/surfaces geometry/subdivision geometry/mesh
      model/hydrostatics stability stability/resistance tanks tanks/sections
      loading loading/solver loading/cargo loading/exchange damage damage/oil_outflow damage/probabilistic)
endif()

# What stays, each for its reason; "<file below src/>|<variable>".
set(allowed
  # The element pools are the memory of every subdivision element, which moves between
  # surfaces with copied layers; surfaces with linked elements are made and changed on
  # the UI thread only (element_pool.h).
  "geometry/subdivision/element_pool.cpp|pool"
  "geometry/subdivision/element_pool.cpp|blocks"
  # The marks of one walk over a control face's points; points move between surfaces with
  # their faces, so one count serves every surface, on the UI thread.
  "geometry/subdivision/subdivision_control_face.cpp|stamp"
  # The VRML reader the program installs at start-up, on the UI thread (the reader lives
  # in a library above the kernel).
  "geometry/subdivision/vrml_nodes.cpp|factory"
  # The windows the engines open for an edit, installed by the program at start-up on the
  # UI thread and called only from commands (the windows live in libraries above them).
  "stability/criteria_list.cpp|editor"
  "stability/criterion_table_editors.cpp|editors"
  "tanks/tank_editing.cpp|hooks"
  # The program's one library of criteria sets, loaded at start-up; only commands and
  # windows, on the UI thread, read or change it.
  "stability/criteria_list.cpp|list"
  # Serials and identifiers that must differ across the whole process, whichever thread
  # asks: atomic counters, never a setting.
  "geometry/mesh/poly_mesh.cpp|serial"
  "geometry/formatting.cpp|last"
  # Each thread's own random sequence, as the original program's one generator per
  # process: what it draws is never a result that must repeat (files that must repeat
  # seed it for their read).
  "geometry/numeric_tables.cpp|generator"
)

# The name a declaration declares: the first name followed by "=", "{", ";" (read as ","
# below) or "(".
set(name_at "([A-Za-z_][A-Za-z0-9_]*)[ \t]*(\\{[^}]*\\})?[ \t]*[={,(]")
set(const_first "^(const|constexpr|consteval|constinit[ \t]+const)[ \t]")

file(GLOB_RECURSE files RELATIVE ${NAVO_SOURCE_DIR}/src ${NAVO_SOURCE_DIR}/src/*.h ${NAVO_SOURCE_DIR}/src/*.cpp)
list(SORT files)
set(failures 0)
foreach(file IN LISTS files)
  navo_library_of("${file}" library)
  if(NOT library IN_LIST NAVO_CHECK_LIBRARIES)
    continue()
  endif()
  file(READ ${NAVO_SOURCE_DIR}/src/${file} text)
  navo_source_lines("${text}" lines)
  set(number 0)
  # The start of a declaration that runs on, its line number, and how many lines it has.
  set(open "")
  set(open_at 0)
  set(open_lines 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "[ \t]*//.*$" "" line "${line}")
    set(at ${number})
    if(NOT open STREQUAL "")
      string(STRIP "${line}" tail)
      # A line that starts a definition or a directive ends the declaration begun above.
      if(NOT tail MATCHES "^(#|{|}|(class|struct|enum|union|namespace|template|public|private|protected)([ \t:]|$))")
        set(line "${open} ${tail}")
        set(at ${open_at})
      endif()
      set(open "")
    endif()
    # A namespace opened and closed on one line holds declarations of namespace scope.
    while(line MATCHES "^(inline[ \t]+)?namespace[ \t]*[A-Za-z0-9_:]*[ \t]*{(.*)}[ \t]*$")
      string(STRIP "${CMAKE_MATCH_2}" line)
    endwhile()
    # Template arguments read as one word ("std::map<int, int>"), so their commas end no
    # name; a "<" left open means the declaration goes on below.
    foreach(pass RANGE 3)
      string(REGEX REPLACE "<[^<>(){}=]*>" "" line "${line}")
    endforeach()
    set(found "")
    set(begins FALSE)  # the line may begin a declaration that goes on below
    # Namespace scope: declarations start in the first column (namespaces are not
    # indented); a name followed by "=", "{" or ";" there, with no "(" before it, is a
    # variable.
    if(line MATCHES "^[A-Za-z_{]")
      string(REGEX REPLACE "^{{[^}]*}}[ \t]*" "" declaration "${line}")
      string(REGEX REPLACE "^((static|thread_local|inline)[ \t]+)+" "" rest "${declaration}")
      if(NOT rest MATCHES "${const_first}"
         AND NOT declaration MATCHES "[ \t*&]operator[^A-Za-z0-9_]"
         AND NOT declaration MATCHES "^(using|typedef|return|class|struct|enum|union|namespace|template|friend|extern|static_assert|goto|case|default|public|private|protected)[ \t:]")
        if(declaration MATCHES "^[A-Za-z_][A-Za-z0-9_:<,*& \t]*<[A-Za-z0-9_:<,*& \t]*,$")
          set(begins TRUE)
        elseif(declaration MATCHES "^[A-Za-z_][A-Za-z0-9_:<>,*& \t]*[ \t*&]([A-Za-z_][A-Za-z0-9_:]*)[ \t]*(\\{[^}]*\\})?[ \t]*(=|\\{|,$)")
          set(found "${CMAKE_MATCH_1}")
        elseif(declaration MATCHES "^[A-Za-z_][A-Za-z0-9_:<>*& \t]*$")
          set(begins TRUE)
        endif()
      endif()
    # Inside a function or class: static or thread_local storage.
    elseif(line MATCHES "^[ \t]+((static|thread_local|inline)[ \t]+)+(.*)$")
      set(head "${CMAKE_MATCH_0}")
      set(rest "${CMAKE_MATCH_3}")
      if(rest MATCHES "^[A-Za-z_][A-Za-z0-9_:<,*& \t]*<[A-Za-z0-9_:<,*& \t]*,$")
        set(begins TRUE)
      elseif(NOT rest MATCHES "${const_first}")
        # A static member function or a function declared static has its "(" before any
        # "=", "{" or ";"; thread_local never names a function.
        if(head MATCHES "thread_local" OR rest MATCHES "^[^(]*[={,]")
          if(rest MATCHES "${name_at}")
            set(found "${CMAKE_MATCH_1}")
          endif()
        elseif(rest MATCHES "^[A-Za-z_0-9:<>*& \t]*$")
          set(begins TRUE)
        endif()
      endif()
    endif()
    # A function or class written on one line: "int f() { static int n, return n, }".
    if(found STREQUAL "" AND NOT begins AND line MATCHES "[{,][ \t]*((static|thread_local)[ \t]+)+([^}]*)")
      set(head "${CMAKE_MATCH_0}")
      set(rest "${CMAKE_MATCH_3}")
      if(NOT rest MATCHES "${const_first}" AND (head MATCHES "thread_local" OR rest MATCHES "^[^(]*[={,]")
         AND rest MATCHES "${name_at}")
        set(found "${CMAKE_MATCH_1}")
      endif()
    endif()
    if(begins AND open_lines LESS 3)
      set(open "${line}")
      set(open_at ${at})
      math(EXPR open_lines "${open_lines} + 1")
      continue()
    endif()
    set(open_lines 0)
    if(found STREQUAL "" OR "${file}|${found}" IN_LIST allowed)
      continue()
    endif()
    message(SEND_ERROR "src/${file}:${at}: \"${found}\" is mutable state of the whole process in an engine "
                       "library; keep it in the object that uses it (a surface's options or working tables)")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} mutable variable(s) of static or thread storage in the engine libraries")
endif()
