# The helpers every folder's CMakeLists uses to make its targets: a library of
# ours, our warnings, binding at start, a GoogleTest program, a test program on
# the offscreen platform, a drawing program run at build time.

# Our warnings, as errors, for every target of the project.
function(zorvik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A static library of ours: its sources, its folder's headers for whoever links
# it, the libraries it stands on (LINK, public unless marked PRIVATE), our
# warnings, and the name zorvik::ALIAS when one is given.
function(zorvik_library name)
  cmake_parse_arguments(ARG "" "ALIAS" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_ALIAS)
    add_library(zorvik::${ARG_ALIAS} ALIAS ${name})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  endif()
  zorvik_warnings(${name})
endfunction()

# Links a program with immediate binding, as Debian links its programs, so that
# the relocation tables can be made read-only once the program has started. A
# Windows program binds its imports when it is loaded anyway.
function(zorvik_bind_at_start target)
  if(NOT WIN32)
    target_link_options(${target} PRIVATE LINKER:-z,now)
  endif()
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

# A test program that runs on the offscreen platform (Qt Test, or any program
# with a Qt application of its own), registered with CTest under TEST_NAME, or
# else its own name.
function(zorvik_add_offscreen_test name)
  cmake_parse_arguments(ARG "" "TEST_NAME;TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT ARG_TEST_NAME)
    set(ARG_TEST_NAME ${name})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  zorvik_warnings(${name})
  add_test(NAME ${ARG_TEST_NAME} COMMAND ${name})
  set_tests_properties(${ARG_TEST_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_TIMEOUT)
    set_tests_properties(${ARG_TEST_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# Runs a drawing program of ours at build time, under the offscreen platform, to
# make the files OUTPUT: the sheet templates, the window's pictures, the icons.
# A program built for another processor runs under that processor's emulator, so
# a cross build draws with its own code what it ships.
function(zorvik_draw_at_build_time)
  cmake_parse_arguments(ARG "" "PROGRAM;COMMENT;TARGET" "OUTPUT;ARGS" ${ARGN})
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:${ARG_PROGRAM}> ${ARG_ARGS}
    DEPENDS ${ARG_PROGRAM}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  # TARGET, when given, names a target of the default build that makes them.
  if(ARG_TARGET)
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${ARG_OUTPUT})
  endif()
endfunction()

# The eight sheet templates' file names, pic1 to pic8 with EXTENSION, in FOLDER:
# the list into VAR.
function(zorvik_template_files var folder extension)
  set(files)
  foreach(n RANGE 1 8)
    list(APPEND files ${folder}/pic${n}.${extension})
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# Sets OUT_VAR to a path that starts the executable TARGET on this machine, for
# the tools and tests that start it as a child process (help2man, QProcess). In a
# cross build that is a launcher of the program's name that runs it under the
# build's emulator, since nothing makes this machine's kernel run it directly.
function(zorvik_runnable_program target outVar)
  if(NOT CMAKE_CROSSCOMPILING)
    set(${outVar} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "A cross build needs CMAKE_CROSSCOMPILING_EMULATOR to start ${target} at build or test time")
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(launcher ${PROJECT_BINARY_DIR}/emulated/${target})
  get_property(made GLOBAL PROPERTY ZORVIK_LAUNCHER_${target})
  if(NOT made)
    file(GENERATE OUTPUT ${launcher}
         CONTENT "#!/bin/sh\nexec ${emulator} $<TARGET_FILE:${target}> \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY ZORVIK_LAUNCHER_${target} TRUE)
  endif()
  set(${outVar} ${launcher} PARENT_SCOPE)
endfunction()
