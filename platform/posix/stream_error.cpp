#include "platform/stream_error.h"

#include <cerrno>

namespace platform {

int LastStreamErrorCode() {
    return errno;
}

} // namespace platform
