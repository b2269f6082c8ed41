// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the worker tells the window, one synchronous call at a time.
enum CopyReportKind : int {
    REPORT_START = 0,
    REPORT_PROGRESS = 1,
    REPORT_DONE = 2,
    REPORT_FAILED = 3,
    // The file's bytes stand at the target already, so nothing was written: a tick, and
    // counted among the skipped.
    REPORT_ALREADY_THERE = 4,
};

// How a file's turn ended, for readers that want it without the row's text.
enum class FileOutcome { None, Copied, Moved, AlreadyThere, Failed };

inline constexpr std::size_t COPY_REPORT_TEXT_SIZE = 256;

struct CopyReport {
    int nIndex = 0;
    char16_t szText[COPY_REPORT_TEXT_SIZE] = {}; // terminated, at most 255 units
    // REPORT_PROGRESS only: the bytes of the file transferred so far and all its bytes, the
    // numbers its text shows as a percentage.
    std::int64_t nBytesDone = 0;
    std::int64_t nFileBytes = 0;
    // REPORT_FAILED only: the system's error code that the text tells of.
    int nErrorCode = 0;
    // REPORT_DONE, and REPORT_FAILED once the target is known: the file's path at its target,
    // the worker's, valid during the call alone; else null.
    const std::u16string* pTarget = nullptr;
    // The reports that end a file's turn: how it ended, and the name it stands under in its
    // target folder (which differs from the source's when it was kept beside another file).
    FileOutcome outcome = FileOutcome::None;
    char16_t szTargetName[COPY_REPORT_TEXT_SIZE] = {}; // terminated, at most 255 units
};

// The window side of a job. Both calls are synchronous: they return only once the window has
// handled the report, so the report may live on the caller's stack.
class CopyReportWindow {
public:
    // One report of a file: kind is one of CopyReportKind.
    virtual void SendCopyReport(int kind, const CopyReport& report) = 0;
    // The end of the job: stopped is 1 when the job ended at a stop found before an entry.
    virtual void SendCopyFinished(int stopped, int failureCount) = 0;

protected:
    ~CopyReportWindow() = default;
};
