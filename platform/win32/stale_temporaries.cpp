// The Win32 form of this part of the file operations is written on its own branch.
