# How the project declares its libraries and test programs. Paths are taken from the project's
# own root, so the project also builds as a subdirectory of another one.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH BRIVEL_SOURCE_DIR)

# The warnings every target of our own compiles with; BRIVEL_WERROR makes them errors.
# In a unity build a source file is included, so GCC takes a test fixture in an unnamed namespace
# for one in a header and warns (-Wsubobject-linkage) about every test deriving from it.
function(brivel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
    -Woverloaded-virtual $<$<BOOL:${BRIVEL_WERROR}>:-Werror>
    $<$<AND:$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
endfunction()

# brivel_library(<name> [LAYERED] <folder>... [DEPS <library>...] [PRIVATE_DEPS <library>...])
#
# A static library of every source file directly in the folders (paths from the project root,
# one folder per library; only folders that form one unit share a library, and a folder split
# into sub-folders by concept lists each of them, which belong to it). Headers are
# included from the project root: "engine/core/CCNode.h".
#   LAYERED       the folders are layers, listed from the bottom: each includes only the ones
#                 before it, as a library includes only its DEPS. Without it they include each
#                 other freely.
#   DEPS          the project's libraries this one calls (engine2d for game and extension code,
#                 engine_extension, game_foundation ...). Public: dependants compile against
#                 their headers too. List only libraries below this one.
#   PRIVATE_DEPS  third-party libraries (deps::sdl2, ZLIB::ZLIB, Threads::Threads ...): linked
#                 but never handed to dependants' compiles, so their include paths stay inside.
#                 Keep their headers out of this library's headers.
# What the folders may include follows from these declarations (cmake/IncludeRules.cmake, the
# "include_rules" test): the library's own folders (for a layered one, those up to its own) and
# those of every library its DEPS reach, and the headers of its PRIVATE_DEPS. A folder without sources yet gives an interface library,
# so dependants link either way.
function(brivel_library name)
  cmake_parse_arguments(ARG "LAYERED" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(folders ${ARG_UNPARSED_ARGUMENTS})
  if(NOT folders)
    message(FATAL_ERROR "brivel_library(${name}): name at least one source folder")
  endif()
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "::")
      message(FATAL_ERROR "brivel_library(${name}): ${dep} is a third-party library: "
                          "list it under PRIVATE_DEPS")
    endif()
  endforeach()

  set(sources)
  foreach(folder ${folders})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${BRIVEL_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${BRIVEL_SOURCE_DIR}>)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    brivel_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${BRIVEL_SOURCE_DIR}>)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  brivel_record_library(${name} "${folders}" "${ARG_DEPS}" "${ARG_PRIVATE_DEPS}" ${ARG_LAYERED})
endfunction()

# The include check runs as a script, without the targets: the libraries' declarations go to
# BRIVEL_LIBRARY_GRAPH once the project is configured, as brivel_linked_library(...) lines.
set(BRIVEL_LIBRARY_GRAPH ${CMAKE_CURRENT_BINARY_DIR}/LibraryGraph.cmake)

function(brivel_record_library name folders deps private_deps layered)
  get_property(libraries GLOBAL PROPERTY BRIVEL_LIBRARIES)
  if(NOT libraries)
    cmake_language(DEFER DIRECTORY ${BRIVEL_SOURCE_DIR} CALL brivel_write_library_graph)
  endif()
  set_property(GLOBAL APPEND PROPERTY BRIVEL_LIBRARIES ${name})
  set(declaration)
  if(layered)
    set(declaration LAYERED)
  endif()
  set_property(GLOBAL PROPERTY BRIVEL_LIBRARY_${name}
    ${declaration} FOLDERS ${folders} DEPS ${deps} PRIVATE_DEPS ${private_deps})
endfunction()

# Libraries made otherwise (the engine2d front target) are written with the project libraries
# they link, so what links them reaches those.
function(brivel_write_library_graph)
  get_property(libraries GLOBAL PROPERTY BRIVEL_LIBRARIES)
  set(text "# Made by cmake/Library.cmake from the brivel_library declarations.\n")
  set(written)
  while(libraries)
    list(POP_FRONT libraries name)
    if(name IN_LIST written)
      continue()
    endif()
    list(APPEND written ${name})
    get_property(declaration GLOBAL PROPERTY BRIVEL_LIBRARY_${name})
    if(NOT declaration)
      get_target_property(deps ${name} INTERFACE_LINK_LIBRARIES)
      list(FILTER deps EXCLUDE REGEX "::|[$<>]")
      set(declaration DEPS ${deps})
    endif()
    list(JOIN declaration " " arguments)
    string(APPEND text "brivel_linked_library(${name} ${arguments})\n")
    cmake_parse_arguments(ARG "LAYERED" "" "FOLDERS;DEPS;PRIVATE_DEPS" ${declaration})
    foreach(dep ${ARG_DEPS})
      if(TARGET ${dep})
        list(APPEND libraries ${dep})
      endif()
    endforeach()
  endwhile()
  file(CONFIGURE OUTPUT ${BRIVEL_LIBRARY_GRAPH} CONTENT "${text}" @ONLY)
endfunction()

# The ThreadSanitizer build runs only the thread tests: of the folder's sources it compiles the
# files declaring a test of their suites, and the helpers that declare none. A change to any of
# them configures again, so a thread test added to a file is compiled.
function(brivel_thread_test_sources out patterns)
  set(suites)
  foreach(pattern ${patterns})
    string(REGEX REPLACE "\\..*$" "" suite "${pattern}")
    string(REPLACE "*" "[A-Za-z0-9_]*" suite "${suite}")
    list(APPEND suites "${suite}")
  endforeach()
  list(JOIN suites "|" suites)
  set(kept)
  foreach(source ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    if(NOT text MATCHES "TEST(_F|_P)?\\(" OR text MATCHES "TEST(_F|_P)?\\((${suites}),")
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# brivel_tests(<name> <folder> [LIBS <library>...] [THREADS <test pattern>...])
#
# One GoogleTest program of every test source in the folder (tests/ mirrors the source
# folders), registered with CTest one test per test case, or with BRIVEL_WHOLE_PROGRAM_TESTS
# as one CTest test running the whole program in one process (much faster under sanitizers).
#   LIBS     what the tests call: the project's libraries, and the third-party libraries whose
#            headers the tests include themselves (deps::openal, ZLIB::ZLIB ...)
#   THREADS  GoogleTest patterns ("MusicPlayerTest.*") of the tests that run code on more than
#            one thread. They carry the CTest label "threads", and they are all the
#            ThreadSanitizer build (BRIVEL_SANITIZE=thread) builds and runs.
#   SHARDS   with BRIVEL_WHOLE_PROGRAM_TESTS, the program's other tests run as that many CTest
#            tests of one GoogleTest shard each (name.1of4 ...), which CTest runs side by side
#   COST     the seconds one of those shards takes under AddressSanitizer on two cores, roughly
#            (CTest's COST): the costliest start first and the short programs fill the cores at
#            the end, where the longest shard last would leave the other core idle until it ends
function(brivel_tests name folder)
  cmake_parse_arguments(ARG "" "SHARDS;COST" "LIBS;THREADS" ${ARGN})
  if(ARG_SHARDS AND NOT ARG_COST)
    message(FATAL_ERROR "brivel_tests(${name}): SHARDS needs a COST")
  endif()
  if(BRIVEL_THREAD_SANITIZER AND NOT ARG_THREADS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${BRIVEL_SOURCE_DIR}/${folder}/*.cpp)
  if(BRIVEL_THREAD_SANITIZER)
    brivel_thread_test_sources(sources "${ARG_THREADS}" ${sources})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  brivel_test_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support test_main)

  # Each run: (CTest name, GoogleTest filter, label); the thread tests run apart.
  set(runs "${name}" "*" "")
  if(ARG_THREADS)
    add_dependencies(brivel_thread_tests ${name})
    list(JOIN ARG_THREADS ":" threads)
    set(runs "${name}.threads" "${threads}" threads)
    if(NOT BRIVEL_THREAD_SANITIZER)
      list(APPEND runs "${name}" "-${threads}" "")
    endif()
  endif()
  while(runs)
    list(POP_FRONT runs test filter label)
    set(properties)
    if(label)
      set(properties PROPERTIES LABELS ${label})
    endif()
    if(BRIVEL_WHOLE_PROGRAM_TESTS)
      set(shards 1)
      if(ARG_SHARDS AND NOT label)
        set(shards ${ARG_SHARDS})
      endif()
      foreach(shard RANGE 1 ${shards})
        set(shard_test ${test})
        if(shards GREATER 1)
          set(shard_test ${test}.${shard}of${shards})
        endif()
        # In a new order each run: no test may lean on what another left behind.
        add_test(NAME ${shard_test}
          COMMAND ${BRIVEL_TEST_LAUNCHER} $<TARGET_FILE:${name}> --gtest_filter=${filter} --gtest_shuffle
          WORKING_DIRECTORY ${BRIVEL_SOURCE_DIR})
        if(shards GREATER 1)
          math(EXPR index "${shard} - 1")
          # CTest starts these first, until it has timed a run of its own.
          set_tests_properties(${shard_test} PROPERTIES COST ${ARG_COST}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
        endif()
        if(label)
          set_tests_properties(${shard_test} ${properties})
        endif()
      endforeach()
    else()
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY ${BRIVEL_SOURCE_DIR} TEST_FILTER ${filter} ${properties})
    endif()
  endwhile()
endfunction()

# Test code compiles at -O0 in every build: the tests spend their time in the libraries (and in
# Mesa and zlib), which keep the build's optimisation, and assertion-heavy test files build about
# twice as fast as at -O1. Every test target reuses test_main's precompiled GoogleTest header, so
# they all share its compile flags; definitions of their own (paths to fixtures) must not be ones
# the GoogleTest headers look at (-Winvalid-pch says so).
function(brivel_test_options target)
  brivel_warnings(${target})
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0> ${BRIVEL_TEST_SANITIZE_OPTIONS})
  if(NOT target STREQUAL "test_main")
    target_precompile_headers(${target} REUSE_FROM test_main)
  endif()
  # ccache caches compiles that use a precompiled header only with this sloppiness.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endfunction()
