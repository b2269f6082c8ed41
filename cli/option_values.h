// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

// The arguments after the program's name as the parser should read them, in the reversed order
// CLI::App::parse takes: each value belongs to its own option. An empty value written onto its
// option ("--rule=") stays that empty value, where the parser would take the next argument for
// it. An option that takes a value followed by an argument that names an option ("--rule
// --dry-run"), which the parser would take as the value, is refused: the message comes back.
std::optional<std::string> ReadOptionValues(const CLI::App& app, int argc, char** argv,
                                            std::vector<std::string>& reversedArguments);
