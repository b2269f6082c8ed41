// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/file_result.h"

// A file's line on standard output: the plain line (its entry, a tab, its result), or with
// --json one JSON object, as the manual gives their form.
void WriteFileResult(const FileResult& result, bool bJson);

// The run's last line: the status line, or with --json the object of its counts.
void WriteRunEnd(const RunEnd& end, bool bJson);
