# Registers each test_*.py module in the calling folder as one CTest test,
# named PREFIX_module, run by PYTHON with pytest in that folder. ENVIRONMENT
# entries (NAME=value) come on top of the helpers in tests/support.
function(ravelune_add_pytest_modules)
  cmake_parse_arguments(arg "" "PREFIX;PYTHON;LABEL;TIMEOUT" "ENVIRONMENT"
                        ${ARGN})
  file(GLOB modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.py)
  foreach(module ${modules})
    get_filename_component(name ${module} NAME_WE)
    add_test(NAME ${arg_PREFIX}_${name}
             COMMAND ${arg_PYTHON} -m pytest -q -p no:cacheprovider ${module}
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${arg_PREFIX}_${name} PROPERTIES
      LABELS ${arg_LABEL}
      TIMEOUT ${arg_TIMEOUT}
      ENVIRONMENT
        "${arg_ENVIRONMENT};PYTHONPATH=${CMAKE_CURRENT_SOURCE_DIR}:${PROJECT_SOURCE_DIR}/tests/support;PYTHONDONTWRITEBYTECODE=1")
  endforeach()
endfunction()
