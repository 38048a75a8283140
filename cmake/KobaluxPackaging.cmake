# Installation (cmake --install) and the Debian package (cpack -G DEB): the two programs in
# bin/, the desktop entry and the icon in share/, the licence, the notices, the README and
# docs/ in share/doc/kobalux.
include(GNUInstallDirs)

install(TARGETS kobalux-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kobalux)
  install(TARGETS kobalux RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/resources/kobalux.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 256)
  install(FILES ${PROJECT_BINARY_DIR}/resources/generated/106-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kobalux.png)
endforeach()

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kobalux)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/resources/third_party_notices.txt
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${doc_dir})
# docs/ keeps its name, so the README's links to docs/monitor.md and the screenshot still work.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${doc_dir})
# Debian wants the licence as copyright; the embedded fonts' terms go beside it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir} RENAME copyright)
set(dejavu_copyright /usr/share/doc/fonts-dejavu-core/copyright)
if(EXISTS ${dejavu_copyright})
  install(FILES ${dejavu_copyright} DESTINATION ${doc_dir} RENAME DejaVu-copyright)
endif()

set(CPACK_PACKAGE_NAME kobalux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kobalux developers <kobalux@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Emulator of a 1970s Motorola 6800 microprocessor trainer")
# One string: separate arguments to set() would become a list joined with semicolons.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kobalux shows a 6800 trainer board in a window and runs its monitor in real time at 500 kHz: "
    "six seven-segment digits, a hex keypad, 256 or 512 bytes of RAM, ROM and RAM loading, a "
    "processor screen with direct RAM entry, key sounds. kobalux-cli runs, assembles and "
    "disassembles programs without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by no library scan: Qt loads its window-system plugins at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
