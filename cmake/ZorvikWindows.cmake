# Windows only: gives the executable TARGET its resources, the version shown in
# the file's properties, DESCRIPTION, the manifest (UTF-8 code page; Qt makes
# the process per-monitor DPI aware itself) and, with ICON, the icon file as its first icon, which
# Explorer shows for the program and for what is registered to it.
function(zorvik_windows_resources target description)
  cmake_parse_arguments(ARG "" "ICON" "" ${ARGN})
  set(ZORVIK_RC_NAME ${target})
  set(ZORVIK_RC_FILE ${target}.exe)
  set(ZORVIK_RC_DESCRIPTION "${description}")
  set(ZORVIK_RC_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest)
  set(ZORVIK_RC_ICON "")
  if(ARG_ICON)
    set(ZORVIK_RC_ICON "1 ICON \"${ARG_ICON}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ZORVIK_RC_MANIFEST};${ARG_ICON}")
  target_sources(${target} PRIVATE ${rc})
endfunction()

# Links the offscreen platform into every program of DIR and the folders below
# it when Qt is static: the tests, the drawing programs and the command-line
# program run on it. The platform's own plugin comes with Qt's defaults.
function(zorvik_import_static_qt_plugins dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    zorvik_import_static_qt_plugins(${folder})
  endforeach()
endfunction()
