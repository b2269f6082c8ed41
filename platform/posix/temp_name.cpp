#include "platform/posix/temp_name.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <sys/random.h>
#include <unistd.h>

namespace platform::posix {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::size_t kRandomDigits = 16;
constexpr std::string_view kSuffix = ".tmp";

std::uint64_t RandomBits() {
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits))
        return bits;
    // Without the kernel's generator, process, clock and a counter still differ per call.
    static std::atomic<std::uint64_t> counter{0};
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<std::uint64_t>(getpid()) << 40) ^
           (static_cast<std::uint64_t>(now.tv_nsec) << 8) ^ static_cast<std::uint64_t>(now.tv_sec) ^
           (counter.fetch_add(1) * 0x9E3779B97F4A7C15u);
}

} // namespace

std::string TemporaryName(std::string_view stem) {
    std::string name = ".";
    name.append(stem);
    name.push_back('-');
    std::uint64_t bits = RandomBits();
    for (std::size_t i = 0; i < kRandomDigits; ++i, bits >>= 4)
        name.push_back(kHexDigits[bits & 0xF]);
    name.append(kSuffix);
    return name;
}

bool IsTemporaryName(std::string_view name, std::string_view stem) {
    const std::size_t prefixLength = 1 + stem.size() + 1;
    if (name.size() != prefixLength + kRandomDigits + kSuffix.size() || name[0] != '.' ||
        name.substr(1, stem.size()) != stem || name[prefixLength - 1] != '-' ||
        !name.ends_with(kSuffix))
        return false;
    const std::string_view digits = name.substr(prefixLength, kRandomDigits);
    return digits.find_first_not_of(kHexDigits) == std::string_view::npos;
}

} // namespace platform::posix
