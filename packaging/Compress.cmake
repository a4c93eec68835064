# gzip -9n: the best compression Debian asks of manual pages and changelogs, and
# no name or time stamp inside, so the same input gives the same bytes.
#
#   cmake -DINPUT=... -DOUTPUT=... -P Compress.cmake
execute_process(COMMAND gzip -9nc ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip failed on ${INPUT}: ${status}")
endif()
