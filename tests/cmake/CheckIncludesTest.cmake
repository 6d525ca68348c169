# The include check on a small tree (tests/fixtures/include_rules): "high" links "low" through a
# front target without folders, "low" links zlib, and "play" is two layers over "low", whose lower
# one includes the upper; what each may not include is reported, the rest passes.
#   cmake -D SOURCE_DIR=<project root> -P CheckIncludesTest.cmake
set(fixture ${SOURCE_DIR}/tests/fixtures/include_rules)
execute_process(
  COMMAND ${CMAKE_COMMAND} -D BRIVEL_SOURCE_DIR=${fixture}
          -D BRIVEL_LIBRARY_GRAPH=${fixture}/LibraryGraph.cmake
          -D BRIVEL_INCLUDE_RULES=${fixture}/IncludeRules.cmake
          -P ${SOURCE_DIR}/cmake/CheckIncludes.cmake
  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
string(REGEX MATCHALL "game/[a-z/]+/[A-Za-z]+\\.(h|cpp): [^\n]+" found "${output}")
set(expected
  "game/high/High.cpp: game/high may not include \"game/low/Hidden.h\""
  "game/high/High.cpp: game/high may not include <zlib.h>"
  "game/low/Low.cpp: game/low may not include \"game/high/High.h\""
  "game/play/base/Base.cpp: game/play/base may not include \"game/play/top/Top.h\"")
if(result EQUAL 0 OR NOT found STREQUAL expected)
  message(FATAL_ERROR "the include check said (exit ${result}):\n${output}")
endif()
