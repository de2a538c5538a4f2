// The balloon leader's archive record, and its place in the entity list's record: archives older than
// version 400 know no balloon, so the list writes the plain entities a balloon is drawn with.
#include "core/leaders/PulloutBalloon.h"

#include "core/entities/ListRecord.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "platform/base/Archive.h"

namespace {

// The entity list's question for every leader it stores below version 400: the plain entities standing
// for a balloon leader, null for any other leader.
CMyObList* BalloonAsLines(CStroke* leader)
{
    auto* pullout = dynamic_cast<CPulloutLine*>(leader);
    if (pullout == nullptr || pullout->GetPulloutType() != kPulloutBalloon)
        return nullptr;
    return pullout->TransformIntoLines();
}

// The list learns of balloons when this library is loaded.
const struct BalloonListLink {
    BalloonListLink() { CMyObList::balloonLines = &BalloonAsLines; }
} g_balloonListLink;

// Deletes a list of temporary entities and the entities with it. The archive holds on to the memory of
// every object it wrote until it closes, so a later object can never take one of their addresses.
struct TemporaryEntities {
    CMyObList* list;
    ~TemporaryEntities()
    {
        list->DeleteAll();
        delete list;
    }
};

} // namespace

void CPulloutBalloon::Serialize(CArchive& ar)
{
    if (ar.IsStoring() && CListRecordScope::VersionOf(ar) < kBalloonRecordVersion) {
        TemporaryEntities lines{TransformIntoLines()};
        lines.list->Serialize(ar);
        return;
    }
    if (ar.IsStoring()) {
        ar << m_nBalloonType;
    } else {
        ar >> m_nBalloonType;
    }
    CPulloutIron::Serialize(ar);
    SetPulloutTextPosAngle(m_dTextDist);
}
