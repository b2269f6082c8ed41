// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/result_lines.h"

#include "cli/json_text.h"
#include "cli/output_line.h"
#include "cli/standard_output.h"
#include "engine/decimal_text.h"
#include "engine/job_summary.h"

#include <string>

namespace {

// Writes each file's result and the run's closing totals, as plain text or as one JSON object per
// line. An object starts as a lone opening brace, gains its members through the Append helpers in
// the order of the calls, and is closed and sent by WriteJson. AppendKey puts a comma before a key
// once the string holds more than one character, so the string must begin with exactly the brace
// and nothing else.
void AppendKey(std::string& json, std::string_view key) {
    json.append(json.size() > 1 ? ",\"" : "\"").append(key).append("\":");
}

void AppendNumber(std::string& json, std::string_view key, long long number) {
    AppendKey(json, key);
    json.append(std::to_string(number));
}

void AppendText(std::string& json, std::string_view key, std::u16string_view text) {
    AppendKey(json, key);
    AppendJsonString(json, text);
}

// The word goes in without quotes, which suits true, false and null.
void AppendWord(std::string& json, std::string_view key, std::string_view word) {
    AppendKey(json, key);
    json.append(word);
}

// Nothing is escaped here, so this is for fixed names such as those OutcomeName returns; free text
// goes through AppendText.
void AppendName(std::string& json, std::string_view key, std::string_view name) {
    AppendKey(json, key);
    json.append("\"").append(name).append("\"");
}

void WriteJson(std::string& json) {
    json.append("}\n");
    WriteStandardOutput(json);
}

} // namespace

void FileResultWriter::Write(const FileResult& result) {
    // Only the view is shortened. Left in place, a final carriage return and line feed would be
    // escaped in the plain line and show as \x0d\n.
    std::u16string_view text = result.text;
    // A system's message may end in a line break of its own; the file's line ends here.
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.remove_suffix(1);
    if (!m_bJson) {
        m_rowLine.Write(stdout, result.entry, text);
        return;
    }
    std::string& json = m_strJson;
    json.clear();
    json.push_back('{');
    AppendName(json, "type", "file");
    AppendNumber(json, "index", static_cast<long long>(result.index));
    AppendText(json, "source", result.source);
    // A file that reached no target gets null, so a reader need not treat an empty string as a
    // path.
    if (result.target.empty())
        AppendWord(json, "target", "null");
    else
        AppendText(json, "target", result.target);
    AppendName(json, "outcome", OutcomeName(result.outcome));
    // The error members are present only for a failed file; its text is the trimmed one.
    if (result.outcome == LineOutcome::Failed) {
        AppendNumber(json, "error_code", result.errorCode);
        AppendText(json, "error_text", text);
    }
    AppendNumber(json, "bytes", result.bytes);
    WriteJson(json);
}

void WriteRunEnd(const RunEnd& end, bool bJson) {
    if (!bJson) {
        if (!end.bDryRun) {
            // The plain summary has one number for files not done: 2 failures and 3 already there
            // are passed as 5. The JSON object below keeps them apart.
            WriteLine(stdout, JobSummaryText(end.doneCount, end.bCopy,
                                             end.failureCount + end.alreadyThereCount));
            return;
        }
        // A dry run is summed up by the number of its entries, not by doneCount.
        std::u16string summary;
        AppendDecimal(summary, static_cast<long long>(end.files));
        summary.append(end.bCopy ? u" files to copy" : u" files to move");
        WriteLine(stdout, summary);
        return;
    }
    std::string json = "{";
    AppendName(json, "type", "end");
    AppendName(json, "operation", end.bCopy ? "copy" : "move");
    AppendWord(json, "dry_run", end.bDryRun ? "true" : "false");
    AppendNumber(json, "files", static_cast<long long>(end.files));
    AppendNumber(json, "done", end.doneCount);
    AppendNumber(json, "already_there", end.alreadyThereCount);
    AppendNumber(json, "failed", end.failureCount);
    AppendWord(json, "stopped", end.bStopped ? "true" : "false");
    AppendNumber(json, "exit_status", end.exitStatus);
    WriteJson(json);
}
