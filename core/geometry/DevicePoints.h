// Paper points turned into device points through a view's transform: the point lists that the device
// context's polyline and polygon calls take.
#pragma once

#include "core/geometry/DPoint.h"
#include "platform/base/Types.h"

#include <span>
#include <vector>

class CViewInfo;

// The device points of the paper points, in their order.
std::vector<POINT> PaperToDevice(const CViewInfo& view, std::span<const CDPoint> paper);
// The same into a buffer of the thread that serves every call, so that the curves of a drawing take
// no allocation each: valid until the next call on the thread.
std::span<const POINT> PaperToDeviceRun(const CViewInfo& view, std::span<const CDPoint> paper);
// The same for an array of point pointers (CDPoint*), such as a polyline's points. A slot that holds
// no point is taken as the paper origin, as PapToView takes a null point, so that the list keeps one
// device point per slot.
std::vector<POINT> PaperToDevice(const CViewInfo& view, const CPtrArray& paper);
