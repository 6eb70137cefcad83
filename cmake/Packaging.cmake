# `cpack -G DEB` in a build folder makes loopora_VERSION_ARCH.deb: the 'program' install component
# only (the design host and the other developers' tools stay out), stripped, installed under /usr.
# Its Depends are the shared libraries' packages as dpkg-shlibdeps finds them, plus what the program
# opens by name at run time: the faces its font configuration names and Qt's Chinese translations.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loopora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Loopora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English listening practice: repeat a region, type what you hear")
set(CPACK_PACKAGE_DESCRIPTION
    "Loopora plays an audio or video file, a folder of media files as a play\n\
list, or a CD, and replays a marked region again and again, optionally\n\
pausing before each repeat. Beside the player is a dictation area, saved\n\
next to the media file as plain or rich text. The interface is in\n\
simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# One component in the package: it takes the plain package name, not loopora-program.
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(LOOPORA_MAINTAINER "The Loopora developers <developers@loopora.org>" CACHE STRING "The Maintainer field of the .deb")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LOOPORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LOOPORA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-dejavu-core, fonts-liberation2, qt6-translations-l10n")
# Wayland-only desktops need Qt's Wayland platform; SVG icon themes in the file dialogs need the SVG plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, libqt6svg6")
include(CPack)
