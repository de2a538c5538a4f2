// CRocknetSuuryouData: the rows, the settings, the count of a net's entities and the order of the rows.
#include "slopeworks/nets/RocknetSuuryouData.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "slopeworks/nets/Com130Setting.h"

#include <set>
#include <string>
#include <utility>

CRocknetSuuryouData CRocknetSuuryouData::m_shared;

int ROCKNET_SUURYOU_ITEM::GetSortKey() const
{
    static constexpr int kBases[4] = {2, 0, 1, 3};
    if (m_type < 0 || m_type > 3)
        return 999;
    int key = 100 * kBases[m_type];
    if (m_type == 0) {
        key += 10 * CCom130Setting::GetPartsTypeFromName(m_name);
        key += m_name.Find("#MAIN") >= 0 ? 0 : m_name.Find("#SUB") >= 0 ? 1 : 2;
    } else if (m_type == 1) {
        key += m_name.Find("#MAIN") >= 0 ? 0 : m_name.Find("#HUNG") >= 0 ? 1 : 2;
    }
    return key;
}

CRocknetSuuryouData::CRocknetSuuryouData()
{
    ClearItems();
}

void CRocknetSuuryouData::LoadSetting()
{
    m_overlap = m_shared.m_overlap;
    m_topFold = m_shared.m_topFold;
    m_foldLength = m_shared.m_foldLength;
    m_foldOn = m_shared.m_foldOn;
    m_gripsMain = m_shared.m_gripsMain;
    m_gripsSub = m_shared.m_gripsSub;
}

void CRocknetSuuryouData::StoreSetting() const
{
    m_shared.m_overlap = m_overlap;
    m_shared.m_topFold = m_topFold;
    m_shared.m_foldLength = m_foldLength;
    m_shared.m_foldOn = m_foldOn;
    m_shared.m_gripsMain = m_gripsMain;
    m_shared.m_gripsSub = m_gripsSub;
}

void CRocknetSuuryouData::ClearItems()
{
    for (ROCKNET_SUURYOU_ITEM& item : m_item) {
        item.m_name.Empty();
        item.m_remark.Empty();
        item.m_type = 0;
        item.m_quantity = 0.0;
        item.m_count = 0;
    }
}

int CRocknetSuuryouData::IsEmptyItems() const
{
    for (const ROCKNET_SUURYOU_ITEM& item : m_item) {
        if (!item.m_name.IsEmpty())
            return 0;
    }
    return 1;
}

int CRocknetSuuryouData::GetItemCount() const
{
    for (int i = 0; i < kItems; ++i) {
        if (m_item[i].m_name.IsEmpty())
            return i;
    }
    return kItems;
}

int CRocknetSuuryouData::FindOrAddItem(CString name)
{
    if (name.IsEmpty())
        return -1;
    for (int i = 0; i < kItems; ++i) {
        if (m_item[i].m_name.IsEmpty()) {
            m_item[i].m_name = name;
            m_item[i].m_type = 0;
            return i;
        }
        if (m_item[i].m_name == name)
            return i;
    }
    return -1;
}

void CRocknetSuuryouData::Calc(CMyObList* strokes, int setUnits)
{
    // 1.
    if (strokes == nullptr)
        return;
    CString units[kItems];
    if (!setUnits) {
        for (int i = 0; i < kItems; ++i)
            units[i] = m_item[i].m_unit;
    }
    // 2.
    ClearItems();
    int mainGrips = -1;
    int subGrips = -1;
    CString meshName;
    std::set<std::string> leftOut;

    // 3. Each named entity counted into its row.
    for (CStroke* entity : ListEntities(*strokes)) {
        const CString name = entity->GetEntName();
        const int i = FindOrAddItem(name);
        if (i < 0) {
            if (!name.IsEmpty())
                leftOut.insert(name.str());
            continue;
        }
        ROCKNET_SUURYOU_ITEM& item = m_item[i];
        ++item.m_count;
        const CString what = CCom130Setting::SeparatePartsName(item.m_name, 0);
        if (what == "グリップ") {
            const CString role = CCom130Setting::SeparatePartsName(item.m_name, 2);
            if (role == "MAIN")
                mainGrips = i;
            else if (role == "SUB")
                subGrips = i;
        }
        const UINT type = entity->GetStrokeType();
        if (type == kStrokeLine) {
            double length = static_cast<CLine*>(entity)->GetLength() * entity->GetProperty(kPropScale) / 1000.0;
            if (what == "ROPE" && m_foldOn) {
                length += 2.0 * m_foldLength;
                item.m_remark.Format("折返し長 %.1lfm×2 @ %d本", m_foldLength, item.m_count);
            }
            item.m_quantity += length;
            item.m_type = 1;
            if (setUnits)
                item.m_unit = "m";
        } else if (type == kStrokeHatch) {
            if (what == "NET") {
                meshName = item.m_name;
                item.m_type = 2;
                if (setUnits)
                    item.m_unit = "㎡";
            }
        } else {
            item.m_type = 0;
            if (setUnits)
                item.m_unit = "個";
        }
    }
    m_namesLeftOut = (int)leftOut.size();

    // 4. Grips counted per place.
    for (auto [row, perPlace] : {std::pair{mainGrips, m_gripsMain}, std::pair{subGrips, m_gripsSub}}) {
        if (perPlace > 1 && row >= 0) {
            m_item[row].m_remark.Format("1箇所当り%d個 @ %d箇所", perPlace, m_item[row].m_count);
            m_item[row].m_count *= perPlace;
        }
    }

    // 5. The mesh's area.
    const double area = CalcNetArea(strokes, nullptr);
    if (!meshName.IsEmpty()) {
        const int row = FindOrAddItem(meshName);
        if (row >= 0) {
            m_item[row].m_count = -1;
            m_item[row].m_quantity = area;
            m_item[row].m_type = 2;
            m_item[row].m_remark = m_areaRemark;
        }
    }

    // 6.
    for (ROCKNET_SUURYOU_ITEM& item : m_item)
        item.m_changed = 0;
    SortItems();
    if (!setUnits) {
        for (int i = 0; i < kItems; ++i)
            m_item[i].m_unit = units[i];
    }
}

void CRocknetSuuryouData::SortItems()
{
    for (int i = 0; i < kItems - 1; ++i) {
        for (int j = i + 1; j < kItems; ++j) {
            if (m_item[j].GetSortKey() < m_item[i].GetSortKey() && !m_item[j].m_name.IsEmpty())
                SwapItems(i, j);
        }
    }
}

void CRocknetSuuryouData::SwapItems(int a, int b)
{
    if (a < 0 || a >= kItems || b < 0 || b >= kItems)
        return;
    ROCKNET_SUURYOU_ITEM& x = m_item[a];
    ROCKNET_SUURYOU_ITEM& y = m_item[b];
    std::swap(x.m_name, y.m_name);
    std::swap(x.m_type, y.m_type);
    std::swap(x.m_quantity, y.m_quantity);
    std::swap(x.m_count, y.m_count);
    std::swap(x.m_quantityText, y.m_quantityText);
    std::swap(x.m_unit, y.m_unit);
    std::swap(x.m_remark, y.m_remark);
}

void CRocknetSuuryouData::SetChanged(int index, int mark)
{
    if (index >= 0 && index < kItems)
        m_item[index].m_changed = mark;
}
