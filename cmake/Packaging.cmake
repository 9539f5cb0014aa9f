# The Debian package, made by CPack from the install rules (scripts/package):
#   cpack --config build-package/CPackConfig.cmake
# Its dependencies are those of the executable's libraries, found by
# dpkg-shlibdeps, and the two things Qt loads at run time that no library
# names: the fonts with Arial's metrics, and the Wayland platform plugin.
# The kiosk sessions recommend what they run: cage for the Wayland one (the
# session is hidden where it is missing, by its TryExec), with Xwayland,
# without which cage 0.1.4 does not start at all; and dbus-daemon, which
# the kiosk's supervisor starts for a session bus where the display manager
# gives none.

set(STREVONA_MAINTAINER "Strevona maintainers <maintainers@users.noreply.c-seed-34a3ed9e.example>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strevona)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${STREVONA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${STREVONA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xset (x11-xserver-utils) keeps the X11 kiosk's screen from blanking, and
# the kiosk's Orca watch follows the session's processes with ps (procps);
# the kiosk supervisor's setpriv and env come with every Debian (util-linux
# and coreutils are essential). Orca speaks in the kiosk sessions where the
# screen reader is switched on, which gsettings (libglib2.0-bin) reads from
# dconf (dconf-gsettings-backend).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-wayland, x11-xserver-utils, procps")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cage, xwayland, dbus-daemon, libglib2.0-bin, dconf-gsettings-backend")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "orca")
# The kiosk sessions' files name the launchers and the console by the prefix
# they are installed under, /usr, not the folder CPack stages them in.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The first line is the package's summary, the rest its long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "operator console of a CCTV installation
Strevona shows the plan of one watched site with a numbered marker for
every camera. The operator right-clicks a marker to put that camera on an
output (Monitor plasma, Acquisizione, VideoWall or Aux), and left-clicks a
pan/tilt camera, or types its number, to select it for steering. Every
selection shows on four big red-on-black displays.
.
The console drives no device and keeps nothing on disk.")

# Every Debian package carries its copyright and changelog.
set(doc ${CMAKE_INSTALL_DATADIR}/doc/strevona)
add_custom_command(OUTPUT changelog.gz
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/desktop/changelog > changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/desktop/changelog
    VERBATIM)
add_custom_target(strevona_changelog ALL DEPENDS changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright DESTINATION ${doc})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc})

include(CPack)
