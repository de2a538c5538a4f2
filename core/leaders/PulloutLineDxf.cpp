// DXF input of the leader: a LEADER entity's layer and vertices, and its reader registered by name for
// the host's DXF input and the block reader.
#include "core/leaders/PulloutLine.h"

#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"

#include <memory>

namespace {

// Group codes the reader knows; every other code is skipped (the line type and colour groups too: a
// leader keeps the line types it was made with).
constexpr int kCodeX = 10;
constexpr int kCodeY = 20;
// A leader cut off by the end of the file gets a last vertex this far (paper mm) right of the last
// coordinates read.
constexpr double kCutOffTail = 1.0;

// A LEADER as a new leader with the file's starting properties (its line type for both of its line
// types, its layer and scale for all of its parts); one with fewer than two vertices is refused.
class LeaderReader : public IDxfEntityReader {
public:
    DxfEntityRead Read(CStdioFile* file, dxfLTypes* context, CString& value,
                       const DxfEntityProperties& properties) const override
    {
        auto leader = std::make_unique<CPulloutLine>(properties.lineType, properties.layer, properties.scale, 0);
        // The parts are made apart from the leader: they take its layer and scale, as every leader's do.
        leader->SetProperty(kPropLayer, leader->GetProperty(kPropLayer));
        leader->SetProperty(kPropScale, leader->GetScale());
        DxfEntityRead read;
        if (leader->SetFromDxf(file, context, value) >= 0)
            read.entity = std::move(leader);
        return read;
    }
};

const struct RegisterLeaderReader {
    RegisterLeaderReader() { CDxfReaderRegistry::Instance().Register("LEADER", std::make_unique<LeaderReader>()); }
} registerLeaderReader;

} // namespace

int CPulloutLine::SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value)
{
    if (file == nullptr)
        return -1;
    if (m_pLine == nullptr)
        m_pLine = new CLine;
    const int scale = GetScale();
    double x = 0.0;
    double y = 0.0;
    int coordinatesSinceVertex = 0;
    int vertices = 0;
    int code = -1;
    while (ReadDxfGroup(file, code, value)) {
        switch (code) {
        case kDxfCodeEntity:
            if (vertices < 2)
                return -1;
            if (m_pText != nullptr)
                m_pText->SetOrg(*m_pLine->GetLastPoint());
            return 1;
        case kDxfCodeLayer:
            SetDxfLayer(context, value);
            break;
        case kCodeX:
        case kCodeY:
            (code == kCodeX ? x : y) = DxfPaperCoordinate(value, scale);
            // Every second coordinate since the last vertex makes one, normally an x and its y.
            if (++coordinatesSinceVertex == 2) {
                m_pLine->AddPt(x, y);
                ++vertices;
                coordinatesSinceVertex = 0;
            }
            break;
        default:
            break;
        }
    }
    // The end of the file: the leader still gets a text segment, to the right of what was read last.
    if (vertices < 2)
        return -1;
    m_pLine->AddPt(x + kCutOffTail, y);
    if (m_pText != nullptr)
        m_pText->RecalcRect();
    return 1;
}
