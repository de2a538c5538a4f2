// The two halves of placing a made list with the mouse, as the slope-works commands that place a drawing
// or a table do: the list dragged as an XOR rubber band by the command's rubber-band state, and the list
// handed to the document at the clicked point as one new group.
#pragma once

#include "core/geometry/DPoint.h"

#include <functional>

class CComBase;
class CObjManage;
class CMyObList;

// One mouse move of the drag: nothing drawn → drawn at the point; drawn → erased where it was, then drawn
// at the point; erase only → erased where it was. draw() draws at last, which follows the point.
void DragRubberBand(CComBase& command, CDPoint& last, const CDPoint& point, const std::function<void()>& draw);

// Moves the list's origin onto at, gives its entities the next group id of the document, hands them to
// the view's document and draws them; the list object is deleted and list set null. Without a view or a
// document nothing is placed and the list stays the caller's.
void PlaceListAsGroup(CMyObList*& list, const CDPoint& at, CObjManage* manage);
