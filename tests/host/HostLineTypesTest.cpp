// The drawing's line types as the host keeps them: the line-type bar of the drawing on top and the
// choices made in it, and the line-type list run on the drawing, after which the entities, layers and
// the line types of new dimensions name the same line types as before.
#include "tests/support/TestHost.h"
#include "tests/support/UiScript.h"

#include "core/entities/Line.h"
#include "host/HostTables.h"
#include "core/ui/LtypeListDlg.h"
#include "core/widgets/Darvex2Resources.h"
#include "platform/window/Console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

class HostLineTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open());
        for (int id = 0; id < 5; ++id) {
            CString name;
            name.Format("L%d", id);
            Types().Add(new CLineType2(name, kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), id));
        }
        Frame().UpdateLTypeBar();
    }
    CHostMainFrame& Frame() { return *m_host.MainFrame(); }
    CHostDocument& Document() { return *m_host.Document(); }
    CLTypeArray& Types() { return Document().m_lineTypes; }
    CLayerActivation& Layers() { return Document().m_layers; }
    CObjManage& Manage() { return Document().m_manage; }

    CLine* AddLine(int lineType, CMyObList* list)
    {
        auto* line = new CLine(lineType, 0, 100, 0);
        line->AddPt(0, 0);
        line->AddPt(10, 0);
        list->AddTail(line);
        return line;
    }
    static std::vector<int> LineTypesOf(CMyObList* list)
    {
        std::vector<int> ids;
        for (POSITION position = list->GetHeadPosition(); position;)
            ids.push_back(static_cast<CStroke*>(list->GetNext(position))->GetProperty(0));
        return ids;
    }
    std::vector<CString> Names()
    {
        std::vector<CString> names;
        for (int i = 0; i < Types().GetSize(); ++i)
            names.push_back(static_cast<CLineType2*>(Types().GetAt(i))->m_name);
        return names;
    }
    // Every layer names a line type of the table, and the table's ids are its indexes.
    void ExpectTablesAgree()
    {
        for (int i = 0; i < Layers().GetCount(); ++i) {
            const int id = Layers().GetLayer(i)->GetDependLinetypeId();
            EXPECT_TRUE(id >= 0 && id < Types().GetSize()) << "layer " << i << " names line type " << id;
        }
        for (int i = 0; i < Types().GetSize(); ++i)
            EXPECT_EQ(static_cast<CLineType2*>(Types().GetAt(i))->m_id, i);
        EXPECT_NO_THROW(Manage().UsedLineType(&Types()));
    }
    // The bar lists the drawing's line types after the by-layer item, and the drawing's current one.
    void ExpectBarShowsTheDrawing()
    {
        CLTypeCombo& combo = Frame().m_wndLTypeBar.m_ltypeCombo;
        ASSERT_EQ(combo.GetCount(), Types().GetSize() + 1);
        for (int i = 0; i < Types().GetSize(); ++i)
            EXPECT_EQ(combo.GetItemDataPtr(i + 1), Types().GetAt(i));
        EXPECT_EQ(Frame().m_wndLTypeBar.GetLTypeSelection(), Document().m_nLineType + 1);
    }

    TestHost m_host;
    UiScript m_ui;
};

TEST_F(HostLineTypesTest, TheBarShowsTheDrawingOnTopAndSetsItsCurrentLineTypeAndLayer)
{
    ExpectBarShowsTheDrawing();
    EXPECT_EQ(Frame().m_wndLTypeBar.m_layerCombo.GetCount(), Layers().GetCount());
    EXPECT_EQ(Frame().m_wndLTypeBar.GetLayerSelection(), Document().m_nLayer);

    // The view's layers are appended as they are, without emptying the combo first.
    Frame().m_wndLTypeBar.SetLayerString();
    Frame().m_wndLTypeBar.SetLayerString();
    EXPECT_EQ(Frame().m_wndLTypeBar.m_layerCombo.GetCount(), 3 * Layers().GetCount());
    Frame().UpdateLTypeBar();

    CDialogUser user(&Frame().m_wndLTypeBar);
    user.Choose(IDC_LTYPE_COMBO, 0);
    EXPECT_EQ(Document().m_nLineType, -1) << "the by-layer line type";
    user.Choose(IDC_LTYPE_COMBO, 3);
    EXPECT_EQ(Document().m_nLineType, 2);
    user.Choose(IDC_LAYER_COMBO, 4);
    EXPECT_EQ(Document().m_nLayer, 4);

    // A drawing read whole brings line types of its own: the bar lists those, not the ones that went.
    {
        OwnedLineTypes read;
        read.Add(new CLineType2("R0", kStyleDashed, 2, RGB(255, 0, 0), RGB(0, 255, 255), 0));
        CLayerActivation readLayers;
        CMyObList entities;
        Document().ReplaceDrawing(read, readLayers, entities);
    }
    EXPECT_EQ(Names(), std::vector<CString>{"R0"});
    ExpectBarShowsTheDrawing();

    // A second drawing on top shows its own (empty) table; without drawings the bar lists nothing, so
    // it keeps no pointer into a drawing that has gone.
    ASSERT_NE(m_host.OpenDrawing("second"), nullptr);
    EXPECT_EQ(Frame().m_wndLTypeBar.m_ltypeCombo.GetCount(), 1);
    m_host.CloseDrawings();
    EXPECT_EQ(Frame().m_wndLTypeBar.m_ltypeCombo.GetCount(), 0);
    EXPECT_EQ(Frame().m_wndLTypeBar.m_layerCombo.GetCount(), 0);
    EXPECT_EQ(Frame().EditLineTypes(), IDCANCEL);
}

// Line type 2 is deleted (only a deleted entity uses it); the line types after it move up by one and
// everything that names them follows. Line types the drawing uses cannot be deleted.
TEST_F(HostLineTypesTest, DeletingALineTypeRenumbersEntitiesLayersAndDimensionLineTypes)
{
    for (int lineType : {0, 1, 3, 4, -1})
        AddLine(lineType, Manage().GetStrokeList());
    AddLine(2, Manage().GetDeleteList());
    AddLine(4, Manage().GetDeleteList());
    Layers().GetLayer(0)->SetDependLinetypeId(3);
    Layers().GetLayer(1)->SetDependLinetypeId(4);
    Layers().GetLayer(2)->SetDependLinetypeId(1);
    Document().m_nDimLineType = 4;
    Document().m_nDimLineType2 = 3;
    Document().m_nLineType = 4;

    bool usedKept = false;
    m_ui.Drive<CLtypeListDlg>([&](CDialogUser& user) {
        user.Choose(IDC_LTYPE_LIST, 3);
        usedKept = !user.IsEnabled(IDC_LTYPE_DELETE);
        user.Choose(IDC_LTYPE_LIST, 2);
        EXPECT_TRUE(user.IsEnabled(IDC_LTYPE_DELETE));
        user.Click(IDC_LTYPE_DELETE);
        user.Click(IDOK);
    });
    Frame().SendMessage(WM_COMMAND, MAKEWPARAM(ID_HOST_LINETYPES, 0), 0);

    EXPECT_TRUE(usedKept) << "a line type the drawing uses stays";
    EXPECT_EQ(Names(), (std::vector<CString>{"L0", "L1", "L3", "L4"}));
    EXPECT_EQ(LineTypesOf(Manage().GetStrokeList()), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(LineTypesOf(Manage().GetDeleteList()), (std::vector<int>{-1, 3}));
    EXPECT_EQ(Layers().GetLayer(0)->GetDependLinetypeId(), 2);
    EXPECT_EQ(Layers().GetLayer(1)->GetDependLinetypeId(), 3);
    EXPECT_EQ(Layers().GetLayer(2)->GetDependLinetypeId(), 1);
    EXPECT_EQ(Document().m_nDimLineType, 3);
    EXPECT_EQ(Document().m_nDimLineType2, 2);
    EXPECT_EQ(Document().m_nLineType, 3);
    ExpectTablesAgree();
    ExpectBarShowsTheDrawing();
}

// A list run without the in-use marks lets the user delete a line type a layer depends on: the layer
// takes the first line type, the entities the by-layer one.
TEST_F(HostLineTypesTest, ALayerWhoseLineTypeWasDeletedTakesTheFirstOne)
{
    AddLine(1, Manage().GetStrokeList());
    AddLine(2, Manage().GetStrokeList());
    Layers().GetLayer(0)->SetDependLinetypeId(1);
    Layers().GetLayer(1)->SetDependLinetypeId(4);
    Layers().GetLayer(2)->SetDependLinetypeId(77);   // named no line type before either

    CLtypeListDlg dialog;
    dialog.SetLTypeArray(&Types());
    m_ui.Drive<CLtypeListDlg>([](CDialogUser& user) {
        user.Choose(IDC_LTYPE_LIST, 1);
        user.Click(IDC_LTYPE_DELETE);
        user.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    Document().TakeEditedLineTypes(dialog);

    EXPECT_EQ(Names(), (std::vector<CString>{"L0", "L2", "L3", "L4"}));
    EXPECT_EQ(LineTypesOf(Manage().GetStrokeList()), (std::vector<int>{-1, 1}));
    EXPECT_EQ(Layers().GetLayer(0)->GetDependLinetypeId(), 0);
    EXPECT_EQ(Layers().GetLayer(1)->GetDependLinetypeId(), 3);
    EXPECT_EQ(Layers().GetLayer(2)->GetDependLinetypeId(), 0);
    ExpectTablesAgree();
}

TEST_F(HostLineTypesTest, CancelLeavesTheDrawingAsItWas)
{
    AddLine(4, Manage().GetStrokeList());
    Layers().GetLayer(0)->SetDependLinetypeId(4);
    m_ui.Drive<CLtypeListDlg>([](CDialogUser& user) {
        user.Choose(IDC_LTYPE_LIST, 0);
        user.Click(IDC_LTYPE_DELETE);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(Frame().EditLineTypes(), IDCANCEL);
    EXPECT_EQ(Names(), (std::vector<CString>{"L0", "L1", "L2", "L3", "L4"}));
    EXPECT_EQ(LineTypesOf(Manage().GetStrokeList()), std::vector<int>{4});
    EXPECT_EQ(Layers().GetLayer(0)->GetDependLinetypeId(), 4);
    ExpectBarShowsTheDrawing();
}

// On the console the rows show the names their line types paint. The user picks the list, its second
// row, the delete button (the first row's line type is every layer's, so that button only appears now)
// and OK.
TEST_F(HostLineTypesTest, TheLineTypeListIsAnsweredOnTheConsole)
{
    std::istringstream in("3\n2\n6\n1\n");
    std::ostringstream out;
    ConsoleRedirect(&in, &out);
    INT_PTR result = Frame().EditLineTypes();
    ConsoleRedirect(nullptr, nullptr);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Names(), (std::vector<CString>{"L0", "L2", "L3", "L4"}));
    const std::string shown = out.str();
    for (const char* row : {"[1] L0", "[2] L1", "[5] L4", "[6] #6"})
        EXPECT_NE(shown.find(row), std::string::npos) << row << " in\n" << shown;
}

} // namespace
