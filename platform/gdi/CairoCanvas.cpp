// CCairoCanvas: painting and clipping on Cairo's target, or the same read back from the Cairo context and
// written as SVG figures, clips and images.
#include "platform/gdi/CairoCanvas.h"

#include "platform/gdi/SvgPage.h"
#include "platform/gdi/SvgPathData.h"

#include <algorithm>
#include <cmath>

namespace {

// The stroke looks whose attributes are kept.
constexpr size_t kWrittenLooks = 8;

// A colour as "#rrggbb".
std::string ColorText(double red, double green, double blue)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text = "#";
    for (double channel : {red, green, blue}) {
        // The channel is clamped before scaling, so the value stays within 0 to 255 and both hex
        // digits stay in range. A channel of 0.5 gives 127.5, rounds to 128 and is written as
        // "80".
        int value = (int)std::lround(std::clamp(channel, 0.0, 1.0) * 255);
        text += kHex[value >> 4];
        text += kHex[value & 15];
    }
    return text;
}

// The context's colour and its alpha (black for a source that is not a colour).
void ReadSourceColor(cairo_t* cr, double& red, double& green, double& blue, double& alpha)
{
    red = green = blue = 0;
    alpha = 1;
    if (cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha) != CAIRO_STATUS_SUCCESS)
        red = green = blue = 0, alpha = 1;
}

// The context's colour: "#rrggbb" and its alpha.
std::string SourceColor(cairo_t* cr, double& alpha)
{
    double red, green, blue;
    ReadSourceColor(cr, red, green, blue, alpha);
    return ColorText(red, green, blue);
}

// The text begins with a space, so calls can follow one another on attributes already written. The
// name goes in as it is, without escaping.
void AppendAttribute(std::string& text, const char* name, double value)
{
    text += ' ';
    text += name;
    text += "=\"";
    CSvgPage::AppendNumber(text, value);
    text += '"';
}

// A length of the user space in device units, as the context's transform scales it.
double DeviceLength(cairo_t* cr, double length)
{
    // The length is laid along the user space's x axis and transformed as a distance, so a
    // translation has no effect. Hypot makes the result independent of rotation: a length of 3
    // under a scale of 2 and a quarter turn becomes (0, 6) and gives 6.
    double dx = length, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// The image a context's source holds and how it is placed, PNG-encoded for the page.
struct SourceImage {
    std::string png;
    int width = 0;
    int height = 0;
    double matrix[6]{};     // from the image's pixels to the device
    bool smooth = true;

    bool Read(cairo_t* cr)
    {
        cairo_pattern_t* source = cairo_get_source(cr);
        // The pattern keeps ownership of this surface; the pointer is borrowed and must not be
        // destroyed here.
        cairo_surface_t* image = nullptr;
        if (cairo_pattern_get_surface(source, &image) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
            return false;
        width = cairo_image_surface_get_width(image);
        height = cairo_image_surface_get_height(image);
        cairo_matrix_t toPattern, toDevice, placement;
        // A pattern's matrix leads from user space to the image, so it is inverted before the
        // context's transform is applied after it. An image set at (10, 20) under a scale of 2 has
        // its first pixel corner at (20, 40) on the device. This needs the transform that was in
        // force when the source was set.
        cairo_pattern_get_matrix(source, &toPattern);
        if (cairo_matrix_invert(&toPattern) != CAIRO_STATUS_SUCCESS)
            return false;
        cairo_get_matrix(cr, &toDevice);
        cairo_matrix_multiply(&placement, &toPattern, &toDevice);
        const double values[6] = {placement.xx, placement.yx, placement.xy, placement.yy, placement.x0, placement.y0};
        std::copy(values, values + 6, matrix);
        smooth = cairo_pattern_get_filter(source) != CAIRO_FILTER_NEAREST;
        // Cairo may hand over the PNG in several chunks, so each is added to the end. The string
        // has to be empty at the start, which means one Read per object.
        auto append = [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        };
        return cairo_surface_write_to_png_stream(image, append, &png) == CAIRO_STATUS_SUCCESS;
    }
};

} // namespace

void CCairoCanvas::GivePolyline(const POINT* points, size_t count)
{
    if (!m_page)
        return;
    m_pathData.clear();
    AppendPolylinePathData(m_pathData, points, count);
    // From here CurrentPathData returns the polyline's text without touching the context, so
    // several figures can share it.
    m_pathGiven = true;
}

// The reference is to m_pathData and holds only until the next call that rewrites it; callers use
// or copy it at once.
const std::string& CCairoCanvas::CurrentPathData()
{
    if (m_pathGiven)
        return m_pathData;
    // The path in device units, whatever transform is in force.
    cairo_matrix_t saved;
    // Cairo hands out path coordinates in the current user space, so the transform is set to
    // identity for the copy and put back straight after. An identity transform skips both changes.
    cairo_get_matrix(m_cr, &saved);
    const bool identity = saved.xx == 1 && saved.yx == 0 && saved.xy == 0 && saved.yy == 1 && saved.x0 == 0 &&
                          saved.y0 == 0;
    if (!identity)
        cairo_identity_matrix(m_cr);
    cairo_path_t* path = cairo_copy_path(m_cr);
    if (!identity)
        cairo_set_matrix(m_cr, &saved);
    m_pathData.clear();
    AppendCairoPathData(m_pathData, path);
    cairo_path_destroy(path);
    return m_pathData;
}

std::string CCairoCanvas::FillAttributes(double opacity) const
{
    double alpha = 1;
    std::string text = "fill=\"" + SourceColor(m_cr, alpha) + "\"";
    if (cairo_get_fill_rule(m_cr) == CAIRO_FILL_RULE_EVEN_ODD)
        text += " fill-rule=\"evenodd\"";
    // The colour's own alpha and the opacity multiply: 0.5 and 0.5 are written as 0.25. A product
    // of 1 is SVG's default and is left out.
    if (alpha * opacity < 1)
        AppendAttribute(text, "fill-opacity", alpha * opacity);
    return text;
}

void CCairoCanvas::ReadStrokeLook(StrokeLook& look) const
{
    ReadSourceColor(m_cr, look.red, look.green, look.blue, look.alpha);
    look.width = DeviceLength(m_cr, cairo_get_line_width(m_cr));
    look.cap = cairo_get_line_cap(m_cr);
    look.join = cairo_get_line_join(m_cr);
    look.miterLimit = cairo_get_miter_limit(m_cr);
    // The look is reused from stroke to stroke, so each field is overwritten, the dashes and both
    // offsets too. A value left from the stroke before would make equal looks compare as
    // different.
    look.dashes.resize((size_t)std::max(0, cairo_get_dash_count(m_cr)));
    look.dashOffset = look.deviceDashOffset = 0;
    if (!look.dashes.empty()) {
        cairo_get_dash(m_cr, look.dashes.data(), &look.dashOffset);
        for (double& dash : look.dashes)
            dash = DeviceLength(m_cr, dash);
        look.deviceDashOffset = DeviceLength(m_cr, look.dashOffset);
    }
}

// The returned text lives in m_writtenLooks, where a later call may move or replace it, so it must
// be used before the next call.
const std::string& CCairoCanvas::StrokeAttributes()
{
    // A drawing's strokes take a few looks in turn: the text of each is made once.
    ReadStrokeLook(m_look);
    for (const WrittenLook& written : m_writtenLooks) {
        if (written.look == m_look)
            return written.attributes;
    }
    const StrokeLook& look = m_look;
    std::string text = "fill=\"none\" stroke=\"" + ColorText(look.red, look.green, look.blue) + "\"";
    // Only what differs from SVG's defaults is written: width 1, butt caps, miter joins, miter
    // limit 4. Cairo's own default limit is 10, so a context left at that does get the attribute.
    if (look.width != 1)
        AppendAttribute(text, "stroke-width", look.width);
    switch (look.cap) {
    case CAIRO_LINE_CAP_ROUND: text += " stroke-linecap=\"round\""; break;
    case CAIRO_LINE_CAP_SQUARE: text += " stroke-linecap=\"square\""; break;
    default: break;
    }
    switch (look.join) {
    case CAIRO_LINE_JOIN_ROUND: text += " stroke-linejoin=\"round\""; break;
    case CAIRO_LINE_JOIN_BEVEL: text += " stroke-linejoin=\"bevel\""; break;
    default:
        if (look.miterLimit != 4)
            AppendAttribute(text, "stroke-miterlimit", look.miterLimit);
        break;
    }
    if (!look.dashes.empty()) {
        text += " stroke-dasharray=\"";
        for (size_t i = 0; i < look.dashes.size(); ++i) {
            if (i > 0)
                text += ',';
            CSvgPage::AppendNumber(text, look.dashes[i]);
        }
        text += '"';
        if (look.dashOffset != 0)
            AppendAttribute(text, "stroke-dashoffset", look.deviceDashOffset);
    }
    if (look.alpha < 1)
        AppendAttribute(text, "stroke-opacity", look.alpha);
    if (m_writtenLooks.size() < kWrittenLooks) {
        m_writtenLooks.push_back(WrittenLook{m_look, std::move(text)});
        return m_writtenLooks.back().attributes;
    }
    // With all eight places taken, new looks replace them in turn: the ninth goes to place 0, the
    // tenth to place 1, and after place 7 it starts again at 0. Finding a look again does not
    // change this order.
    WrittenLook& replaced = m_writtenLooks[m_nextWrittenLook];
    m_nextWrittenLook = (m_nextWrittenLook + 1) % kWrittenLooks;
    replaced.look = m_look;
    replaced.attributes = std::move(text);
    return replaced.attributes;
}

int CCairoCanvas::PageClip()
{
    int parent = 0;
    // Each level is defined inside the one before it, and only when something is about to be
    // painted. With levels numbered 5 and 6 and a third still at 0, only the third is defined,
    // with 6 as its parent. Its path text is then dropped, since the number is enough.
    for (ClipLevel& level : m_clips) {
        if (level.id == 0) {
            level.id = m_page->DefineClip(level.pathData, level.evenOdd, parent);
            level.pathData.clear();
        }
        parent = level.id;
    }
    return parent;
}

void CCairoCanvas::Stroke()
{
    if (!m_page) {
        cairo_stroke_preserve(m_cr);
        return;
    }
    // StrokeAttributes and PageClip leave m_pathData alone, so this reference stays valid through
    // the call below. An empty path writes no figure and defines no clip.
    const std::string& path = CurrentPathData();
    if (!path.empty())
        m_page->Figure(StrokeAttributes(), PageClip(), path);
}

void CCairoCanvas::Fill()
{
    if (!m_page) {
        cairo_fill_preserve(m_cr);
        return;
    }
    const std::string& path = CurrentPathData();
    if (!path.empty())
        m_page->Figure(FillAttributes(1), PageClip(), path);
}

void CCairoCanvas::Paint(double opacity)
{
    if (!m_page) {
        if (opacity >= 1) {
            cairo_fill(m_cr);
            return;
        }
        // Filling has no opacity of its own, so the path becomes a clip and the source is painted
        // through it. Save and restore confine that clip to this paint; the path is not part of
        // the saved state and stays cleared.
        cairo_save(m_cr);
        cairo_clip(m_cr);
        cairo_paint_with_alpha(m_cr, opacity);
        cairo_restore(m_cr);
        return;
    }
    SourceImage image;
    if (cairo_pattern_get_type(cairo_get_source(m_cr)) != CAIRO_PATTERN_TYPE_SURFACE) {
        const std::string& path = CurrentPathData();
        if (!path.empty())
            m_page->Figure(FillAttributes(opacity), PageClip(), path);
    } else if (image.Read(m_cr)) {
        // The image shows only inside the area it paints.
        int area = m_page->DefineClip(CurrentPathData(), cairo_get_fill_rule(m_cr) == CAIRO_FILL_RULE_EVEN_ODD,
                                      PageClip());
        // The area's number is not added to m_clips, so it limits this image alone and later
        // figures keep the clip they had.
        m_page->Image(image.png, image.width, image.height, image.matrix, area, opacity, image.smooth);
    }
    // The page branch only read the path, so it is cleared here, also when the source could not be
    // read and nothing was written.
    cairo_new_path(m_cr);
}

void CCairoCanvas::ShowText(const cairo_glyph_t* glyphs, int count, const TextSpan& span)
{
    if (!m_page) {
        cairo_show_glyphs(m_cr, glyphs, count);
        return;
    }
    if (span.characters.empty() || span.emHeight <= 0)
        return;
    // The characters in the font's size, each at its own place; the transform carries the user space and
    // the font's own width (its em across against its em up).
    double stretch = span.emWidth > 0 ? span.emWidth / span.emHeight : 1;
    cairo_matrix_t matrix;
    cairo_get_matrix(m_cr, &matrix);
    cairo_matrix_t scale;
    cairo_matrix_init_scale(&scale, stretch, 1);
    // The stretch applies first, then the context's transform. With an em 8 across and 16 up the
    // stretch is 0.5: a character at 40 is written at 80 and the transform brings it back to 40.
    cairo_matrix_multiply(&matrix, &scale, &matrix);
    std::string placement = "x=\"";
    std::string characters;
    for (size_t i = 0; i < span.characters.size(); ++i) {
        if (i > 0)
            placement += ' ';
        CSvgPage::AppendNumber(placement, span.characters[i].second / stretch);
        characters += span.characters[i].first;
    }
    placement += '"';
    AppendAttribute(placement, "y", span.baseline);
    AppendAttribute(placement, "font-size", span.emHeight);
    placement += " font-family=\"";
    // The family is in single quotes because the attribute itself uses double ones. The generic
    // sans-serif follows in either case, for viewers that lack the face.
    if (!span.family.empty())
        placement += CSvgPage::Escaped("'" + span.family + "', ");
    placement += "sans-serif\" transform=\"matrix(";
    const double values[6] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
    for (int i = 0; i < 6; ++i) {
        CSvgPage::AppendNumber(placement, values[i]);
        placement += i < 5 ? " " : ")\"";
    }
    // FillAttributes reads the context's fill rule, so winding is set for the call to keep an
    // even-odd attribute off the text, and the caller's rule is put back afterwards.
    cairo_fill_rule_t rule = cairo_get_fill_rule(m_cr);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
    m_page->Text(FillAttributes(1), PageClip(), placement, characters);
    cairo_set_fill_rule(m_cr, rule);
}

void CCairoCanvas::Clip()
{
    // The path is recorded before cairo_clip, which clears it. Cairo's clip is narrowed with a
    // page too, so the context stays in step.
    if (m_page)
        m_clips.push_back(ClipLevel{CurrentPathData(), cairo_get_fill_rule(m_cr) == CAIRO_FILL_RULE_EVEN_ODD, 0});
    cairo_clip(m_cr);
}

void CCairoCanvas::ResetClip()
{
    m_clips.clear();
    cairo_reset_clip(m_cr);
}

void CCairoCanvas::Save()
{
    // Clip only adds levels at the end, so their number is enough to undo those added later.
    m_saved.push_back(m_clips.size());
    cairo_save(m_cr);
}

void CCairoCanvas::Restore()
{
    if (!m_saved.empty()) {
        // With 2 levels at Save and 3 now, the innermost is dropped; the remaining ones keep their
        // page numbers and are not defined again. The minimum ensures that the list only shrinks
        // and never gains blank levels.
        m_clips.resize(std::min(m_clips.size(), m_saved.back()));
        m_saved.pop_back();
    }
    cairo_restore(m_cr);
}
