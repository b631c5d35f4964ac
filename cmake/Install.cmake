# Where an installed Brindlecove puts its files, after the GNU and freedesktop conventions (and
# Debian's): the programs, the desktop entry, the icons, the AppStream metainfo, the
# definition-file type, the man pages, the inspector's bash completion and the examples.
include(GNUInstallDirs)
set(bc_app_id org.brindlecove.Brindlecove)
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/brindlecove)

install(TARGETS brindlecove-inspect RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(page brindlecove-inspect.1 brindlecove.1)
  configure_file(${PROJECT_SOURCE_DIR}/data/${page} ${PROJECT_BINARY_DIR}/data/${page} @ONLY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/data/brindlecove-inspect.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/brindlecove-inspect.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME brindlecove-inspect)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/share/brindlecove/brindlecove.xsd
  DESTINATION ${CMAKE_INSTALL_DATADIR}/brindlecove)

if(TARGET brindlecove)
  install(TARGETS brindlecove RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/data/brindlecove.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/${bc_app_id}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${PROJECT_SOURCE_DIR}/data/${bc_app_id}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/data/${bc_app_id}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/data/${bc_app_id}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/data/brindlecove.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  foreach(size 16 32 48 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/images/icon${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${bc_app_id}.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/images/brindlecove.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${bc_app_id}.svg)
endif()

# A .deb of what is installed, made by scripts/package.sh; dpkg-shlibdeps finds what the
# programs need.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlecove)
set(CPACK_PACKAGE_VENDOR "Brindlecove")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "live controls from XML control-definition files")
set(CPACK_PACKAGE_DESCRIPTION "Brindlecove turns an XML control-definition file into live controls
and logs what they report. brindlecove-inspect checks definition files and runs
scripted sessions without a display.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brindlecove maintainers <maintainers@brindlecove.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
