#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

// The live line on a terminal while a job runs: "file 3 of 120, 42%, 18.5 MB/s", drawn over
// itself with a carriage return and cleared away before anything else is written.
class ProgressLine {
public:
    ProgressLine(std::FILE* terminal, int fileCount);

    // A file begins; its size counts towards the rate as its percentage grows.
    void StartFile(int index, std::int64_t fileBytes);
    void ShowPercent(int percent);
    // The current file is over, done or not; its bytes count as moved on.
    void EndFile();
    // Takes the line off the terminal; the next call draws it again.
    void Clear();

private:
    void Draw();

    std::FILE* m_pTerminal;
    int m_nFileCount;
    int m_nCurrent = 0;
    int m_nPercent = 0;
    std::int64_t m_nFileBytes = 0;
    std::int64_t m_nBytesBefore = 0;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_lastDrawn;
    std::size_t m_nShownLength = 0;
};
