// CRocknetSuuryouData: the quantity table, lines and texts in paper mm hanging below the origin.
#include "slopeworks/nets/RocknetSuuryouData.h"

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/NetRowTexts.h"

namespace {

constexpr char kTableFont[] = "ＭＳ ゴシック";
constexpr double kColumnWidths[5] = {50, 50, 30, 10, 80};
constexpr double kTableWidth = 220.0;
constexpr double kRowHeight = 10.0;
constexpr double kTextSize = 3.5;
// Text alignments: left bottom, right bottom, centre bottom.
constexpr unsigned kLeftBottom = 8;
constexpr unsigned kRightBottom = 10;
constexpr unsigned kCentreBottom = 14;

void AddText(CMyObList& list, const CString& text, double x, double y, unsigned align)
{
    auto* entity = new CText(text, CDPoint(x, y), kTextSize, kTextSize, 0.0, 0.0, align);
    // The table's own face, whatever face later texts take.
    entity->SetFontName(kTableFont);
    list.AddTail(entity);
}

void AddLine(CMyObList& list, double x1, double y1, double x2, double y2)
{
    auto* line = new CLine();
    line->AddPt(x1, y1);
    line->AddPt(x2, y2);
    list.AddTail(line);
}

// The unit a row of that type shows when it has none of its own; the mesh area's count row has none.
CString UnitOfType(const ROCKNET_SUURYOU_ITEM& item)
{
    return item.m_type == 0 && item.m_count == -1 ? CString() : UnitOfRowType(item.m_type);
}

// The text of the first column.
CString MemberText(const ROCKNET_SUURYOU_ITEM& item)
{
    const CString what = CCom130Setting::SeparatePartsName(item.m_name, 0);
    if (item.m_type == 1) {
        const CString member = RopeMemberOfRole(CCom130Setting::SeparatePartsName(item.m_name, 2));
        return member.IsEmpty() ? what : member;
    }
    if (item.m_type == 2 && what == kNetMeshField)
        return kNetMeshMember;
    return what;
}

} // namespace

CMyObList* CRocknetSuuryouData::MakeHyou()
{
    auto* list = new CMyObList;
    // 2. Every named row, in order; rows without a name are left out.
    int rows[kItems];
    int n = 0;
    for (int i = 0; i < kItems; ++i) {
        if (!m_item[i].m_name.IsEmpty())
            rows[n++] = i;
    }

    // 3. The grid.
    for (int i = 0; i <= n + 1; ++i)
        AddLine(*list, 0, -kRowHeight * i, kTableWidth, -kRowHeight * i);
    double x = 0.0;
    for (int c = 0; c <= 5; ++c) {
        AddLine(*list, x, 0, x, -kRowHeight * (n + 1));
        if (c < 5)
            x += kColumnWidths[c];
    }

    // 4. The titles.
    static const char* const kTitles[5] = {"部材", "規格", "合計数量", "単位", "備考"};
    x = 0.0;
    for (int c = 0; c < 5; ++c) {
        AddText(*list, kTitles[c], x + kColumnWidths[c] / 2.0, -9.0, kCentreBottom);
        x += kColumnWidths[c];
    }

    // 5. The rows.
    for (int k = 0; k < n; ++k) {
        ROCKNET_SUURYOU_ITEM& item = m_item[rows[k]];
        const double y = -kRowHeight * (k + 2) + 1.0;
        AddText(*list, MemberText(item), 2, y, kLeftBottom);
        AddText(*list, CCom130Setting::SeparatePartsName(item.m_name, 1), 52, y, kLeftBottom);
        CString quantity;
        if (item.m_type == 0) {
            if (item.m_count == -1)
                quantity = "-";
            else
                quantity.Format("%d", item.m_count);
        } else {
            quantity.Format("%.1lf", item.m_quantity);
        }
        AddText(*list, quantity, 128, y, kRightBottom);
        if (item.m_unit.IsEmpty())
            item.m_unit = UnitOfType(item);
        if (!item.m_unit.IsEmpty())
            AddText(*list, item.m_unit, 135, y, kCentreBottom);
        if (!item.m_remark.IsEmpty())
            AddText(*list, item.m_remark, 142, y, kLeftBottom);
    }

    // 6.
    list->SetMinMax();
    return list;
}
