# An initial cache for a build that only shows that every source file compiles on its own, which
# the unity builds cannot:
#   cmake -C cmake/CompileAlone.cmake -S . -B build/alone -G Ninja -DBRIVEL_CONTENT_PACK=<a pack>
#   cmake --build build/alone
# Each file goes alone through clang's front end (CompileAlone.sh), with the precompiled
# GoogleTest header the test files always get; clang reads the standard library GCC builds with
# and loads that header lazily, which makes it about a third quicker than GCC here. Its warnings
# are off: the real builds check those. Nothing is linked (objects, libraries and programs are
# empty stand-ins), so the content pack must come from another build. A whole pass is twice as
# quick through scripts/compile-alone.sh, which takes this build's compile commands to
# clang-check, many files to a process.
set(CMAKE_C_COMPILER clang CACHE STRING "")
set(CMAKE_CXX_COMPILER clang++ CACHE STRING "")
set(CMAKE_BUILD_TYPE Debug CACHE STRING "")
set(CMAKE_UNITY_BUILD OFF CACHE BOOL "")
foreach(language C CXX)
  set(CMAKE_${language}_FLAGS -w CACHE STRING "")
  set(CMAKE_${language}_FLAGS_DEBUG "" CACHE STRING "")
  set(CMAKE_${language}_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/CompileAlone.sh CACHE STRING "")
  foreach(rule ARCHIVE_CREATE ARCHIVE_APPEND ARCHIVE_FINISH LINK_EXECUTABLE)
    set(CMAKE_${language}_${rule} "touch <TARGET>" CACHE STRING "")
  endforeach()
endforeach()
