# The Debian package: `cpack -G DEB` in the build folder (or `cmake --build
# build --target package`) packs what `cmake --install` installs under /usr.
set(CPACK_GENERATOR DEB)

# Debian wants a copyright file and a changelog in the package's doc folder.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
set(debian_doc ${PROJECT_BINARY_DIR}/debian-doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${debian_doc}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian_doc}/changelog @ONLY)
add_custom_command(OUTPUT ${debian_doc}/changelog.gz
  COMMAND gzip -9 --no-name --force --keep ${debian_doc}/changelog
  DEPENDS ${debian_doc}/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_doc}/changelog.gz)
install(FILES ${debian_doc}/copyright ${debian_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME routenkonverter)
set(CPACK_PACKAGE_VENDOR "${RTE_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${RTE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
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
