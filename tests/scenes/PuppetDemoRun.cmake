# Runs `ragduel --headless --scene puppet-demo --frames 1500` and checks its line:
# it exits 0, and reports contacts > 0, max_pose_error_m <= 0.02 and nan=0.
# Usage: cmake -DRAGDUEL=<path to ragduel> -P PuppetDemoRun.cmake
execute_process(COMMAND ${RAGDUEL} --headless --scene puppet-demo --frames 1500
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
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
