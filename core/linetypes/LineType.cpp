// CLineType and the DXF conversions of line types: linetype names, lineweights and colour numbers.
#include "core/linetypes/LineType.h"

#include "core/geometry/Constants.h"
#include "core/linetypes/TextScan.h"

#include <cstdint>

namespace {

// DXF linetype names and the styles they give; any other name is solid.
struct DxfLinetypeName {
    const char* name;
    int style;
};
constexpr DxfLinetypeName kDxfLinetypeNames[] = {
    {"BYBLOCK", -1},
    {"HIDDEN", kStyleDashed},    {"HIDDEN2", kStyleDashed},    {"HIDDENX2", kStyleDashed},
    {"DASHED", kStyleDashed},    {"DASHED2", kStyleDashed},    {"DASHEDX2", kStyleDashed},
    {"CENTER", kStyleDashed},    {"CENTER2", kStyleDashed},    {"CENTERX2", kStyleDashed},
    {"PHANTOM", kStyleDashed},   {"PHANTOM2", kStyleDashed},   {"PHANTOMX2", kStyleDashed},
    {"DOT", kStyleDotted},       {"DOT2", kStyleDotted},       {"DOTX2", kStyleDotted},
    {"DASHDOT", kStyleDashDot},  {"DASHDOT2", kStyleDashDot},  {"DASHDOTX2", kStyleDashDot},
    {"BORDER", kStyleDashDot},   {"BORDER2", kStyleDashDot},   {"BORDERX2", kStyleDashDot},
    {"DIVIDE", kStyleDashDotDot}, {"DIVIDE2", kStyleDashDotDot}, {"DIVIDEX2", kStyleDashDotDot},
};

// The colours of DXF numbers 1..9.
constexpr COLORREF kDxfBasicColours[] = {
    RGB(255, 0, 0),     RGB(255, 255, 0), RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 0, 255),
    RGB(255, 0, 255),   RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192),
};

// The colours GetRGBToDxf matches exactly; position p gives the number p + 1 (black stands for 7,
// the colour that shows black on white paper).
constexpr COLORREF kDxfExactColours[] = {
    RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 0, 255),
    RGB(255, 0, 255), RGB(0, 0, 0),     RGB(128, 128, 128), RGB(192, 192, 192),
};

struct ColourPair {
    COLORREF from;
    COLORREF to;
};
constexpr ColourPair kReverseColours[] = {
    {RGB(0, 0, 255), RGB(0, 255, 255)},     {RGB(0, 255, 0), RGB(0, 128, 0)},
    {RGB(255, 0, 0), RGB(128, 0, 0)},       {RGB(255, 0, 255), RGB(255, 0, 255)},
    {RGB(0, 255, 255), RGB(0, 0, 255)},     {RGB(0, 0, 128), RGB(0, 0, 255)},
    {RGB(255, 255, 0), RGB(255, 255, 0)},   {RGB(0, 128, 0), RGB(0, 255, 0)},
    {RGB(128, 0, 0), RGB(255, 0, 0)},       {RGB(128, 128, 128), RGB(192, 192, 192)},
    {RGB(192, 192, 192), RGB(128, 128, 128)}, {RGB(0, 0, 0), RGB(255, 255, 255)},
    {RGB(255, 255, 255), RGB(0, 0, 0)},
};

// Low byte of a channel computed in floating point and truncated.
int ChannelByte(double value)
{
    return (int)value & 0xFF;
}

// The colour of a hue-shade number 10..249: hue = number / 10, shade = number % 10.
COLORREF HueShadeColour(int aci)
{
    const int hue = aci / 10;
    const int shade = aci % 10;
    int base[3] = {0, 0, 0};   // red, green, blue
    if (hue <= 8) {
        const int k = hue - 1;
        base[0] = (8 - k) * 64;
        base[1] = k * 64;
    } else if (hue <= 16) {
        const int k = hue - 9;
        base[1] = (8 - k) * 64;
        base[2] = k * 64;
    } else {
        const int k = hue - 17;
        base[0] = k * 64;
        base[2] = (8 - k) * 64;
    }
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        const int capped = base[i] > 255 ? 255 : base[i];
        // Even shades darken the pure colour; odd ones first pale it halfway towards white.
        const double value = (shade % 2 == 0) ? capped * (double)(10 - shade) / 10.0
                                              : (capped + 256) / 2.0 * (double)(11 - shade) / 10.0;
        channel[i] = ChannelByte(value);
    }
    return RGB(channel[0], channel[1], channel[2]);
}

int ChannelDistance(int a, int b)
{
    return a > b ? a - b : b - a;
}

int ColourDistance(COLORREF a, COLORREF b)
{
    return ChannelDistance(GetRValue(a), GetRValue(b)) + ChannelDistance(GetGValue(a), GetGValue(b)) +
           ChannelDistance(GetBValue(a), GetBValue(b));
}

}  // namespace

CLineType::CLineType() = default;

CLineType::CLineType(CString name, int style, int width, COLORREF colour, int id)
    : m_id(id), m_name(name), m_style(style), m_width(width)
{
}

CLineType::~CLineType() = default;

void CLineType::AutoNaming()
{
}

void CLineType::NameCnv(bool toBlank)
{
    if (toBlank)
        m_name.Replace('~', ' ');
    else
        m_name.Replace(' ', '~');
}

int CLineType::GetLTypeFromDxf(CString name)
{
    // DXF names are not case-sensitive: other programs write "Dashed" and "ByBlock".
    for (const DxfLinetypeName& entry : kDxfLinetypeNames) {
        if (name.CompareNoCase(entry.name) == 0)
            return entry.style;
    }
    return kStyleSolid;
}

int CLineType::GetLWeightFromDxf(CString value)
{
    const int weight = LeadingInt(value);
    for (int position = 0; position < 9; ++position) {
        // Hundredths of a millimetre, the bias keeping 0.13 x 100 from truncating to 12.
        const int hundredths = (int)(kLineWidthsMm[position] * 100.0 + 0.000005);
        if (hundredths >= weight)
            return position + 1;
    }
    return 9;
}

COLORREF CLineType::GetLColorFromDxf(int aci)
{
    // A negative number is a layer that is switched off; its colour is the number's magnitude.
    if (aci < 0)
        aci = aci == INT32_MIN ? 0 : -aci;
    if (aci == 0 || aci > 255)
        return RGB(255, 255, 255);
    if (aci <= 9)
        return kDxfBasicColours[aci - 1];
    if (aci >= 250) {
        const int grey = (aci - 250) * 255 / 5;
        return RGB(grey, grey, grey);
    }
    return HueShadeColour(aci);
}

LONG CLineType::GetRGBToDxf(UINT colour)
{
    for (int position = 0; position < (int)(sizeof kDxfExactColours / sizeof kDxfExactColours[0]); ++position) {
        if (colour == kDxfExactColours[position])
            return position + 1;
    }
    const int red = GetRValue(colour);
    if (red == GetGValue(colour) && red == GetBValue(colour)) {
        if (red == 255)
            return 7;
        return (LONG)(red * 5.0 / 255.0) + 250;
    }
    // The nearest hue-shade number: the pure hues first, then the shades in ascending order.
    int best = 10;
    int bestDistance = 1000;
    auto consider = [&](int aci) {
        const int distance = ColourDistance(colour, GetLColorFromDxf(aci));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = aci;
        }
        return distance == 0;
    };
    for (int aci = 10; aci <= 240; aci += 10) {
        if (consider(aci))
            return aci;
    }
    for (int aci = 11; aci <= 249; ++aci) {
        if (aci % 10 != 0 && consider(aci))
            return aci;
    }
    return best;
}

COLORREF CLineType::GetReverseColor(COLORREF colour)
{
    for (const ColourPair& pair : kReverseColours) {
        if (colour == pair.from)
            return pair.to;
    }
    return RGB(0, 0, 0);
}
