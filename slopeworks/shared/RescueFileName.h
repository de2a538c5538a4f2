// Names of rescue files: files in the folder TEMP beside the host program that no file uses yet.
#pragma once

// The length of the caller's buffer, terminating zero included.
inline constexpr int kRescuePathBuffer = 260;

// Makes the folder TEMP beside the host program (an existing one is fine) and writes into path, a
// buffer of kRescuePathBuffer characters, the full path of the first of TEMP/~zel0000.tmp ..
// TEMP/~zel9999.tmp where nothing exists (no file, folder or link of any kind, a dangling or unreadable
// one included). The empty text when every name is taken, a path does not fit the buffer or TEMP is no
// folder; nothing is ever written past the buffer.
void CreateUniqueRescueFileName(char* path);
