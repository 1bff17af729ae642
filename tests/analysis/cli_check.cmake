# Runs scribwell-cli and checks its exit code, its standard output against a file, and a text that
# its standard error must hold.
#   cmake -DCLI=<exe> -DARGS=<a|b|c> [-DEXPECTED=<file>] [-DRC=<code>] [-DSTDERR=<text>] -P cli_check.cmake
string(REPLACE "|" ";" arguments "${ARGS}")
if(NOT DEFINED RC)
  set(RC 0)
endif()
set(ENV{LC_ALL} C)
string(MD5 name "${ARGS}")
set(output_file "${CMAKE_CURRENT_BINARY_DIR}/cli_check_${name}.out")
execute_process(COMMAND "${CLI}" ${arguments}
  RESULT_VARIABLE rc OUTPUT_FILE "${output_file}" ERROR_VARIABLE err)
file(READ "${output_file}" actual HEX)
file(REMOVE "${output_file}")
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}\nstderr: ${err}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "standard error lacks \"${STDERR}\":\n${err}")
endif()
if(DEFINED EXPECTED)
  file(READ "${EXPECTED}" expected HEX)
  # Bytes compared exactly, CR LF included.
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "output differs from ${EXPECTED}")
  endif()
endif()
