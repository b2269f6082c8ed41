# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's build flags for the package, every hardening feature on: fortified libc calls, the
# stack protector, a position-independent program, and relocations read-only and bound at
# start-up (-z relro, -z now). dpkg-buildflags says what they are on this system, as a Debian
# package build would take them.
find_program(DPKG_BUILDFLAGS_EXE dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS_EXE} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags_${kind}
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# CMake has no preprocessor flags of their own: they go with the compiler's.
string(APPEND CMAKE_CXX_FLAGS " ${flags_CPPFLAGS} ${flags_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${flags_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${flags_LDFLAGS}")
message(STATUS "Debian build flags: ${flags_CPPFLAGS} ${flags_CXXFLAGS} | ${flags_LDFLAGS}")
