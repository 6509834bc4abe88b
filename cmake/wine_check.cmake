# The MinGW build: the program's own code on the core and the Win32
# backend (cef/backend_win), which has no web engine, linked with the real resources. Its tests
# run it under Wine. The executable is named so that nobody takes it for
# the product.

add_subdirectory(cef/backend_win)

find_program(RAVELUNE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT RAVELUNE_PYTHON)
  message(FATAL_ERROR "/usr/bin/python3 is needed to draw the application icons")
endif()
find_program(RAVELUNE_WINDRES x86_64-w64-mingw32-windres)
if(NOT RAVELUNE_WINDRES)
  message(FATAL_ERROR "x86_64-w64-mingw32-windres is needed for the resources")
endif()

include(resources/windows_resources.cmake)

# The images are drawn at build time, as in the Linux build.
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_bins ${icon_dir}/group_100.bin ${icon_dir}/group_101.bin)
foreach(n RANGE 1 8)
  list(APPEND icon_bins ${icon_dir}/icon_${n}.bin)
endforeach()
add_custom_command(
  OUTPUT ${icon_bins}
  COMMAND ${RAVELUNE_PYTHON} ${RAVELUNE_RESOURCES_DIR}/make_icons.py ${icon_dir}
  DEPENDS ${RAVELUNE_RESOURCES_DIR}/make_icons.py
  COMMENT "Drawing application icons"
  VERBATIM)
# Everything that links the images waits for this one target, so that the
# images are drawn once.
add_custom_target(wine_check_icons DEPENDS ${icon_bins})

set(resource_object ${CMAKE_CURRENT_BINARY_DIR}/ravelune_resources.o)
ravelune_compile_resources(${resource_object}
  ${RAVELUNE_RESOURCES_DIR}/ravelune.rc ${icon_dir} ${RAVELUNE_WINDRES}
  ${RAVELUNE_PYTHON} ${icon_bins})
set_source_files_properties(${resource_object}
  PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)

# Windows flags of the product: a GUI program with the Unicode entry point,
# for Windows 6.0 and later; the C++ runtime linked in so that Wine needs no
# MinGW DLLs.
add_executable(ravelune_wine_check WIN32 app/main_win.cc ${resource_object})
target_compile_options(ravelune_wine_check PRIVATE -municode)
target_link_options(ravelune_wine_check PRIVATE
  -municode -static
  -Wl,--major-os-version,6,--minor-os-version,0
  -Wl,--major-subsystem-version,6,--minor-subsystem-version,0)
target_link_libraries(ravelune_wine_check PRIVATE ravelune_shell cef_backend_win)
add_dependencies(ravelune_wine_check wine_check_icons)

if(RAVELUNE_BUILD_TESTS)
  add_subdirectory(tests/wine)
endif()
