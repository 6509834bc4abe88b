# ravelune_compressed_file(OUTPUT INPUT): OUTPUT, a name ending in .gz in
# another folder than INPUT, is INPUT compressed as Debian wants
# documentation: gzip -9n, so that no name or time stamp makes two builds
# differ.

find_program(RAVELUNE_GZIP gzip)
if(NOT RAVELUNE_GZIP)
  message(FATAL_ERROR "gzip is needed to compress the documentation")
endif()

function(ravelune_compressed_file output input)
  string(REGEX REPLACE "\\.gz$" "" uncompressed "${output}")
  if(uncompressed STREQUAL input OR uncompressed STREQUAL output)
    message(FATAL_ERROR "${output} must be a .gz beside no ${input}")
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${input} ${uncompressed}
    COMMAND ${RAVELUNE_GZIP} -9nf ${uncompressed}
    DEPENDS ${input}
    VERBATIM)
endfunction()
