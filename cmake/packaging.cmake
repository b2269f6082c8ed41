# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of both programs: `cpack -G DEB` in a build folder, or scripts/package.sh,
# which also runs the checks on it.

# The maintainer is whoever this repository says commits are from.
execute_process(COMMAND git config user.name WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE maintainer_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git config user.email WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE maintainer_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(maintainer_name STREQUAL "" OR maintainer_email STREQUAL "")
    set(maintainer_name "Vellumtide maintainers")
    set(maintainer_email "maintainers@vellumtide.invalid")
endif()
set(VELLUMTIDE_PACKAGE_MAINTAINER "${maintainer_name} <${maintainer_email}>")

# The user's README; the repository's README.md is the developers' build guide.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vellumtide)
install(FILES ${PROJECT_SOURCE_DIR}/res/package/README DESTINATION ${doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/res/package/copyright DESTINATION ${doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/res/package/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vellumtide)

# Debian keeps a native package's changelog compressed beside its copyright; its entries carry
# their own dates, which the metainfo's releases repeat.
configure_file(${PROJECT_SOURCE_DIR}/res/package/changelog ${PROJECT_BINARY_DIR}/changelog
               @ONLY)
vellumtide_install_gzipped(${PROJECT_BINARY_DIR}/changelog vellumtide-changelog ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellumtide)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "copy or move photos and clips into date-named folders")
# CPack puts the summary first and indents the rest, an empty line marking a new paragraph.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Vellumtide copies or moves a run of photos and video clips into folders\n"
       "named after each file's date, its modification date or the date it was\n"
       "taken. The run is picked by a first file, an optional last file and a file\n"
       "mask across the subfolders of one parent folder.\n"
       "\n"
       "The package holds the window, vellumtide, and the command-line program\n"
       "vellumtide-catalog, which does the same job from a script.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELLUMTIDE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# strip keeps the compiler's notes in .comment, which a package has no use for.
find_program(OBJCOPY_EXE NAMES objcopy)
foreach(program vellumtide vellumtide-catalog)
    install(CODE "
        set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
        if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"\${installed}\")
            execute_process(COMMAND \"${OBJCOPY_EXE}\" --remove-section=.comment
                                    \"\${installed}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
include(CPack)
