// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef _WIN32
#include <cerrno>
#endif

namespace platform_test {

// The codes the system gives for the failures the tests provoke, by what went wrong: errno
// values here, the Win32 API's error codes on Windows.
#ifdef _WIN32
inline constexpr int kCodeFolderMissing = 3; // ERROR_PATH_NOT_FOUND
inline constexpr int kCodeNotAFolder = 267;  // ERROR_DIRECTORY
inline constexpr int kCodeNameTooLong = 206; // ERROR_FILENAME_EXCED_RANGE
inline constexpr int kCodeCancelled = 1235;  // ERROR_REQUEST_ABORTED
inline constexpr int kCodeFileMissing = 2;   // ERROR_FILE_NOT_FOUND
inline constexpr int kCodeAccessDenied = 5;  // ERROR_ACCESS_DENIED
inline constexpr int kCodeDiskFull = 112;    // ERROR_DISK_FULL
inline constexpr int kCodeFileExists = 80;   // ERROR_FILE_EXISTS
// What a rename or a new folder meets where a file stands.
inline constexpr int kCodeAlreadyExists = 183;     // ERROR_ALREADY_EXISTS
inline constexpr int kCodeIsAFolder = 5;           // ERROR_ACCESS_DENIED
inline constexpr int kCodeFileAboveFolder = 3;     // ERROR_PATH_NOT_FOUND
inline constexpr int kCodeNotFullyQualified = 161; // ERROR_BAD_PATHNAME
inline constexpr int kCodeDeletionRefused = 5;     // ERROR_ACCESS_DENIED
inline constexpr int kCodeLinkLoop = 1921;         // ERROR_CANT_RESOLVE_FILENAME
#else
inline constexpr int kCodeFolderMissing = ENOENT;
inline constexpr int kCodeNotAFolder = ENOTDIR;
inline constexpr int kCodeNameTooLong = ENAMETOOLONG;
inline constexpr int kCodeCancelled = ECANCELED;
inline constexpr int kCodeFileMissing = ENOENT;
inline constexpr int kCodeAccessDenied = EACCES;
inline constexpr int kCodeDiskFull = ENOSPC;
inline constexpr int kCodeFileExists = EEXIST;
inline constexpr int kCodeAlreadyExists = EEXIST;
inline constexpr int kCodeIsAFolder = EISDIR;
inline constexpr int kCodeFileAboveFolder = ENOTDIR;
inline constexpr int kCodeNotFullyQualified = EINVAL;
inline constexpr int kCodeDeletionRefused = EPERM;
inline constexpr int kCodeLinkLoop = ELOOP;
#endif

} // namespace platform_test
