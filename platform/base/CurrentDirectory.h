// The process's current folder, as the platform calls of that name give it (paths are native).
#pragma once

#include "platform/base/Types.h"

// Copies the current folder into the buffer with its terminator and returns its length; when the buffer
// is too short (or null), nothing is copied and the length the buffer needs, terminator included, is
// returned; 0 when the folder cannot be asked.
DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer);
// Makes the folder the current one; FALSE when it is no folder that can be entered.
BOOL SetCurrentDirectory(LPCTSTR lpPathName);
