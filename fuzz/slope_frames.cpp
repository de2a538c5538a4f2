// Fuzz target: slope frames over a range from polylines of a drawing (a drawing's geometry is outside
// data). The polylines are put into a new drawing and selected; the range frame command takes its range
// from them, gets the settings the dialogs would give, shows its preview, rebuilds it for one drag move
// and builds under its progress dialog. Whatever the geometry, the build ends: a range past the
// ceilings is refused and adds nothing; what a build adds has finite coordinates and keeps within the
// ceilings; nothing is leaked (the sanitizer build). Then the frames from centre lines and the
// independent plates' layout (fuzz/SlopeFramesPlates.h) take the same bytes.
//
// Input: a flags byte (bit 0 anchors, 1 staggered, 2 auxiliary anchors, 3 haunches, 4 drip lines,
// 5 centre lines, 6 far: coordinates times 1e6, 7 raw: coordinates as 8-byte doubles), the auxiliary
// anchors a span (byte % 10 + 1), the width (1.5 + byte % 46 / 10 mm), the two pitches (5 + byte % 46
// mm each), the frame angle (byte / 256 of a turn), the base point and the drag's offset, then up to 4
// polylines: a line-type byte (% 4; 2 is the line type of the edges that carry a frame's centre) and a
// point count byte (% 17) and the points. A coordinate is a 16-bit little-endian integer in hundredths
// of a millimetre, or with bit 7 a double (NaN and infinities read as 0).
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "fuzz/CoordinateBytes.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SlopeFramesCentreLines.h"
#include "fuzz/SlopeFramesPlates.h"
#include "host/HostView.h"
#include "platform/window/MessageBox.h"
#include "tests/support/RangeFrameRun.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxOutlines = 4;
constexpr int kMaxPoints = 16;
constexpr double kFar = 1e6;

void RangeFrames(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return;
    const int flags = data[0];
    fuzz::CoordinateBytes in(data + 1, size - 1, (flags & 0x80) != 0, (flags & 0x40) != 0 ? kFar : 1.0, 100.0);
    RangeFrameSettings settings;
    settings.anchor = flags & 1;
    settings.stagger = (flags >> 1) & 1;
    settings.subAnc = (flags >> 2) & 1;
    settings.hanti = (flags >> 3) & 1;
    settings.mizukiri = (flags >> 4) & 1;
    settings.centerLine = (flags >> 5) & 1;
    settings.subAncCount = in.Byte() % 10 + 1;
    settings.width = 1.5 + (in.Byte() % 46) / 10.0;
    settings.pitchV = 5.0 + in.Byte() % 46;
    settings.pitchH = 5.0 + in.Byte() % 46;
    const double angle = in.Byte() / 256.0 * 2.0 * 3.141592653589793 - 3.141592653589793;
    const double ox = in.Coordinate();
    const CDPoint origin(ox, in.Coordinate());
    const double dx = in.Coordinate();
    const CDPoint drag(dx, in.Coordinate());
    std::vector<CLine*> outlines;
    for (int k = 0; k < kMaxOutlines && in.More(); ++k) {
        auto* line = new CLine(0, 0, 100, 0);
        line->SetLineType(in.Byte() % 4);
        const int points = in.Byte() % (kMaxPoints + 1);
        for (int p = 0; p < points; ++p) {
            const double x = in.Coordinate();
            line->AddPt(x, in.Coordinate());
        }
        outlines.push_back(line);
    }

    CHostView* view = fuzz::FreshDrawing();
    if (view == nullptr)
        fuzz::Fail("no drawing to frame");
    CRangeFrameRun command;
    if (!command.TakeRange(outlines))
        return;
    CMyObList* strokes = command.GetManage()->GetStrokeList();
    const int before = (int)strokes->GetCount();
    command.Set(settings, origin, angle);
    const int previewed = command.Preview() != nullptr ? (int)command.Preview()->GetCount() : 0;
    fuzz::Check(previewed <= 4 * kMaxFrameGridLines + 1 + 2 * (int)kMaxFrameMarks, "the preview keeps within the ceilings");
    command.DragPreview(drag);
    command.Build(nullptr);
    // What the build added (the list refers to the drawing's entities and frees only its nodes).
    CMyObList added;
    int circles = 0;
    int index = 0;
    for (POSITION pos = strokes->GetHeadPosition(); pos != nullptr; ++index) {
        auto* stroke = static_cast<CStroke*>(strokes->GetNext(pos));
        if (index < before)
            continue;
        added.AddTail(stroke);
        circles += stroke->GetStrokeType() == kStrokeArc;
    }
    slope_frames_fuzz::CheckFinite(&added, "what the build adds has finite coordinates");
    fuzz::Check(circles <= 2 * (int)kMaxFrameMarks, "the marks keep within the ceiling");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (SetMessageBoxScript({}), true);
    (void)quiet;
    ClearMessageBoxLog();
    RangeFrames(data, size);
    FuzzCentreLineFrames(data, size);
    fuzz::FuzzPlateBlocks(data, size);
    return 0;
}
