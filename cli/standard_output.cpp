// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_output.h"

#include "platform/last_error.h"
#include "platform/stream_error.h"
#include "platform/terminal.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::size_t kBlockBytes = 8192;

// The C library would take a block of its own choosing, 4 KiB on a pipe here, for a null buffer.
std::array<char, kBlockBytes> g_block;
platform::StopEvent* g_pStopEvent = nullptr;
bool g_bTerminal = false;
bool g_bFailed = false;
std::u16string g_strError;

void NoteFailure() {
    if (g_bFailed)
        return;
    g_bFailed = true;
    g_strError = platform::SystemErrorMessage(platform::LastStreamErrorCode());
    if (g_pStopEvent != nullptr)
        g_pStopEvent->Set();
}

} // namespace

void PrepareStandardOutput(platform::StopEvent& stopEvent) {
    g_pStopEvent = &stopEvent;
    g_bTerminal = platform::IsStandardOutputTerminal();
    if (!g_bTerminal)
        std::setvbuf(stdout, g_block.data(), _IOFBF, g_block.size());
}

void WriteStandardOutput(std::string_view bytes) {
    if (g_bFailed)
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        (g_bTerminal && std::fflush(stdout) != 0))
        NoteFailure();
}

std::optional<std::u16string> CloseStandardOutput() {
    // A file system may report a failed write only at the close.
    if (!g_bFailed && (std::fflush(stdout) != 0 || std::fclose(stdout) != 0))
        NoteFailure();
    if (!g_bFailed)
        return std::nullopt;
    return g_strError;
}
