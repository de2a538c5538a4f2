/*
 * Keeps a block's triangles and survey points, copies the whole block, and turns triangle numbers
 * into labels. The triangles sit in the inherited pointer array, so removal deletes the object
 * before its slot goes, and a copy clones each row instead of sharing it. The points sit in a
 * fixed array where the first unset entry ends the usable run, so inserting and removing shift
 * whole entries and fill the freed one with the unset value.
 */
#include "slopeworks/area/TriangleBlock.h"

#include "slopeworks/shared/NoValue.h"

#include <cstring>

namespace {

const CSurveyPoint kUnsetPoint = {kEmptyCellDouble, kEmptyCellDouble, kEmptyCellDouble};

// The two-byte characters of the letter and kana number styles.
constexpr const char* kNumberLetters = "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ";
constexpr const char* kNumberIroha =
    "イロハニホヘトチリヌルヲワカヨタレソツネナラムウヰノオクヤマケフコエテアサキユメミシヱヒモセスン";

// The two-byte character at (n - 1) modulo the count of characters, the first for n below 1.
CString TwoByteCharacter(const char* characters, int n)
{
    // Counts and offsets are in bytes, so the literals must be compiled in a character set that
    // gives each of these characters two bytes.
    const int count = static_cast<int>(std::strlen(characters) / 2);
    // The styles wrap round: with 26 letters, n = 27 gives 26 % 26 = 0, the first letter again.
    int position = n < 1 ? 0 : (n - 1) % count;
    return CString(characters + 2 * position, 2);
}

} // namespace

CTriangleBlock::CTriangleBlock()
{
    for (CSurveyPoint& p : m_Points)
        p = kUnsetPoint;
}

CTriangleBlock::CTriangleBlock(const CString& name) : CTriangleBlock()
{
    m_Name = name;
    m_Mark = 0;
}

CTriangle* CTriangleBlock::GetTriangle(int i) const
{
    if (i < 0 || i >= GetSize())
        return nullptr;
    return static_cast<CTriangle*>(GetAt(i));
}

int CTriangleBlock::AddTriangle(CTriangle* t)
{
    return static_cast<int>(Add(t));
}

void CTriangleBlock::RemoveAllTriangles()
{
    for (int i = 0; i < GetSize(); ++i)
        delete static_cast<CTriangle*>(GetAt(i));
    RemoveAll();
}

void CTriangleBlock::RemoveTriangle(int i)
{
    if (i < 0 || i >= GetSize())
        return;
    delete static_cast<CTriangle*>(GetAt(i));
    RemoveAt(i);
}

void CTriangleBlock::InsertTriangle(int i)
{
    // An index equal to the size is refused too, so an empty block or a new last row needs
    // AddTriangle.
    if (i < 0 || i >= GetSize())
        return;
    InsertAt(i, new CTriangle);
}

void CTriangleBlock::InsertPoint(int i)
{
    if (i < 0 || i >= kSurveyPointCount)
        return;
    // Runs from the top down so that each point is read before it is overwritten; upwards, point i
    // would be smeared over all the later ones.
    for (int k = kSurveyPointCount - 1; k > i; --k)
        m_Points[k] = m_Points[k - 1];
    m_Points[i] = kUnsetPoint;
}

void CTriangleBlock::RemovePoint(int i)
{
    if (i < 0 || i >= kSurveyPointCount)
        return;
    for (int k = i; k < kSurveyPointCount - 1; ++k)
        m_Points[k] = m_Points[k + 1];
    m_Points[kSurveyPointCount - 1] = kUnsetPoint;
}

bool CTriangleBlock::IsPointSet(const CSurveyPoint& p)
{
    return p.x != kEmptyCellDouble && p.y != kEmptyCellDouble && p.z != kEmptyCellDouble;
}

int CTriangleBlock::GetPointCount() const
{
    int count = 0;
    // Stops at the first gap: with points 0, 1 and 3 set the count is 2.
    while (count < kSurveyPointCount && IsPointSet(m_Points[count]))
        ++count;
    return count;
}

CTriangleBlock* CTriangleBlock::Duplicate() const
{
    // m_pZuSettings is not carried over, so the copy starts without borrowed drawing settings.
    auto* copy = new CTriangleBlock(m_Name);
    copy->m_SelTriangle = m_SelTriangle;
    copy->m_Head = m_Head;
    copy->m_HeadFlag = m_HeadFlag;
    copy->m_Angle = m_Angle;
    copy->m_Group = m_Group;
    copy->m_Mark = m_Mark;
    copy->m_NumSymbolCode = m_NumSymbolCode;
    copy->m_NumMojiCode = m_NumMojiCode;
    copy->m_InputMode = m_InputMode;
    for (int i = 0; i < kSurveyPointCount; ++i)
        copy->m_Points[i] = m_Points[i];
    for (int i = 0; i < GetSize(); ++i)
        copy->AddTriangle(GetTriangle(i)->Duplicate());
    return copy;
}

CString CTriangleBlock::GetNumberString(int n) const
{
    CString label;
    switch (m_NumMojiCode) {
    case kNumMojiDigits:
        label.Format("%d", n);
        return label;
    case kNumMojiLetters:
        return TwoByteCharacter(kNumberLetters, n);
    case kNumMojiIroha:
        return TwoByteCharacter(kNumberIroha, n);
    default:
        return label;
    }
}
