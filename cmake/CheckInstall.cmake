# cmake -DBUILD_DIR=<build> -DINSTALL_DIR=<empty folder> -DAPP_ID=<id> -DVERSION=<version> -P CheckInstall.cmake
# Installs the build into INSTALL_DIR and checks the tree a desktop and the program itself rely on.

foreach(var BUILD_DIR INSTALL_DIR APP_ID VERSION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${INSTALL_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${INSTALL_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

set(failures "")
macro(fail text)
    string(APPEND failures "  ${text}\n")
endmacro()

set(icon_sizes 16 32 48 64 128 256)
set(expected
    bin/velmo-eingabe
    lib/velmo-eingabe/velmo-eingabe
    lib/velmo-eingabe/VELMO_Hilfe.chm
    share/velmo-eingabe/VELMO_Hilfe.chm
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/mime/packages/${APP_ID}.xml
    share/doc/velmo-eingabe/copyright
    share/doc/velmo-eingabe/changelog.Debian.gz
    share/man/man1/velmo-eingabe.1.gz)
foreach(size IN LISTS icon_sizes)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${INSTALL_DIR} ${INSTALL_DIR}/*)
list(SORT installed)
set(sorted_expected ${expected})
list(SORT sorted_expected)
if(NOT installed STREQUAL sorted_expected)
    fail("installed files differ:\n    got:      ${installed}\n    expected: ${sorted_expected}")
endif()

# The program finds its help file in the folder of its resolved executable.
file(REAL_PATH ${INSTALL_DIR}/bin/velmo-eingabe exe)
file(REAL_PATH ${INSTALL_DIR}/lib/velmo-eingabe/velmo-eingabe exe_expected)
if(NOT IS_SYMLINK ${INSTALL_DIR}/bin/velmo-eingabe OR NOT exe STREQUAL exe_expected)
    fail("bin/velmo-eingabe is not a link to lib/velmo-eingabe/velmo-eingabe (resolves to ${exe})")
endif()
get_filename_component(exe_dir ${exe} DIRECTORY)
file(REAL_PATH ${exe_dir}/VELMO_Hilfe.chm help)
file(REAL_PATH ${INSTALL_DIR}/share/velmo-eingabe/VELMO_Hilfe.chm help_expected)
if(NOT EXISTS ${exe_dir}/VELMO_Hilfe.chm OR NOT help STREQUAL help_expected)
    fail("the help file beside the executable does not lead to share/velmo-eingabe/VELMO_Hilfe.chm")
endif()
foreach(link bin/velmo-eingabe lib/velmo-eingabe/VELMO_Hilfe.chm)
    file(READ_SYMLINK ${INSTALL_DIR}/${link} target)
    if(IS_ABSOLUTE "${target}")
        fail("${link} points to the absolute path ${target}")
    endif()
endforeach()

# Each icon has the size of its folder: the PNG header holds width and height at byte 16.
foreach(size IN LISTS icon_sizes)
    set(icon ${INSTALL_DIR}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(EXISTS ${icon})
        file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING ${header} 0 8 w)
        string(SUBSTRING ${header} 8 8 h)
        math(EXPR width "0x${w}")
        math(EXPR height "0x${h}")
        if(NOT width EQUAL size OR NOT height EQUAL size)
            fail("${icon} is ${width}x${height}")
        endif()
    endif()
endforeach()

# The desktop entry starts the linked executable and names the installed icon; the metainfo names the entry.
set(desktop ${INSTALL_DIR}/share/applications/${APP_ID}.desktop)
if(EXISTS ${desktop})
    file(STRINGS ${desktop} exec REGEX "^Exec=")
    file(STRINGS ${desktop} icon REGEX "^Icon=")
    file(STRINGS ${desktop} wm_class REGEX "^StartupWMClass=")
    if(NOT exec STREQUAL "Exec=velmo-eingabe")
        fail("desktop entry: ${exec}")
    endif()
    if(NOT icon STREQUAL "Icon=${APP_ID}")
        fail("desktop entry: ${icon}")
    endif()
    # The X window class Qt gives the program: its executable's name.
    if(NOT wm_class STREQUAL "StartupWMClass=velmo-eingabe")
        fail("desktop entry: '${wm_class}', expected StartupWMClass=velmo-eingabe")
    endif()
endif()
set(metainfo ${INSTALL_DIR}/share/metainfo/${APP_ID}.metainfo.xml)
if(EXISTS ${metainfo})
    file(READ ${metainfo} xml)
    if(NOT xml MATCHES "<id>${APP_ID}</id>" OR NOT xml MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
        fail("metainfo does not name ${APP_ID} and its desktop entry")
    endif()
    string(REPLACE "." "\\." version_pattern "${VERSION}")
    if(NOT xml MATCHES "<release version=\"${version_pattern}\"")
        fail("metainfo does not name release ${VERSION}")
    endif()
    if(NOT xml MATCHES "<project_license>GPL-3.0-or-later</project_license>")
        fail("metainfo does not name the licence GPL-3.0-or-later")
    endif()
endif()
set(copyright ${INSTALL_DIR}/share/doc/velmo-eingabe/copyright)
if(EXISTS ${copyright})
    file(READ ${copyright} text)
    if(NOT text MATCHES "Files: \\*\nCopyright: [^\n]*\nLicense: GPL-3\\+\n" OR NOT text MATCHES "any later version")
        fail("the copyright file does not give the program the licence GPL-3+ (version 3 or any later version)")
    endif()
endif()

if(failures)
    message(FATAL_ERROR "Installed tree in ${INSTALL_DIR}:\n${failures}")
endif()
message(STATUS "Installed tree in ${INSTALL_DIR} is complete")
