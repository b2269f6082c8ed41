// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/limited_file_system.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// With VELLUMTIDE_LIMITED_FS=1 (as CTest sets it for the second run of the file, copy and job
// suites) the whole suite meets a file system that refuses what exFAT through FUSE refuses, so
// that the copy code's fallbacks run wherever the tests do.
class LimitedFileSystemEnvironment : public testing::Environment {
public:
    void SetUp() override {
        const char* value = std::getenv("VELLUMTIDE_LIMITED_FS");
        platform::posix::SimulateLimitedFileSystem(value != nullptr &&
                                                   std::string_view(value) == "1");
    }
};

[[maybe_unused]] testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new LimitedFileSystemEnvironment);

} // namespace
