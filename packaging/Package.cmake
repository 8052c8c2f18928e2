# `cpack -G DEB` in the build folder makes quoralis_VERSION_ARCH.deb from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quoralis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quoralis developers <support@tarnwick.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo album editor and slide show player")
set(CPACK_PACKAGE_DESCRIPTION
    "Quoralis builds photo albums: photos in named categories with user fields,
decorated with layers of pictures and texts, backgrounds and frames. The player
shows an album full screen as a slide show with transition effects and music,
and an album can be exported as a self-running file, a screen saver or a
VCD-size AVI video.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quoralis.tarnwick.example/")
# dpkg-shlibdeps finds the system libraries; ours are private and come with the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS /usr/${QUORALIS_PRIVATE_DIR})
# What the programs load at run time rather than link: Qt's X11 platform and SVG plugins
# (the icon), the sound font for MIDI music, and xdg-open for the help.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, timgm6mb-soundfont, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
include(CPack)
