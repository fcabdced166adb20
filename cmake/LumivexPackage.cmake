# The Debian package, made with CPack's DEB generator from the install rules
# (scripts/make-deb.sh runs it: lumivex_VERSION_ARCH.deb).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lumivex")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lumivex developers <support@lumivex.app>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lumivex.app")
# The first line is the synopsis; the rest is the extended description, which CPack indents
# as dpkg wants it: an empty line separates paragraphs, a line indented here shows verbatim.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "find hidden cameras and trackers in a room
Lumivex helps you check a hotel room, a rented flat or a changing room for
hidden cameras and other concealed electronics. It looks four ways:
 - a timed Bluetooth LE scan, with a finder that follows one device and can
   make earbuds play a sound;
 - a sweep of the local network that lists every host and how much each
   looks like a camera;
 - a camera viewer in black and white under a colour tint, for lens glints
   and infrared diodes;
 - a map of public surveillance cameras from OpenStreetMap.

It keeps a history of its scans and has illustrated guides on where cameras
are hidden. lumivex-scan runs the same scanners on the command line.")
# Found by dpkg-shlibdeps from the libraries the programs link, plus what they load at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcap2-bin, fonts-inter, fonts-noto-color-emoji, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "ieee-data, qt6-wayland, libqt6positioning6-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, bluez, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "geoclue-2.0")
# postinst gives the network helper its capability, as Debian does for ping.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
