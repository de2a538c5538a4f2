// Tests of the entity base class against the host stand-in: the queries of pen selection and of the
// line-type lookups as the view sees them, the properties taken from the view, and the archive
// version the view announces.

#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs a bare CStroke subclass against the view of a test host and checks both what the stroke
// asks and what it makes of the answers. The fixture lends its line-type and layer tables to the
// document, and the tests change those pointers or the document's fields to steer what the view
// answers. The queries come back through the view's message log, which CadQueries filters, so the
// log is cleared right before a call whose messages are compared. With no drawing open, the stroke
// asks the window held in a static pointer of CStroke instead.
class ViewStroke : public CStroke {
public:
    ViewStroke(int lineType, int layer, UINT type = kStrokeBase) : CStroke(lineType, layer, 100, 0), m_type(type) {}
    UINT GetStrokeType() override { return m_type; }

private:
    // What GetStrokeType answers, so that one class can pass for a line or a text; SelectPen
    // treats the two differently.
    UINT m_type;
};

// The private messages the view received, as (message, wParam, lParam).
struct Query {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Lets EXPECT_EQ compare whole vectors of queries, so that order, number and parameters are
    // checked at once.
    bool operator==(const Query&) const = default;
};

// Keeps the log's order and drops messages outside the WM_CAD range, both ends included; other
// window traffic therefore cannot upset a comparison.
std::vector<Query> CadQueries(const CHostMessageLog& log)
{
    std::vector<Query> queries;
    for (const HostMessage& m : log.GetMessages()) {
        if (m.message >= WM_CAD_FIRST && m.message <= WM_CAD_LAST)
            queries.push_back({m.message, m.wParam, m.lParam});
    }
    return queries;
}

// A host whose document has a line-type table of three entries and the default layer table, in
// which layer 2 depends on line type 1.
class StrokeViewTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // Valid ids are 0 to 2, which makes 3 the first id past the table.
        for (int i = 0; i < 3; ++i)
            m_table.Add(new CLineType2("", 0, 1, RGB(i, 0, 0), RGB(i, 0, 0), i));
        // The 1 differs both from the layer's own number and from the 0 that layer 0 yields, so a
        // mixed-up lookup shows.
        m_layers.GetLayer(2)->SetDependLinetypeId(1);
        Document()->m_pLTypes = &m_table;
        Document()->m_pLayers = &m_layers;
        ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_surface));
        View()->m_log.Clear();
    }
    void TearDown() override
    {
        // The document only borrows the tables, so it must let go of them before the fixture's
        // members are destroyed. A test that closed every drawing has no document left here.
        if (Document()) {
            Document()->m_pLTypes = nullptr;
            Document()->m_pLayers = nullptr;
        }
        m_table.InitLType();
    }

    CLTypeArray m_table;
    CLayerActivation m_layers;
    CRecordingSurface m_surface;
    CDC m_dc;
};

} // namespace

TEST_F(StrokeViewTest, SelectPenAsksForTheLayersThenThePenOfTheEffectiveLineType)
{
    struct Case {
        const char* what;
        int lineType, layer, mode;
        bool layerTable;
        int wantId;
    };
    const Case cases[] = {
        {"own line type", 2, 2, 0, true, 2},
        {"own line type, rubber band", 0, 2, 1, true, 0},
        {"by layer", -1, 2, 2, true, 1},
        {"by layer without a layer table", -1, 2, 0, false, -1},
        {"by a layer outside the table", -1, 300, 0, true, -1},
        {"own line type without a layer table", 1, 2, 2, false, 1},
    };
    for (const Case& c : cases) {
        // A null pointer in the document makes the view answer the layer query with no table.
        Document()->m_pLayers = c.layerTable ? &m_layers : nullptr;
        // Pens are kept by mode and line-type id. Cases three and six share mode 2 with id 1, and
        // cases four and five share mode 0 with id -1, so the pen may already exist.
        CPen& pen = View()->Pen(c.mode, c.wantId);
        if (!pen.GetSafeHandle())
            pen.CreatePen(PS_SOLID, 1, RGB(10, 20, 30));
        View()->m_log.Clear();

        ViewStroke stroke(c.lineType, 0);
        // The stroke is built on layer 0 and moved afterwards. A lookup that still used layer 0
        // would ask for pen 0 in the by-layer case instead of pen 1.
        stroke.SetProperty(kPropLayer, c.layer);
        stroke.SelectPen(&m_dc, View(), c.mode);

        // The layers are asked for even when the stroke has its own line type, but they matter
        // only for -1: on layer 2 it becomes 1, while on layer 300 or without a table it stays -1.
        const std::vector<Query> want = {{WM_CAD_GET_LAYERS, 0, 0},
                                         {WM_CAD_GET_PEN, (WPARAM)c.mode, (LPARAM)c.wantId}};
        EXPECT_EQ(CadQueries(View()->m_log), want) << c.what;
        // Compares addresses: the very pen object the view holds must be selected, not one that
        // looks like it.
        EXPECT_EQ(m_dc.GetCurrentPen(), &pen) << c.what;
    }
}

TEST_F(StrokeViewTest, TextTakesThePenColourAsTextColour)
{
    CPen& pen = View()->Pen(0, 1);
    pen.CreatePen(PS_SOLID, 1, RGB(200, 0, 50));
    // A colour unlike the pen's, so that an untouched text colour can be told from one that was
    // set. The line has to go first, because the text overwrites it.
    m_dc.SetTextColor(RGB(1, 1, 1));

    ViewStroke line(1, 0, kStrokeLine);
    line.SelectPen(&m_dc, View(), 0);
    EXPECT_EQ(m_dc.GetTextColor(), RGB(1, 1, 1));

    ViewStroke text(1, 0, kStrokeText);
    text.SelectPen(&m_dc, View(), 0);
    EXPECT_EQ(m_dc.GetTextColor(), RGB(200, 0, 50));
}

TEST_F(StrokeViewTest, AGivenWindowIsAskedInsteadOfTheView)
{
    // A second drawing comes on top; the first one's view stands for a preview window.
    CHostView* preview = View();
    CHostView* topView = Host().OpenDrawing("second");
    ASSERT_NE(topView, nullptr);
    // Without this the two windows could be the same one, and the counts below would prove
    // nothing.
    ASSERT_EQ(GetViewPtr(), topView);
    topView->m_log.Clear();
    preview->m_log.Clear();

    ViewStroke stroke(0, 0);
    stroke.SelectPen(&m_dc, preview, 1);
    EXPECT_EQ(preview->m_log.Count(WM_CAD_GET_PEN), 1);
    EXPECT_EQ(topView->m_log.Count(WM_CAD_GET_PEN), 0);
}

TEST_F(StrokeViewTest, LineTypeObjectOfTheWindow)
{
    struct Case {
        const char* what;
        int lineType, layer;
        bool layerTable, lineTypeTable;
        int wantIndex;    // -1: none
    };
    const Case cases[] = {
        {"own", 2, 0, true, true, 2},
        {"by layer", -1, 2, true, true, 1},
        {"by layer without a layer table", -1, 2, false, true, -1},
        {"by a layer outside the table", -1, 400, true, true, -1},
        {"without a line-type table", 2, 0, true, false, -1},
    };
    for (const Case& c : cases) {
        Document()->m_pLayers = c.layerTable ? &m_layers : nullptr;
        Document()->m_pLTypes = c.lineTypeTable ? &m_table : nullptr;
        ViewStroke stroke(c.lineType, c.layer);
        // The result is the table's own entry, compared by address below; it is null when either
        // table needed for the lookup is missing.
        CLineType2* found = stroke.GetLineTypeObj(View());
        if (c.wantIndex < 0)
            EXPECT_EQ(found, nullptr) << c.what;
        else
            EXPECT_EQ(found, m_table.GetAt(c.wantIndex)) << c.what;
    }
    ViewStroke stroke(0, 0);
    EXPECT_EQ(stroke.GetLineTypeObj(nullptr), nullptr);
}

TEST_F(StrokeViewTest, DependentLineTypeId)
{
    struct Case {
        const char* what;
        int lineType, layer;
        int want;
    };
    const Case cases[] = {
        {"own id inside the table", 2, 0, 2},
        {"own id past the table: the layer's", 3, 2, 1},
        {"by layer", -1, 2, 1},
        {"by layer 0", -1, 0, 0},
        {"by a layer outside the table", -1, 300, -1},
    };
    for (const Case& c : cases) {
        ViewStroke stroke(c.lineType, c.layer);
        // With three entries, id 2 stands, while id 3 falls through to layer 2 and gives 1. The
        // answer -1 means that no line type was found.
        EXPECT_EQ(stroke.GetDependLineTypeId(), c.want) << c.what;
    }
}

// The window an embedding host sets for the case without a view: it answers only the table queries.
class TableWindow : public CWnd {
public:
    // Hands out the bare table pointers as the message result; a null one reads as a missing
    // table. Everything else goes to the base class, which window creation and destruction rely
    // on.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CAD_GET_LTYPES)
            return (LRESULT)lineTypes;
        if (message == WM_CAD_GET_LAYERS)
            return (LRESULT)layers;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    CLTypeArray* lineTypes = nullptr;
    CLayerActivation* layers = nullptr;
};

TEST_F(StrokeViewTest, DependentLineTypeIdWithoutAViewAsksTheStandInWindow)
{
    // The static pointer is about to receive the address of a local window. Left in place, it
    // would send later strokes without a view to a window that is gone.
    StaticGuard<CWnd*> guard(CStroke::viewpointer_use_for_ocx);
    Host().CloseDrawings();
    ASSERT_EQ(GetViewPtr(), nullptr);

    ViewStroke byLayer(-1, 2);
    ViewStroke pastTheTable(3, 2);
    ViewStroke own(4, 2);
    // Nobody to ask: an own id stands, a dependent one cannot be found.
    EXPECT_EQ(byLayer.GetDependLineTypeId(), -1);
    // There is no table to check the id against, so 4 is returned although the fixture's table
    // ends at 2.
    EXPECT_EQ(own.GetDependLineTypeId(), 4);

    TableWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "embedding host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    window.lineTypes = &m_table;
    window.layers = &m_layers;
    CStroke::SetViewPtr_forOCX(&window);
    EXPECT_EQ(CStroke::viewpointer_use_for_ocx, &window);
    EXPECT_EQ(byLayer.GetDependLineTypeId(), 1);
    EXPECT_EQ(pastTheTable.GetDependLineTypeId(), 1);
    // The line-type table stays reachable; losing the layers alone is enough to make a by-layer
    // stroke unresolvable.
    window.layers = nullptr;
    EXPECT_EQ(byLayer.GetDependLineTypeId(), -1);
    window.DestroyWindow();
}

TEST_F(StrokeViewTest, SetPropertyTakesTheViewsCurrentProperties)
{
    struct Case {
        int lineType, layer, scale;
        int wantScale;
    };
    const Case cases[] = {
        {3, 5, 200, 200},
        {-1, 0, 0, 1},
        // The view's answer of -5 would break the rule that a scale is never 0 or less: stored as 1.
        {2, 1, -5, 1},
    };
    for (const Case& c : cases) {
        Document()->m_nLineType = c.lineType;
        Document()->m_nLayer = c.layer;
        Document()->m_nScale = c.scale;
        // The 9s occur in no case, so a property that was not taken over would show.
        ViewStroke stroke(9, 9);
        stroke.SetFillColor(RGB(1, 2, 3));      // an open entity: no fill before or after
        View()->m_log.Clear();
        stroke.SetProperty();
        EXPECT_EQ(stroke.GetLineType(), c.lineType);
        EXPECT_EQ(stroke.GetProperty(kPropLayer), c.layer);
        EXPECT_EQ(stroke.GetScale(), c.wantScale) << c.scale;
        // One query for each property, told apart by wParam 0, 1 and 2, in this order and with
        // nothing else asked.
        const std::vector<Query> want = {{WM_CAD_GET_PROPERTY, 0, 0},
                                         {WM_CAD_GET_PROPERTY, 1, 0},
                                         {WM_CAD_GET_PROPERTY, 2, 0}};
        EXPECT_EQ(CadQueries(View()->m_log), want);
    }
}

TEST_F(StrokeViewTest, TheViewsVersionChoosesTheHeader)
{
    // The fallback differs from the first two cases: a stroke that used it instead of the view's
    // version would write 21 bytes for those as well.
    StaticGuard<int> fallback(CStroke::current_version_use_for_ocx, 500);
    struct Case {
        int version;
        size_t wantSize;
    };
    for (const Case c : {Case{100, 16}, Case{300, 20}, Case{500, 21}}) {
        Document()->m_nArchiveVersion = c.version;
        ViewStroke stroke(0, 0);
        // Group, line type, layer and scale take 4 bytes each, 16 in all; the fill adds 4 to make
        // 20, and the empty name adds its single length byte to make 21.
        EXPECT_EQ(archive_bytes::Stored([&](CArchive& ar) { stroke.Serialize(ar); }).size(), c.wantSize) << c.version;
    }
}

