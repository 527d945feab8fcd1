# `cpack -G DEB` in a Release build directory makes tarvex_<version>_amd64.deb.
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VENDOR "Tarvex")
set(CPACK_PACKAGE_CONTACT "Tarvex developers <tarvex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for Modbus to fieldbus protocol gateways")
set(CPACK_PACKAGE_DESCRIPTION
  "Tarvex edits the configuration of gateways that join serial Modbus subnets to\n"
  "DeviceNet, Profibus or EtherNet/IP, keeps it in *.chg files, lays out the\n"
  "memory map, downloads and uploads it over a serial port or Ethernet, watches\n"
  "live traffic and exports the configuration to spreadsheets. The package holds\n"
  "the desktop tool (tarvex), its command-line twin (tarvex-cli) and a simulated\n"
  "gateway (tarvex-gateway-sim).")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Runtime libraries come from dpkg-shlibdeps; the Chinese interface needs a CJK font to be legible.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
