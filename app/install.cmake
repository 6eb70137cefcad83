# What Loopora ships beside its program: drawn pictures, the help page, the desktop entry and icon.
# In the build tree they are staged under share/loopora (found from build/app/loopora and from the
# tests); `cmake --install` puts them under the prefix the same way: bin/loopora and share/loopora.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/pictures ${CMAKE_CURRENT_BINARY_DIR}/pictures)

set(LOOPORA_SHARE_DIR "${CMAKE_BINARY_DIR}/share/loopora")
set(help_page "${LOOPORA_SHARE_DIR}/help/index.html")
add_custom_command(
  OUTPUT "${help_page}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_CURRENT_LIST_DIR}/help/index.html" "${help_page}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/help/index.html"
  COMMENT "Staging Loopora's help page")
add_custom_target(loopora_help ALL DEPENDS "${help_page}")

# The program's own font configuration: which installed face each designed face name gets.
set(font_configuration "${LOOPORA_SHARE_DIR}/fonts/loopora-fonts.conf")
add_custom_command(
  OUTPUT "${font_configuration}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_CURRENT_LIST_DIR}/fonts/loopora-fonts.conf"
          "${font_configuration}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/fonts/loopora-fonts.conf"
  COMMENT "Staging Loopora's font configuration")
add_custom_target(loopora_fonts ALL DEPENDS "${font_configuration}")

# The form files, copied as they are.
set(staged_forms)
foreach(form_name IN ITEMS Form1.frm Form2.frm Form3.frm frmShow.frm)
  set(form_file "${CMAKE_CURRENT_LIST_DIR}/forms/${form_name}")
  set(staged "${LOOPORA_SHARE_DIR}/forms/${form_name}")
  add_custom_command(OUTPUT "${staged}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${form_file}" "${staged}"
    DEPENDS "${form_file}")
  list(APPEND staged_forms "${staged}")
endforeach()
add_custom_target(loopora_forms ALL DEPENDS ${staged_forms} COMMENT "Staging Loopora's form files")

add_dependencies(loopora_app loopora_pictures loopora_help loopora_forms loopora_fonts)

include(GNUInstallDirs)
project_install_program(loopora)
install(DIRECTORY "${LOOPORA_SHARE_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/loopora COMPONENT program)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/desktop/loopora.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES "${LOOPORA_PICTURES_DIR}/loopora.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT program)
install(FILES "${LOOPORA_PICTURES_DIR}/loopora-48.png" RENAME loopora.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps COMPONENT program)
install(FILES "${LOOPORA_PICTURES_DIR}/loopora.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)

# What software centres show of Loopora. Its addresses are built on the project's home page, which
# a distribution may set to its own mirror of the page.
set(LOOPORA_HOMEPAGE "https://loopora.org" CACHE STRING "Loopora's home page (software centres link to it and take its screenshot from it)")
set(LOOPORA_METAINFO "${CMAKE_BINARY_DIR}/share/metainfo/org.loopora.Loopora.metainfo.xml")
configure_file("${CMAKE_CURRENT_LIST_DIR}/desktop/org.loopora.Loopora.metainfo.xml.in" "${LOOPORA_METAINFO}" @ONLY)
install(FILES "${LOOPORA_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)

# Installed files compressed as distributions ship them (man and zless read them either way):
# SOURCE gzipped into OUTPUT at build time, by a target NAME built with everything.
find_program(GZIP gzip REQUIRED)
function(loopora_gzipped name source output)
  get_filename_component(folder "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${GZIP} -9 -n -c "${source}" > "${output}"
    DEPENDS "${source}"
    COMMENT "Compressing ${source}")
  add_custom_target(${name} ALL DEPENDS "${output}")
endfunction()

set(man_page "${CMAKE_BINARY_DIR}/share/man/man1/loopora.1.gz")
loopora_gzipped(loopora_man_page "${CMAKE_CURRENT_LIST_DIR}/desktop/loopora.1" "${man_page}")
install(FILES "${man_page}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
# The licence and the release notes as Debian packages state them.
set(changelog "${CMAKE_BINARY_DIR}/share/doc/loopora/changelog.gz")
loopora_gzipped(loopora_changelog "${PROJECT_SOURCE_DIR}/packaging/changelog" "${changelog}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${changelog}"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/loopora COMPONENT program)
