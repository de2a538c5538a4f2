// The text of the Cairo surface: faces found through fontconfig once per family, weight and slant, and
// runs drawn in the fixed cells of TextMetrics.h, glyph by glyph from the named face or the fallback.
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
const char* const kFallbackFace = "IPAGothic";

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

// Family names compare as fontconfig compares them: blanks and the case of ASCII letters ignored.
bool SameFamily(const std::string& a, const std::string& b)
{
    auto folded = [](const std::string& name) {
        std::string out;
        for (char c : name)
            if (c != ' ')
                out += (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
        return out;
    };
    return folded(a) == folded(b);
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
    if (family.empty())
        return Copy(Find(kFallbackFace, weight, italic));
    LoadFontConfiguration();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    bool known = false;
    FcChar8* name = nullptr;
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        known = known || SameFamily(reinterpret_cast<const char*>(name), family);
    if (!known && family != kFallbackFace) {
        if (match)
            FcPatternDestroy(match);
        return Copy(Find(kFallbackFace, weight, italic));
    }
    Face face;
    if (!match) {
        // No fonts at all: Cairo's own choice.
        face.face = cairo_toy_font_face_create(family.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                               weight >= FW_SEMIBOLD ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        return face;
    }
    face.face = cairo_ft_font_face_create_for_pattern(match);
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset)
        face.charset = FcCharSetCopy(charset);
    FcPatternDestroy(match);
    return face;
}

CCairoSurface::Fonts::Face CCairoSurface::Fonts::Copy(const Face& face)
{
    return Face{cairo_font_face_reference(face.face), face.charset ? FcCharSetCopy(face.charset) : nullptr};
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
    const Fonts::Face& fallback = m_fonts->Find(kFallbackFace, weight, italic);
    double emHeight = std::clamp((double)cell.height, 1.0, kMaxFontSize);
    double emWidth = state.font.lfWidth != 0 ? std::clamp(2.0 * cell.width, 1.0, kMaxFontSize) : emHeight;
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, emWidth, emHeight);
    SetColor(cr, state.textColor);
    const Fonts::Face* current = nullptr;
    std::vector<cairo_glyph_t> glyphs;
    auto flush = [&]() {
        if (!glyphs.empty())
            canvas.ShowGlyphs(glyphs.data(), (int)glyphs.size());
        glyphs.clear();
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
