# Configures and builds tests/embedding, a project that embeds this one, in BINARY_DIR.
#   cmake -D SOURCE_DIR=<project root> -D BINARY_DIR=<dir> [-D LAUNCHER=ccache] -P RunEmbedding.cmake
file(REMOVE_RECURSE ${BINARY_DIR})
set(launcher)
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/embedding -B ${BINARY_DIR} -G Ninja
          -DBRIVEL_DIR=${SOURCE_DIR} ${launcher}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target embedded_headers embedded_base
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${BINARY_DIR}/embedded_base COMMAND_ERROR_IS_FATAL ANY)
