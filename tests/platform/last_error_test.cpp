#include "platform/last_error.h"
#include "platform/text_convert.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(LastErrorTest, EachThreadHasItsOwn) {
    platform::SetLastErrorCode(ENOENT);
    int seenByOther = -1;
    std::thread other([&] {
        seenByOther = platform::GetLastErrorCode();
        platform::SetLastErrorCode(EACCES);
    });
    other.join();

    EXPECT_EQ(seenByOther, 0);
    EXPECT_EQ(platform::GetLastErrorCode(), ENOENT);
}

TEST(LastErrorTest, MessagesAreTheSystemsOwn) {
    for (const int code : {ENOENT, EEXIST, EACCES, ENOSPC, ECANCELED})
        EXPECT_EQ(platform::SystemErrorMessage(code), platform::FromUtf8(std::strerror(code)));
    EXPECT_EQ(platform::SystemErrorMessage(ENOENT), u"No such file or directory");
    EXPECT_TRUE(platform::SystemErrorMessage(0).empty());
    EXPECT_EQ(platform::kErrorCancelled, ECANCELED);
}

} // namespace
