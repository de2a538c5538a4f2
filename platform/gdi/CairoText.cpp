// The text of the Cairo surface: faces found through fontconfig once per family, weight and slant, and
// runs drawn in the fixed cells of TextMetrics.h, glyph by glyph from the named face or the fallback; on an
// SVG page as text elements that place each character in its cell.
#include "platform/gdi/CairoDrawing.h"

#include "platform/base/String.h"
#include "platform/gdi/TextMetrics.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace cairo_detail;

namespace {

// Cairo keeps path coordinates in 24.8 fixed point: text farther out than this (device units) is not
// handed over. FreeType refuses sizes from 2^16 on, and a refusal spoils the face for every later size,
// so fonts stay well below.
constexpr double kSafeExtent = 1 << 21;
constexpr double kMaxFontSize = 1 << 14;

// The faces tried in turn for a family that is not installed: Japanese faces that Linux systems carry.
const char* const kFallbackOrder[] = {"IPAGothic", "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "Noto Sans JP",
                                      "Source Han Sans JP", "TakaoGothic", "VL Gothic", "IPAMincho", "IPAexMincho",
                                      "Noto Serif CJK JP"};

// The first code point of UTF-8 text (0 for none).
char32_t FirstCodePoint(const std::string& utf8)
{
    if (utf8.empty())
        return 0;
    unsigned char lead = (unsigned char)utf8[0];
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra && i < (int)utf8.size(); ++i)
        value = (value << 6) | ((unsigned char)utf8[(size_t)i] & 0x3F);
    return value;
}

// Loads fontconfig's configuration and font list once. Fontconfig loses a few bytes while it reads its
// configuration files; that loss is its own and not reported by the leak checker.
void LoadFontConfiguration()
{
    static const bool loaded = [] {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        bool done = FcInit() != FcFalse;
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        return done;
    }();
    (void)loaded;
}

// A family name as names are compared: blanks (the ideographic one too) left out, full-width letters and
// digits made half-width, ASCII letters lower case. "ＭＳ ゴシック" and "ms ゴシック" read alike.
std::string FoldedFamily(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = (unsigned char)utf8[i];
        if (c == 0xEF && i + 2 < utf8.size() && ((unsigned char)utf8[i + 1] == 0xBC || (unsigned char)utf8[i + 1] == 0xBD)) {
            // U+FF01 .. U+FF5E: full-width forms of '!' .. '~'.
            unsigned value = (((unsigned char)utf8[i + 1] & 0x3F) << 6) | ((unsigned char)utf8[i + 2] & 0x3F);
            if (value >= 0xF01 && value <= 0xF5E) {
                c = (unsigned char)(value - 0xF01 + '!');
                i += 2;
            }
        } else if (c == 0xE3 && i + 2 < utf8.size() && (unsigned char)utf8[i + 1] == 0x80 && (unsigned char)utf8[i + 2] == 0x80) {
            i += 2;     // U+3000
            continue;
        }
        if (c == ' ')
            continue;
        out += (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : (char)c;
    }
    return out;
}

bool SameFamily(const std::string& a, const std::string& b)
{
    return FoldedFamily(a) == FoldedFamily(b);
}

// The generic family whose Japanese face stands in for one of Windows's Japanese faces (null for other
// names). The names are folded as FoldedFamily folds them and written as UTF-8.
const char* JapaneseGenericFamily(const std::string& family)
{
    struct Stand {
        const char8_t* folded;
        const char* generic;
    };
    static const Stand kStands[] = {
        {u8"msゴシック", "sans-serif"}, {u8"msgothic", "sans-serif"}, {u8"mspゴシック", "sans-serif"},
        {u8"mspgothic", "sans-serif"},  {u8"msuigothic", "sans-serif"}, {u8"メイリオ", "sans-serif"},
        {u8"meiryo", "sans-serif"},     {u8"meiryoui", "sans-serif"},   {u8"游ゴシック", "sans-serif"},
        {u8"yugothic", "sans-serif"},   {u8"ms明朝", "serif"},          {u8"msmincho", "serif"},
        {u8"msp明朝", "serif"},          {u8"mspmincho", "serif"},       {u8"游明朝", "serif"},
        {u8"yumincho", "serif"},
    };
    std::string folded = FoldedFamily(family);
    for (const Stand& stand : kStands)
        if (folded == reinterpret_cast<const char*>(stand.folded))
            return stand.generic;
    return nullptr;
}

// Fontconfig's best face for the family (in the language when given), null when it has no fonts.
FcPattern* BestFont(const char* family, const char* language, int weight, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (language)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// Whether the font is of the family (fontconfig gives its nearest font when the family is missing).
bool IsOfFamily(FcPattern* font, const std::string& family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (SameFamily(reinterpret_cast<const char*>(name), family))
            return true;
    return false;
}

// Whether the font draws Japanese: kana and the commonest kanji.
bool DrawsJapanese(FcPattern* font)
{
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return false;
    for (FcChar32 c : {0x3042u, 0x30A2u, 0x65E5u, 0x672Cu})
        if (!FcCharSetHasChar(charset, c))
            return false;
    return true;
}

} // namespace

// ---- Faces -----------------------------------------------------------------------------------------

CCairoSurface::Fonts::~Fonts()
{
    for (auto& [key, face] : faces) {
        cairo_font_face_destroy(face.face);
        if (face.charset)
            FcCharSetDestroy(face.charset);
    }
}

const CCairoSurface::Fonts::Face& CCairoSurface::Fonts::Find(const std::string& family, int weight, bool italic)
{
    std::string key = family + '\n' + std::to_string(weight) + (italic ? "i" : "");
    auto found = faces.find(key);
    if (found != faces.end())
        return found->second;
    Face face = Match(family, weight, italic);
    return faces.emplace(key, face).first->second;
}

CCairoSurface::Fonts::Face CCairoSurface::Fonts::Match(const std::string& family, int weight, bool italic)
{
    LoadFontConfiguration();
    FcPattern* match = nullptr;
    auto take = [&](FcPattern* font, bool fits) {
        if (font && fits) {
            match = font;
            return true;
        }
        if (font)
            FcPatternDestroy(font);
        return false;
    };
    if (!family.empty()) {
        FcPattern* font = BestFont(family.c_str(), nullptr, weight, italic);
        if (!take(font, font && IsOfFamily(font, family))) {
            const char* generic = JapaneseGenericFamily(family);
            font = generic ? BestFont(generic, "ja", weight, italic) : nullptr;
            take(font, font && DrawsJapanese(font));
        }
    }
    for (const char* name : kFallbackOrder) {
        if (match)
            break;
        FcPattern* font = BestFont(name, nullptr, weight, italic);
        take(font, font && IsOfFamily(font, name));
    }
    // No Japanese face of the order: fontconfig's Japanese choice, else Cairo's own.
    if (!match && !(match = BestFont("sans-serif", "ja", weight, italic))) {
        Face face;
        face.face = cairo_toy_font_face_create(family.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                               weight >= FW_SEMIBOLD ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        return face;
    }
    Face face;
    face.face = cairo_ft_font_face_create_for_pattern(match);
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset)
        face.charset = FcCharSetCopy(charset);
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(name);
    FcPatternDestroy(match);
    return face;
}

// ---- Text ------------------------------------------------------------------------------------------

void CCairoSurface::Text(const DrawState& state, const TextRun& run)
{
    Scope scope(*this, state);
    if (!scope)
        return;
    cairo_t* cr = scope.Context();
    CCairoCanvas& canvas = scope.Canvas();
    RECT rect = NormalizedRect(run.rect);
    if (run.options & ETO_OPAQUE) {
        AddBox(cr, scope.Area(), rect.left, rect.top, rect.right, rect.bottom);
        SetColor(cr, state.bkColor);
        canvas.Fill();
        cairo_new_path(cr);
    }
    if (run.options & ETO_CLIPPED) {
        AddBox(cr, scope.Area(), rect.left, rect.top, rect.right, rect.bottom);
        canvas.Clip();
    }
    // Text whose reference point lies beyond half the safe box is out of sight; offsets within the
    // run are kept to a quarter of it, so that a turned run stays inside the box too.
    const double reach = kSafeExtent / 4;
    if (run.text.empty() || std::fabs((double)run.origin.x) > 2 * reach || std::fabs((double)run.origin.y) > 2 * reach)
        return;

    // 1. The characters (one byte, or a lead byte with its follower) and their cells.
    struct Character {
        size_t offset;
        size_t size;
        double x;            // left edge from the run's left edge
    };
    const std::string& text = run.text;
    bool advancesGiven = run.advances.size() >= text.size();
    TextCell cell = FontCell(state.font);
    std::vector<Character> characters;
    double width = 0;
    for (size_t i = 0; i < text.size();) {
        size_t size = IsDBCSLeadByte((BYTE)text[i]) && i + 1 < text.size() ? 2 : 1;
        characters.push_back(Character{i, size, width});
        for (size_t b = i; b < i + size; ++b)
            width += advancesGiven ? (double)run.advances[b] : (double)cell.width;
        i += size;
    }

    // 2. The run's box from the reference point by the alignment, turned by the escapement.
    double left = 0, top = 0;
    if ((state.textAlign & TA_CENTER) == TA_CENTER)
        left = -width / 2;
    else if (state.textAlign & TA_RIGHT)
        left = -width;
    if ((state.textAlign & TA_BASELINE) == TA_BASELINE)
        top = -cell.ascent;
    else if (state.textAlign & TA_BOTTOM)
        top = -cell.height;
    double baseline = top + cell.ascent;
    auto inReach = [&](double v) { return std::clamp(v, -reach, reach); };
    cairo_translate(cr, run.origin.x, run.origin.y);
    if (state.font.lfEscapement % 3600 != 0)
        cairo_rotate(cr, -(state.font.lfEscapement % 3600) * kPi / 1800);
    if (state.bkMode == OPAQUE) {
        cairo_rectangle(cr, inReach(left), inReach(top), inReach(left + width) - inReach(left),
                        inReach(top + cell.height) - inReach(top));
        SetColor(cr, state.bkColor);
        canvas.Fill();
        cairo_new_path(cr);
    }

    // 3. The glyphs, each character at the left of its cell, from the named face or the fallback.
    std::string family = Utf8FromCp932(std::string_view(state.font.lfFaceName, strnlen(state.font.lfFaceName, LF_FACESIZE)));
    int weight = std::clamp(state.font.lfWeight == FW_DONTCARE ? FW_NORMAL : (int)state.font.lfWeight, 1, 1000);
    bool italic = state.font.lfItalic != 0;
    const Fonts::Face& named = m_fonts->Find(family, weight, italic);
    const Fonts::Face& fallback = m_fonts->Find(std::string(), weight, italic);    // the fallback order's
    double emHeight = std::clamp((double)cell.height, 1.0, kMaxFontSize);
    double emWidth = state.font.lfWidth != 0 ? std::clamp(2.0 * cell.width, 1.0, kMaxFontSize) : emHeight;
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, emWidth, emHeight);
    SetColor(cr, state.textColor);
    const Fonts::Face* current = nullptr;
    std::vector<cairo_glyph_t> glyphs;
    CCairoCanvas::TextSpan span;
    span.emWidth = emWidth;
    span.emHeight = emHeight;
    span.baseline = baseline;
    auto flush = [&]() {
        if (!glyphs.empty())
            canvas.ShowText(glyphs.data(), (int)glyphs.size(), span);
        glyphs.clear();
        span.characters.clear();
    };
    for (const Character& character : characters) {
        double x = left + character.x;
        if (std::fabs(x) > reach || (unsigned char)text[character.offset] < 0x20)
            continue;
        std::string utf8 = Utf8FromCp932(std::string_view(text.data() + character.offset, character.size));
        char32_t codePoint = FirstCodePoint(utf8);
        const Fonts::Face* face = !named.Has(codePoint) && fallback.Has(codePoint) ? &fallback : &named;
        if (face != current) {
            flush();
            current = face;
            span.family = face->family;
            cairo_set_font_face(cr, face->face);
            cairo_set_font_matrix(cr, &fontMatrix);
        }
        cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
        cairo_glyph_t* found = nullptr;
        int foundCount = 0;
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), (int)utf8.size(), &found, &foundCount, nullptr,
                                             nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
            continue;
        for (int g = 0; g < foundCount; ++g)
            glyphs.push_back(cairo_glyph_t{found[g].index, x + found[g].x, baseline + found[g].y});
        if (foundCount > 0)
            span.characters.emplace_back(std::move(utf8), x);
        cairo_glyph_free(found);
    }
    flush();

    // 4. Underline and strike-out across the run.
    double thickness = std::max(1.0, emHeight / 16);
    auto rule = [&](double y) {
        cairo_rectangle(cr, inReach(left), inReach(y - thickness / 2), inReach(left + width) - inReach(left), thickness);
        canvas.Fill();
        cairo_new_path(cr);
    };
    if (state.font.lfUnderline)
        rule(baseline + std::max(1.0, cell.descent / 2.0));
    if (state.font.lfStrikeOut)
        rule(baseline - cell.ascent / 3.0);
}
