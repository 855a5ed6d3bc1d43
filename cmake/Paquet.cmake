# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# The Debian package: `cpack -G DEB` in a build folder makes orthon_<version>_amd64.deb
# from the project's install rules (the program, its launcher and entry, the icons, the
# sheets, the book and summary commands), with what Debian asks of every package (its
# copyright and changelog, an AppStream file) and the dependencies that dpkg-shlibdeps
# finds in the libraries the programs link.
include(GNUInstallDirs)
set(ORTHON_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orthon)   # the package's name, as Debian wants

set(ORTHON_MAINTENEUR "Orthon <orthon@example.org>" CACHE STRING "Maintainer written in the Debian package")

install(FILES ${CMAKE_SOURCE_DIR}/app/org.orthon.orthon.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/app/copyright DESTINATION ${ORTHON_DOC_DIR})
# What lintian cannot see of the hardening, said where it looks for it.
install(FILES ${CMAKE_SOURCE_DIR}/cmake/orthon.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME orthon)

# A native package's changelog and the manual pages, compressed as Debian wants them
# (best ratio, no name or time in the archive).
function(orthon_installer_compresse source destination)
  get_filename_component(nom ${source} NAME)
  set(sortie ${CMAKE_BINARY_DIR}/paquet/${nom}.gz)
  add_custom_command(OUTPUT ${sortie}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/paquet
    COMMAND gzip -9nc ${source} > ${sortie}
    DEPENDS ${source}
    COMMENT "Compressing ${nom} for the package")
  add_custom_target(orthon_gz_${nom} ALL DEPENDS ${sortie})
  install(FILES ${sortie} DESTINATION ${destination})
endfunction()

string(TIMESTAMP ORTHON_DATE_PAQUET "%a, %d %b %Y 00:00:00 +0000" UTC)
set(ORTHON_CHANGELOG ${CMAKE_BINARY_DIR}/paquet/changelog)
file(CONFIGURE OUTPUT ${ORTHON_CHANGELOG} CONTENT
  "orthon (${PROJECT_VERSION}) unstable; urgency=medium

  * Exercise, launcher, sheets, exercise books and class summary.

 -- ${ORTHON_MAINTENEUR}  ${ORTHON_DATE_PAQUET}
")
orthon_installer_compresse(${ORTHON_CHANGELOG} ${ORTHON_DOC_DIR})
set(ORTHON_PAGES_MAN app/man/orthon.1 app/man/orthon-lanceur.1 bilan/orthon-bilan.1)
if(TARGET orthon-cahier)
  list(APPEND ORTHON_PAGES_MAN drawings/generator/orthon-cahier.1)
endif()
foreach(page ${ORTHON_PAGES_MAN})
  orthon_installer_compresse(${CMAKE_SOURCE_DIR}/${page} ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orthon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORTHON_MAINTENEUR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill for reading the views of technical drawings")
set(CPACK_PACKAGE_DESCRIPTION "Orthon shows a part in perspective; the pupil finds, among fifteen views, its
front, top or right-hand view, level after level, and records the mark.
For the teacher: printable workbooks with their answer key (orthon-cahier)
and a summary of the class's marks (orthon-bilan).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")   # the fonts the windows ask for
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")  # OpenGL without a GPU, for the window "Pièce en 3D"
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
