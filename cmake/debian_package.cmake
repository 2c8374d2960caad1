# The Debian packages: `cpack -G DEB` in the build folder (or `cmake --build
# build --target package`) packs what `cmake --install` installs under /usr,
# one package for each install component:
# - rte-konvert (component cli): the command line program and its manual
#   page. It needs QtCore only, so that a server gets no GUI libraries.
# - routenkonverter (component window): the window with its manual page, menu
#   entry, route file type, icons and metainfo. It depends on rte-konvert of
#   the same version: who installs the window gets both programs, as the
#   metainfo says, and costs nothing, as the window needs QtCore anyway.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(packages rte-konvert)
set(components cli)
if(RTE_BUILD_GUI)
  list(APPEND packages routenkonverter)
  list(APPEND components window)
endif()
set(CPACK_COMPONENTS_ALL ${components})

# Debian wants a copyright file and a changelog in each package's doc folder.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
set(debian_doc ${PROJECT_BINARY_DIR}/debian-doc)
set(source_field "")
if(RTE_HOMEPAGE)
  set(source_field "Source: ${RTE_HOMEPAGE}\n")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${debian_doc}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian_doc}/changelog @ONLY)
add_custom_command(OUTPUT ${debian_doc}/changelog.gz
  COMMAND gzip -9 --no-name --force --keep ${debian_doc}/changelog
  DEPENDS ${debian_doc}/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_doc}/changelog.gz)
foreach(package component IN ZIP_LISTS packages components)
  install(FILES ${debian_doc}/copyright ${debian_doc}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
# The users' README, the window's guide, with its pictures where its links find them.
if(RTE_BUILD_GUI)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/routenkonverter
    COMPONENT window)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/fenster.png ${PROJECT_SOURCE_DIR}/docs/fenster-extras.png
    ${PROJECT_SOURCE_DIR}/docs/mehrere-dateien.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/routenkonverter/docs COMPONENT window)
endif()

set(CPACK_PACKAGE_NAME routenkonverter)
set(CPACK_PACKAGE_VENDOR "${RTE_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${RTE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME rte-konvert)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME routenkonverter)
# The first line is the summary.
set(CPACK_DEBIAN_CLI_DESCRIPTION "Velko-Routendateien von Format 4.0/4.1 in 4.2 umwandeln (Kommandozeile)
Velko 4.2 erwartet je Routenpunkt 15 Felder statt 13 und öffnet die
Routendateien (.rte) der Versionen 4.0 und 4.1 nicht mehr. Das
Kommandozeilenprogramm rte-konvert wandelt einzelne Dateien, Pipes und ganze
Ordner um. Es braucht nur QtCore und keine grafische Oberfläche.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "Velko-Routendateien von Format 4.0/4.1 in 4.2 umwandeln (Fenster)
Velko 4.2 erwartet je Routenpunkt 15 Felder statt 13 und öffnet die
Routendateien (.rte) der Versionen 4.0 und 4.1 nicht mehr. Das Fenster
routenkonverter öffnet eine Route, wandelt sie um und zeigt sie zum
Nachbessern; eine .rte-Datei öffnet sich darin per Doppelklick. Das
Kommandozeilenprogramm rte-konvert kommt mit dem Paket rte-konvert.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
if(RTE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RTE_HOMEPAGE}")
endif()
# Library dependencies come from the binaries through dpkg-shlibdeps; Qt's
# platform plugins are loaded at run time, so no binary names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_COMPONENT_WINDOW_DEPENDS cli)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
include(CPack)
