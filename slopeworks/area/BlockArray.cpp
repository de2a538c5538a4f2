/*
 * Keeps the blocks of a slope area site: it owns and frees them, numbers their triangles across
 * blocks, and walks groups of blocks as if each were one run of triangles. A group is named by the
 * index of its first block, which later blocks carry in m_Group, so the order of the blocks
 * matters to both numbering and lookup. Settings come in from the command's statics and their
 * rounding part goes out to the process-wide tables, which the text and rounding functions read.
 */
#include "slopeworks/area/BlockArray.h"

#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"
#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/area/Com100.h"

CLTypeArray* ViewLineTypes()
{
    CWnd* view = GetViewPtr();
    // The view answers with a pointer packed into the message result, so it must be a table living
    // in this process.
    return view != nullptr ? reinterpret_cast<CLTypeArray*>(view->SendMessage(WM_CAD_GET_LTYPES, 0, 0)) : nullptr;
}

CBlockArray::CBlockArray() = default;

CBlockArray::~CBlockArray()
{
    RemoveAllBlocks();
}

CTriangleBlock* CBlockArray::GetBlock(int i) const
{
    if (i < 0 || i >= GetSize())
        return nullptr;
    return static_cast<CTriangleBlock*>(GetAt(i));
}

void CBlockArray::ClearPicked()
{
    // These two lists only point at lines owned by m_pPicked, so they are emptied without
    // deleting, and before those lines go. The dividers are owned here and are deleted.
    m_OuterLines.RemoveAll();
    m_InnerLines.RemoveAll();
    m_Dividers.DeleteAll();
    if (m_pPicked != nullptr) {
        m_pPicked->DeleteAll();
        delete m_pPicked;
        m_pPicked = nullptr;
    }
}

void CBlockArray::RemoveAllBlocks()
{
    for (int i = 0; i < GetSize(); ++i) {
        CTriangleBlock* block = GetBlock(i);
        // The triangles are removed before their block is deleted, and the array drops its stale
        // pointers only after the loop.
        block->RemoveAllTriangles();
        delete block;
    }
    RemoveAll();
    ClearPicked();
}

int CBlockArray::RenumberBlocks()
{
    for (int i = 0; i < GetSize(); ++i) {
        CTriangleBlock* block = GetBlock(i);
        // Blocks whose flag is not 1 keep the starting number they have, and the blocks after them
        // count on from it.
        if (block->m_HeadFlag != 1)
            continue;
        if (i == 0) {
            block->m_Head = 1;
        } else {
            // Relies on going front to back, as the previous head must already be final. With 4, 3
            // and 2 triangles in continuing blocks, the heads become 1, 5 and 8.
            const CTriangleBlock* prev = GetBlock(i - 1);
            block->m_Head = prev->m_Head + static_cast<int>(prev->GetSize());
        }
    }
    return static_cast<int>(GetSize());
}

int CBlockArray::GetGroupTriangleCount(int first) const
{
    const CTriangleBlock* head = GetBlock(first);
    if (head == nullptr)
        return 0;
    // The first block counts whatever its own m_Group says; only later blocks are tested for
    // membership.
    int count = static_cast<int>(head->GetSize());
    for (int i = first + 1; i < GetSize(); ++i) {
        if (GetBlock(i)->m_Group == first)
            count += static_cast<int>(GetBlock(i)->GetSize());
    }
    return count;
}

CTriangle* CBlockArray::GetGroupTriangle(int first, int n) const
{
    if (GetBlock(first) == nullptr || n < 0)
        return nullptr;
    for (int i = first; i < GetSize(); ++i) {
        const CTriangleBlock* block = GetBlock(i);
        // Must pick the same blocks as GetGroupTriangleCount, so that each n below that count
        // finds a triangle.
        if (i != first && block->m_Group != first)
            continue;
        if (n < block->GetSize())
            return block->GetTriangle(n);
        // n becomes an index into the rest of the group: with blocks of 3 and 2 triangles, n = 4
        // becomes 1, the second triangle of the second block.
        n -= static_cast<int>(block->GetSize());
    }
    return nullptr;
}

int CBlockArray::GetMaxGroup() const
{
    // An empty site also gives -1, so the result plus one is a group number above those in use.
    int largest = -1;
    for (int i = 0; i < GetSize(); ++i) {
        if (GetBlock(i)->m_Group > largest)
            largest = GetBlock(i)->m_Group;
    }
    return largest;
}

void CBlockArray::LoadSettings()
{
    for (int k = 0; k < kAreaKindCount; ++k) {
        m_Keta1[k] = CCom100::defKeta1[k];
        m_Keta2[k] = CCom100::defKeta2[k];
        m_Marume[k] = CCom100::defMarume[k];
        m_5Tan[k] = CCom100::def5Tan[k];
    }
    m_BangouSize = CCom100::defBangouSize;
    m_KakkoOn1 = CCom100::defKakkoOn1;
    m_KakkoDisp1 = CCom100::defKakkoDisp1;
    m_ZuTextW = CCom100::defZuTextW;
    m_ZuTextH = CCom100::defZuTextH;
    m_KakkoPos = CCom100::defKakkoPos;
    m_CellH = CCom100::defCellH;
    m_CellW = CCom100::defCellW;
    m_StrH = CCom100::defStrH;
    m_StrW = CCom100::defStrW;
    m_KakkoOn2 = CCom100::defKakkoOn2;
    m_KakkoDisp2 = CCom100::defKakkoDisp2;
    m_KakkoDisp3 = CCom100::defKakkoDisp3;
    m_CellTytle = CCom100::defCellTytle;
    m_HyouTytleOn = CCom100::defHyouTytleOn;
    m_Font = CCom100::defFont;
    m_CharSet = CCom100::defCharSet;
    m_LType1 = CCom100::defLType1;
    m_LType2 = CCom100::defLType2;
    m_LType3 = CCom100::defLType3;
    m_LType4 = CCom100::defLType4;
    m_LType5 = CCom100::defLType5;
    m_LType6 = CCom100::defLType6;
    m_LayerNum1 = CCom100::defLayerNum1;
    m_LayerNum2 = CCom100::defLayerNum2;
    m_LayerNum3 = CCom100::defLayerNum3;
    m_LayerNum4 = CCom100::defLayerNum4;
    m_LayerNum5 = CCom100::defLayerNum5;
    m_LayerNum6 = CCom100::defLayerNum6;
    m_LayerNum7 = CCom100::defLayerNum7;
    m_MaxRow = CCom100::defMaxRow;
    m_CopyCtoA = CCom100::defCopyCtoA;
    // Asked from the view at each load rather than taken from the statics; it is null while there
    // is no view.
    m_pLTypes = ViewLineTypes();
}

void CBlockArray::CopyRoundingInForce() const
{
    // Writes through the shared reference, so texts made afterwards follow this site. Later
    // changes to the members have no effect there until this runs again.
    AreaRounding& inForce = AreaRoundingInForce();
    for (int k = 0; k < kAreaKindCount; ++k) {
        inForce.keta1[k] = m_Keta1[k];
        inForce.keta2[k] = m_Keta2[k];
        inForce.marume[k] = m_Marume[k];
        inForce.fiveTan[k] = m_5Tan[k];
    }
}
