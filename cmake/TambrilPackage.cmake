# The Debian package of an installation (cpack -G DEB in the build folder):
# what `cmake --install` puts below /usr, with the dependencies the built
# programs need at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tambril)
set(CPACK_PACKAGE_VENDOR "TAMBRIL")
set(CPACK_PACKAGE_CONTACT "TAMBRIL maintainers <tambril@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen menu and archive shell in the manner of a 1990s PC")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
