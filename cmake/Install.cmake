# cmake --install and the Debian package: the usual prefix layout.
#   bin/                      puzzle (games/ in the Debian package), puzzle-tool,
#                             tesselino-thumbnailer
#   share/tesselino/          the data the game reads (its program folder)
#   share/applications/, share/icons/hicolor/, share/mime/packages/,
#   share/thumbnailers/, share/metainfo/, share/man/, share/doc/tesselino/
include(GNUInstallDirs)

# The menu entry names the game by its full path: /usr/games is not on every PATH.
set(TESSELINO_GAME_PATH ${CMAKE_INSTALL_PREFIX}/${TESSELINO_GAME_BINDIR}/puzzle)
set(TESSELINO_DESKTOP_FILES ${CMAKE_BINARY_DIR}/desktop)
foreach(template tesselino.desktop tesselino-mime.xml tesselino.metainfo.xml)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/${template}.in ${TESSELINO_DESKTOP_FILES}/${template} @ONLY)
endforeach()

# Man pages, compressed as Debian wants them. The installer's programs have
# pages too; they are read from the source tree, as those programs are not installed.
set(TESSELINO_MAN_PAGES puzzle.6 puzzle-tool.1 tesselino-thumbnailer.1)
set(MAN_OUTPUTS)
foreach(page ${TESSELINO_MAN_PAGES})
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" gzip ${CMAKE_SOURCE_DIR}/man/${page} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page} VERBATIM)
  list(APPEND MAN_OUTPUTS ${out})
endforeach()
set(CHANGELOG_OUT ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(OUTPUT ${CHANGELOG_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" gzip ${CMAKE_SOURCE_DIR}/packaging/changelog ${CHANGELOG_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(tesselino_docs ALL DEPENDS ${MAN_OUTPUTS} ${CHANGELOG_OUT})

if(TARGET puzzle)
  install(TARGETS puzzle RUNTIME DESTINATION ${TESSELINO_GAME_BINDIR})
endif()
install(TARGETS puzzle-tool tesselino-thumbnailer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB TESSELINO_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.jpg ${CMAKE_SOURCE_DIR}/assets/*.bmp
     ${CMAKE_SOURCE_DIR}/assets/*.puz)
install(FILES ${TESSELINO_DATA} DESTINATION ${TESSELINO_DATA_DIR})
file(GLOB TESSELINO_HELP CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/*)
install(FILES ${TESSELINO_HELP} DESTINATION ${TESSELINO_DATA_DIR}/help)

install(FILES ${TESSELINO_DESKTOP_FILES}/tesselino.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${TESSELINO_APP_ID}.desktop)
install(FILES ${TESSELINO_DESKTOP_FILES}/tesselino-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${TESSELINO_APP_ID}.xml)
install(FILES ${TESSELINO_DESKTOP_FILES}/tesselino.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${TESSELINO_APP_ID}.metainfo.xml)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/tesselino.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/tesselino-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TESSELINO_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/tesselino.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TESSELINO_APP_ID}.svg)

install(FILES ${CMAKE_BINARY_DIR}/man/puzzle.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/man/puzzle-tool.1.gz ${CMAKE_BINARY_DIR}/man/tesselino-thumbnailer.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CHANGELOG_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tesselino)

# cpack -G DEB (scripts/package.sh builds and checks it).
set(CPACK_PACKAGE_NAME tesselino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tesselino developers")
set(CPACK_PACKAGE_CONTACT "Tesselino developers <team@tesselino.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jigsaw puzzle game for your own pictures")
set(CPACK_PACKAGE_DESCRIPTION
    "Tesselino cuts a picture of your choice into up to 20,000 shaded pieces
with curved edges and deals them, shuffled, into a store strip. True
neighbours snap together on the field, and a clock runs until the puzzle is
whole. Games are kept between runs and can be saved with a preview; the file
manager shows saved games with a thumbnail. The user interface is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TESSELINO_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Help and web addresses open through xdg-open; the controls' font and Qt's
# German button texts make the windows look as designed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
