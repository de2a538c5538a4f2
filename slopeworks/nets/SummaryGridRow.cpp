// The reading of one summary grid row: the member's name back into its '#'-separated fields, and the
// quantity by the kind of unit.
#include "slopeworks/nets/SummaryGridRow.h"

#include "slopeworks/nets/NetRowTexts.h"
#include "slopeworks/shared/SaturatingAtoi.h"

#include <cstdlib>

namespace {

const char* const kCountUnits[] = {"", "個", "本", "箇所", "ヶ所", "個所", "カ所", "式"};
const char* const kAreaUnits[] = {"㎡", "m2", "平米"};

template <std::size_t N>
bool IsOneOf(const CString& unit, const char* const (&units)[N])
{
    for (const char* each : units) {
        if (unit == each)
            return true;
    }
    return false;
}

} // namespace

int SummaryRowTypeOfUnit(const CString& unit)
{
    if (IsOneOf(unit, kCountUnits))
        return 0;
    if (IsOneOf(unit, kAreaUnits))
        return 2;
    return 1;
}

void ReadSummaryGridRow(const CString (&cells)[kSummaryGridColumns], ROCKNET_SUURYOU_ITEM& item)
{
    const CString& member = cells[0];
    const CString& spec = cells[1];
    const CString role = RopeRoleOfMember(member);
    CString name = member == kNetMeshMember ? CString(kNetMeshField) : member;
    // A rope without its spec keeps the role in the third field, where the table looks for it.
    if (!spec.IsEmpty() || !role.IsEmpty())
        name += "#" + spec;
    if (!role.IsEmpty())
        name += "#" + role;
    if (member.IsEmpty() && spec.IsEmpty())
        name.Empty();
    item.m_name = name;
    item.m_quantityText = cells[2];
    item.m_unit = cells[3];
    item.m_remark = cells[4];
    item.m_type = SummaryRowTypeOfUnit(item.m_unit);
    if (item.m_type == 0)
        item.m_count = SaturatingAtoi(item.m_quantityText);
    else
        item.m_quantity = std::atof(item.m_quantityText);
}
