# The Debian package of an installation: `cpack` in the build folder makes
# tambril_<version>_<arch>.deb of what `cmake --install` puts below /usr.
# Its dependencies are those of the built programs and drivers, computed by
# dpkg-shlibdeps, and the few that no library link shows, listed here once.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tambril)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(TAMBRIL_PACKAGE_MAINTAINER "TAMBRIL developers <tambril@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAMBRIL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen menu and archive shell in the manner of a 1990s PC")
set(CPACK_PACKAGE_DESCRIPTION
    "TAMBRIL shows a menu of your programs in twelve groups on the whole terminal,
with the colours and box lines of a PC text screen. Programs can be kept
packed in ZIP or ARJ archives, unpacked for each run and packed back after it.
Around the menu are a dual-pane file manager that opens archives as folders,
a utility menu with a calendar, a calculator and unit conversions, a document
viewer with printing, file searches, a player for VOC, WAV and MIDI files and
a clock screen saver. It brings its own DOS drives, command interpreter and
archivers; start it with the command tambril.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# What the programs need at run time besides their libraries: Debian's arj
# behind ARJ.EXE, and a General MIDI sound font at default-GM.sf2 for the MIDI
# driver (either package puts one there).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "arj, fluid-soundfont-gm | timgm6mb-soundfont")
# DOS programs run in DOSBox; printing goes to lp when it is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dosbox")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")

# The copyright and the changelog a Debian package carries.
string(TIMESTAMP TAMBRIL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog
               @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_target(tambril_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
