#pragma once

#include <array>
#include <string_view>

// Where the embedded images live: icon 128 in each of its sizes, bitmap 130 as one strip.
namespace res {

inline constexpr std::array kAppIconSizes{16, 20, 24, 32, 40, 48, 64, 128, 256};
inline constexpr std::string_view kAppIconPathPrefix = ":/vellumtide/icons/vellumtide-";
inline constexpr std::string_view kAppIconPathSuffix = ".png";
inline constexpr std::string_view kStatusImagesPath = ":/vellumtide/status_images.png";

} // namespace res
