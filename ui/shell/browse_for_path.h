// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CEditBrowse;

namespace shell {

// Makes the box's browse button open a file or folder chooser; a chosen path replaces the
// box's text, and the focus comes back to the box either way.
void AttachPathChooser(CEditBrowse& edit);

} // namespace shell
