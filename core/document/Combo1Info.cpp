// The entries of the toolbar combos: reading the captions the user types, and the host's list of scales.
#include "core/document/Combo1Info.h"

#include "platform/base/Exception.h"

#include <climits>
#include <cmath>
#include <cstdlib>

ZV_IMPLEMENT_DYNAMIC(CCombo1Info, CObject)
ZV_IMPLEMENT_DYNAMIC(CCombo1Array, CObArray)

namespace {

constexpr double kMillimetresPerMetre = 1000.0;

double ReadDecimal(const CString& text)
{
    return std::strtod(static_cast<const char*>(text), nullptr);
}

// The leading integer of text; a number beyond the range of int is held at its end rather than
// overflowing.
int ReadInteger(const CString& text)
{
    const long long number = std::strtoll(static_cast<const char*>(text), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

bool EndsWith(const CString& text, const char* tail)
{
    const CString end(tail);
    return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()) == end;
}

}  // namespace

CCombo1Info::CCombo1Info(CString caption, int mode, double value)
    : m_caption(caption), m_mode(mode), m_value(value)
{
}

int CCombo1Info::TranseCaption()
{
    m_caption.Trim();
    CString number;
    double unit = 1.0;
    if (!m_caption.IsEmpty() && m_caption.GetAt(0) == '/') {
        number = m_caption.Mid(1).SpanIncluding("0123456789.");
        m_mode = kDivision;
    } else if (EndsWith(m_caption, "mm")) {
        number = m_caption.SpanIncluding("0123456789.+-");
        m_mode = kDistance;
    } else if (EndsWith(m_caption, "m")) {
        number = m_caption.SpanIncluding("0123456789.+-");
        m_mode = kDistance;
        unit = kMillimetresPerMetre;
    }
    if (number.IsEmpty())
        return 0;
    m_value = ReadDecimal(number) * unit;
    return 1;
}

int CCombo1Info::TranseCaption2()
{
    m_caption.Trim();
    if (m_caption.IsEmpty() || CString("0123456789:").Find(m_caption.GetAt(0)) < 0)
        return 0;
    const int colon = m_caption.Find(':');
    if (colon >= 0) {
        m_mode = ReadInteger(m_caption.Left(colon));
        m_value = ReadDecimal(m_caption.Mid(colon + 1));
    } else {
        m_mode = kScaleMode;
        m_value = ReadDecimal(m_caption);
    }
    // An infinite denominator (a number past the range of double) is no scale either.
    if (m_mode != kScaleMode || !(m_value > 0.99) || !std::isfinite(m_value))
        return 0;
    // The integer part is formatted as a number, not converted to int, so that a denominator past the
    // range of int still shows its own digits.
    m_caption.Format("1:%.0f", std::trunc(m_value));
    return 1;
}

CString CCombo1Array::GetCaption(int index) const
{
    return GetCombo1Info(index)->m_caption;
}

CCombo1Info* CCombo1Array::GetCombo1Info(int index) const
{
    auto* info = static_cast<CCombo1Info*>(GetAt(index));
    if (info == nullptr)
        throw CInvalidArgException();
    return info;
}

CCombo1Info* CCombo1Array::GetCombo1Info() const
{
    if (m_nCurrent < 0 || m_nCurrent >= GetSize())
        return nullptr;
    return static_cast<CCombo1Info*>(GetAt(m_nCurrent));
}

double CCombo1Array::GetCurrentScale() const
{
    return GetCombo1Info(m_nCurrent)->m_value;
}

int CCombo1Array::FindScale(const CCombo1Info* info) const
{
    if (info == nullptr)
        return -1;
    for (int index = 0; index < GetSize(); ++index) {
        const auto* entry = static_cast<const CCombo1Info*>(GetAt(index));
        if (entry != nullptr && entry->m_mode == info->m_mode && entry->m_value == info->m_value)
            return index;
    }
    return -1;
}
