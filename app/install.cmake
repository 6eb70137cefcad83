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

# Every form file of app/forms, copied as it is.
file(GLOB form_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/forms/*.frm")
set(staged_forms)
foreach(form_file IN LISTS form_files)
  get_filename_component(form_name "${form_file}" NAME)
  set(staged "${LOOPORA_SHARE_DIR}/forms/${form_name}")
  add_custom_command(OUTPUT "${staged}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${form_file}" "${staged}"
    DEPENDS "${form_file}")
  list(APPEND staged_forms "${staged}")
endforeach()
add_custom_target(loopora_forms ALL DEPENDS ${staged_forms} COMMENT "Staging Loopora's form files")

if(TARGET loopora_app)
  add_dependencies(loopora_app loopora_pictures loopora_help loopora_forms)
endif()

include(GNUInstallDirs)
if(TARGET loopora)
  install(TARGETS loopora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY "${LOOPORA_SHARE_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/loopora)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/desktop/loopora.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${LOOPORA_PICTURES_DIR}/loopora.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES "${LOOPORA_PICTURES_DIR}/loopora-48.png" RENAME loopora.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
