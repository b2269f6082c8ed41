// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

// The live line on a terminal while a job runs: "file 3 of 120, 42%, 18.5 MB/s", drawn over
// itself with a carriage return and cleared away before anything else is written.
class ProgressLine {
public:
    ProgressLine(std::FILE* terminal, int fileCount);

    void StartFile(int index);
    // How far the current file is: its bytes transferred so far count towards the rate.
    void ShowProgress(std::int64_t bytesDone, std::int64_t fileBytes);
    // The current file is over, done or not; the bytes it transferred count as moved on.
    void EndFile();
    // Takes the line off the terminal; the next call draws it again.
    void Clear();

private:
    void Draw();

    std::FILE* m_pTerminal;
    int m_nFileCount;
    int m_nCurrent = 0;
    int m_nPercent = 0;
    std::int64_t m_nFileBytesDone = 0;
    std::int64_t m_nBytesBefore = 0;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_lastDrawn;
    std::size_t m_nShownLength = 0;
};
