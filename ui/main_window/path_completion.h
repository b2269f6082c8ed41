#pragma once

class QLineEdit;

// Proposes files and folders of the file system while a path is typed into the box.
void EnablePathCompletion(QLineEdit& edit);
