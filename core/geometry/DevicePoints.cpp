// Paper points turned into device points, one list for one polyline or polygon call.
#include "core/geometry/DevicePoints.h"

#include "core/geometry/ViewInfo.h"

std::vector<POINT> PaperToDevice(const CViewInfo& view, std::span<const CDPoint> paper)
{
    std::vector<POINT> device(paper.size());
    view.PapToView(paper, device.data());
    return device;
}

std::vector<POINT> PaperToDevice(const CViewInfo& view, const CPtrArray& paper)
{
    std::vector<POINT> device;
    device.reserve((size_t)paper.GetSize());
    for (int i = 0; i < paper.GetSize(); ++i)
        device.push_back(view.PapToView(static_cast<const CDPoint*>(paper.GetAt(i))));
    return device;
}
