# Project-wide compile settings and helpers for libraries, tests and benchmarks.
add_library(ragduel_options INTERFACE)
# clang warns that typeid(*pointer) evaluates a smart pointer's operator*: it must, to find the
# dynamic type, which is what this code asks it for.
target_compile_options(ragduel_options INTERFACE -Wall -Wextra
                       $<$<CXX_COMPILER_ID:Clang>:-Wno-potentially-evaluated-expression>)
if(RAGDUEL_SANITIZE)
  # float-cast-overflow is not in GCC's "undefined" group: a float that does not fit the integer it
  # is cast to is caught too. Every report stops the test that made it.
  target_compile_options(ragduel_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(ragduel_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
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
  ragduel_unity(${target})
endfunction()

# ragduel_unity(<target>): with RAGDUEL_UNITY, the target's sources are compiled a batch at a time,
# each batch one translation unit, so the heavy headers and the templates every file instantiates
# are compiled once a batch rather than once a file. Files whose file-local names collide with a
# neighbour's are kept apart with ragduel_unity_apart.
function(ragduel_unity target)
  if(RAGDUEL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RAGDUEL_UNITY_BATCH})
  endif()
endfunction()

# ragduel_unity_apart(<target> <sources...>): these sources of <target> are compiled on their own in
# a unity build (their file-local names would collide with a neighbour's in a batch).
function(ragduel_unity_apart target)
  if(TARGET ${target})  # a build without tests has no test executables
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# Tests are gathered into a few executables, one per area (tests/CMakeLists.txt declares them), so
# the game is linked a handful of times rather than once per folder. Each case is its own CTest test.
# ragduel_test_area(<area>): declares an area's GoogleTest executable.
function(ragduel_test_area area)
  add_executable(${area})
  target_include_directories(${area} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${area} PRIVATE ragduel_options ragduel_testing GTest::gtest GTest::gmock)
  target_compile_definitions(${area} PRIVATE RAGDUEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  ragduel_unity(${area})
  # The tests' own code is checked, not shipped: it is compiled with less optimisation than the game
  # it drives (its GoogleTest and GoogleMock expansions are the heaviest units of every build). The
  # game's libraries keep the build's own level.
  if(RAGDUEL_SANITIZE)
    target_compile_options(${area} PRIVATE -O0)
  elseif(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    target_compile_options(${area} PRIVATE -O1)
  endif()
  # The engine's tests open real (offscreen) windows: Mesa's drivers are built without frame
  # pointers, so only the slow unwinder reaches the library a leak of theirs is suppressed by.
  set(lsan "suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp")
  if(area STREQUAL "test_engine")
    string(APPEND lsan ":fast_unwind_on_malloc=0")
  endif()
  gtest_discover_tests(${area} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=${lsan};ASAN_OPTIONS=detect_leaks=1")
endfunction()

# ragduel_test(<area> SOURCES ... DEPS ... [DEFINES ...]): adds a folder's test sources to its
# area's executable; DEFINES are compile definitions of these sources only.
function(ragduel_test area)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;DEFINES" ${ARGN})
  target_sources(${area} PRIVATE ${ARG_SOURCES})
  target_link_libraries(${area} PRIVATE ${ARG_DEPS})
  if(ARG_DEFINES)
    set_source_files_properties(${ARG_SOURCES} TARGET_DIRECTORY ${area} PROPERTIES COMPILE_DEFINITIONS "${ARG_DEFINES}")
  endif()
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
