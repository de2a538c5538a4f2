// The example document of the slope's anchors and their labels: the slope face, the anchor heads drawn
// with the libraries' entities, and the labels made as the leader commands make them: a rebar-mark
// leader, balloon leaders fitted to their texts and a numbered balloon; the drawing saved as the host
// saves.
#include "tests/support/example_parts/SlopeLeadersDocument.h"

#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/leaders/PulloutBalloon.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType.h"
#include "core/linetypes/LineType2.h"
#include "host/HostView.h"
#include "tests/support/example_parts/SlopeFaceDocument.h"

#include <iterator>
#include <memory>

namespace example_parts {

namespace {

namespace fs = std::filesystem;

// Line types and layers of the drawing, by index.
enum { kTypeOutline, kTypeAnchor, kTypeLeader, kTypeLeaderText };
enum { kLayerSlope = 1, kLayerAnchor, kLayerLabel };

constexpr char kDocumentName[] = "slope-leaders.zdoc";
// The rebar-mark leader marks both legs it has before its text segment.
constexpr int kMarkedLegs = 2;

std::unique_ptr<CLine> Leg(std::initializer_list<PaperPoint> points)
{
    return std::unique_ptr<CLine>(Polyline(kTypeLeader, kLayerLabel, points));
}

// The first two anchors' label: one leg through both heads, then up to the text segment.
std::unique_ptr<CPulloutLine> AnchorLabel()
{
    auto leg = Leg({{kAnchorX[0], kAnchorRow}, {kAnchorX[1], kAnchorRow}, {-65.0, 25.0}, {-64.0, 25.0}});
    return std::make_unique<CPulloutIron>(leg.get(), kMarkedLegs, CString(kAnchorText), CString(kAnchorSymbol),
                                          CString(kAnchorSubText));
}

// The other anchors' numbers: a balloon each, down to the right, its last segment fitted to the text.
std::unique_ptr<CPulloutLine> NumberBalloon(int anchor, int number, int shape)
{
    const double x = kAnchorX[anchor];
    auto leg = Leg({{x, kAnchorRow}, {x + 10.0, -25.0}, {x + 11.0, -25.0}});
    auto balloon = std::make_unique<CPulloutBalloon>(leg.get(), 1, CString(), CString(), CString());
    balloon->SetPulloutStr(kBalloonText, kBalloonNumbers[number], 1);
    balloon->SetBalloonType(shape);
    return balloon;
}

bool Draw(CHostView& view, std::string& why)
{
    CHostDocument& document = *view.GetHostDocument();
    CLTypeArray* types = document.m_pLTypes;
    const COLORREF reverse = RGB(0, 255, 255);
    types->Add(NewSlopeLineType(kTypeOutline));
    types->Add(new CLineType2("anchor", kStyleSolid, 2, 0.35, RGB(0, 0, 0), reverse, 0, nullptr, kTypeAnchor));
    types->Add(new CLineType2("leader", kStyleSolid, 1, 0.13, RGB(0, 90, 200), reverse, 0, nullptr, kTypeLeader));
    types->Add(new CLineType2("leader text", kStyleSolid, 1, 0.13, RGB(200, 0, 0), reverse, 0, nullptr,
                              kTypeLeaderText));
    NameLayers(document.m_pLayers, {{kLayerSlope, "SLOPE"}, {kLayerAnchor, "ANCHOR"}, {kLayerLabel, "LABEL"}});
    // New leaders ask the view for these two: polylines blue, marks, texts and balloons red.
    document.m_nDimLineType = kTypeLeader;
    document.m_nDimLineType2 = kTypeLeaderText;
    CObjManage* manage = document.m_pManage;

    // The slope face and its berm, and the anchor heads on their row.
    manage->AddTail(SlopeFaceOutline(kTypeOutline, kLayerSlope), 0);
    manage->AddTail(BermOutline(kTypeOutline, kLayerSlope), 0);
    for (double x : kAnchorX) {
        CDPoint centre(x, kAnchorRow);
        auto head = std::make_unique<CArc>(&centre, kAnchorRadius);
        head->SetProperty(kPropLineType, kTypeAnchor);
        head->SetProperty(kPropLayer, kLayerAnchor);
        manage->AddTail(head.release(), 0);
    }

    // The labels.
    std::unique_ptr<CPulloutLine> leaders[] = {
        AnchorLabel(), NumberBalloon(2, 0, kBalloonSquare), NumberBalloon(3, 1, kBalloonTriangle),
        std::make_unique<CPulloutBalloon>(CDPoint(kBermBalloonAt.x, kBermBalloonAt.y), CString(kBermBalloon),
                                          nullptr)};
    for (std::unique_ptr<CPulloutLine>& leader : leaders) {
        leader->SetProperty(kPropLayer, kLayerLabel);
        if (!PlaceAsPainted(view, *leader)) {
            why = "no surface to place the leaders on";
            return false;
        }
        manage->AddTail(leader.release(), 0);
    }
    return true;
}

} // namespace

bool WriteSlopeLeadersDocument(const fs::path& folder, std::string& why)
{
    return WriteExampleDocument(folder, kDocumentName, Draw, why);
}

} // namespace example_parts
