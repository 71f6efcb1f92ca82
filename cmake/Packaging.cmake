# Installation as a desktop program and the Debian package built from it with CPack.
#
# The program reads its help file from its own folder (QCoreApplication::applicationDirPath(), which
# resolves symlinks), so both live in a private folder, lib/velmo-eingabe, and bin/ holds only a symlink
# to the executable. The help file itself is architecture-independent and goes to share/velmo-eingabe,
# with a symlink beside the executable.

include(GNUInstallDirs)

set(VELMO_APP_ID de.velmo.lautrino.eingabemodul)
set(VELMO_PKGLIBDIR lib/velmo-eingabe)
set(VELMO_PKGDATADIR ${CMAKE_INSTALL_DATADIR}/velmo-eingabe)
set(VELMO_HELP_FILE VELMO_Hilfe.chm)
set(VELMO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The metainfo and the manual page name the version of project(); they are filled in here.
set(VELMO_METAINFO ${CMAKE_BINARY_DIR}/${VELMO_APP_ID}.metainfo.xml)
configure_file(${VELMO_PACKAGING_DIR}/${VELMO_APP_ID}.metainfo.xml.in ${VELMO_METAINFO} @ONLY)
configure_file(${VELMO_PACKAGING_DIR}/velmo-eingabe.1.in ${CMAKE_BINARY_DIR}/velmo-eingabe.1 @ONLY)

install(TARGETS velmo-eingabe RUNTIME DESTINATION ${VELMO_PKGLIBDIR})
install(FILES ${CMAKE_BINARY_DIR}/${VELMO_HELP_FILE} DESTINATION ${VELMO_PKGDATADIR})

file(RELATIVE_PATH velmo_exe_from_bin /usr/${CMAKE_INSTALL_BINDIR} /usr/${VELMO_PKGLIBDIR}/velmo-eingabe)
file(RELATIVE_PATH velmo_help_from_lib /usr/${VELMO_PKGLIBDIR} /usr/${VELMO_PKGDATADIR}/${VELMO_HELP_FILE})
# Relative links, so the tree works wherever it is installed (DESTDIR, CPack's staging folder, a prefix).
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${root}/${CMAKE_INSTALL_BINDIR}\")
    message(STATUS \"Installing: \${root}/${CMAKE_INSTALL_BINDIR}/velmo-eingabe -> ${velmo_exe_from_bin}\")
    file(CREATE_LINK ${velmo_exe_from_bin} \"\${root}/${CMAKE_INSTALL_BINDIR}/velmo-eingabe\" SYMBOLIC)
    message(STATUS \"Installing: \${root}/${VELMO_PKGLIBDIR}/${VELMO_HELP_FILE} -> ${velmo_help_from_lib}\")
    file(CREATE_LINK ${velmo_help_from_lib} \"\${root}/${VELMO_PKGLIBDIR}/${VELMO_HELP_FILE}\" SYMBOLIC)
")

# Folders get 755 whatever the umask of whoever builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(FILES ${VELMO_PACKAGING_DIR}/${VELMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# File managers name *.kwl files "VELMO-Wortliste"; shared-mime-info's trigger updates its database.
install(FILES ${VELMO_PACKAGING_DIR}/${VELMO_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${VELMO_APP_ID}.xml)
install(FILES ${VELMO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/src/app/resources/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VELMO_APP_ID}.png)
endforeach()

# What Debian wants in every package's documentation folder: the copyright in the machine-readable format and the
# packaging changelog, compressed without a time stamp so the package builds the same twice.
set(VELMO_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/velmo-eingabe)
set(VELMO_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${VELMO_CHANGELOG}
                   COMMAND gzip -9 -n -c ${VELMO_PACKAGING_DIR}/changelog.Debian > ${VELMO_CHANGELOG}
                   DEPENDS ${VELMO_PACKAGING_DIR}/changelog.Debian
                   COMMENT "Compressing changelog.Debian")
set(VELMO_MANPAGE ${CMAKE_BINARY_DIR}/velmo-eingabe.1.gz)
add_custom_command(OUTPUT ${VELMO_MANPAGE}
                   COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/velmo-eingabe.1 > ${VELMO_MANPAGE}
                   DEPENDS ${CMAKE_BINARY_DIR}/velmo-eingabe.1
                   COMMENT "Compressing the manual page")
add_custom_target(velmo_changelog ALL DEPENDS ${VELMO_CHANGELOG} ${VELMO_MANPAGE})
install(FILES ${VELMO_PACKAGING_DIR}/copyright ${VELMO_CHANGELOG} DESTINATION ${VELMO_DOCDIR})
install(FILES ${VELMO_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME velmo-eingabe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VELMO-Lautrino")
set(CPACK_PACKAGE_CONTACT "VELMO-Lautrino <velmo-lautrino@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VELMO-Lautrino Eingabemodul - Wortlisten für den Rechtschreibtrainer")
# Lines under 80 characters, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Das Lehrermodul des Rechtschreibtrainers VELMO-Lautrino: Wortlisten\n"
    "eingeben, als kwl-Datei für das Schülermodul speichern, aus Textdateien\n"
    "importieren, exportieren und drucken.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The newest changelog entry names the version the package is built as.
file(STRINGS ${VELMO_PACKAGING_DIR}/changelog.Debian velmo_changelog_head LIMIT_COUNT 1)
if(NOT velmo_changelog_head MATCHES "^velmo-eingabe \\(${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}\\) ")
    message(FATAL_ERROR "packaging/changelog.Debian starts with '${velmo_changelog_head}', "
                        "not with version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries (Qt, chmlib, nuspell, the C++ runtime) with their versions come from dpkg-shlibdeps; what
# the program loads or reads only at run time is listed here: libcups (loaded at the first print), the German Qt
# dialog texts and the metric substitutes for Arial and Courier New. The X11 platform and JPEG plugins are part
# of libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2, qt6-translations-l10n, fonts-liberation")
# The spelling check works with Debian's German dictionary and stays off without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-de-de-frami | hunspell-de-de")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)

# The desktop entry and the metainfo are checked whenever the validators are installed
# (Debian packages desktop-file-utils and appstream); the installed layout always.
if(VELMO_TESTS)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(APPSTREAMCLI appstreamcli)
    if(DESKTOP_FILE_VALIDATE)
        add_test(NAME packaging_desktop_entry
                 COMMAND ${DESKTOP_FILE_VALIDATE} ${VELMO_PACKAGING_DIR}/${VELMO_APP_ID}.desktop)
        set_tests_properties(packaging_desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning")
    else()
        message(STATUS "desktop-file-validate not found: the desktop entry is not checked")
    endif()
    if(APPSTREAMCLI)
        add_test(NAME packaging_metainfo
                 COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${VELMO_METAINFO})
    else()
        message(STATUS "appstreamcli not found: the metainfo is not checked")
    endif()
    add_test(NAME packaging_mime_type
             COMMAND ${CMAKE_COMMAND} -DMIME_XML=${VELMO_PACKAGING_DIR}/${VELMO_APP_ID}.mime.xml
                     -DWORK_DIR=${CMAKE_BINARY_DIR}/mime-check -DICON=${VELMO_APP_ID}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckMimeType.cmake)
    add_test(NAME packaging_install_layout
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DINSTALL_DIR=${CMAKE_BINARY_DIR}/install-check
                     -DAPP_ID=${VELMO_APP_ID} -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
endif()
