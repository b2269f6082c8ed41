// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_line.h"

namespace {

using Clock = std::chrono::steady_clock;

// A terminal redrawn at every block of a fast copy would flicker and slow the job down.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

} // namespace

ProgressLine::ProgressLine(std::FILE* terminal, int fileCount)
    : m_pTerminal(terminal), m_nFileCount(fileCount) {}

void ProgressLine::StartFile(int index) {
    m_nCurrent = index;
    m_nPercent = 0;
    m_nFileBytesDone = 0;
    Draw();
}

void ProgressLine::ShowProgress(std::int64_t bytesDone, std::int64_t fileBytes) {
    // As the worker reckons it: an empty file is complete as soon as it is called for.
    m_nPercent = fileBytes > 0 ? static_cast<int>(bytesDone * 100 / fileBytes) : 100;
    m_nFileBytesDone = bytesDone;
    if (Clock::now() - m_lastDrawn >= kRedrawEvery)
        Draw();
}

void ProgressLine::EndFile() {
    m_nBytesBefore += m_nFileBytesDone;
    m_nFileBytesDone = 0;
    m_nPercent = 0;
}

void ProgressLine::Clear() {
    if (m_nShownLength == 0)
        return;
    std::fprintf(m_pTerminal, "\r%*s\r", static_cast<int>(m_nShownLength), "");
    std::fflush(m_pTerminal);
    m_nShownLength = 0;
}

void ProgressLine::Draw() {
    m_lastDrawn = Clock::now();
    const double seconds = std::chrono::duration<double>(m_lastDrawn - m_started).count();
    const auto bytes = static_cast<double>(m_nBytesBefore + m_nFileBytesDone);
    char line[96];
    const int length =
        std::snprintf(line, sizeof line, "file %d of %d, %d%%, %.1f MB/s", m_nCurrent + 1,
                      m_nFileCount, m_nPercent, seconds > 0 ? bytes / seconds / 1e6 : 0.0);
    if (length <= 0)
        return;
    const auto shown = static_cast<std::size_t>(length);
    // Blanks over the end of a longer line drawn before.
    const int padding = m_nShownLength > shown ? static_cast<int>(m_nShownLength - shown) : 0;
    std::fprintf(m_pTerminal, "\r%s%*s", line, padding, "");
    std::fflush(m_pTerminal);
    m_nShownLength = shown + static_cast<std::size_t>(padding);
}
