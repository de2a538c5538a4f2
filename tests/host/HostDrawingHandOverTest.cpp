// The hand-over of a drawing a reader read whole (CHostDocument::ReplaceDrawing): the entities move into
// the drawing in their order, in place of the old ones and their history, and the reader's list is left
// empty; the tables come along.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostTables.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using HostDrawingHandOverTest = HostFixture;

TEST_F(HostDrawingHandOverTest, TheEntitiesMoveInTheirOrder)
{
    CMyObList* drawing = View()->GetManage()->GetStrokeList();
    drawing->AddTail(new CLine(0, 0, 100, 0));   // an old entity, freed by the hand-over

    // What a reader read: a thousand polylines, line types and layers of its own.
    CMyObList read;
    std::vector<CObject*> order;
    for (int i = 0; i < 1000; ++i) {
        auto* line = new CLine(0, 0, 100, i);
        line->AddPt(i, 0.0);
        line->AddPt(i, 1.0);
        read.AddTail(line);
        order.push_back(line);
    }
    OwnedLineTypes lineTypes;
    lineTypes.Add(new CLineType2("ONLY", 0, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
    CLayerActivation layers;
    CopyLayers(*View()->GetLayers(), layers);
    Document()->m_nLineType = 5;

    Document()->ReplaceDrawing(lineTypes, layers, read);

    EXPECT_TRUE(read.IsEmpty());
    ASSERT_EQ(drawing->GetCount(), 1000);
    int i = 0;
    for (POSITION pos = drawing->GetHeadPosition(); pos != nullptr; ++i)
        EXPECT_EQ(drawing->GetNext(pos), order[(size_t)i]) << i;
    EXPECT_EQ(View()->GetLineTypes()->GetSize(), 1);
    EXPECT_EQ(lineTypes.GetSize(), 0) << "the line types moved over";
    EXPECT_EQ(Document()->m_nLineType, 0) << "a current line type the new table lacks falls back to 0";

    // An empty drawing read empties the drawing.
    CMyObList nothing;
    OwnedLineTypes noTypes;
    noTypes.Add(new CLineType2("ONLY", 0, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
    Document()->ReplaceDrawing(noTypes, layers, nothing);
    EXPECT_EQ(drawing->GetCount(), 0);
}

}  // namespace
