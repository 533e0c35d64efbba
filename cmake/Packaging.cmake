# What an installed game brings besides itself and its data: the desktop entry and icon, the
# software-centre metadata, the manual page, the licence and changelog, and the Debian package (CPack).
# Everything that names a version takes PROJECT_VERSION and LASTEVAC_RELEASE_DATE.

set(LASTEVAC_APP_ID "org.lastevac.LastEvac")
set(LASTEVAC_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/lastevac")
find_program(GZIP_PROGRAM gzip)

# The manual page is written by a program from the same option and binding tables as --help.
add_executable(lastevac-manual tools/manual/ManualMain.cpp)
target_link_libraries(lastevac-manual PRIVATE lastevac_all)
set(LASTEVAC_MANUAL ${CMAKE_BINARY_DIR}/lastevac.6)
add_custom_command(OUTPUT ${LASTEVAC_MANUAL}
  COMMAND lastevac-manual ${LASTEVAC_MANUAL}
  DEPENDS lastevac-manual
  COMMENT "Writing the manual page lastevac.6")

# Debian wants documentation compressed, without a time stamp (so builds repeat).
function(lastevac_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${target}
    DEPENDS ${source}
    VERBATIM)
endfunction()

string(TIMESTAMP LASTEVAC_BUILD_YEAR "%Y" UTC)
# The changelog's dates in the form Debian asks for (RFC 5322), from the release date.
execute_process(COMMAND date -u -d "${LASTEVAC_RELEASE_DATE} 12:00" "+%a, %d %b %Y %H:%M:%S +0000"
                OUTPUT_VARIABLE LASTEVAC_RELEASE_DATE_RFC OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
configure_file(packaging/${LASTEVAC_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${LASTEVAC_APP_ID}.metainfo.xml @ONLY)

if(GZIP_PROGRAM)
  lastevac_gzip(${LASTEVAC_MANUAL} ${CMAKE_BINARY_DIR}/lastevac.6.gz)
  lastevac_gzip(${CMAKE_BINARY_DIR}/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_target(lastevac-docs ALL DEPENDS ${CMAKE_BINARY_DIR}/lastevac.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/lastevac.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT shared)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${LASTEVAC_DOC_DIR} COMPONENT shared)
else()
  add_custom_target(lastevac-docs ALL DEPENDS ${LASTEVAC_MANUAL})
  install(FILES ${LASTEVAC_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT shared)
  install(FILES ${CMAKE_BINARY_DIR}/changelog DESTINATION ${LASTEVAC_DOC_DIR} COMPONENT shared)
endif()

install(FILES packaging/${LASTEVAC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT shared)
install(FILES packaging/lastevac.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT shared)
install(FILES ${CMAKE_BINARY_DIR}/${LASTEVAC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT shared)
install(FILES packaging/copyright DESTINATION ${LASTEVAC_DOC_DIR} COMPONENT shared)

# The Debian package (scripts/package.sh runs cpack on the release build): one package of the shared files
# and the "debian" layout of the game and its data.
set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};LastEvac;shared;/;${CMAKE_BINARY_DIR};LastEvac;debian;/")
set(CPACK_PACKAGE_NAME lastevac)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Last Evac developers")
set(CPACK_PACKAGE_CONTACT "Last Evac developers <developers@lastevac.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view action game: fight the waves and reach the helicopter")
# Lines of at most 80 characters, as Debian's control files want them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Walk a band of street, fire instant rays, swing a blade, throw grenades and\n"
       "call rocket strikes while enemies come in waves. Each of the thirty levels is\n"
       "one mission: reach the helicopter, hold out for a countdown, defend a fence or\n"
       "escort a survivor. Plays with touch, keyboard or a game controller, and the\n"
       "keys can be rebound in the settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lastevac.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text is drawn with DejaVu Sans from the system; no shared library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Installing (and so packaging) builds nothing on its own: scripts/package.sh builds what the package holds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)
