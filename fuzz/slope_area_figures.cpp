// Fuzz target: slope areas from drawn figures (a drawing's geometry is outside data). The polylines are
// put into a new drawing and selected; the figure reader of the slope data (CBlockArray::SetFromFigures)
// finds the closed outlines, cuts them into triangles, fills the blocks and builds the figure annotation
// and the area table; then the area drawing of every block filled is built. Whatever the geometry: the
// run ends within the ceiling of corners, what is built has finite coordinates, the blocks hold as many
// triangles as balloons were written on the figures, and nothing is leaked (the sanitizer build).
//
// Input: a flags byte (bit 0 coordinates as 8-byte doubles, bit 1 far: coordinates times 1e6), the
// outline scale (1 + byte % 200 x 5), then up to 6 polylines: a byte whose bit 7 closes the polyline
// (its first point repeated at the end) and whose low bits give the point count (% 25), and the points.
// A coordinate is a 16-bit little-endian integer in tenths of a millimetre, or a double (NaN and
// infinities read as 0).
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/leaders/PulloutBalloon.h"
#include "fuzz/CoordinateBytes.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostView.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/area/Com100.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxPolylines = 6;
constexpr int kMaxPoints = 24;
constexpr double kFar = 1e6;

// Every entity of the list has a box of finite coordinates; the balloons are counted.
int CheckList(CMyObList& list, const char* promise)
{
    int balloons = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* stroke = static_cast<CStroke*>(list.GetNext(pos));
        const CVect box = stroke->GetMinMax();
        fuzz::Check(std::isfinite(box.start.x) && std::isfinite(box.start.y) && std::isfinite(box.end.x) &&
                        std::isfinite(box.end.y),
                    promise);
        balloons += dynamic_cast<CPulloutBalloon*>(stroke) != nullptr;
    }
    return balloons;
}

} // namespace

// The host and a first drawing are opened before the first input, so that each input's own run gives
// back what it takes (its drawing replacing the one before): libFuzzer then runs an input once, not a
// second time to look for a leak.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetMessageBoxScript({});
    fuzz::FreshDrawing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ClearMessageBoxLog();
    if (size < 2)
        return 0;
    const int flags = data[0];
    const int scale = 1 + data[1] % 200 * 5;
    fuzz::CoordinateBytes in(data + 2, size - 2, (flags & 1) != 0, (flags & 2) != 0 ? kFar : 1.0, 10.0);

    CHostView* view = fuzz::FreshDrawing();
    if (view == nullptr)
        fuzz::Fail("no drawing for the figures");
    CObjManage* manage = view->GetManage();
    for (int k = 0; k < kMaxPolylines && in.More(); ++k) {
        const int head = in.Byte();
        auto* line = new CLine(0, 0, scale, 0);
        const int points = (head & 0x7f) % (kMaxPoints + 1);
        for (int p = 0; p < points; ++p) {
            const double x = in.Coordinate();
            line->AddPt(x, in.Coordinate());
        }
        if ((head & 0x80) != 0 && points > 0)
            line->AddPt(line->GetPt(0)->x, line->GetPt(0)->y);
        manage->AddTail(line, 0);
        line->SetSnap(1);
    }

    CBlockArray& site = CCom100::trBlockArray;
    site.RemoveAllBlocks();
    site.m_CurBlock = 0;
    CMyObList drawing, table;
    site.SetFromFigures(manage, &drawing, &table);
    const int balloons = CheckList(drawing, "the figure annotation has finite coordinates");
    CheckList(table, "the area table has finite coordinates");
    int triangles = 0;
    for (int b = 0; b < site.GetSize(); ++b) {
        triangles += (int)site.GetBlock(b)->GetSize();
        site.m_CurBlock = b;
        if (CMyObList* zu = site.MakeZuList()) {
            CheckList(*zu, "the area drawing has finite coordinates");
            zu->DeleteAll();
            delete zu;
        }
    }
    fuzz::Check(triangles == balloons, "the blocks hold as many triangles as balloons were written");
    drawing.DeleteAll();
    table.DeleteAll();
    site.RemoveAllBlocks();
    site.m_CurBlock = 0;
    fuzz::CloseDrawing();
    return 0;
}
