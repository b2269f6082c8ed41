# SPDX-License-Identifier: GPL-3.0-or-later
# What a program on Qt needs beyond its sources: with a static Qt the plugins it runs on, and
# on Windows the window program's icon, version and manifest.

# A static Qt links its plugins into each program: the system's own platform plugin and native
# style come by default; offscreen, which the tests run on, is added where the Qt has it (the
# one for Windows leaves it out, as the tests there run on the system's plugin), and the image
# formats are left out, as the window shows PNG alone, which Qt Gui reads itself.
function(vellumtide_import_qt_plugins target)
    get_target_property(qt_core_type Qt6::Core TYPE)
    if(NOT qt_core_type STREQUAL "STATIC_LIBRARY")
        return()
    endif()
    set(added_plugins)
    if(TARGET Qt6::QOffscreenIntegrationPlugin)
        set(added_plugins INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
    qt_import_plugins(${target} ${added_plugins} EXCLUDE_BY_TYPE imageformats)
endfunction()

# The icon (made from the PNGs of res/icons/, as Windows takes an .ico), the version resource
# from the project's version, and the manifest, compiled into the program.
function(vellumtide_add_windows_resources target)
    find_program(VELLUMTIDE_CONVERT_EXE NAMES convert PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH)
    if(NOT VELLUMTIDE_CONVERT_EXE)
        message(FATAL_ERROR "The Windows icon is made with ImageMagick's convert, which is missing "
                            "(scripts/install-deps.sh imagemagick)")
    endif()
    set(icons_dir ${PROJECT_SOURCE_DIR}/res/icons)
    set(icon_pngs)
    foreach(size 16 20 24 32 40 48 64 128 256)
        list(APPEND icon_pngs ${icons_dir}/vellumtide-${size}.png)
    endforeach()
    set(VELLUMTIDE_ICON_FILE ${CMAKE_CURRENT_BINARY_DIR}/vellumtide.ico)
    add_custom_command(OUTPUT ${VELLUMTIDE_ICON_FILE}
                       COMMAND ${VELLUMTIDE_CONVERT_EXE} ${icon_pngs} ${VELLUMTIDE_ICON_FILE}
                       DEPENDS ${icon_pngs} COMMENT "The program's icon for Windows" VERBATIM)
    set(VELLUMTIDE_MANIFEST_FILE ${PROJECT_SOURCE_DIR}/app/windows/vellumtide.manifest)
    set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/vellumtide.rc)
    configure_file(${PROJECT_SOURCE_DIR}/app/windows/vellumtide.rc.in ${rc_file} @ONLY)
    target_sources(${target} PRIVATE ${rc_file})
    set_source_files_properties(${rc_file} PROPERTIES
                                OBJECT_DEPENDS "${VELLUMTIDE_ICON_FILE};${VELLUMTIDE_MANIFEST_FILE}")
endfunction()
