// The parts of dimensions and leaders: their conversion into plain entities and their second line type.
#include "core/entities/CompositeParts.h"

#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"

void AppendPartLines(CMyObList* result, CMyObList* part, int group)
{
    if (part == nullptr)
        return;
    if (CStroke* first = part->GetFirstStroke())
        first->SetProperty(kPropGroup, group);
    result->AddTailList(part, 0);
    delete part;
}

void SetTextOriginFlag(CText* text, INT_PTR flag)
{
    if (text == nullptr)
        return;
    CDPoint origin = text->GetOrg();
    origin.flag = flag;
    text->SetOrg(origin);
}

void SetPartsLineTypeFromTable(CStroke* whole, CLTypeArray* types)
{
    if (types == nullptr)
        return;
    int index = whole->Get2ndProperty(kPropLineType);
    if (index >= types->GetSize())
        index = 0;
    if (index < 0) {
        whole->Set2ndProperty(kPropLineType, -1);
        return;
    }
    // An empty table, or an empty slot, has no line type to take: the layer's then.
    auto* lineType = index < types->GetSize() ? static_cast<CLineType2*>(types->GetAt(index)) : nullptr;
    whole->Set2ndProperty(kPropLineType, lineType != nullptr ? lineType->m_id : -1);
}
