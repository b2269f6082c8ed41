// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/file_test_support.h"

#include "platform/temp_name.h"
#include "platform/text_convert.h"
#include "tests/fixtures/temp_tree.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace platform_test {

// Supplies the file tests with a progress recorder, ways to change a source file under a copy, and
// plain helpers to read, write and list files. Callback reaches its ProgressLog through the
// context pointer, which must point to a live log. It records the call before running onCall and
// comparing the count, so calls are numbered from 1: cancelAtCall of 2 lets the first continue and
// cancels the second.
platform::ProgressAction ProgressLog::Callback(std::int64_t total, std::int64_t transferred,
                                               void* context) {
    auto* log = static_cast<ProgressLog*>(context);
    log->calls.emplace_back(total, transferred);
    if (log->onCall)
        log->onCall();
    return static_cast<int>(log->calls.size()) == log->cancelAtCall
               ? platform::ProgressAction::Cancel
               : platform::ProgressAction::Continue;
}

OtherFileSystemFolder::~OtherFileSystemFolder() {
    // The error_code overload keeps a failed removal from throwing, which in a destructor would
    // end the program.
    std::error_code ignored;
    if (!m_root.empty())
        std::filesystem::remove_all(m_root, ignored);
}

std::u16string OtherFileSystemFolder::U16(const std::string& name) const {
    return ToU16(m_root / name);
}

namespace {

// Returns once a change made now gets a later change time than the file has, so that a change
// that keeps size and modification time still shows, however coarse the file system's clock.
void WaitUntilChangeTimeCanMove(const std::filesystem::path& path) {
    const std::int64_t changed = ChangeTime(path);
    // The probe stands beside the file, so its change time comes from the same file system and
    // clock.
    std::filesystem::path probe = path;
    probe += ".probe";
    WriteFile(probe, "");
    // Setting the probe's modification time also renews its change time. With a file changed at
    // tick 100, the loop goes on while the probe still gets 100 and stops at 101; the bound keeps
    // a clock that does not move from hanging the tests.
    for (int attempt = 0; attempt < 10'000'000; ++attempt) {
        std::error_code error;
        std::filesystem::last_write_time(probe, std::filesystem::file_time_type::clock::now(),
                                         error);
        if (error || ChangeTime(probe) > changed)
            break;
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
}

void OverwriteStart(const std::filesystem::path& path) {
    // Opening for both in and out keeps the existing content, where out alone would truncate it. A
    // file of at least 4096 bytes therefore keeps its size.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    const std::string other(4096, 'X');
    file.write(other.data(), static_cast<std::streamsize>(other.size()));
    if (!file.good())
        ADD_FAILURE() << "cannot rewrite " << path;
}

} // namespace

const std::vector<SourceChange>& ChangesThatSpoilACopy() {
    static const std::vector<SourceChange> changes = {
        {"appended to",
         [](const std::filesystem::path& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << "more";
         }},
        {"cut short",
         [](const std::filesystem::path& path) {
             // Integer division: 5 bytes become 2, and an empty file stays as it is.
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
        {"rewritten in place",
         [](const std::filesystem::path& path) {
             WaitUntilChangeTimeCanMove(path);
             OverwriteStart(path);
         }},
        {"rewritten in place with its modification time put back",
         [](const std::filesystem::path& path) {
             const auto before = std::filesystem::last_write_time(path);
             WaitUntilChangeTimeCanMove(path);
             OverwriteStart(path);
             // This must come last, since the write would renew the time again. OverwriteStart has
             // closed its stream by then, so no buffered bytes are left to be written.
             std::filesystem::last_write_time(path, before);
         }},
    };
    return changes;
}

bool ReplaceByRename(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::path fresh = path;
    // Written beside the target, so the rename stays within one file system and puts a different
    // file under the old name instead of altering the old one.
    fresh += ".new";
    WriteFile(fresh, content);
    std::error_code error;
    std::filesystem::rename(fresh, path, error);
    if (!error)
        return true;
    std::filesystem::remove(fresh, error);
    return false;
}

std::set<std::string> TemporariesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const std::string& name : NamesIn(folder)) {
        if (platform::IsTemporaryName(name))
            names.insert(name);
    }
    return names;
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    // Only direct entries are listed, and the set makes comparisons independent of the order in
    // which the folder returns them.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(platform::ToUtf8(fixtures::PathText(entry.path().filename())));
    return names;
}

std::int64_t ModificationTime(const std::filesystem::path& path) {
    // The epoch of file_clock differs between standard libraries, so the time is converted to the
    // system clock, which counts from 1970.
    const auto written = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path));
    // Rounds down before 1970 too: half a second before the epoch gives -1, where a plain cast
    // would give 0.
    return std::chrono::floor<std::chrono::seconds>(written).time_since_epoch().count();
}

std::u16string ToU16(const std::filesystem::path& path) {
    return fixtures::PathText(path);
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings as stored; a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

} // namespace platform_test
