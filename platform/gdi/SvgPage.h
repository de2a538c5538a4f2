// CSvgPage: an SVG page written element by element while it is drawn, so that neither its time nor its
// memory grows with more than the elements themselves: figures (paths with their paint), texts, clips and
// images.
#pragma once

#include <string>

class CPictureSpool;

// Rules of the page:
// - its user units are the surface's device units (0.1 mm), from the top-left corner, y downwards; the
//   page states its size in points;
// - path data is relative after its first point, in hundredths of a unit at most, so that a short
//   segment costs a few bytes (SvgPathData.h);
// - consecutive figures of the same paint and clip share one group that carries the paint.
class CSvgPage {
public:
    // Writes the document's head: a page of widthPoints x heightPoints that shows width x height units.
    CSvgPage(CPictureSpool& out, int width, int height, double widthPoints, double heightPoints);
    CSvgPage(const CSvgPage&) = delete;
    CSvgPage& operator=(const CSvgPage&) = delete;

    // A figure: path data painted with the presentation attributes (fill, stroke and theirs) inside the
    // clip (0: none). Empty path data paints nothing.
    void Figure(const std::string& attributes, int clip, const std::string& pathData);
    // Defines the area inside the path data (by the even-odd rule when evenOdd, else non-zero) within the
    // clip parent (0: none); returns the clip's number for figures and images.
    int DefineClip(const std::string& pathData, bool evenOdd, int parent);
    // An image of width x height pixels from its PNG bytes, placed by the matrix (xx, yx, xy, yy, x0,
    // y0) from its pixels to the page, inside the clip, at the opacity; smooth: scaled with smoothing,
    // else its pixels stay sharp.
    void Image(const std::string& png, int width, int height, const double matrix[6], int clip, double opacity,
               bool smooth);
    // A text element: the characters (UTF-8, escaped here) placed by the placement attributes (x, y,
    // font, transform) and painted with the presentation attributes inside the clip (0: none).
    void Text(const std::string& attributes, int clip, const std::string& placement, const std::string& utf8);
    // Ends the document; figures and images after it are dropped.
    void End();

    // UTF-8 text as XML character data and attribute values hold it: markup characters as references,
    // characters XML does not allow and broken sequences as U+FFFD.
    static std::string Escaped(const std::string& utf8);
    // A number as an attribute states it: at most six decimals, no trailing zeros.
    static void AppendNumber(std::string& text, double value);

private:
    // Puts the next element in a group of these attributes and clip, closing the group before when it
    // differs.
    void EnterGroup(const std::string& attributes, int clip);

    CPictureSpool& m_out;
    std::string m_groupAttributes;  // the open group's attributes and clip
    int m_groupClip = 0;
    bool m_inGroup = false;
    bool m_ended = false;
    int m_clips = 0;            // clips defined so far
};
