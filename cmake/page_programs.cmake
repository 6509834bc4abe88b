# ravelune_page_programs(TARGET HEADER FILE...): TARGET, an interface
# library, lets what links it include HEADER, made at build time with each
# JavaScript FILE as a string constant named after it
# (hide_error_document.js: kHideErrorDocument), so no program reads a file
# at run time. Run as a script (-P), it writes that header.

if(CMAKE_SCRIPT_MODE_FILE)
  set(_text "// Made by cmake/page_programs.cmake from the page programs' sources.\n")
  string(APPEND _text "#ifndef RAVELUNE_PAGE_PROGRAMS_H_\n#define RAVELUNE_PAGE_PROGRAMS_H_\n\n")
  string(APPEND _text "namespace backend_qt {\n")
  string(REPLACE "|" ";" _files "${FILES}")
  foreach(_file IN LISTS _files)
    get_filename_component(_stem ${_file} NAME_WE)
    string(REPLACE "_" ";" _words ${_stem})
    set(_name k)
    foreach(_word IN LISTS _words)
      string(SUBSTRING ${_word} 0 1 _first)
      string(SUBSTRING ${_word} 1 -1 _rest)
      string(TOUPPER ${_first} _first)
      string(APPEND _name ${_first}${_rest})
    endforeach()
    file(READ ${_file} _source)
    string(FIND "${_source}" ")ravelune_js\"" _end)
    if(NOT _end EQUAL -1)
      message(FATAL_ERROR "${_file} holds the end of its own literal")
    endif()
    string(APPEND _text "\ninline constexpr char ${_name}[] = R\"ravelune_js(${_source})ravelune_js\";\n")
  endforeach()
  string(APPEND _text "\n}  // namespace backend_qt\n\n#endif  // RAVELUNE_PAGE_PROGRAMS_H_\n")
  file(WRITE ${HEADER} "${_text}")
  return()
endif()

set(_ravelune_page_programs_script ${CMAKE_CURRENT_LIST_FILE})

function(ravelune_page_programs target header)
  set(_files)
  foreach(_file IN LISTS ARGN)
    get_filename_component(_file ${_file} ABSOLUTE)
    list(APPEND _files ${_file})
  endforeach()
  string(REPLACE ";" "|" _joined "${_files}")
  get_filename_component(_dir ${header} DIRECTORY)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND ${CMAKE_COMMAND} -DHEADER=${header} -DFILES=${_joined}
            -P ${_ravelune_page_programs_script}
    DEPENDS ${_files} ${_ravelune_page_programs_script}
    COMMENT "Building the page programs into ${header}"
    VERBATIM)
  add_custom_target(${target}_header DEPENDS ${header})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${_dir})
  add_dependencies(${target} ${target}_header)

  # Each program parses, where node is there to check it.
  find_program(RAVELUNE_NODE NAMES node nodejs)
  if(RAVELUNE_BUILD_TESTS AND RAVELUNE_NODE)
    foreach(_file IN LISTS _files)
      get_filename_component(_stem ${_file} NAME_WE)
      add_test(NAME page_program_parses_${_stem}
        COMMAND ${RAVELUNE_NODE} --check ${_file})
      set_tests_properties(page_program_parses_${_stem} PROPERTIES
        LABELS unit)
    endforeach()
  endif()
endfunction()
