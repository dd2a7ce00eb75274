# Project-wide compile settings and helpers for libraries, tests and benchmarks.
add_library(ragduel_options INTERFACE)
target_compile_options(ragduel_options INTERFACE -Wall -Wextra)
if(RAGDUEL_SANITIZE)
  target_compile_options(ragduel_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ragduel_options INTERFACE -fsanitize=address,undefined)
endif()

if(RAGDUEL_FUZZ)
  # Coverage and sanitizers in every library the fuzz targets link.
  target_compile_options(ragduel_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(ragduel_options INTERFACE -fsanitize=address,undefined)
endif()

# ragduel_library(<target> SOURCES ... [DEPS ...])
# A static library rooted at src/: headers are included as "engine/core/Scene.h", "attributes/...".
function(ragduel_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ragduel_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# ragduel_test(<name> SOURCES ... DEPS ...): one GoogleTest executable, each case a CTest test.
function(ragduel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ragduel_options ragduel_testing ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE RAGDUEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp;ASAN_OPTIONS=detect_leaks=1")
endfunction()

# ragduel_bench(<name> SOURCES ... DEPS ...): a Google Benchmark executable.
function(ragduel_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ragduel_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Adds every direct subfolder of the current source folder that has a CMakeLists.txt, so a new
# module registers itself by existing.
macro(ragduel_add_subfolders)
  file(GLOB _ragduel_children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_child ${_ragduel_children})
    if(IS_DIRECTORY ${_child} AND EXISTS ${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

# ragduel_fuzzer(<name> SOURCES ... DEPS ... [SECONDS n]): a libFuzzer target (clang), built by
# `fuzz-all`, and a CTest test that runs it for n seconds (30 by default) and fails on any crash,
# leak or sanitizer report.
function(ragduel_fuzzer name)
  cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 30)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ragduel_options ${ARG_DEPS})
  add_dependencies(fuzz-all ${name})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${ARG_SECONDS} -print_final_stats=1 ${corpus})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp;ASAN_OPTIONS=detect_leaks=1")
endfunction()
