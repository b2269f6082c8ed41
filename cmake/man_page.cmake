# SPDX-License-Identifier: GPL-3.0-or-later
# vellumtide_install_gzipped(FILE TARGET DESTINATION): installs FILE compressed under
# DESTINATION, as Debian's tools expect man pages and changelogs, made by the build target
# TARGET.
function(vellumtide_install_gzipped file target destination)
    find_program(GZIP_EXE NAMES gzip REQUIRED)
    get_filename_component(name ${file} NAME)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed} COMMAND ${GZIP_EXE} -9 -n -c ${file} > ${compressed}
                       DEPENDS ${file} VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
endfunction()

# vellumtide_install_man_page(PAGE SECTION): installs the troff page PAGE of this folder under
# the man folder of SECTION.
function(vellumtide_install_man_page page section)
    vellumtide_install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/${page} ${page}-man
                               ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
