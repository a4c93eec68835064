# The installed layout: the programs and the sheet templates together in one
# program folder, because the composition looks for the templates beside the
# executable it runs from; launchers in bin/ are relative symlinks into it, so the
# tree can be moved and packaged as a whole. Then the desktop entry, the icon
# theme pictures, the AppStream metainfo, the manual pages,
# the copyright file and changelog, and the Debian package.
include(GNUInstallDirs)

set(ZORVIK_PROGRAM_FOLDER lib/zorvik)
set(ZORVIK_APP_ID example.zorvik.Zorvik)

set(launched zorvik-cli)
install(TARGETS zorvik-cli RUNTIME DESTINATION ${ZORVIK_PROGRAM_FOLDER})
if(TARGET zorvik)
  install(TARGETS zorvik RUNTIME DESTINATION ${ZORVIK_PROGRAM_FOLDER})
  list(APPEND launched zorvik)
endif()

foreach(program IN LISTS launched)
  zorvik_bind_at_start(${program})
endforeach()

foreach(program IN LISTS launched)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    message(STATUS \"Installing: \${link} -> ../${ZORVIK_PROGRAM_FOLDER}/${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${ZORVIK_PROGRAM_FOLDER}/${program}\" \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
  ")
endforeach()

if(TARGET zorvik)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/zorvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ZORVIK_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  get_target_property(iconFolder zorvik_icons ZORVIK_ICON_FOLDER)
  get_target_property(iconSizes zorvik_icons ZORVIK_ICON_SIZES)
  foreach(size IN LISTS iconSizes)
    install(FILES ${iconFolder}/${size}x${size}/apps/zorvik.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    # Project files show the program's icon.
    install(FILES ${iconFolder}/${size}x${size}/apps/zorvik.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
            RENAME application-x-zorvik-project.png)
  endforeach()
  # The type of project files, so that the desktop opens them with the program.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/zorvik-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME zorvik.xml)
endif()
# The example projects the README and the manual page point to.
install(FILES ${PROJECT_SOURCE_DIR}/examples/riser.zv ${PROJECT_SOURCE_DIR}/examples/section.zv
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik/examples)

# The release as the Debian changelog tells it: its newest entry must be this
# version, and its date is the date the manual pages carry, so that a rebuild
# gives the same bytes.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(READ ${changelog} changelogText)
if(NOT changelogText MATCHES "^zorvik \\(([^)]+)\\) ")
  message(FATAL_ERROR "${changelog} does not begin with a zorvik entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${changelog}'s newest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION}")
endif()
if(NOT changelogText MATCHES "\n -- [^\n]+>  ([^\n]+)")
  message(FATAL_ERROR "${changelog}: no trailer line in its newest entry")
endif()
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s OUTPUT_VARIABLE ZORVIK_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -d @${ZORVIK_RELEASE_EPOCH} "+%B %Y"
                OUTPUT_VARIABLE ZORVIK_RELEASE_MONTH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# Manual pages and the changelog are installed gzip-compressed, as Debian wants them.
set(docBuild ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${docBuild})
set(compressed)
function(zorvik_compress input output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/packaging/Compress.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/packaging/Compress.cmake
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()

find_program(ZORVIK_HELP2MAN help2man REQUIRED)
# help2man runs the program for its --help; a program built for another processor
# runs under that processor's emulator.
zorvik_runnable_program(zorvik-cli helpProgram)
add_custom_command(
  OUTPUT ${docBuild}/zorvik-cli.1
  COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${ZORVIK_HELP2MAN} -DPROGRAM=${helpProgram}
          -DINCLUDE=${PROJECT_SOURCE_DIR}/packaging/man/zorvik-cli.h2m -DEPOCH=${ZORVIK_RELEASE_EPOCH}
          -DOUTPUT=${docBuild}/zorvik-cli.1 -P ${PROJECT_SOURCE_DIR}/packaging/man/RenderCliPage.cmake
  DEPENDS zorvik-cli ${PROJECT_SOURCE_DIR}/packaging/man/zorvik-cli.h2m
          ${PROJECT_SOURCE_DIR}/packaging/man/RenderCliPage.cmake
  COMMENT "Making the manual page of zorvik-cli from its --help"
  VERBATIM)
set(manPages zorvik-cli)
if(TARGET zorvik)
  # The window program reads no command line, so its page is written by hand.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/zorvik.1.in ${docBuild}/zorvik.1 @ONLY)
  list(APPEND manPages zorvik)
endif()
foreach(page IN LISTS manPages)
  zorvik_compress(${docBuild}/${page}.1 ${docBuild}/${page}.1.gz)
  list(APPEND compressed ${docBuild}/${page}.1.gz)
  install(FILES ${docBuild}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

zorvik_compress(${changelog} ${docBuild}/changelog.gz)
list(APPEND compressed ${docBuild}/changelog.gz)
add_custom_target(zorvik_docs ALL DEPENDS ${compressed})
install(FILES ${docBuild}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its dependencies are the packages that hold the shared
# libraries the programs link (Qt's base, widgets and print support) and the
# fonts the window and the sheets are lettered in.
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VENDOR ZORVIK)
set(CPACK_PACKAGE_CONTACT "ZORVIK <support@zorvik.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Linear expansion compensation of PP-RCT pipelines")
# CPack puts the summary first; the lines below follow it as they stand, each
# within Debian's 80 columns, an empty line making a new paragraph.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
ZORVIK is a desktop calculator for engineers who lay plastic (PP-RCT)
pipelines. From a pipe's geometry and its temperatures it computes how far
a stretch of pipe lengthens between its fixed points and how long the
compensating arm that takes this up must be, for a riser of a one-pipe
heating system or for a pipeline section split by compensators. It writes
the values onto a ready-made drawing, the result sheet, previews and prints
that sheet, and saves the project. The program's interface is in Russian.

zorvik-cli offers the same calculation without a window, for checking many
projects at once, and composes or prints their result sheets.]=])
set(CPACK_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY zorvik)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# CPack asks this machine's dpkg for the architecture; a cross build names its own.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.zorvik.example/)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libdxflib3, qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core, fonts-liberation2")
include(CPack)
