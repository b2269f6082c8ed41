// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// Where the embedded images live: the program's icon in each of its sizes, the status images
// as one strip.
namespace res {

inline constexpr std::array kAppIconSizes{16, 20, 24, 32, 40, 48, 64, 128, 256};
inline constexpr std::string_view kAppIconPathPrefix = ":/vellumtide/icons/vellumtide-";
inline constexpr std::string_view kAppIconPathSuffix = ".png";
inline constexpr std::string_view kStatusImagesPath = ":/vellumtide/status_images.png";
// The strip's images are squares as high as the strip; "status_images@2x.png" beside it holds
// them at twice the size (both drawn from status_images.svg).
inline constexpr int kStatusImageWidth = 16;

} // namespace res
