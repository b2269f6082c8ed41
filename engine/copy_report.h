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
};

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
