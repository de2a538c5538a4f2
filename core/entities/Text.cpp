// The text entity: construction, its fields, the layout of its lines and outline, the symbol codes and
// the archive record.
#include "core/entities/Text.h"

#include "core/draw/TextStrings.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "platform/base/Collections.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

ZV_IMPLEMENT_SERIAL(CText, CStroke, 1)

CString CText::curFontname = "ＭＳ ゴシック";
int CText::bAbleSnap = 1;

namespace {

// The outline: the four corners of the text rectangle and the first corner again.
constexpr int kOutlinePoints = 5;
// Properties of the outline until the text gives it its own (RecalcRect): those of an entity made
// without a view, so that building a text asks the view only once.
constexpr int kPlaceholderLineType = 0;
constexpr int kPlaceholderLayer = 0;
constexpr int kPlaceholderScale = 1;
constexpr int kPlaceholderGroup = 0;
// A symbol code: a backslash and one of the letters c (circle), r (square), t (triangle).
constexpr char kSymbolEscape = '\\';
constexpr int kSymbolCodeLength = 2;

// A text of several lines holds a line break: a CR LF pair, a LF or a CR (as SeparateStringByLRLF cuts).
int MultilineFlagOf(const CString& text) { return text.str().find_first_of("\r\n") != std::string::npos ? 1 : 0; }

} // namespace

int CountShiftJisChars(const CString& text, int* doubleByte)
{
    const int length = text.GetLength();
    int characters = 0;
    int wide = 0;
    for (int i = 0; i < length; ++characters) {
        if (IsDBCSLeadByte((BYTE)text[i])) {
            ++wide;
            i += 2;
        } else {
            ++i;
        }
    }
    if (doubleByte)
        *doubleByte = wide;
    return characters;
}

// ---- Statics ----------------------------------------------------------------------------------------

CString CText::GetCurFontname() { return curFontname; }

void CText::SetCurFontname(CString name) { curFontname = name; }

// ---- Construction -----------------------------------------------------------------------------------

void CText::InitOutline()
{
    // Sized first, so that the outline's array holds its five points and no more.
    m_outline.SetSize(kOutlinePoints);
    for (int i = 0; i < kOutlinePoints; ++i)
        m_outline.SetPt(i, 0.0, 0.0);
}

CText::CText()
    : m_fontName(curFontname),
      m_outline(kPlaceholderLineType, kPlaceholderLayer, kPlaceholderScale, kPlaceholderGroup)
{
    InitOutline();
    // The view's properties first, so that the outline takes them over.
    CStroke::SetProperty();
    RecalcRect();
}

CText::CText(int lineType, int layer, int scale, int group)
    : CStroke(lineType, layer, scale, group), m_fontName(curFontname), m_outline(lineType, layer, scale, group)
{
    InitOutline();
}

CText::CText(TEXTPARAMS* params)
    : m_outline(kPlaceholderLineType, kPlaceholderLayer, kPlaceholderScale, kPlaceholderGroup)
{
    InitOutline();
    if (params)
        SetFields(*params);
    else
        m_fontName = curFontname;
    SetMultilineFlag();
    CStroke::SetProperty();
    if (!m_multiline)
        RecalcRect();
}

CText::CText(CText* src)
    : m_outline(kPlaceholderLineType, kPlaceholderLayer, kPlaceholderScale, kPlaceholderGroup)
{
    InitOutline();
    if (src) {
        SetFields(src->Fields());
        // The properties before the outline, which takes them over.
        CStroke::SetProperty(src);
        CopyWorkValues(*src);
    } else {
        m_fontName = curFontname;
    }
    SetMultilineFlag();
    if (!m_multiline)
        RecalcRect();
}

CText::CText(CString text, CDPoint origin, double width, double height, double spacing, double angle,
             unsigned int position)
    : m_string(text),
      m_origin(origin),
      m_width(width),
      m_height(height),
      m_spacing(spacing),
      m_angle(angle),
      m_position(position),
      m_fontName(curFontname),
      m_outline(kPlaceholderLineType, kPlaceholderLayer, kPlaceholderScale, kPlaceholderGroup)
{
    InitOutline();
    SetMultilineFlag();
    CStroke::SetProperty();
    RecalcRect();
}

CText::~CText() = default;

TEXTPARAMS CText::Fields() const
{
    return TEXTPARAMS{m_string, m_origin, m_width, m_height, m_spacing, m_angle, m_position, m_fontName, m_charset};
}

void CText::SetFields(const TEXTPARAMS& fields)
{
    m_string = fields.string;
    m_origin = fields.origin;
    m_width = fields.width;
    m_height = fields.height;
    m_spacing = fields.spacing;
    m_angle = fields.angle;
    m_position = fields.position;
    m_fontName = fields.fontName;
    m_charset = fields.charset;
}

// ---- Fields -----------------------------------------------------------------------------------------

void CText::SetString(CString text)
{
    m_string = text;
    SetMultilineFlag();
}

void CText::SetMultilineFlag() { m_multiline = MultilineFlagOf(m_string); }

void CText::SetOrg(CDPoint origin)
{
    m_origin = origin;
    RecalcRect();
}

void CText::SetAngle(double angle)
{
    m_angle = NormalizeAngle(angle);
    RecalcRect();
}

void CText::SetAngle(CDPoint p)
{
    m_angle = NormalizeAngle(MyAtan(&m_origin, &p));
    RecalcRect();
}

CString CText::GetFontName() { return m_fontName; }

// ---- Layout -----------------------------------------------------------------------------------------

double CText::GetWidth()
{
    const CString line = WithoutSymbolCode();
    const int bytes = line.GetLength();
    const int characters = CountShiftJisChars(line);
    return bytes * m_width / 2.0 + (characters - 1) * m_spacing;
}

void CText::CalcTotalWidthHight(double* width, double* height)
{
    double totalWidth = 0.0;
    double totalHeight = 0.0;
    if (!m_multiline) {
        totalWidth = GetWidth();
        totalHeight = m_height;
    } else {
        const OwnedList lines(SeparateByLRLF());
        for (CStroke* entity : ListEntities(*lines)) {
            auto* line = static_cast<CText*>(entity);
            totalWidth = std::max(totalWidth, line->GetWidth());
            totalHeight += line->m_height;
        }
    }
    if (width)
        *width = totalWidth;
    if (height)
        *height = totalHeight;
}

void CText::RecalcRect()
{
    // 1. The size of the whole text.
    double w = 0.0;
    double h = 0.0;
    CalcTotalWidthHight(&w, &h);
    // 2. The outline draws and picks with the text's properties.
    m_outline.SetProperty(this);
    // 3. An empty text is a point at the paper origin.
    if (m_string.IsEmpty()) {
        w = 0.0;
        h = 0.0;
        m_origin.SetXY(0.0, 0.0);
    }
    // 4. The lower left corner from the origin, by the position flags.
    double dx = 0.0;
    switch (m_position & kTextHorizontalMask) {
    case kTextCentre:
        dx = -w / 2.0;
        break;
    case kTextRight:
        dx = -w;
        break;
    default:
        break;
    }
    double dy = 0.0;
    switch (m_position & kTextVerticalMask) {
    case kTextTop:
        dy = -h;
        break;
    case kTextMiddle:
        dy = -h / 2.0;
        break;
    default:
        break;
    }
    // 5. The corners counter-clockwise from the lower left one, and that one again.
    const double left = m_origin.x + dx;
    const double bottom = m_origin.y + dy;
    const double corners[kOutlinePoints][2] = {
        {left, bottom}, {left + w, bottom}, {left + w, bottom + h}, {left, bottom + h}, {left, bottom}};
    for (int i = 0; i < kOutlinePoints; ++i)
        m_outline.SetPt(i, corners[i][0], corners[i][1]);
    // 6. Turned about the origin.
    m_outline.Rot(&m_origin, m_angle);
}

CMyObList* CText::SeparateByLRLF()
{
    // 1. The pieces, cut at every line break.
    CStringArray pieces;
    const int count = SeparateStringByLRLF(m_string, &pieces);
    // 2. The reference point of the lowest line: lines stack upwards from it.
    const double upX = std::cos(m_angle + kHalfPi);
    const double upY = std::sin(m_angle + kHalfPi);
    double q = 0.0;
    switch (m_position & kTextVerticalMask) {
    case kTextTop:
        q = -(count - 1) * m_height;
        break;
    case kTextMiddle:
        q = -(count - 1) * m_height / 2.0;
        break;
    default:
        break;
    }
    const double lowestX = m_origin.x + q * upX;
    const double lowestY = m_origin.y + q * upY;
    // 3. One text per piece, the first highest, each a copy of this one with its own line. The whole
    // string is copied once, not once per line: a text of many lines costs in proportion to its size.
    OwnedList lines(new CMyObList);
    TEXTPARAMS fields = Fields();
    for (int i = 0; i < count; ++i) {
        fields.string = pieces.GetAt(i);
        const double above = (count - i - 1) * m_height;
        fields.origin.SetXY(lowestX + above * upX, lowestY + above * upY);
        auto line = std::make_unique<CText>(m_lineType, m_layer, m_scale, m_groupId);
        line->CStroke::SetProperty(this);
        line->SetFields(fields);
        line->SetMultilineFlag();
        line->RecalcRect();
        lines->AddTail(line.release());
    }
    return lines.release();
}

void CText::SetSpaceWidthAuto(double width, double target)
{
    const int bytes = m_string.GetLength();
    const int characters = CountShiftJisChars(m_string);
    const double natural = bytes * width / 2.0;
    // An empty string has no characters to narrow: it keeps the width it is given.
    if (natural >= target && bytes > 0) {
        m_width = target / (bytes / 2.0);
        m_spacing = 0.0;
        return;
    }
    m_width = width;
    m_spacing = characters >= 2 ? (target - natural) / (characters - 1) : 0.0;
}

// ---- Symbol codes -----------------------------------------------------------------------------------

int CText::IsTextWithSymbol() const
{
    if (m_string.GetLength() < kSymbolCodeLength || m_string[0] != kSymbolEscape)
        return 0;
    const char letter = m_string[1];
    return letter == 'c' || letter == 'r' || letter == 't' ? 1 : 0;
}

CString CText::GetSymbolCode() const { return IsTextWithSymbol() ? m_string.Left(kSymbolCodeLength) : CString(); }

CString CText::WithoutSymbolCode() const
{
    return IsTextWithSymbol() ? m_string.Mid(kSymbolCodeLength) : m_string;
}

CString CText::GetDxfString(CString* value, CString& /*buffer*/) { return value ? *value : CString(); }

// ---- Archive ----------------------------------------------------------------------------------------

void CText::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    if (ar.IsStoring()) {
        // A stroke-font text names no system face.
        if (m_charset == kStrokeFontCharset)
            m_fontName.Empty();
        ar << m_origin.x << m_origin.y << m_width << m_height << m_spacing << m_angle;
        ar << (DWORD)m_position;
        ar << m_string << m_fontName;
        ar << m_charset;
        return;
    }
    DWORD position = 0;
    ar >> m_origin.x >> m_origin.y >> m_width >> m_height >> m_spacing >> m_angle;
    ar >> position;
    m_position = position;
    ar >> m_string >> m_fontName;
    ar >> m_charset;
    SetMultilineFlag();
}
