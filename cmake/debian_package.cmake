# The Debian package: `cpack -G DEB` in the build folder (or `cmake --build
# build --target package`) packs what `cmake --install` installs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME routenkonverter)
set(CPACK_PACKAGE_VENDOR "${RTE_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${RTE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Velko-Routendateien von Format 4.0/4.1 in Format 4.2 umwandeln")
set(CPACK_PACKAGE_DESCRIPTION "Velko 4.2 erwartet je Routenpunkt 15 Felder statt 13 und öffnet die
Routendateien (.rte) der Versionen 4.0 und 4.1 nicht mehr. Das Paket enthält
das Fenster routenkonverter, das eine Route öffnet, umwandelt und zum
Nachbessern zeigt, und das Kommandozeilenprogramm rte-konvert für einzelne
Dateien, Pipes und ganze Ordner.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RTE_HOMEPAGE}")
# Library dependencies come from the binaries through dpkg-shlibdeps; Qt's
# platform plugins are loaded at run time, so no binary names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
