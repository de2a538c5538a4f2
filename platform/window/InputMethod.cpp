// The input method's open state per window, kept for the process and read back by tests.
#include "platform/window/InputMethod.h"

#include "platform/window/WindowFunctions.h"

#include <map>

namespace {

struct InputMethodState {
    BOOL open = TRUE;
    int sets = 0;
};

std::map<HWND, InputMethodState>& States()
{
    static std::map<HWND, InputMethodState> states;
    return states;
}

// A context is its window's handle under another type.
HWND WindowOf(HIMC hIMC)
{
    return reinterpret_cast<HWND>(hIMC);
}

} // namespace

HIMC ImmGetContext(HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    return reinterpret_cast<HIMC>(hWnd);
}

BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC)
{
    return hWnd != nullptr && WindowOf(hIMC) == hWnd;
}

BOOL ImmSetOpenStatus(HIMC hIMC, BOOL open)
{
    const HWND hWnd = WindowOf(hIMC);
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return FALSE;
    InputMethodState& state = States()[hWnd];
    state.open = open ? TRUE : FALSE;
    ++state.sets;
    return TRUE;
}

BOOL ImmGetOpenStatus(HIMC hIMC)
{
    return InputMethodOpenOf(WindowOf(hIMC));
}

BOOL InputMethodOpenOf(HWND hWnd)
{
    auto it = States().find(hWnd);
    return it == States().end() ? TRUE : it->second.open;
}

int InputMethodSetCountOf(HWND hWnd)
{
    auto it = States().find(hWnd);
    return it == States().end() ? 0 : it->second.sets;
}
