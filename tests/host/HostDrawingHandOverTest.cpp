// The hand-over of a drawing a reader read whole (CHostDocument::ReplaceDrawing): the entities move into
// the drawing in their order, in place of the old ones and their history, and the reader's list is left
// empty; the tables come along, and the line types new entities and dimensions take stay in the table.
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostTables.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <memory>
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

// Dimensions made in the view take the document's two dimension line types; after a drawing with a
// shorter line-type table was handed over, those beyond it fall back to 0, as the current line type
// does, and those it has (by layer, -1, included) stay.
TEST_F(HostDrawingHandOverTest, NewDimensionsTakeLineTypesTheDrawingHas)
{
    struct Case {
        int dimLineType, dimLineType2;       // before the hand-over of a table of two line types
        int afterLineType, afterLineType2;   // what new dimensions take afterwards
    };
    const Case cases[] = {{3, 4, 0, 0}, {1, -1, 1, -1}, {-1, 2, -1, 0}};
    CMyObList nothing;
    CLayerActivation layers;
    CopyLayers(*View()->GetLayers(), layers);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dimLineType << ", " << c.dimLineType2);
        Document()->m_nDimLineType = c.dimLineType;
        Document()->m_nDimLineType2 = c.dimLineType2;
        OwnedLineTypes lineTypes;
        for (const char* name : {"ONE", "TWO"})
            lineTypes.Add(new CLineType2(name, 0, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
        Document()->ReplaceDrawing(lineTypes, layers, nothing);

        const std::unique_ptr<CSizeObj> dimensions[] = {std::make_unique<CSizeRadius>(),
                                                        std::make_unique<CSizeLine>(),
                                                        std::make_unique<CSizeJntLine>()};
        for (const std::unique_ptr<CSizeObj>& dimension : dimensions) {
            SCOPED_TRACE(dimension->GetRuntimeClass()->m_lpszClassName);
            EXPECT_EQ(dimension->GetLineType(), c.afterLineType);
            EXPECT_EQ(dimension->Get2ndProperty(kPropLineType), c.afterLineType2);
        }
        auto* polylineLength = static_cast<CSizeJntLine*>(dimensions[2].get());
        ASSERT_NE(polylineLength->m_pSizeLine, nullptr);
        EXPECT_EQ(polylineLength->m_pSizeLine->GetLineType(), c.afterLineType);
    }
}

}  // namespace
