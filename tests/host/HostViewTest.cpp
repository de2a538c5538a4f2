// The host's drawing view and main window as the libraries meet them: every private message answered
// from the state a test sets, every message and command recorded, and the entities handed over owned by
// the document.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A stand-in entity that counts its deletions.
class ProbeStroke : public CObject {
public:
    explicit ProbeStroke(int* deletions) : m_deletions(deletions) {}
    ~ProbeStroke() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// Forward-declared tables and manager stand in as addresses only.
CLTypeArray* FakeLTypes() { return reinterpret_cast<CLTypeArray*>(0x1000); }
CLayerActivation* FakeLayers() { return reinterpret_cast<CLayerActivation*>(0x2000); }
CObjManage* FakeManage() { return reinterpret_cast<CObjManage*>(0x3000); }

}  // namespace

using HostViewTest = HostFixture;

// The queries whose answers come straight from the document's or the view's state.
TEST_F(HostViewTest, AnswersQueriesFromItsState)
{
    CHostDocument* document = Document();
    document->m_nLineType = 7;
    document->m_nLayer = 12;
    document->m_nScale = 250;
    document->m_nDimLineType = 3;
    document->m_nDimLineType2 = 4;
    document->m_nArchiveVersion = 400;
    document->m_pLTypes = FakeLTypes();
    document->m_pLayers = FakeLayers();
    document->m_pManage = FakeManage();
    View()->m_nMenuState = 9;

    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    const Case cases[] = {
        {"line type", WM_CAD_GET_PROPERTY, 0, 0, 7},
        {"layer", WM_CAD_GET_PROPERTY, 1, 0, 12},
        {"scale", WM_CAD_GET_PROPERTY, 2, 0, 250},
        {"group id is no current property", WM_CAD_GET_PROPERTY, 3, 0, 0},
        {"unknown property", WM_CAD_GET_PROPERTY, (WPARAM)-1, 0, 0},
        {"dimension line type", WM_CAD_GET_DIM_LTYPE, 0, 0, 3},
        {"dimension mark line type", WM_CAD_GET_DIM_LTYPE2, 0, 0, 4},
        {"archive version", WM_CAD_GET_FILE_VERSION, 0, 0, 400},
        {"line-type table", WM_CAD_GET_LTYPES, 0, 0, (LRESULT)FakeLTypes()},
        {"layer table", WM_CAD_GET_LAYERS, 0, 0, (LRESULT)FakeLayers()},
        {"object manager", WM_CAD_GET_MANAGE, 0, 0, (LRESULT)FakeManage()},
        {"view transform", WM_CAD_GET_VIEWINFO, 0, 0, (LRESULT)&View()->m_viewInfo},
        {"menu state", WM_CAD_GET_MENU_STATE, 0, 0, 9},
        {"no last command", WM_CAD_GET_LAST_COMMAND, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View()->m_log.Clear();
        EXPECT_EQ(View()->SendMessage(c.message, c.wParam, c.lParam), c.expected);
        ASSERT_EQ(View()->m_log.GetMessages().size(), 1u);
        const HostMessage& recorded = View()->m_log.GetMessages()[0];
        EXPECT_EQ(recorded.message, c.message);
        EXPECT_EQ(recorded.wParam, c.wParam);
        EXPECT_EQ(recorded.lParam, c.lParam);
    }
}

// A list appended to the document is announced to the view, which answers 0 and rebuilds the pick
// list: the next pick finds the new entities without a repaint.
TEST_F(HostViewTest, AListAddedIsPickableAtOnce)
{
    CObjManage& manage = Document()->m_manage;
    auto* line = new CLine;
    line->AddPt(new CDPoint(0, 0));
    line->AddPt(new CDPoint(10, 0));
    CMyObList list;
    list.AddTail(line);
    View()->m_log.Clear();
    manage.AddTailList(&list, 0);
    ASSERT_EQ(View()->m_log.GetMessages().size(), 1u);
    EXPECT_EQ(View()->m_log.GetMessages()[0].message, WM_CAD_LIST_ADDED);
    EXPECT_EQ(View()->SendMessage(WM_CAD_LIST_ADDED, 0, 0), 0);

    CDPoint pick(5, 0.1);
    CDPoint nearest;
    double dist = 0.0;
    EXPECT_EQ(manage.GetSnapedStroke(&pick, nearest, dist, 0, 1, nullptr), line);
    EXPECT_NEAR(dist, 0.1, 1e-9);
}

// Until a test sets others, the tables and the object manager are the document's own.
TEST_F(HostViewTest, TablesAndManagerAreTheDocumentsOwn)
{
    EXPECT_EQ(View()->SendMessage(WM_CAD_GET_LTYPES, 0, 0), (LRESULT)&Document()->m_lineTypes);
    EXPECT_EQ(View()->SendMessage(WM_CAD_GET_LAYERS, 0, 0), (LRESULT)&Document()->m_layers);
    EXPECT_EQ(View()->SendMessage(WM_CAD_GET_MANAGE, 0, 0), (LRESULT)&Document()->m_manage);
}

TEST_F(HostViewTest, TheLastCommandNameIsAText)
{
    View()->m_strLastCommand = "CCom01";
    auto* name = reinterpret_cast<const char*>(View()->SendMessage(WM_CAD_GET_LAST_COMMAND, 0, 0));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "CCom01");
}

// The view transform is sized to the view and fits the document's sheet.
TEST_F(HostViewTest, TheViewTransformShowsTheDocumentsSheet)
{
    auto* info = reinterpret_cast<CViewInfo*>(View()->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    ASSERT_EQ(info, &View()->m_viewInfo);
    EXPECT_EQ(info->m_pPaper, &Document()->m_paper);
    CRect client;
    View()->GetClientRect(&client);
    EXPECT_EQ(info->m_ScreenSize, client.Size());
    EXPECT_GT(info->m_dZoom, 0.0);
    // The whole sheet is visible.
    CPoint corner = info->PapToView(Document()->m_paper.width / 2, Document()->m_paper.height / 2);
    EXPECT_TRUE(client.PtInRect(corner));
}

// Pens: the one made for the draw mode and line type, else the draw mode's default.
TEST_F(HostViewTest, PensByDrawModeAndLineType)
{
    CPen& red = View()->Pen(0, 3);
    ASSERT_TRUE(red.CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    CPen& rubber = View()->Pen(1, 0);
    ASSERT_TRUE(rubber.CreatePen(PS_DASH, 1, RGB(0, 0, 255)));
    View()->Pen(2, 5);   // made but never created: the default answers

    auto penFor = [&](int mode, int lineType) {
        return reinterpret_cast<CPen*>(View()->SendMessage(WM_CAD_GET_PEN, (WPARAM)mode, (LPARAM)lineType));
    };
    EXPECT_EQ(penFor(0, 3), &red);
    EXPECT_EQ(penFor(1, 0), &rubber);

    struct Case {
        int mode;
        int lineType;
        int expectedStyle;
        COLORREF expectedColor;
    };
    const Case defaults[] = {
        {0, 0, PS_SOLID, RGB(0, 0, 0)},   {0, -1, PS_SOLID, RGB(0, 0, 0)}, {1, 3, PS_DOT, RGB(0, 0, 0)},
        {2, 5, PS_SOLID, RGB(255, 0, 0)}, {7, 3, PS_SOLID, RGB(0, 0, 0)},  {-1, 0, PS_SOLID, RGB(0, 0, 0)},
    };
    for (const Case& c : defaults) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " line type " << c.lineType);
        CPen* pen = penFor(c.mode, c.lineType);
        ASSERT_NE(pen, nullptr);
        EXPECT_NE(pen, &red);
        LOGPEN logPen{};
        ASSERT_NE(pen->GetLogPen(&logPen), 0);
        EXPECT_EQ((int)logPen.lopnStyle, c.expectedStyle);
        EXPECT_EQ(logPen.lopnColor, c.expectedColor);
    }
    EXPECT_EQ(penFor(0, 0), penFor(9, 9));   // unknown modes share the normal pen
}

// Messages that carry data in: the view keeps what they say, a missing pointer changes nothing.
TEST_F(HostViewTest, KeepsWhatTheLibrariesTellIt)
{
    EXPECT_EQ(View()->SendMessage(WM_CAD_SET_CURSOR, 1, 3), 0);   // answers the previous cursor
    EXPECT_EQ(View()->m_nCursorType, 3);
    EXPECT_EQ(View()->SendMessage(WM_CAD_SET_CURSOR, 1, 7), 3);
    EXPECT_EQ(View()->m_nCursorType, 7);

    View()->SendMessage(WM_CAD_SHOW_GUIDE, (WPARAM) "始点を指示してください", 1);
    EXPECT_EQ(View()->m_strGuide, "始点を指示してください");
    const HostMessage* guide = View()->m_log.Last(WM_CAD_SHOW_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->text, "始点を指示してください");
    EXPECT_EQ(guide->lParam, 1);
    View()->SendMessage(WM_CAD_SHOW_GUIDE, 0, 1);
    EXPECT_EQ(View()->m_strGuide, "");

    CDPoint origin(12.5, -3.0);
    View()->SendMessage(WM_CAD_SET_ORIGIN, (WPARAM)&origin, 0);
    View()->SendMessage(WM_CAD_SET_ORIGIN, 0, 0);
    EXPECT_EQ(View()->m_origin, origin);

    double value = 42.5;
    View()->SendMessage(WM_CAD_VALUE_ENTERED, (WPARAM)&value, 2);
    View()->SendMessage(WM_CAD_VALUE_ENTERED, 0, 3);
    EXPECT_EQ(View()->m_dEnteredValue, 42.5);
    EXPECT_EQ(View()->m_nEnteredUnit, 2);
}

// A typed value goes to the command in paper millimetres at the drawing's scale when it came with a unit,
// as typed without one.
TEST_F(HostViewTest, TypedValuesAreHandedOnInPaperMillimetres)
{
    struct Case {
        double typed;
        int unit;
        int scale;
        double handed;
    };
    const Case cases[] = {
        {2500, 0, 100, 25}, {2.5, 1, 100, 25}, {25, 2, 100, 25}, {0.025, 3, 500, 25},
        {45, -1, 100, 45},  {25, 0, 0, 25},    {7, 9, 100, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " unit " << c.unit << " scale " << c.scale);
        Document()->m_nScale = c.scale;
        double typed = c.typed;
        View()->SendMessage(WM_CAD_VALUE_ENTERED, (WPARAM)&typed, (LPARAM)c.unit);
        EXPECT_DOUBLE_EQ(View()->m_dInputParam, c.handed);
    }
}

// Commands and notifications that are not the view's to answer are recorded in order.
TEST_F(HostViewTest, RecordsCommandsAndNotifications)
{
    View()->m_log.Clear();
    for (UINT id : {ID_CAD_ENTRY_BEGIN, ID_CAD_FINISH, ID_CAD_REFRESH, ID_CAD_CLEAR_SELECTION, ID_CAD_PASTE})
        View()->SendMessage(WM_COMMAND, id, 0);
    View()->SendMessage(WM_CAD_LIST_ADDED, 0, 0);
    View()->SendMessage(WM_SIZE, 0, MAKELPARAM(640, 480));   // not the libraries': left out

    EXPECT_EQ(View()->m_log.GetCommands(),
              (std::vector<UINT>{ID_CAD_ENTRY_BEGIN, ID_CAD_FINISH, ID_CAD_REFRESH, ID_CAD_CLEAR_SELECTION,
                                 ID_CAD_PASTE}));
    EXPECT_EQ(View()->m_log.GetMessages().size(), 6u);
    EXPECT_EQ(View()->m_log.Count(WM_CAD_LIST_ADDED), 1);
    EXPECT_EQ(View()->m_log.Count(WM_SIZE), 0);
    EXPECT_EQ(View()->m_viewInfo.m_ScreenSize, CSize(640, 480));
}

// The document owns every entity handed to it, once, and leaves the sender's list as it was.
TEST_F(HostViewTest, TheDocumentOwnsTheEntitiesHandedOver)
{
    int deletions = 0;
    auto* single = new ProbeStroke(&deletions);
    View()->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)single, 0);
    View()->SendMessage(WM_CAD_ADD_STROKE, 0, 0);

    auto* list = new CObList;
    auto* first = new ProbeStroke(&deletions);
    auto* second = new ProbeStroke(&deletions);
    list->AddTail(first);
    list->AddTail(second);
    list->AddTail(single);   // already the document's: not owned twice
    View()->SendMessage(WM_CAD_ADD_LIST, (WPARAM)list, 0);
    View()->SendMessage(WM_CAD_ADD_LIST, 0, 0);
    EXPECT_EQ(list->GetCount(), 3);
    delete list;   // the sender deletes only the list object

    const CObList& taken = Document()->GetTakenStrokes();
    ASSERT_EQ(taken.GetCount(), 3);
    EXPECT_EQ(taken.GetHead(), single);
    EXPECT_EQ(taken.GetTail(), second);
    EXPECT_EQ(deletions, 0);

    Host().CloseDrawings();
    EXPECT_EQ(deletions, 3);
}

TEST_F(HostViewTest, TheMainWindowAnswersThePickModeAndRecordsItsMessages)
{
    for (int mode : {0, 3, 4}) {
        MainFrame()->m_nPickMode = mode;
        EXPECT_EQ(GetMainWndPtr()->SendMessage(WM_CAD_GET_PICK_MODE, 0, 0), mode);
    }

    MainFrame()->m_log.Clear();
    GetMainWndPtr()->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    GetMainWndPtr()->SendMessage(WM_CAD_AREA_MODIFIED, 1, 0);
    GetMainWndPtr()->SendMessage(WM_CAD_ANCDATA_MODIFIED, 0, 0);
    EXPECT_EQ(MainFrame()->m_log.Count(WM_CAD_END_COMMAND), 0);   // posted: not yet delivered
    Host().Pump();
    EXPECT_EQ(MainFrame()->m_log.Count(WM_CAD_END_COMMAND), 1);

    const std::vector<HostMessage>& messages = MainFrame()->m_log.GetMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].message, WM_CAD_AREA_MODIFIED);
    EXPECT_EQ(messages[0].wParam, 1u);
    EXPECT_EQ(messages[1].message, WM_CAD_ANCDATA_MODIFIED);
    EXPECT_EQ(messages[1].wParam, 0u);
    EXPECT_EQ(messages[2].message, WM_CAD_END_COMMAND);
    // Nothing of this reached the view.
    EXPECT_EQ(View()->m_log.Count(WM_CAD_END_COMMAND), 0);
}
