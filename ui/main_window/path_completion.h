// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

// Proposes files and folders of the file system while a path is typed into the box. The list
// of proposals closes once it only repeats the typed path, and a click beside it still
// reaches what it was aimed at.
void EnablePathCompletion(QLineEdit& edit);
