/*
 * Packs the arguments of the STEP_Write functions into the library's records and sends them on
 * through SxfWriteTable, SxfWriteAssembly or SxfWriteFeature, under a table code, an assembly type
 * or a feature name. Records are built on the stack for one call, and the helpers fill the parts
 * that several of them share. Values are hardly checked here: judging them is left to the library,
 * whose first refusal makes the wrappers pass over the later writes. A caller that ignores the
 * results can therefore still find the failure in sxfWriteRefusal.
 */
#include "sxf/SxfRecordExports.h"

#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTables.h"
#include "sxf/SxfLibraryCalls.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies a name, text or font name into a record's 257-byte field. One that does not end within the
// field fills it without its zero, which the library refuses: a name is never cut short silently.
void CopyName(char (&field)[kSxfNameSize], const CString& name)
{
    const char* text = name.GetString();
    // A name of 256 bytes leaves one zero at the end of the field; one of 257 bytes or more leaves
    // none.
    const std::size_t length = std::strlen(text);
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, text, std::min(length, sizeof(field)));
}

// For records that have all four of these fields. Texts, point markers, symbols and hatches have
// fewer and set their own.
template <class Record>
void SetHead(Record& record, const STEP_TABLECODE& code)
{
    record.layer = code.layer;
    record.colour = code.color;
    record.lineType = code.ltype;
    record.width = code.width;
}

// The text fields that dimensions, labels and balloons end in.
template <class Record>
void SetTextBlock(Record& record, int textFlag, const STEP_TEXT& text)
{
    // The flag is only passed on: the text fields are filled whatever it says, so an overlong text
    // gets the record refused even when the flag is 0.
    record.textFlag = textFlag;
    record.textFont = text.font;
    CopyName(record.text, text.text);
    record.textX = text.x;
    record.textY = text.y;
    record.textHeight = text.height;
    record.textWidth = text.width;
    record.textSpacing = text.spacing;
    record.textAngle = text.angle;
    record.textSlant = text.slant;
    record.textBasePoint = text.basePoint;
    record.textDirection = text.direction;
}

// Appends to the arrays, so they must be those of a fresh record. A null pointer or an n of 0 or
// less adds nothing; the record's count is set by the caller, from n itself.
void SetPoints(CArray<double>& xs, CArray<double>& ys, int n, const STEP_POINT* points)
{
    for (int i = 0; i < n && points != nullptr; ++i) {
        xs.Add(points[i].x);
        ys.Add(points[i].y);
    }
}

// Works as SetPoints does: null, or n of 0 or less, leaves the array empty, which suits a hatch
// without inner boundaries.
void SetInner(CArray<int>& array, int n, const int* inner)
{
    for (int i = 0; i < n && inner != nullptr; ++i)
        array.Add(inner[i]);
}

SxfProjectionLine ProjectionOf(const STEP_SUBLINE& line)
{
    // Filled by position, so the order here must follow the members of SxfProjectionLine; all six
    // coordinates are doubles in a row, and a swapped pair would still compile.
    return {line.flag, line.x0, line.y0, line.x1, line.y1, line.x2, line.y2};
}

// Also filled by position, in the member order of SxfArrow.
SxfArrow ArrowOf(const STEP_ARROW& arrow) { return {arrow.code, arrow.direction, arrow.x, arrow.y, arrow.scale}; }

// A label's or balloon's tip: code 0 (no tip) is written as code 7 at a millionth of the scale.
template <class Record>
void SetTip(Record& record, const STEP_ARROW& arrow)
{
    // Only the code and the scale are taken; the arrow's direction and position are dropped. Code
    // 0 with scale 2 goes out as code 7 with scale 0.000002.
    record.arrowCode = arrow.code == 0 ? 7 : arrow.code;
    record.arrowScale = arrow.code == 0 ? arrow.scale * 1e-6 : arrow.scale;
}

int WriteNamedTable(int code, const char* name)
{
    // One record type serves both predefined tables, as each entry is just a name: colours go out
    // as code 2, line types as code 4.
    SxfPreColourTable record{};
    CopyName(record.name, name);
    return SxfWriteTable(code, &record);
}

}  // namespace

// ---- Tables ------------------------------------------------------------------------------------

int STEP_WriteTableLayer(CString name, int flag)
{
    SxfLayerTable record{};
    CopyName(record.name, name);
    record.flag = flag;
    return SxfWriteTable(1, &record);
}

void STEP_WriteTablePreColor()
{
    // The order matters, since features refer to an entry by its place: the reader takes code N as
    // the Nth name of this same list. The results are dropped here, but a refusal is still kept by
    // SxfWriteTable.
    for (const char* name : kSxfPreColourNames)
        WriteNamedTable(2, name);
}

int STEP_WriteTableUserColor(int red, int green, int blue)
{
    SxfUserColourTable record{red, green, blue};
    return SxfWriteTable(3, &record);
}

void STEP_WriteTablePreLineType()
{
    // Sent in code order for the same reason as the colours.
    for (const char* name : kSxfPreLineTypeNames)
        WriteNamedTable(4, name);
}

int STEP_WriteTableUserLineType(CString name, int count, double* pitches)
{
    SxfUserLineTypeTable record{};
    CopyName(record.name, name);
    record.segments = count;
    // The record has room for 8 pitches, so no more are copied, while segments keeps the count as
    // passed: a count of 10 goes out as 10 with eight pitches. With fewer, the remaining ones stay
    // zero.
    for (int i = 0; i < std::min(count, 8) && pitches != nullptr; ++i)
        record.pitch[i] = pitches[i];
    return SxfWriteTable(5, &record);
}

void STEP_WriteTablePreLineWidth(CPtrArray* widths)
{
    for (int i = 0; widths != nullptr && i < widths->GetSize(); ++i) {
        // The array holds pointers to double, which are read and not freed; a null array writes
        // nothing.
        SxfWidthTable record{*static_cast<double*>((*widths)[i])};
        SxfWriteTable(6, &record);
    }
}

int STEP_WriteTableUserLineWidth(double width)
{
    // Goes into the same table as the predefined widths; on reading, IsWidthPredefined sorts the
    // two kinds by value.
    SxfWidthTable record{width};
    return SxfWriteTable(6, &record);
}

int STEP_WriteTableTextFont(CString name)
{
    SxfFontTable record{};
    CopyName(record.name, name);
    return SxfWriteTable(7, &record);
}

// ---- Assemblies --------------------------------------------------------------------------------

int STEP_WriteAssemblySheet(CString name, int size, int orientation, int width, int height)
{
    // Sheets are assembly type 1, figures type 2 and curves type 3; the type tells the library
    // which record it is given.
    SxfSheetAssembly record{};
    CopyName(record.name, name);
    record.size = size;
    record.orientation = orientation;
    record.width = width;
    record.height = height;
    return SxfWriteAssembly(1, &record);
}

int STEP_WriteAssemblyFigure(CString name, int flag)
{
    SxfFigureAssembly record{};
    CopyName(record.name, name);
    record.flag = flag;
    return SxfWriteAssembly(2, &record);
}

// A block is written as the same record and type as a figure, so only the flag can set the two
// apart.
int STEP_WriteAssemblyBlock(CString name, int flag) { return STEP_WriteAssemblyFigure(name, flag); }

int STEP_WriteAssemblyCurve(STEP_TABLECODE code, int flag)
{
    // The layer in code is not written, as the curve's record has no place for it. The values go
    // in by position.
    SxfCurveAssembly record{code.color, code.ltype, code.width, flag};
    return SxfWriteAssembly(3, &record);
}

// ---- Features ----------------------------------------------------------------------------------

int STEP_WriteFeaturePointMarker(STEP_TABLECODE code, STEP_POINT point, int marker, double angle, double scale)
{
    // Filled by position, so the order must follow the record's members. Line type and width are
    // left out; Transe_PointMarker uses code 1 for both when reading.
    SxfPointMarkerFeature record{code.layer, code.color, point.x, point.y, marker, angle, scale};
    return SxfWriteFeature("POINT_MARKER", &record);
}

int STEP_WriteFeatureLine(STEP_TABLECODE code, STEP_LINE line)
{
    SxfLineFeature record{};
    SetHead(record, code);
    record.x1 = line.x1;
    record.y1 = line.y1;
    record.x2 = line.x2;
    record.y2 = line.y2;
    return SxfWriteFeature("LINE", &record);
}

int STEP_WriteFeaturePolyline(STEP_TABLECODE code, int n, STEP_POINT* points)
{
    SxfPolylineFeature record{};
    SetHead(record, code);
    record.count = n;
    // The points go into the record's growable arrays, so their number has no fixed limit here.
    SetPoints(record.x, record.y, n, points);
    return SxfWriteFeature("POLYLINE", &record);
}

int STEP_WriteFeatureCircle(STEP_TABLECODE code, STEP_POINT centre, double radius)
{
    SxfCircleFeature record{};
    SetHead(record, code);
    record.x = centre.x;
    record.y = centre.y;
    record.radius = radius;
    return SxfWriteFeature("CIRCLE", &record);
}

int STEP_WriteFeatureArc(STEP_TABLECODE code, STEP_POINT centre, double radius, int direction, double start,
                         double end)
{
    SxfArcFeature record{};
    SetHead(record, code);
    record.x = centre.x;
    record.y = centre.y;
    record.radius = radius;
    // Direction and angles are written as given, in degrees. The ends are not exchanged for
    // direction 1: that is done by Transe_Arc when the file is read.
    record.direction = direction;
    record.start = start;
    record.end = end;
    return SxfWriteFeature("ARC", &record);
}

int STEP_WriteFeatureEllipse(STEP_TABLECODE code, STEP_POINT centre, double rx, double ry, double rotation)
{
    SxfEllipseFeature record{};
    SetHead(record, code);
    record.x = centre.x;
    record.y = centre.y;
    record.radiusX = rx;
    record.radiusY = ry;
    // In degrees, as Transe_Ellipse expects when it converts to radians.
    record.rotation = rotation;
    return SxfWriteFeature("ELLIPSE", &record);
}

int STEP_WriteFeatureEllipseArc(STEP_TABLECODE code, STEP_POINT centre, double rx, double ry, int direction,
                                double rotation, double start, double end)
{
    SxfEllipseArcFeature record{};
    SetHead(record, code);
    record.x = centre.x;
    record.y = centre.y;
    record.radiusX = rx;
    record.radiusY = ry;
    // As with the arc, nothing is turned round or normalised here; Transe_EllipseArc exchanges the
    // ends when the direction is 1.
    record.direction = direction;
    record.rotation = rotation;
    record.start = start;
    record.end = end;
    return SxfWriteFeature("ELLIPSE_ARC", &record);
}

int STEP_WriteFeatureText(STEP_TABLECODE code, STEP_TEXT text)
{
    SxfTextFeature record{};
    // The fields of a text feature are named differently from the text block of a dimension, so
    // SetTextBlock cannot fill them. Line type and width codes are not written.
    record.layer = code.layer;
    record.colour = code.color;
    record.font = text.font;
    CopyName(record.text, text.text);
    record.x = text.x;
    record.y = text.y;
    record.height = text.height;
    // The width of the whole text, not of one character; Transe_Text works the character width out
    // from it.
    record.width = text.width;
    record.spacing = text.spacing;
    record.angle = text.angle;
    record.slant = text.slant;
    record.basePoint = text.basePoint;
    record.direction = text.direction;
    return SxfWriteFeature("TEXT", &record);
}

int STEP_WriteFeatureSpline(STEP_TABLECODE code, int open, int n, STEP_POINT* points)
{
    SxfSplineFeature record{};
    SetHead(record, code);
    // 1 reads back as an open spline, anything else as a closed one.
    record.open = open;
    record.count = n;
    SetPoints(record.x, record.y, n, points);
    return SxfWriteFeature("SPLINE", &record);
}

int STEP_WriteFeatureFigLocate(STEP_TABLECODE code, CString name, STEP_POINT point, double angle, double ratioX,
                               double ratioY)
{
    SxfFigLocateFeature record{};
    // Only the layer is used from code; its colour, line type and width are dropped. The two
    // ratios scale x and y separately.
    record.layer = code.layer;
    CopyName(record.name, name);
    record.x = point.x;
    record.y = point.y;
    record.angle = angle;
    record.ratioX = ratioX;
    record.ratioY = ratioY;
    return SxfWriteFeature("SFIG_LOCATE", &record);
}

int STEP_WriteFeatureSimbol(STEP_TABLECODE code, int flag, CString name, STEP_POINT point, double angle,
                            double scale)
{
    SxfSymbolFeature record{};
    record.layer = code.layer;
    // The colour is written whatever this flag says, so both have to be meaningful together.
    record.colourFlag = flag;
    record.colour = code.color;
    CopyName(record.name, name);
    record.x = point.x;
    record.y = point.y;
    record.angle = angle;
    record.scale = scale;
    return SxfWriteFeature("EXTERNALLY_DEFINED_SYMBOL", &record);
}

int STEP_WriteFeatureLinearDim(STEP_TABLECODE code, STEP_LINE line, STEP_SUBLINE projection1,
                               STEP_SUBLINE projection2, STEP_ARROW arrow1, STEP_ARROW arrow2, int textFlag,
                               STEP_TEXT text)
{
    // The line, the projection lines, the arrows and the text are written as given and not
    // compared with each other, so the caller must supply coordinates that agree.
    SxfLinearDimFeature record{};
    SetHead(record, code);
    record.x1 = line.x1;
    record.y1 = line.y1;
    record.x2 = line.x2;
    record.y2 = line.y2;
    record.projection1 = ProjectionOf(projection1);
    record.projection2 = ProjectionOf(projection2);
    record.arrow1 = ArrowOf(arrow1);
    record.arrow2 = ArrowOf(arrow2);
    SetTextBlock(record, textFlag, text);
    return SxfWriteFeature("LINEAR_DIMENSION", &record);
}

int STEP_WriteFeatureAngularDim(STEP_TABLECODE code, STEP_POINT centre, double radius, double start, double end,
                                STEP_SUBLINE projection1, STEP_SUBLINE projection2, STEP_ARROW arrow1,
                                STEP_ARROW arrow2, int textFlag, STEP_TEXT text)
{
    SxfAngularDimFeature record{};
    SetHead(record, code);
    record.x = centre.x;
    record.y = centre.y;
    record.radius = radius;
    // Start and end go out unchanged, neither swapped nor normalised.
    record.start = start;
    record.end = end;
    record.projection1 = ProjectionOf(projection1);
    record.projection2 = ProjectionOf(projection2);
    record.arrow1 = ArrowOf(arrow1);
    record.arrow2 = ArrowOf(arrow2);
    SetTextBlock(record, textFlag, text);
    return SxfWriteFeature("ANGULAR_DIMENSION", &record);
}

int STEP_WriteFeatureRadiusDim(STEP_TABLECODE code, STEP_LINE line, STEP_ARROW arrow, int textFlag, STEP_TEXT text)
{
    SxfRadiusDimFeature record{};
    SetHead(record, code);
    record.x1 = line.x1;
    record.y1 = line.y1;
    record.x2 = line.x2;
    record.y2 = line.y2;
    // A radius dimension has a single arrow, kept with its own position and direction, and no
    // projection lines.
    record.arrow = ArrowOf(arrow);
    SetTextBlock(record, textFlag, text);
    return SxfWriteFeature("RADIUS_DIMENSION", &record);
}

int STEP_WriteFeatureDiameterDim(STEP_TABLECODE code, STEP_LINE line, STEP_ARROW arrow1, STEP_ARROW arrow2,
                                 int textFlag, STEP_TEXT text)
{
    SxfDiameterDimFeature record{};
    SetHead(record, code);
    record.x1 = line.x1;
    record.y1 = line.y1;
    record.x2 = line.x2;
    record.y2 = line.y2;
    // Two arrows as in a linear dimension, but no projection lines.
    record.arrow1 = ArrowOf(arrow1);
    record.arrow2 = ArrowOf(arrow2);
    SetTextBlock(record, textFlag, text);
    return SxfWriteFeature("DIAMETER_DIMENSION", &record);
}

int STEP_WriteFeatureLabel(STEP_TABLECODE code, int n, STEP_POINT* points, STEP_ARROW arrow, int textFlag,
                           STEP_TEXT text)
{
    SxfLabelFeature record{};
    SetHead(record, code);
    record.count = n;
    SetPoints(record.x, record.y, n, points);
    // The arrow's own coordinates are not written, so the place of the tip has to come from the
    // points.
    SetTip(record, arrow);
    SetTextBlock(record, textFlag, text);
    return SxfWriteFeature("LABEL", &record);
}

int STEP_WriteFeatureBalloon(STEP_TABLECODE code, int n, STEP_POINT* points, STEP_POINT centre, double radius,
                             STEP_ARROW arrow, int textFlag, STEP_TEXT text)
{
    SxfBalloonFeature record{};
    SetHead(record, code);
    record.count = n;
    SetPoints(record.x, record.y, n, points);
    // A balloon is written like a label with a circle added; the end of the leader is not fitted
    // to that circle, so the points must already reach it.
    record.centreX = centre.x;
    record.centreY = centre.y;
    record.radius = radius;
    SetTip(record, arrow);
    SetTextBlock(record, textFlag, text);
    return SxfWriteFeature("BALLOON", &record);
}

int STEP_WriteFeaturePreHatch(STEP_TABLECODE code, CString name, int outer, int n, int* inner)
{
    SxfPreHatchFeature record{};
    record.layer = code.layer;
    CopyName(record.name, name);
    // The outer and inner boundaries are plain integers passed on unchanged; whether they name
    // curves already written is not checked here.
    record.outer = outer;
    record.innerCount = n;
    SetInner(record.inner, n, inner);
    return SxfWriteFeature("EXTERNALLY_DEFINED_HATCH", &record);
}

int STEP_WriteFeatureFillHatch(STEP_TABLECODE code, int outer, int n, int* inner)
{
    SxfFillColourFeature record{};
    record.layer = code.layer;
    // A filled area is described by its colour alone, so line type and width are dropped along
    // with the name other hatches carry.
    record.colour = code.color;
    record.outer = outer;
    record.innerCount = n;
    SetInner(record.inner, n, inner);
    return SxfWriteFeature("FILL_AREA_STYLE_COLOUR", &record);
}

int STEP_WriteFeatureUserHatch(STEP_TABLECODE code, int n, STEP_TABLECODE* lineCodes, STEP_POINT* starts,
                               double* spacings, double* angles, int outer, int nInner, int* inner)
{
    SxfUserHatchFeature record{};
    record.layer = code.layer;
    record.sets = n;
    // The record has room for kSxfHatchSets line sets, so further ones are not copied, while sets
    // keeps n as passed. When n is above 0, all four arrays must be non-null and hold an entry for
    // each set copied.
    for (int i = 0; i < std::min(n, kSxfHatchSets); ++i) {
        // Each set brings its own colour, line type and width; the layer comes from code alone,
        // and the layers in lineCodes are ignored.
        record.colour[i] = lineCodes[i].color;
        record.lineType[i] = lineCodes[i].ltype;
        record.width[i] = lineCodes[i].width;
        record.startX[i] = starts[i].x;
        record.startY[i] = starts[i].y;
        record.spacing[i] = spacings[i];
        record.angle[i] = angles[i];
    }
    record.outer = outer;
    record.innerCount = nInner;
    SetInner(record.inner, nInner, inner);
    return SxfWriteFeature("FILL_AREA_STYLE_HATCHING", &record);
}

int STEP_WriteFeatureTilesHatch(STEP_TABLECODE code, CString name, STEP_POINT point, double v1, double v2,
                                double v3, double v4, double v5, double v6, double v7, int outer, int n,
                                int* inner)
{
    SxfTilesFeature record{};
    record.layer = code.layer;
    CopyName(record.name, name);
    record.colour = code.color;
    record.x = point.x;
    record.y = point.y;
    // Gathered into an array so that v1 to v7 land in record.value[0] to [6] in the order they
    // were passed.
    const double values[7] = {v1, v2, v3, v4, v5, v6, v7};
    std::copy(values, values + 7, record.value);
    record.outer = outer;
    record.innerCount = n;
    SetInner(record.inner, n, inner);
    return SxfWriteFeature("FILL_AREA_STYLE_TILES", &record);
}
