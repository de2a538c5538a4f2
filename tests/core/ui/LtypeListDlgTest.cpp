// The line-type list dialog, driven as a user does: the rows and the buttons they allow, deleting and
// adding line types, the table handed back with its ids, and the entities renumbered after it.
#include "core/ui/LtypeListDlg.h"

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/widgets/Darvex2Resources.h"
#include "core/widgets/LTypeSetDlg3.h"
#include "tests/support/HostFixture.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class LtypeListDlgTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        const char* names[] = {"実線", "破線", "点線", "一点鎖線", "二点鎖線"};
        for (int i = 0; i < 5; ++i)
            m_table.Add(new CLineType2(names[i], i, 1, RGB(0, 0, 0), RGB(255, 255, 255), 100 + i));
        m_dialog.SetLTypeArray(&m_table);
    }
    void TearDown() override { m_table.InitLType(); }

    static int Rows(CDialogUser& user) { return (int)user.GetControl(IDC_LTYPE_LIST)->SendMessage(LB_GETCOUNT); }

    // The names and ids of a table, in order.
    static std::vector<std::pair<CString, int>> Contents(CLTypeArray& table)
    {
        std::vector<std::pair<CString, int>> contents;
        for (int i = 0; i < (int)table.GetSize(); ++i) {
            auto* lineType = static_cast<CLineType2*>(table.GetAt(i));
            contents.push_back({lineType->m_name, lineType->m_id});
        }
        return contents;
    }

    CLTypeArray m_table;
    CLtypeListDlg m_dialog;
    UiScript m_ui;
};

// Five line types give six rows; the empty last row can be neither changed nor deleted, and a line type
// the drawing uses cannot be deleted.
TEST_F(LtypeListDlgTest, RowsAndTheButtonsTheyAllow)
{
    static_cast<CLineType2*>(m_dialog.m_work->GetAt(3))->m_inUse = 1;
    struct Case {
        int row;
        bool change, remove;
    };
    std::vector<Case> seen;
    m_ui.Drive<CLtypeListDlg>([&](CDialogUser& user) {
        EXPECT_EQ(Rows(user), 6);
        EXPECT_EQ(m_dialog.GetSel(), 0) << "the first row is selected at first";
        for (int row : {0, 3, 5}) {
            user.Choose(IDC_LTYPE_LIST, row);
            seen.push_back({m_dialog.GetSel(), (bool)user.IsEnabled(IDC_LTYPE_CHANGE),
                            (bool)user.IsEnabled(IDC_LTYPE_DELETE)});
        }
        EXPECT_FALSE(user.Click(IDC_LTYPE_DELETE)) << "disabled on the empty row";
        EXPECT_EQ(Rows(user), 6);
        user.SetCheck(IDC_LTYPE_ADOPT, BST_CHECKED);
        user.Click(IDOK);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDOK);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].change && seen[0].remove);
    EXPECT_EQ(seen[1].row, 3);
    EXPECT_TRUE(seen[1].change);
    EXPECT_FALSE(seen[1].remove) << "in use";
    EXPECT_FALSE(seen[2].change || seen[2].remove) << "the empty last row";
    EXPECT_EQ(m_dialog.m_adopt, 1);
}

// Deleting row 2 and confirming gives four line types with the ids 0, 1, 3, 4; the entities' line
// types follow: 3 and 4 become 2 and 3, 2 (deleted) and -1 become -1.
TEST_F(LtypeListDlgTest, DeletionRenumbersTheEntities)
{
    m_ui.Drive<CLtypeListDlg>([&](CDialogUser& user) {
        user.Choose(IDC_LTYPE_LIST, 2);
        EXPECT_TRUE(user.Click(IDC_LTYPE_DELETE));
        EXPECT_EQ(Rows(user), 5);
        EXPECT_EQ(m_dialog.GetSel(), 2) << "the row now at the same place";
        user.Click(IDOK);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDOK);

    CLTypeArray* result = &m_table;
    m_dialog.GetLTypeArray(result);
    EXPECT_EQ(Contents(m_table), (std::vector<std::pair<CString, int>>{
                                     {"実線", 0}, {"破線", 1}, {"一点鎖線", 3}, {"二点鎖線", 4}}));
    EXPECT_NE(static_cast<CLineType2*>(m_table.GetAt(0)), static_cast<CLineType2*>(m_dialog.m_work->GetAt(0)))
        << "copies";

    CMyObList entities;
    std::vector<std::unique_ptr<CLine>> lines;
    for (int lineType : {3, 4, 2, -1, 0}) {
        lines.push_back(std::make_unique<CLine>(lineType, 0, 100, 0));
        entities.AddTail(lines.back().get());
    }
    m_dialog.RenumLinetypeId(&entities);
    std::vector<int> renumbered;
    for (const auto& line : lines)
        renumbered.push_back(line->GetProperty(0));
    EXPECT_EQ(renumbered, (std::vector<int>{2, 3, -1, -1, 0}));
    entities.RemoveAll();

    // A new table is made for a null one.
    CLTypeArray* made = nullptr;
    m_dialog.GetLTypeArray(made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSize(), 4);
    made->InitLType();
    delete made;
}

// A line type added with the empty last row selected comes after the last one with id -1, so that no
// entity is renumbered to it; a cancelled addition adds nothing.
TEST_F(LtypeListDlgTest, AddingLineTypes)
{
    int detailRuns = 0;
    m_ui.Drive<CLTypeSetDlg3>([&](CDialogUser& user) {
        ++detailRuns;
        EXPECT_EQ(user.GetText(IDC_LTYPE_NAME), "名称");
        if (detailRuns == 1) {
            user.Type(IDC_LTYPE_NAME, "新しい線種");
            user.Click(IDOK);
        } else {
            user.Click(IDCANCEL);
        }
    });
    m_ui.Drive<CLtypeListDlg>([&](CDialogUser& user) {
        user.Choose(IDC_LTYPE_LIST, 5);
        EXPECT_TRUE(user.Click(IDC_LTYPE_ADD));
        EXPECT_EQ(Rows(user), 7);
        EXPECT_EQ(m_dialog.GetSel(), 5);
        EXPECT_TRUE(user.Click(IDC_LTYPE_ADD));
        EXPECT_EQ(Rows(user), 7) << "cancelled";
        user.Click(IDOK);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(detailRuns, 2);
    CLTypeArray* result = &m_table;
    m_dialog.GetLTypeArray(result);
    ASSERT_EQ(m_table.GetSize(), 6);
    auto* added = static_cast<CLineType2*>(m_table.GetAt(5));
    EXPECT_EQ(added->m_name, "新しい線種");
    EXPECT_EQ(added->m_id, -1);
    for (int oldId = 0; oldId < 5; ++oldId)
        EXPECT_EQ(m_dialog.GetNewLTypeIndex(oldId), oldId);
    EXPECT_EQ(m_dialog.GetNewLTypeIndex(-1), -1);
}

// Changing a row ("変更" or a double-click) edits its line type in place: the list dialog's copy, not
// the table handed over. The empty last row opens nothing.
TEST_F(LtypeListDlgTest, ChangingARowEditsTheWorkingCopy)
{
    int detailRuns = 0;
    m_ui.Drive<CLTypeSetDlg3>([&](CDialogUser& user) {
        ++detailRuns;
        user.Type(IDC_LTYPE_NAME, detailRuns == 1 ? "太い実線" : "細い破線");
        user.Choose(IDC_LTYPE_WIDTH, detailRuns == 1 ? 8 : 0);
        user.Click(IDOK);
    });
    m_ui.Drive<CLtypeListDlg>([&](CDialogUser& user) {
        user.Choose(IDC_LTYPE_LIST, 0);
        EXPECT_TRUE(user.Click(IDC_LTYPE_CHANGE));
        EXPECT_TRUE(user.DoubleClick(IDC_LTYPE_LIST, 1));
        user.DoubleClick(IDC_LTYPE_LIST, 5);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(detailRuns, 2);
    auto* edited = static_cast<CLineType2*>(m_dialog.m_work->GetAt(0));
    EXPECT_EQ(edited->m_name, "太い実線");
    EXPECT_EQ(edited->m_width, 9);
    auto* second = static_cast<CLineType2*>(m_dialog.m_work->GetAt(1));
    EXPECT_EQ(second->m_name, "細い破線");
    EXPECT_EQ(second->m_width, 1);
    EXPECT_EQ(static_cast<CLineType2*>(m_table.GetAt(0))->m_name, "実線");
}

} // namespace
