// Drawing of texts: MyTextOut puts one line on a screen, printer or plotter, with its symbol frame, in
// the stroke font or a system font whose characters it places one by one; CText::Draw calls it per line.
#include "core/entities/Text.h"

#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/draw/StrokeFont.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

// On the screen a text lower than this many pixels is drawn as its outline.
constexpr double kMinReadablePixels = 4.0;
// A font cell smaller than one device unit draws nothing.
constexpr double kMinFontUnits = 1.0;
// Tenths of a degree per degree, and per full turn, of a font's escapement.
constexpr double kEscapementPerDegree = 10.0;
constexpr double kEscapementTurn = 3600.0;
// The triangle frame is drawn at this share of the frame radius.
constexpr double kTriangleFrameShare = 0.8;
// The font of a text: weight any, raster output precision, clip precision for rotated fonts, proof
// quality, fixed pitch in the roman family.
constexpr int kFontWeightAny = 0;
constexpr BYTE kFontOutPrecision = OUT_RASTER_PRECIS;
constexpr BYTE kFontClipPrecision = CLIP_LH_ANGLES | CLIP_TT_ALWAYS;
constexpr BYTE kFontQuality = PROOF_QUALITY;
constexpr BYTE kFontPitchAndFamily = FIXED_PITCH | FF_ROMAN;
// The stroke font draws when asked with this; it steps nothing along y per character.
constexpr int kStrokeFontDraw = 7;
constexpr double kStrokeFontLineStep = 0.0;

// The escapement of a font at angle degrees, truncated towards zero; an angle beyond the int range
// first loses its whole turns (which leave the direction as it is), one that is no number gives 0.
int EscapementOf(double degrees, double sign)
{
    double tenths = sign * degrees * kEscapementPerDegree;
    if (!std::isfinite(tenths))
        return 0;
    if (std::fabs(tenths) >= (double)INT_MAX)
        tenths = std::fmod(tenths, kEscapementTurn);
    return (int)tenths;
}

// A font size in device units as an int, or 0 when it is below one unit, no number or beyond the
// int range: such a font draws nothing.
int FontUnits(double units)
{
    if (!(units >= kMinFontUnits) || units >= (double)INT_MAX)
        return 0;
    return (int)units;
}

} // namespace

void MyTextOut(CDC* dc, CWnd* view, CText* text, int frameOnly, int mode)
{
    if (!dc || !text)
        return;
    // 1. A transform and something to draw.
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (!vi || text->m_string.IsEmpty())
        return;
    // 2. The pen, which also gives the text colour.
    text->SelectPen(dc, view, mode);

    // 3. The symbol frame around the outline as it stands; a text with a symbol is horizontal from now on.
    CString line = text->m_string;
    if (text->IsTextWithSymbol()) {
        const CString code = text->GetSymbolCode();
        line = text->WithoutSymbolCode();
        text->m_angle = 0.0;
        CDPoint centre;
        double radius = 0.0;
        text->SymbolFrame(centre, radius);
        if (code == "\\c")
            MyCircle(dc, vi, &centre, radius);
        else if (code == "\\r")
            MyRect2(dc, vi, &centre, radius);
        else
            MyTriangle(dc, vi, &centre, kTriangleFrameShare * radius);
    }

    // 4. Device units per millimetre and the escapement's sign, by the device.
    const double degrees = text->m_angle / kPi * 180.0;
    double scale = vi->m_dZoom;
    double sign = 1.0;
    switch (vi->GetDcType()) {
    case kDcPrinter:
        scale = vi->GetPrintScale() * kDeviceUnitsPerMm;
        sign = -1.0;
        break;
    case kDcTenthMmYDown:
        scale = kDeviceUnitsPerMm;
        break;
    case kDcTenthMmYUp:
        scale = kDeviceUnitsPerMm;
        sign = -1.0;
        break;
    default:
        break;
    }
    const int escapement = EscapementOf(degrees, sign);

    // 5. On the screen: the outline alone for a preview or a text too small to read.
    const bool screen = vi->GetDcType() != kDcPrinter && vi->GetDcType() != kDcTenthMmYDown &&
                        vi->GetDcType() != kDcTenthMmYUp;
    if (screen && (frameOnly || text->m_height * vi->m_dZoom < kMinReadablePixels)) {
        CDPoint zero(0.0, 0.0);
        text->m_outline.Draw(dc, view, mode, &zero, 1);
        return;
    }

    // 6. The stroke font.
    if (text->m_charset == kStrokeFontCharset) {
        // The stroke font walks a string of its own that ends in a terminator.
        std::string characters(line.GetString(), (size_t)line.GetLength());
        Kv_disp(vi, dc, characters.data(), kStrokeFontDraw, text->m_origin.x, text->m_origin.y, text->m_width,
                text->m_height, text->m_spacing, kStrokeFontLineStep, degrees, text->m_position, text->GetWidth());
        return;
    }

    // 7.1 The font cell: a single-byte character wide.
    const int fontWidth = FontUnits(text->m_width * scale * 0.5);
    const int fontHeight = FontUnits(scale * text->m_height);
    if (fontWidth == 0 || fontHeight == 0)
        return;
    // 7.2 The font for the text's size and angle.
    CFont font;
    if (!font.CreateFont(fontHeight, fontWidth, escapement, 0, kFontWeightAny, FALSE, FALSE, FALSE,
                         (BYTE)(text->m_charset & 0xFF), kFontOutPrecision, kFontClipPrecision, kFontQuality,
                         kFontPitchAndFamily, text->m_fontName.GetString()))
        return;
    CFont* previous = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_BOTTOM);

    // 7.3 The advance of a double-byte (full) and a single-byte (half) character.
    const double angle = text->m_angle;
    const double w = text->m_width;
    const double sp = text->m_spacing;
    const double h = text->m_height;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    int doubleByte = 0;
    CountShiftJisChars(line, &doubleByte);
    const int singleByte = line.GetLength() - 2 * doubleByte;
    const CDPoint full((w + sp) * cosA, (w + sp) * sinA);
    const CDPoint half((w / 2.0 + sp) * cosA, (w / 2.0 + sp) * sinA);

    // 7.4 The alignment offset: the spacing after the last character is no part of the line.
    CDPoint offset(0.0, 0.0);
    const CDPoint run(doubleByte * full.x + singleByte * half.x, doubleByte * full.y + singleByte * half.y);
    switch (text->m_position & kTextHorizontalMask) {
    case kTextCentre:
        offset.SetXY(run.x / 2.0 - sp * cosA / 2.0, run.y / 2.0 - sp * sinA / 2.0);
        break;
    case kTextRight:
        offset.SetXY(run.x - sp * cosA, run.y - sp * sinA);
        break;
    default:
        break;
    }
    const double upX = std::cos(angle + kHalfPi);
    const double upY = std::sin(angle + kHalfPi);
    switch (text->m_position & kTextVerticalMask) {
    case kTextMiddle:
        offset.x += h / 2.0 * upX;
        offset.y += h / 2.0 * upY;
        break;
    case kTextTop:
        offset.x += h * upX;
        offset.y += h * upY;
        break;
    default:
        break;
    }

    // 7.5 Each character at its own place along the baseline.
    CDPoint at(text->m_origin.x - offset.x, text->m_origin.y - offset.y);
    const int length = line.GetLength();
    for (int i = 0; i < length;) {
        const bool wide = IsDBCSLeadByte((BYTE)line[i]) && i + 1 < length;
        const int bytes = wide ? 2 : 1;
        const CPoint device = vi->PapToView(&at);
        dc->TextOut(device.x, device.y, line.GetString() + i, bytes);
        const CDPoint& advance = IsDBCSLeadByte((BYTE)line[i]) ? full : half;
        at.x += advance.x;
        at.y += advance.y;
        i += bytes;
    }
    // 7.6
    dc->SelectObject(previous);
}

void CText::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int /*all*/)
{
    // The text is drawn at its origin moved by +offset, whatever the point flags say.
    const CDPoint origin = m_origin;
    if (offset) {
        m_origin.x += offset->x;
        m_origin.y += offset->y;
    }
    RecalcRect();
    const int frameOnly = mode == kDrawRubber ? 1 : 0;
    if (m_multiline) {
        const OwnedList lines(SeparateByLRLF());
        for (CStroke* line : ListEntities(*lines))
            MyTextOut(dc, view, static_cast<CText*>(line), frameOnly, mode);
    } else {
        MyTextOut(dc, view, this, frameOnly, mode);
    }
    m_origin = origin;
    RecalcRect();
}
