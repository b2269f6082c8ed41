// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program's exit status tells a script.
inline constexpr int EXIT_CATALOGUED = 0;  // every file of the run, an empty run included
inline constexpr int EXIT_SOME_FAILED = 1; // or standard output could not be written
inline constexpr int EXIT_BAD_INPUT = 2;   // nothing was touched
// Ctrl+C, a kill or a hang-up, as a shell reports a program ended by Ctrl+C.
inline constexpr int EXIT_STOPPED = 130;
