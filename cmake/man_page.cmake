# vellumtide_install_man_page(PAGE SECTION): installs the troff page PAGE of this folder
# compressed, as Debian's tools expect man pages, under the man folder of SECTION.
# Windows has no man pages: nothing is built or installed there.
function(vellumtide_install_man_page page section)
    if(WIN32)
        return()
    endif()
    find_program(GZIP_EXE NAMES gzip REQUIRED)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND ${GZIP_EXE} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${page} > ${compressed}
                       DEPENDS ${page} VERBATIM)
    add_custom_target(${page}-man ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
