// Headless windows, the whole window layer in one include: CCmdTarget and CWnd (Wnd.h), the frame and
// MDI classes (FrameWnd.h), views and documents (ViewDocument.h), and the handle functions with the
// thread's message queue and pump, timers and cursors (WindowFunctions.h).
#pragma once

#include "platform/window/Wnd.h"
#include "platform/window/FrameWnd.h"
#include "platform/window/ViewDocument.h"
#include "platform/window/WindowFunctions.h"
