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

  # Manual pages and the changelog are installed compressed, as Debian has them; -n leaves the
  # time out of the header, so that the same sources give the same package.
  set(compressed_docs)
  foreach(source packaging/man/ver4conv.1 packaging/man/ver4conv-gui.1 packaging/debian/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
      COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${source} > ${output}
      DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND compressed_docs ${output})
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
  install(FILES ${CMAKE_BINARY_DIR}/packaging/ver4conv.1.gz
                ${CMAKE_BINARY_DIR}/packaging/ver4conv-gui.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # The user's guide with the pictures of the window it shows, for the people who convert; the
  # developers' README stays with the sources.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/README.ja.md ${PROJECT_SOURCE_DIR}/docs/form1.png
                ${PROJECT_SOURCE_DIR}/docs/form1-win32.png
                ${PROJECT_SOURCE_DIR}/docs/setup-win32.png
                ${PROJECT_SOURCE_DIR}/docs/error-win32.png
                ${PROJECT_SOURCE_DIR}/docs/results-win32.png
                ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
                ${CMAKE_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ver4conv)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ver4conv)
set(CPACK_PACKAGE_VENDOR "ver4conv")
set(VER4CONV_MAINTAINER "ver4conv developers <ver4conv@example.org>"
    CACHE STRING "The Maintainer of the Debian package: a name and a mail address")
set(CPACK_PACKAGE_CONTACT "${VER4CONV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converts a Ver4 boring-log data set into the layout of the old release")
# Debian shows the description as it stands: lines of at most 79 columns (one more for the blank before each), "\n\n" between
# paragraphs.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "ver4conv converts a Japanese boring-log data set, one folder of Shift-JIS text\n"
  "files, from the file layout of the Ver4 release of a boring-log system into the\n"
  "layout of its older release, so that the data can be handed to sites still\n"
  "working with the old release. The source folder is only read, and every text is\n"
  "kept byte for byte. Soil descriptions are mapped onto the old release's shared\n"
  "soil-term dictionaries, which gain the terms they lack.\n\n"
  "ver4conv is the command line, with batch conversion, a CSV report, a preview\n"
  "and a check of converted data; ver4conv-gui is the old release's converter\n"
  "window. Both speak Japanese.")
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
