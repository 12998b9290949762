# What "cmake --install" puts in place, and the Debian package CPack makes of it
# ("cmake --build --preset default --target package" writes build/default/ver4conv_*.deb).
include(GNUInstallDirs)

install(TARGETS ver4conv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ver4conv-gui)
  install(TARGETS ver4conv-gui RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The demo finds them at ../share/ver4conv/examples from the program's folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ver4conv/examples)
if(NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/ver4conv.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/ver4conv.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ver4conv)
set(CPACK_PACKAGE_VENDOR "ver4conv")
set(CPACK_PACKAGE_CONTACT "ver4conv developers <ver4conv@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converts a Ver4 boring-log data set into the layout of the old release")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries (Qt, the C++ runtime) as dpkg-shlibdeps finds them in the programs; the window's
# Japanese text needs a CJK font, which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# Qt's own buttons (Yes, No) read in Japanese with Qt's catalogue; without it they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
