# Runs `ragduel --headless --scene puppet-demo` (no --frames: the scene's own length, 1500 frames)
# and checks its line: it exits 0, and reports contacts > 0, max_pose_error_m <= 0.02 and nan=0;
# standard error holds no warning (every property the clips animate is bound).
# Usage: cmake -DRAGDUEL=<path to ragduel> -P PuppetDemoRun.cmake
execute_process(COMMAND ${RAGDUEL} --headless --scene puppet-demo
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 280)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "ragduel exited with ${code}:\n${output}${errors}")
endif()
string(REGEX MATCH "puppet-demo: frames=([0-9]+) contacts=([0-9]+) max_pose_error_m=([0-9.]+) nan=([01])" line "${output}")
if(NOT line)
  message(FATAL_ERROR "no demo line in the output:\n${output}")
endif()
message(STATUS "${line}")
if(NOT CMAKE_MATCH_1 EQUAL 1500 OR NOT CMAKE_MATCH_2 GREATER 0 OR CMAKE_MATCH_3 GREATER 0.02 OR NOT CMAKE_MATCH_4 EQUAL 0)
  message(FATAL_ERROR "expected frames=1500, contacts > 0, max_pose_error_m <= 0.02 and nan=0, got: ${line}")
endif()
if(errors MATCHES "\\[warning\\]|\\[error\\]")
  message(FATAL_ERROR "warnings or errors on standard error:\n${errors}")
endif()
