// Fuzz target: the net quantity summary grid read back into the quantity list (ReadSummaryGridRow over the
// 20 rows of five cells, as typed or pasted) and the table drawn from what was read (MakeHyou). A row is
// named exactly when its member or spec cell holds a text; its type follows its unit; a rope member keeps
// its role in the third field of the name; a count is the saturating conversion of its text; the table
// draws one grid line a named row more and the texts of every named row. (A spec cut inside a double-byte
// character swallows the separator after it, and with it the rope's role: only whole texts are checked.)
//
// Input: cell texts separated by line feeds, five a row (member, spec, quantity, unit, remark), at most
// 20 rows; missing cells are empty.
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "fuzz/FuzzSupport.h"
#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/NetRowTexts.h"
#include "slopeworks/nets/RocknetSuuryouData.h"
#include "slopeworks/nets/SummaryGridRow.h"
#include "slopeworks/shared/SaturatingAtoi.h"

#include <string>
#include <vector>

namespace {

// A text whose last character is a lead byte without its second byte: the separator after it would be
// read as that second byte.
bool EndsInLeadByte(const CString& text)
{
    const int length = text.GetLength();
    int at = 0;
    while (at < length)
        at += IsDBCSLeadByte((BYTE)text[at]) ? 2 : 1;
    return at > length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<CString> texts;
    std::string text;
    for (std::size_t i = 0; i < size && texts.size() < CRocknetSuuryouData::kItems * kSummaryGridColumns; ++i) {
        if (data[i] == '\n') {
            texts.emplace_back(text.data(), (int)text.size());
            text.clear();
        } else {
            text += (char)data[i];
        }
    }
    if (texts.size() < CRocknetSuuryouData::kItems * kSummaryGridColumns)
        texts.emplace_back(text.data(), (int)text.size());
    texts.resize(CRocknetSuuryouData::kItems * kSummaryGridColumns);

    CRocknetSuuryouData quantities;
    int named = 0;
    int expectedTexts = 5;
    for (int row = 0; row < CRocknetSuuryouData::kItems; ++row) {
        CString cells[kSummaryGridColumns];
        for (int col = 0; col < kSummaryGridColumns; ++col)
            cells[col] = texts[row * kSummaryGridColumns + col];
        ROCKNET_SUURYOU_ITEM& item = quantities.m_item[row];
        ReadSummaryGridRow(cells, item);
        const bool hasName = !cells[0].IsEmpty() || !cells[1].IsEmpty();
        fuzz::Check(item.m_name.IsEmpty() != hasName, "a row is named when its member or spec holds a text");
        fuzz::Check(item.m_type == SummaryRowTypeOfUnit(cells[3]), "the type follows the unit");
        fuzz::Check(item.m_type >= 0 && item.m_type <= 2, "a count, a length or an area");
        if (item.m_type == 0)
            fuzz::Check(item.m_count == SaturatingAtoi(cells[2]), "a count is the saturating conversion");
        const CString role = RopeRoleOfMember(cells[0]);
        if (!role.IsEmpty() && cells[1].Find('#') < 0 && !EndsInLeadByte(cells[1]))
            fuzz::Check(CCom130Setting::SeparatePartsName(item.m_name, 2) == role, "a rope keeps its role third");
        fuzz::Check(item.m_quantityText == cells[2] && item.m_unit == cells[3] && item.m_remark == cells[4],
                    "the quantity text, unit and remark are the cells'");
        if (hasName) {
            ++named;
            // Member, spec and quantity, the unit (a count row of -1 has none when the cell is empty)
            // and the remark when there is one.
            const bool noUnit = item.m_unit.IsEmpty() && item.m_type == 0 && item.m_count == -1;
            expectedTexts += 3 + (noUnit ? 0 : 1) + (item.m_remark.IsEmpty() ? 0 : 1);
        }
    }
    OwnedList table(quantities.MakeHyou());
    fuzz::Check(table->GetTypeCount(kStrokeLine) == named + 2 + 6, "one grid line a named row more");
    fuzz::Check(table->GetTypeCount(kStrokeText) == expectedTexts, "the titles and the texts of every named row");
    return 0;
}
