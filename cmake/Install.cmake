# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing (cmake --install, DESTDIR works) and the Debian package (cpack -G DEB in the build
# folder): the two programs, links to the Debian font packages' files under the names the program
# looks for, the menu entry, icons, AppStream metadata, manual pages, bash completion, copyright.

set(LUMASTRA_MAINTAINER "Zespół Lumastra <lumastra@example.org>")
set(LUMASTRA_HOMEPAGE "https://example.org/lumastra")
set(LUMASTRA_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/lumastra)
set(LUMASTRA_DATA_SOURCE ${PROJECT_SOURCE_DIR}/data)
set(LUMASTRA_INSTALL_OUT ${CMAKE_BINARY_DIR}/install-data)
# Folders come out 0755 whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Dates in the generated files: the build's SOURCE_DATE_EPOCH when set, so packages are reproducible.
string(TIMESTAMP LUMASTRA_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP LUMASTRA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# ---- Programs ------------------------------------------------------------------------------
foreach(program lumastra lumastra-calc)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# ---- Font links ----------------------------------------------------------------------------
# share/lumastra/fonts/<NAME> -> the font package's file, relative where both lie under one
# top-level folder (as Debian wants), so the links also work in a DESTDIR tree copied elsewhere.
foreach(pair ${LUMASTRA_FONT_FILES})
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 src)
  list(GET parts 1 dst)
  install(CODE "
    set(dir \"\${CMAKE_INSTALL_PREFIX}/${LUMASTRA_FONTS_INSTALL_DIR}\")
    file(RELATIVE_PATH target \"\${dir}\" \"${src}\")
    string(REGEX MATCH \"^/[^/]+\" top_src \"${src}\")
    string(REGEX MATCH \"^/[^/]+\" top_dir \"\${dir}\")
    if(NOT top_src STREQUAL top_dir)
      set(target \"${src}\")
    endif()
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${dir}\")
    message(STATUS \"Installing: \$ENV{DESTDIR}\${dir}/${dst} -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${dir}/${dst}\" SYMBOLIC)
  ")
endforeach()

# ---- Menu entry, metadata, icons -------------------------------------------------------------
install(FILES ${LUMASTRA_DATA_SOURCE}/lumastra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${LUMASTRA_DATA_SOURCE}/lumastra.metainfo.xml.in ${LUMASTRA_INSTALL_OUT}/lumastra.metainfo.xml @ONLY)
install(FILES ${LUMASTRA_INSTALL_OUT}/lumastra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LUMASTRA_DATA_SOURCE}/icons/lumastra.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(LUMASTRA_ICON_SIZES 16 22 24 32 48 64 128 256)
find_program(LUMASTRA_RSVG_CONVERT rsvg-convert)
if(LUMASTRA_RSVG_CONVERT)
  set(icon_outputs)
  foreach(size ${LUMASTRA_ICON_SIZES})
    set(png ${LUMASTRA_INSTALL_OUT}/icons/${size}x${size}/lumastra.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMASTRA_INSTALL_OUT}/icons/${size}x${size}
      COMMAND ${LUMASTRA_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${LUMASTRA_DATA_SOURCE}/icons/lumastra.svg
      DEPENDS ${LUMASTRA_DATA_SOURCE}/icons/lumastra.svg
      COMMENT "Icon ${size}x${size}"
      VERBATIM)
    list(APPEND icon_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(lumastra_icons ALL DEPENDS ${icon_outputs})
else()
  message(WARNING "rsvg-convert not found (package librsvg2-bin): only the scalable icon is installed")
endif()

# ---- Manual pages, shell completion ----------------------------------------------------------
# Installed gzip-compressed (-n: no name or time stamp inside, so the package is reproducible).
set(gz_outputs)
# English in man1, Polish in pl/man1 (the calculator speaks English only).
foreach(page lumastra.1 lumastra-calc.1 pl/lumastra.1)
  configure_file(${LUMASTRA_DATA_SOURCE}/man/${page}.in ${LUMASTRA_INSTALL_OUT}/man/${page} @ONLY)
  list(APPEND gz_outputs ${LUMASTRA_INSTALL_OUT}/man/${page}.gz)
  get_filename_component(lang ${page} DIRECTORY)
  if(lang)
    set(lang ${lang}/)
  endif()
  install(FILES ${LUMASTRA_INSTALL_OUT}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}man1)
endforeach()
configure_file(${LUMASTRA_DATA_SOURCE}/debian/changelog.in ${LUMASTRA_INSTALL_OUT}/doc/changelog @ONLY)
list(APPEND gz_outputs ${LUMASTRA_INSTALL_OUT}/doc/changelog.gz)
set(gz_commands)
foreach(gz ${gz_outputs})
  string(REGEX REPLACE "\\.gz$" "" plain ${gz})
  add_custom_command(
    OUTPUT ${gz}
    COMMAND gzip -9 -n -c ${plain} > ${gz}
    DEPENDS ${plain}
    COMMENT "Compressing ${plain}")
endforeach()
add_custom_target(lumastra_compressed ALL DEPENDS ${gz_outputs})

install(FILES ${LUMASTRA_DATA_SOURCE}/completion/lumastra-calc ${LUMASTRA_DATA_SOURCE}/completion/lumastra
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# ---- Copyright and changelog ----------------------------------------------------------------
install(FILES ${LUMASTRA_DATA_SOURCE}/debian/copyright ${LUMASTRA_INSTALL_OUT}/doc/changelog.gz
        DESTINATION ${LUMASTRA_DOC_INSTALL_DIR})

# ---- Debian package --------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumastra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LUMASTRA_MAINTAINER})
set(CPACK_PACKAGE_VENDOR "Zespół Lumastra")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program for rotations of a 3-D coordinate frame")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LUMASTRA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LUMASTRA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The fonts the links point at, the serif face the layout's headings fall back to, and Qt's own
# texts in Polish (the buttons of its dialogs, the file dialog).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-lato, fonts-liberation, qt6-translations-l10n")
# The synopsis is the summary above; this is the long text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vantorel (the Lumastra project) shows a base frame and a turned new frame
in a lit 3-D view. The new frame is turned with step buttons, a mouse
trackball or by typing numbers, and three panels follow every change: the
direction-cosine matrix, the single line and angle of the same rotation, and
two Euler angle sets for any of 24 Euler cases. Animations replay the
rotation and explanation panels derive the formulas. The program speaks
Polish where the desktop's language is Polish and English elsewhere; it runs
full screen.
.
The package also holds lumastra-calc, a command-line calculator that prints
what the program's panels would show, for checking homework.")
include(CPack)
