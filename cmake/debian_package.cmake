# `cpack -G DEB` in the build folder makes ravelune_<version>_amd64.deb: the
# executable in /usr/bin, the desktop entry and the hicolor icons. The
# libraries it needs come from the binary itself (dpkg-shlibdeps, in
# dpkg-dev); only what is loaded at run time by name is listed here.

set(CPACK_PACKAGE_NAME ravelune)
set(CPACK_PACKAGE_VENDOR "Ravelune")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Desktop shell showing a local HTML application in a browser window")
set(CPACK_PACKAGE_DESCRIPTION
    "Opens one window showing a local HTML application in an embedded\
 Chromium browser (Qt WebEngine); the caption follows the page title and\
 failed loads show a one-line error page.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ravelune developers <ravelune@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)

find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(RAVELUNE_BUILD_TESTS AND DPKG_SHLIBDEPS)
  add_test(NAME debian_package
    COMMAND ${RESOURCES_PYTHON}
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/resources/check_debian_package.py
            ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(debian_package PROPERTIES LABELS resources)
endif()
