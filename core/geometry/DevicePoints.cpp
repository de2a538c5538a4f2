// Paper points turned into device points, one list for one polyline or polygon call.
#include "core/geometry/DevicePoints.h"

#include "core/geometry/ViewInfo.h"

std::vector<POINT> PaperToDevice(const CViewInfo& view, std::span<const CDPoint> paper)
{
    std::vector<POINT> device(paper.size());
    view.PapToView(paper, device.data());
    return device;
}

std::span<const POINT> PaperToDeviceRun(const CViewInfo& view, std::span<const CDPoint> paper)
{
    // A buffer grown by a long curve is given back once a short one follows, so that one long curve
    // does not hold its memory for the whole session.
    constexpr size_t kKeptPoints = 1 << 16;
    thread_local std::vector<POINT> device;
    if (device.capacity() > kKeptPoints && paper.size() <= kKeptPoints) {
        device.clear();
        device.shrink_to_fit();
    }
    device.resize(paper.size());
    view.PapToView(paper, device.data());
    return {device.data(), device.size()};
}

std::vector<POINT> PaperToDevice(const CViewInfo& view, const CPtrArray& paper)
{
    std::vector<POINT> device;
    device.reserve((size_t)paper.GetSize());
    for (int i = 0; i < paper.GetSize(); ++i)
        device.push_back(view.PapToView(static_cast<const CDPoint*>(paper.GetAt(i))));
    return device;
}
