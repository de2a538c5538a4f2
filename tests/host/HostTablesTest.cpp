// The line-type and layer tables of a host drawing view: its document's own answer the libraries, its
// pens come from the line types, and the table code finds the tables and the archive version through it.
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

namespace {

using HostTablesTest = HostFixture;

CPen* PenFor(CHostView* view, int mode, int lineType)
{
    return reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, (WPARAM)mode, (LPARAM)lineType));
}

TEST_F(HostTablesTest, TheDocumentsOwnTablesUnlessATestSetsOthers)
{
    EXPECT_EQ(Document()->m_lineTypes.GetSize(), 0);
    EXPECT_EQ(Document()->m_layers.GetCount(), 256);
    CLTypeArray otherTypes;
    CLayerActivation otherLayers;
    Document()->m_pLTypes = &otherTypes;
    Document()->m_pLayers = &otherLayers;
    EXPECT_EQ(View()->SendMessage(WM_CAD_GET_LTYPES, 0, 0), (LRESULT)&otherTypes);
    EXPECT_EQ(View()->SendMessage(WM_CAD_GET_LAYERS, 0, 0), (LRESULT)&otherLayers);
    // A drawing without tables: no answer, and the default pens.
    Document()->m_pLTypes = nullptr;
    Document()->m_pLayers = nullptr;
    EXPECT_EQ(View()->SendMessage(WM_CAD_GET_LTYPES, 0, 0), 0);
    EXPECT_EQ(View()->SendMessage(WM_CAD_GET_LAYERS, 0, 0), 0);
    EXPECT_NE(PenFor(View(), 0, 0), nullptr);
}

TEST_F(HostTablesTest, PensComeFromTheLineTypes)
{
    CLTypeArray& types = Document()->m_lineTypes;
    types.Add(new CLineType2("red", 0, 5, RGB(255, 0, 0), RGB(0, 0, 255), 0));
    types.Add(new CLineType2("none", 0, 1, 0xFFFFFFFF, RGB(0, 0, 0), 1));
    types.Add(nullptr);
    auto* red = static_cast<CLineType2*>(types.GetAt(0));

    EXPECT_EQ(PenFor(View(), 0, 0), &red->m_stdPen);
    EXPECT_EQ(PenFor(View(), 2, 0), &red->m_revPen);
    // An invisible line type hands out its null pen.
    LOGPEN logPen{};
    ASSERT_NE(PenFor(View(), 0, 1)->GetLogPen(&logPen), 0);
    EXPECT_EQ(logPen.lopnStyle & PS_STYLE_MASK, (UINT)PS_NULL);

    // The rubber band, empty slots and ids outside the table keep the view's default pens; a pen made
    // for the pair comes first.
    const CPen* normal = PenFor(View(), 0, -1);
    EXPECT_EQ(PenFor(View(), 0, 2), normal);
    EXPECT_EQ(PenFor(View(), 0, 3), normal);
    EXPECT_NE(PenFor(View(), 1, 0), &red->m_stdPen);
    CPen& made = View()->Pen(0, 0);
    ASSERT_TRUE(made.CreatePen(PS_DASH, 1, RGB(0, 255, 0)));
    EXPECT_EQ(PenFor(View(), 0, 0), &made);
}

TEST_F(HostTablesTest, LineTypeFallsBackToTheViewsActiveLayer)
{
    CLTypeArray& types = Document()->m_lineTypes;
    types.Add(new CLineType2("a", 1, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
    types.Add(new CLineType2("b", 2, 1, RGB(0, 0, 0), RGB(255, 255, 255), 1));
    Document()->m_layers.SetActive(4);
    Document()->m_layers.GetLayer(4)->SetDependLinetypeId(1);
    EXPECT_EQ(types.GetLtype(-1), types.GetAt(1));
    EXPECT_EQ(types.GetLtype(0), types.GetAt(0));
}

TEST_F(HostTablesTest, LayerRecordsFollowTheDocumentsVersion)
{
    CLayerActivation& layers = Document()->m_layers;
    layers.DeleteAll();
    layers.AddNewLayer("A", "B");
    // Count, then per layer its name; from 300 on also export name, line type and two flags, then the
    // active layer and two host settings; from 304 on a third setting.
    const struct {
        int version;
        ULONGLONG bytes;
    } cases[] = {{150, 4 + 2}, {300, 4 + 2 + 2 + 12 + 12}, {304, 4 + 2 + 2 + 12 + 16}};
    for (const auto& c : cases) {
        Document()->m_nArchiveVersion = c.version;
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        layers.Serialize(ar);
        ar.Close();
        EXPECT_EQ(file.GetLength(), c.bytes) << c.version;
    }
}

}  // namespace
