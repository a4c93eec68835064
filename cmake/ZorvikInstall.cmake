# The installed layout: the programs and the sheet templates together in one
# program folder, because the composition looks for the templates beside the
# executable it runs from; launchers in bin/ are relative symlinks into it, so the
# tree can be moved and packaged as a whole. Then the desktop entry, the icon
# theme pictures, the AppStream metainfo and the Debian package.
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
  endforeach()
endif()

# The Debian package. Its dependencies are the packages that hold the shared
# libraries the programs link (Qt's base, widgets and print support) and the
# fonts the window and the sheets are lettered in.
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VENDOR ZORVIK)
set(CPACK_PACKAGE_CONTACT "ZORVIK <support@zorvik.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Linear expansion compensation of PP-RCT pipelines")
set(CPACK_PACKAGE_DESCRIPTION
    "ZORVIK computes how far a stretch of plastic pipe lengthens between its fixed points and how long the compensating arm that takes this up must be, for a riser or for a pipeline section split by compensators, writes the values onto a result sheet, previews and prints it. zorvik-cli offers the same calculation without a window.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zorvik)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.zorvik.example/)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation2")
include(CPack)
