# Turns ravelune.rc into a linkable object, for every build that links the
# Windows resources: the resource stubs of the Linux build and the MinGW
# build's executable.

set(RAVELUNE_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})

# Writes the COFF object |object| from the script |rc|: windres, then the
# code page fix-up that windres leaves out. |icon_dir| holds the images that
# make_icons.py drew; further arguments are files the object depends on.
function(ravelune_compile_resources object rc icon_dir windres python)
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${windres} -I ${RAVELUNE_RESOURCES_DIR} -I ${icon_dir}
            -O coff -o ${object} ${rc}
    COMMAND ${python} ${RAVELUNE_RESOURCES_DIR}/stamp_codepage.py ${object} 1252
    DEPENDS ${rc} ${RAVELUNE_RESOURCES_DIR}/ravelune.rc
            ${RAVELUNE_RESOURCES_DIR}/ravelune.manifest
            ${RAVELUNE_RESOURCES_DIR}/stamp_codepage.py ${ARGN}
    COMMENT "Compiling resources into ${object}"
    VERBATIM)
endfunction()
