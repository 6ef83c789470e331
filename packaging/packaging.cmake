# Installing Ruvex as a desktop program, and its Debian package.
#
# `cmake --install BUILD --prefix PREFIX` puts the program in PREFIX/bin and, under PREFIX/share,
# its desktop entry, its icon at the sizes of the hicolor theme (made from resources/art/ICON_1.ico
# by tools/icons), its AppStream metainfo and its manual page. `cmake --build BUILD --target
# package` makes the Debian package of the same files, installed under /usr.
include(GNUInstallDirs)

set(RUVEX_SCREENSHOT_URL "https://ruvex.example/docs/screenshots/main.png" CACHE STRING
    "Where the main screen's picture (docs/screenshots/main.png) is published, for the metainfo file")

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

# The icon theme: one PNG per size, made by the build from the program's own icon.
set(RUVEX_ICON_SIZES 16 32 48 64 128 256)
set(icon_source ${PROJECT_SOURCE_DIR}/resources/art/ICON_1.ico)
set(icon_theme ${packaging_out}/icons/hicolor)
set(RUVEX_ICON_THEME ${icon_theme})  # the window smoke test compares the window's icon with it
set(icon_files "")
foreach(size ${RUVEX_ICON_SIZES})
  list(APPEND icon_files ${icon_theme}/${size}x${size}/apps/ruvex.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ruvex_icons ${icon_source} ${icon_theme} ruvex ${RUVEX_ICON_SIZES}
  DEPENDS ruvex_icons ${icon_source}
  COMMENT "Exporting the program's icon for the hicolor theme"
  VERBATIM)

# The Debian copyright file, made from the project's licence so that the two never disagree:
# the licence's copyright line, and its text in the format's indented paragraphs (a lone "."
# for an empty line).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license_text}")
set(RUVEX_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${license_text}" "Permission is hereby granted" permission_at)
string(SUBSTRING "${license_text}" ${permission_at} -1 license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(RUVEX_LICENSE_TEXT " ${license_text}")
configure_file(${packaging_dir}/copyright.in ${packaging_out}/copyright @ONLY)

# The manual page and the metainfo carry the project's version; the page is installed
# compressed, as Debian keeps manual pages.
configure_file(${packaging_dir}/ruvex.1.in ${packaging_out}/ruvex.1 @ONLY)
configure_file(${packaging_dir}/ruvex.metainfo.xml.in ${packaging_out}/ruvex.metainfo.xml @ONLY)
add_custom_command(
  OUTPUT ${packaging_out}/ruvex.1.gz
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${packaging_out}/ruvex.1 ${packaging_out}/ruvex.1.gz
  DEPENDS ${packaging_out}/ruvex.1
  COMMENT "Compressing the manual page"
  VERBATIM)

add_custom_target(ruvex_desktop_files ALL DEPENDS ${icon_files} ${packaging_out}/ruvex.1.gz)

install(TARGETS ruvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/ruvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/ruvex.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_out}/ruvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_out}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ruvex)
foreach(size ${RUVEX_ICON_SIZES})
  install(FILES ${icon_theme}/${size}x${size}/apps/ruvex.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package. Its dependencies on shared libraries are what dpkg-shlibdeps finds the
# program linked with; the fonts it draws with are named here, since no library link shows them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Ruvex maintainers <maintainers@users.noreply.c-seed-367ae9f0.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small file lister and program launcher in one skinned window")
# The long description, below the summary line; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ruvex shows the files of the current directory and its subdirectories in
one fixed-size window with a bitmap skin, and starts the programs among
them with a double click. It has a drop-down list of drives mapped to
folders, an exe-only filter and a status pane with the selected file's
size and attributes.

Ruvex is written for the Windows 3.1 programming interface and runs on its
own re-creation of the services it uses, shown in a window through SDL2.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The dialogs' bitmap face (without it they fall back to Liberation Sans Bold), and the faces
# that draw the characters Liberation Sans lacks: other scripts, CJK, colour emoji. Without them
# such characters are boxes holding their code.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-75dpi, fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji")
include(CPack)
