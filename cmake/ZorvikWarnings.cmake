# Our warnings, as errors, for every target of the project.
function(zorvik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A GoogleTest executable that links the given libraries and registers its cases with CTest.
function(zorvik_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zorvik_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "ZORVIK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Runs a drawing program of ours at build time, under the offscreen platform, to
# make the files OUTPUT: the sheet templates, the window's pictures, the icons.
function(zorvik_draw_at_build_time)
  cmake_parse_arguments(ARG "" "PROGRAM;COMMENT" "OUTPUT;ARGS" ${ARGN})
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:${ARG_PROGRAM}> ${ARG_ARGS}
    DEPENDS ${ARG_PROGRAM}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
endfunction()
