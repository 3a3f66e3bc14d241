# Fails when a C++ file of ours is not formatted as .clang-format says.
# Usage: cmake -DCLANG_FORMAT=… -DROOT=… -P check_format.cmake
file(GLOB_RECURSE _files
  "${ROOT}/src/*.cpp" "${ROOT}/src/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h"
  "${ROOT}/bench/*.cpp" "${ROOT}/data/builder/*.cpp" "${ROOT}/data/builder/*.h"
  "${ROOT}/resources/*.cpp" "${ROOT}/resources/*.h"
  "${ROOT}/tools/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/fuzz/*.cpp" "${ROOT}/fuzz/*.h")
set(_bad "")
foreach(f IN LISTS _files)
  execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "${f}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    list(APPEND _bad "${f}")
  endif()
endforeach()
if(_bad)
  list(JOIN _bad "\n  " _list)
  message(FATAL_ERROR "Not formatted (run clang-format -i on them):\n  ${_list}")
endif()
