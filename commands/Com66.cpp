// Explode parts: every selected block gives way to the entities it shows.
#include "commands/Com66.h"

#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/entities/Block.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"

// Deselects everything but blocks, copies the selection in place and collects in one new list the
// strokes that the copies show. ReplaceSelectionAndEnd then takes both lists to finish the
// exchange.
CStroke* CCom66::OnEntryStroke()
{
    CObjManage* manage = GetManage();
    if (manage != nullptr)
        manage->ResetSnapByType(kStrokeBlock, 1, 1);
    CMyObList* copies = CopySelectionInPlace(manage);
    auto* shown = new CMyObList;
    for (POSITION pos = copies->GetHeadPosition(); pos != nullptr;) {
        auto* copy = static_cast<CStroke*>(copies->GetNext(pos));
        // static_cast checks nothing at run time, so the type test has to come first.
        if (copy != nullptr && copy->GetStrokeType() == kStrokeBlock)
            shown->AddTailList(static_cast<CBlock*>(copy)->CreateShowStrokes(), 1);
    }
    ReplaceSelectionAndEnd(this, copies, shown);
    return nullptr;
}

void CCom66::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom66::GetComCaption()
{
    return "部品を分解";
}
