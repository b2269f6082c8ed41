// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// "(%d) %s" of the calling thread's last error, or empty when there is none.
std::u16string GetSystemErrorText();
