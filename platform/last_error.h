#pragma once

#include <string>

namespace platform {

// The error code of an operation cancelled by its progress callback.
extern const int kErrorCancelled;

// The calling thread's last error code, as set by the failing call of this layer.
int GetLastErrorCode();
void SetLastErrorCode(int code);

// The system's message for the code, or empty when it has none.
std::u16string SystemErrorMessage(int code);

} // namespace platform
