# The Debian package: `cpack -G DEB` in the build folder writes keyloom_VERSION_ARCH.deb from
# what `cmake --install` puts under /usr.
set(CPACK_PACKAGE_NAME keyloom)
set(CPACK_PACKAGE_VENDOR "Keyloom developers")
set(CPACK_PACKAGE_CONTACT "${KEYLOOM_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "key-map editor for atmega32u4 keyboard firmware files")
# Lines of the long description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Keyloom edits the key map, the macros and the RGB colour presets of
Intel HEX firmware images for AVR atmega32u4 keyboards and saves files
ready to be flashed. It assembles new images from built-in templates,
opens files saved earlier, tests keys and switch bounce, and flashes a
keyboard through dfu-programmer; a udev rule lets the user at the seat
flash the bootloader without being root. keyloom-cli does the file work
from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_NAME keyloom)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KEYLOOM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6 and C++ runtime libraries come from dpkg-shlibdeps; the Korean fonts stand in for
# the fonts the windows name; dfu-programmer flashes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dfu-programmer")

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
