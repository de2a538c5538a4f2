// The two-click fences of the pick commands: a line or an axis-aligned rectangle from the first click to
// the second, shown as an XOR rubber band by the command's rubber-band state while it is entered.
#pragma once

#include "platform/base/Types.h"

#include <functional>

class CComBase;
class CDC;
class CDPoint;
class CObjManage;
class CVect;
class CViewInfo;
class CWnd;

enum class FenceShape { Line, Rectangle };

// The view's transform; null without a view.
CViewInfo* ViewInfoOf(CWnd* view);

// One mouse move: state 0 moves the end to point and draws; state 1 erases at the old end, moves the
// end and draws; state 2 draws at the old end only (erasing). Nothing without a context or a view.
void TrackFence(CComBase& command, CDC* dc, CVect& fence, const CDPoint& point, FenceShape shape);
// Takes the fence off the screen when it is drawn there (state 1) and leaves the state at 2.
void EraseFence(CComBase& command, CDC* dc, CVect& fence, FenceShape shape);

// Selects at level what the finished fence catches; the number selected.
using FenceSelection = std::function<int(CObjManage* manage, CDC* dc, int level)>;
// A click: the first one starts the fence (0); the second erases the rubber band, ends the fence at
// point and selects with the next level, which the document keeps when anything was selected. The
// count selected. dc may be null: a context of the view is used then.
DWORD_PTR ClickFence(CComBase& command, CDC* dc, CVect& fence, int& firstSet, const CDPoint& point,
                     FenceShape shape, const FenceSelection& select);
// Drops a started fence, its rubber band erased; 1 in every case.
int AbandonFence(CComBase& command, CDC* dc, CVect& fence, int& firstSet, FenceShape shape);
