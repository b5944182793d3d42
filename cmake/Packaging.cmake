# The Debian package, built by `make package` (cpack -G DEB in the build folder): what the install
# rules put under /usr, its library dependencies found by dpkg-shlibdeps (dpkg-dev, file), the
# programs without debug information. The desktop database and the MIME cache are brought up to
# date by the triggers of desktop-file-utils and shared-mime-info, so the package has no scripts.
set(VP_PACKAGE_MAINTAINER "Vacation planner developers <maintainers@vacation-planner.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vacation-planner)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vacation planner developers")
set(CPACK_PACKAGE_CONTACT ${VP_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "staff vacation planner / планировщик отпусков сотрудников")
# CPack indents these lines and turns the empty one into the " ." a control file needs.
set(CPACK_PACKAGE_DESCRIPTION [=[
Plans the vacations of up to 20 employees over one calendar year: each
employee has a list of deputies and up to ten vacation periods drawn as bars
on a year timeline; a bar turns maroon where the vacation overlaps a vacation
of one of the employee's deputies. Schedules are .grf files; the print list
can be printed or saved as PDF. The interface is in Russian.

Планирование отпусков до 20 сотрудников на календарный год: у каждого
сотрудника список заместителей и до десяти отпусков, показанных полосами на
шкале года; полоса становится бордовой, если отпуск пересекается с отпуском
одного из заместителей. Графики хранятся в файлах .grf; список для печати
можно напечатать или сохранить в PDF.]=])

set(CPACK_DEBIAN_PACKAGE_NAME vacation-planner)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VP_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The XLSX writer is loaded by its soname (libxlsxwriter.so.4) when a workbook is written, so
# dpkg-shlibdeps does not see it; the version is the one its symbols file asks for. The PDF's
# columns hyphenate by the Russian patterns of hyphen-ru, read when a document is drawn.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxlsxwriter4 (>= 1.1.4), hyphen-ru")
# Qt's own dialogs (files, printing, message box buttons) in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian asks of every package: the copyright in its machine-readable form and the
# package's changelog, under /usr/share/doc/vacation-planner.
set(VP_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.Debian.in
               ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
set(VP_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vacation-planner)
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright DESTINATION ${VP_INSTALL_DOC_DIR})
vp_install_compressed(${PROJECT_BINARY_DIR}/debian/changelog.Debian ${VP_INSTALL_DOC_DIR})

# Only the package above; no source archive of the tree.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
