// The input method calls the dialogs make to type numbers directly: each window has an input context
// whose open state (the conversion of typed keys into Japanese text) is kept here and read by tests.
#pragma once

#include "platform/base/Types.h"

struct HIMC__;
typedef HIMC__* HIMC;

// The window's input context; null for a window that does not exist.
HIMC ImmGetContext(HWND hWnd);
// Gives the context back; FALSE when it is not the window's.
BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
// Opens (TRUE) or closes the input method of the context's window; FALSE for a null or unknown context.
BOOL ImmSetOpenStatus(HIMC hIMC, BOOL open);
// The open state of the context's window: a window starts with its input method open.
BOOL ImmGetOpenStatus(HIMC hIMC);

// For tests: the open state of a window's input method, and how many times it was set.
BOOL InputMethodOpenOf(HWND hWnd);
int InputMethodSetCountOf(HWND hWnd);
