// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The application icon (icon 128) in all its sizes.
QIcon LoadAppIcon();
