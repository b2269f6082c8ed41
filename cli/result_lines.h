// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/file_result.h"
#include "cli/output_line.h"

#include <string>

// Files' lines on standard output: each the plain line (its entry, a tab, its result), or with
// --json one JSON object, as the manual gives their form. The lines are built in buffers kept
// from one to the next.
class FileResultWriter {
public:
    explicit FileResultWriter(bool bJson) : m_bJson(bJson) {}

    void Write(const FileResult& result);

private:
    bool m_bJson;
    RowLineWriter m_rowLine;
    std::string m_strJson;
};

// The run's last line: the status line, or with --json the object of its counts.
void WriteRunEnd(const RunEnd& end, bool bJson);
