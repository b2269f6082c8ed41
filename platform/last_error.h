// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The error code of an operation cancelled by its progress callback.
extern const int kErrorCancelled;

// Failures the program finds itself, beyond the system's own codes; SystemErrorMessage knows
// their texts. A copy whose source changed while it was read, a move whose source path came to
// name another file than the one copied, a target that is a source file of the running job, and
// a source that is not a regular file (a link, a pipe, a socket or a device), which a job
// neither follows nor moves, and a file kept beside others of its name that found every
// numbered name taken.
extern const int kErrorSourceChanged;
extern const int kErrorSourceReplaced;
extern const int kErrorTargetIsSource;
extern const int kErrorNotARegularFile;
extern const int kErrorNoFreeName;

// Whether the code is the one a copy or a move refused with because a file stands under the
// target's name.
bool IsTargetExistsError(int code);

// The calling thread's last error code, as set by the failing call of this layer.
int GetLastErrorCode();
void SetLastErrorCode(int code);

// The system's message for the code, or empty when it has none.
std::u16string SystemErrorMessage(int code);

} // namespace platform
