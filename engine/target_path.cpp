#include "engine/target_path.h"

#include "platform/path_text.h"

#include <algorithm>

std::u16string SubfolderTextToNative(std::u16string_view subfolderText) {
    std::u16string native(subfolderText);
    std::replace(native.begin(), native.end(), u'\\', platform::kNativeSeparator);
    return native;
}
