// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/last_error.h"
#include "platform/text_convert.h"
#include "tests/platform/system_codes.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(LastErrorTest, EachThreadHasItsOwn) {
    using namespace platform_test;
    platform::SetLastErrorCode(kCodeFileMissing);
    int seenByOther = -1;
    std::thread other([&] {
        seenByOther = platform::GetLastErrorCode();
        platform::SetLastErrorCode(kCodeAccessDenied);
    });
    other.join();

    EXPECT_EQ(seenByOther, 0);
    EXPECT_EQ(platform::GetLastErrorCode(), kCodeFileMissing);
}

TEST(LastErrorTest, MessagesAreTheSystemsOwn) {
#ifdef _WIN32
    GTEST_SKIP() << "the C library's texts are not the system's here";
#endif
    for (const int code : {ENOENT, EEXIST, EACCES, ENOSPC, ECANCELED})
        EXPECT_EQ(platform::SystemErrorMessage(code), platform::FromUtf8(std::strerror(code)));
    EXPECT_EQ(platform::SystemErrorMessage(ENOENT), u"No such file or directory");
    EXPECT_TRUE(platform::SystemErrorMessage(0).empty());
    EXPECT_EQ(platform::kErrorCancelled, ECANCELED);
}

#ifdef _WIN32
// The system's message texts differ by version and language (and Wine has its own), so only
// their form is checked: a text for each code the program meets, without the line break the
// system ends it with, and none for a code the system does not know.
TEST(LastErrorTest, EachCodeHasOneLineOfText) {
    using namespace platform_test;
    for (const int code : {kCodeFileMissing, kCodeFolderMissing, kCodeAccessDenied, kCodeFileExists,
                           kCodeDiskFull, kCodeCancelled, kCodeNotAFolder, kCodeNameTooLong}) {
        SCOPED_TRACE(code);
        const std::u16string message = platform::SystemErrorMessage(code);
        ASSERT_FALSE(message.empty());
        EXPECT_NE(message.back(), u'\n');
        EXPECT_NE(message.back(), u'\r');
    }
    EXPECT_TRUE(platform::SystemErrorMessage(0).empty());
    EXPECT_TRUE(platform::SystemErrorMessage(0x1FFFFF00).empty());
    EXPECT_EQ(platform::kErrorCancelled, kCodeCancelled);
}
#endif

} // namespace
