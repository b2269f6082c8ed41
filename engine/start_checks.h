// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The checks a job's inputs pass before it starts, in the order they are made. The window
// shows the first that fails and puts the focus into the input it names; the command line
// prints it.

enum class StartInput { FirstFile, OutputFolder, CatalogueRule };

struct StartCheckFailure {
    StartInput input;
    std::u16string strMessage;
};

// Nothing when every check passes; then datePattern holds the rule converted for the job.
std::optional<StartCheckFailure> CheckStartInputs(std::u16string_view firstFile,
                                                  std::u16string_view outputFolder,
                                                  std::u16string_view rule,
                                                  std::u16string& datePattern);
