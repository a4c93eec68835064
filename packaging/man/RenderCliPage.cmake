# Makes zorvik-cli's manual page from its --help and --version with help2man,
# so the page cannot say other than the program does.
#
#   cmake -DHELP2MAN=... -DPROGRAM=... -DINCLUDE=... -DEPOCH=... -DOUTPUT=... -P RenderCliPage.cmake
foreach(var HELP2MAN PROGRAM INCLUDE EPOCH OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RenderCliPage.cmake needs -D${var}=...")
  endif()
endforeach()

# The page's date is the release's, not today's, so that a rebuild gives the same page.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH} LC_ALL=C.UTF-8 LANGUAGE=
          ${HELP2MAN} --no-info --section=1 --include=${INCLUDE} --output=${OUTPUT}.tmp ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}: ${status}")
endif()

# help2man knows no "Exit status:" heading; the help ends its options with it, so
# it becomes the section that follows them.
file(READ ${OUTPUT}.tmp page)
string(FIND "${page}" ".SS \"Exit status:\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the help of ${PROGRAM} has no \"Exit status:\" part")
endif()
string(REPLACE ".SS \"Exit status:\"" ".SH \"EXIT STATUS\"" page "${page}")
file(WRITE ${OUTPUT} "${page}")
file(REMOVE ${OUTPUT}.tmp)
