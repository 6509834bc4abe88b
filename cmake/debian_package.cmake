# `cpack -G DEB` in the build folder makes
# ravelune_<version>+qt<engine>_amd64.deb: the executable in /usr/bin, its
# manual page, the desktop entry and the hicolor icons, and in
# /usr/share/doc/ravelune the copyright file, the changelog and the README. The libraries it needs come from the
# binary itself (dpkg-shlibdeps, in dpkg-dev). The engine it was built
# against is named in its version and required at least at that version, so
# that a package built on the backports engine never installs beside an
# older one.

# Debian builds the backports engine against the release's Qt base, and its
# CMake files carry the base's version; the engine's own is its package's.
find_package(Qt6 REQUIRED COMPONENTS WebEngineCore)
set(RAVELUNE_ENGINE_FULL_VERSION "${Qt6WebEngineCore_VERSION}")
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY)
  execute_process(
    COMMAND ${DPKG_QUERY} -W -f=\${Version} libqt6webenginecore6
    OUTPUT_VARIABLE engine_package_version
    RESULT_VARIABLE engine_query_failed
    ERROR_QUIET)
  if(NOT engine_query_failed AND
     engine_package_version MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+)")
    set(RAVELUNE_ENGINE_FULL_VERSION "${CMAKE_MATCH_1}")
  endif()
endif()
string(REGEX MATCH "^[0-9]+\\.[0-9]+" RAVELUNE_ENGINE_VERSION
       "${RAVELUNE_ENGINE_FULL_VERSION}")

set(CPACK_PACKAGE_NAME ravelune)
set(CPACK_PACKAGE_VENDOR "Ravelune")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Desktop shell showing a local HTML application in a browser window")
# One line of the package's description per line here.
set(CPACK_PACKAGE_DESCRIPTION
    "Opens one window showing a local HTML application in an embedded
Chromium browser (Qt WebEngine). The caption follows the page title,
failed loads show a one-line error page, and the run ends with exit
code 0 when the last window has closed.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}+qt${RAVELUNE_ENGINE_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Who answers for the package, in its control file, changelog and copyright.
set(RAVELUNE_MAINTAINER "Ravelune Packaging Team <packaging@ravelune.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RAVELUNE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6 (>= ${RAVELUNE_ENGINE_FULL_VERSION})")

include(CPack)

# What Debian wants in every package's /usr/share/doc folder: the licence
# as a machine-readable copyright file, made from LICENSE, and the
# changelog, named changelog.gz as for a package made by its own upstream.
# The README beside them holds the limitations that the manual page points
# to.
include(${CMAKE_CURRENT_LIST_DIR}/compressed_file.cmake)
set(package_doc_dir ${CMAKE_BINARY_DIR}/package_doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${package_doc_dir}/copyright
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_doc_dir}
  COMMAND ${RESOURCES_PYTHON}
          ${PROJECT_SOURCE_DIR}/packaging/make_copyright.py
          ${PROJECT_SOURCE_DIR}/LICENSE ${RAVELUNE_MAINTAINER}
          ${package_doc_dir}/copyright
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/make_copyright.py
          ${PROJECT_SOURCE_DIR}/LICENSE
  VERBATIM)
ravelune_compressed_file(${package_doc_dir}/changelog.gz
                         ${CMAKE_BINARY_DIR}/packaging/changelog)
ravelune_compressed_file(${package_doc_dir}/README.md.gz
                         ${PROJECT_SOURCE_DIR}/README.md)
set(package_docs ${package_doc_dir}/copyright ${package_doc_dir}/changelog.gz
                 ${package_doc_dir}/README.md.gz)
add_custom_target(ravelune_package_doc ALL DEPENDS ${package_docs})
install(FILES ${package_docs} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ravelune)

find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(RAVELUNE_BUILD_TESTS AND DPKG_SHLIBDEPS)
  add_test(NAME debian_package
    COMMAND ${RESOURCES_PYTHON}
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/resources/check_debian_package.py
            ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}
            ${CPACK_PACKAGE_VERSION} ${RAVELUNE_ENGINE_FULL_VERSION})
  set_tests_properties(debian_package PROPERTIES LABELS resources)
endif()
