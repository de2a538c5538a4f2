// DXF input of the text entity (the DXF entities TEXT and MTEXT), its DWG/DXF output as a database text
// with its symbol frame as lines, and the text styles of a database.
#include "core/entities/Text.h"

#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfExtrusion.h"
#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "platform/base/File.h"
#include "platform/dwg/DwgConstants.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbText.h"
#include "platform/dwg/OdDbTextStyleTable.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Group codes the readers know; every other code is skipped.
constexpr int kCodeString = 1;
constexpr int kCodeChunk = 3;           // the leading parts of a long MTEXT string
constexpr int kCodeX = 10;
constexpr int kCodeAlignX = 11;
constexpr int kCodeY = 20;
constexpr int kCodeAlignY = 21;
constexpr int kCodeZ = 30;              // of the point in the text's own plane
constexpr int kCodeAlignZ = 31;
constexpr int kCodeHeight = 40;
constexpr int kCodeWidthFactor = 41;
constexpr int kCodeAngle = 50;
constexpr int kCodeAttachment = 71;
constexpr int kCodeHorizontal = 72;
constexpr int kCodeVertical = 73;
// Horizontal modes of a TEXT (72) besides left (0), centre (1) and right (2).
constexpr int kDxfAligned = 3;  // between its two points, the writer's height kept for its letters' shape
constexpr int kDxfMiddle = 4;   // centres a text vertically too
constexpr int kDxfFit = 5;      // between its two points, its height kept
// An MTEXT's embedded object (written by later CAD programs): the groups after it are the object's
// (its own insertion point, column widths), not the text's.
constexpr int kCodeEmbeddedObject = 101;

constexpr double kDegreesPerHalfTurn = 180.0;

// A DXF text's width factor against the character width of a text here: the width of a double-byte
// character over its height, and of a text that starts with a single byte.
constexpr double kDoubleByteWidthFactor = 0.83;
constexpr double kSingleByteWidthFactor = 0.65;
// How far up the left edge the database text's position lies, as a share of the height.
constexpr double kPositionRise = 0.13;
// At most this many full-width spaces stand for the spacing between two characters, so that a spacing
// out of all proportion to the characters cannot make a string of millions.
constexpr int kMaxSpacesBetween = 100;

const CDPoint kNoOffset(0.0, 0.0);

// The width factor that goes with the text's first byte (a symbol code counts: it is single-byte).
double WidthFactorOf(const CString& text)
{
    return !text.IsEmpty() && IsDBCSLeadByte((BYTE)text[0]) ? kDoubleByteWidthFactor : kSingleByteWidthFactor;
}

// A DXF string value as the text's own string: its caret notation undone ("^ " is a caret, "^A" .. "^_"
// the control characters 1 .. 31, as the DXF output writes them; "^@" stays as it stands: a string holds
// no zero byte) and, for an MTEXT, its paragraph breaks (\P) made line breaks (CR LF), while an escaped
// backslash (\\) and MTEXT's other codes stay as they stand. An MTEXT's chunks are joined first, since
// one may end inside a code. Double-byte characters are passed whole, since a trail byte may be a
// caret's or a backslash's byte.
CString DxfTextString(const CString& value, bool mtext)
{
    const std::string& in = value.str();
    if (in.find('^') == std::string::npos && (!mtext || in.find('\\') == std::string::npos))
        return value;
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        const char next = i + 1 < in.size() ? in[i + 1] : '\0';
        if (IsDBCSLeadByte((BYTE)c) && i + 1 < in.size()) {
            out += c;
            out += next;
        } else if (c == '^' && next == ' ') {
            out += '^';
        } else if (c == '^' && next > '@' && next <= '_') {
            out += (char)(next - '@');
        } else if (mtext && c == '\\' && next == 'P') {
            out += "\r\n";
        } else if (mtext && c == '\\' && next == '\\') {
            out += "\\\\";
        } else {
            out += c;
            continue;
        }
        ++i;    // the two bytes are taken
    }
    return CString(out.c_str(), (int)out.size());
}

// An MTEXT's attachment point (group 71) as position flags.
unsigned int AttachmentFlags(int attachment)
{
    switch (attachment) {
    case 1: return kTextLeft + kTextTop;
    case 2: return kTextCentre + kTextTop;
    case 3: return kTextRight + kTextTop;
    case 4: return kTextLeft + kTextMiddle;
    case 5: return kTextCentre + kTextMiddle;
    case 6: return kTextRight + kTextMiddle;
    case 7: return kTextLeft + kTextBottom;
    case 8: return kTextCentre + kTextBottom;
    default: return kTextRight + kTextBottom;
    }
}

// A TEXT's horizontal (72) and vertical (73) modes as position flags. Left and right are placed as they
// are, centre and the modes no text has as centre; "middle" stands on the baseline's vertical mode and
// centres the text both ways; "aligned" and "fit" stand left on the baseline of their first point.
// Baseline is placed as bottom, and so is a vertical mode no text has.
unsigned int PositionOfDxfModes(int horizontalMode, int verticalMode)
{
    if (horizontalMode == kDxfAligned || horizontalMode == kDxfFit)
        return kTextLeft + kTextBottom;
    const unsigned int horizontal =
        horizontalMode == 0 ? kTextLeft : horizontalMode == 2 ? kTextRight : kTextCentre;
    switch (verticalMode) {
    case 2: return horizontal + kTextMiddle;
    case 3: return horizontal + kTextTop;
    default: return horizontal + (horizontalMode == kDxfMiddle ? kTextMiddle : kTextBottom);
    }
}

OdDb::TextHorzMode HorizontalMode(unsigned int position)
{
    switch (position & kTextHorizontalMask) {
    case kTextLeft: return OdDb::kTextLeft;
    case kTextRight: return OdDb::kTextRight;
    default: return OdDb::kTextCenter;
    }
}

OdDb::TextVertMode VerticalMode(unsigned int position)
{
    switch (position & kTextVerticalMask) {
    case kTextTop: return OdDb::kTextTop;
    case kTextBottom: return OdDb::kTextBottom;
    case kTextMiddle: return OdDb::kTextVertMid;
    default: return OdDb::kTextBase;
    }
}

// The string as the database text holds it: after every character but the last, spaces full-width
// spaces.
CString SpacedOut(const CString& text, int spaces)
{
    if (spaces <= 0)
        return text;
    static const std::string kFullWidthSpace = "　";
    std::string gap;
    for (int i = 0; i < spaces; ++i)
        gap += kFullWidthSpace;
    const std::string& in = text.str();
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        out += in[i];
        if (IsDBCSLeadByte((BYTE)in[i]) && i + 1 < in.size())
            out += in[++i];
        if (i + 1 < in.size())
            out += gap;
    }
    return CString(out.c_str(), (int)out.size());
}

}  // namespace

// ---- DXF input -------------------------------------------------------------------------------------

int CText::SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value)
{
    DxfEntityStyle style;
    int kind = 0;
    if (value == "TEXT") {
        kind = SetDxfText(file, context, value, style) ? kDxfReadText | kDxfReadProjected : kDxfReadText;
    } else if (value == "MTEXT") {
        SetDxfMtext(file, context, value, style);
        kind = kDxfReadMtext;
    } else {
        return 0;
    }
    RecalcRect();
    SetLineType(context, style);
    // A symbol code with no characters after it is blank too: the output would write nothing of the
    // text but its frame, if that.
    CString rest = WithoutSymbolCode();
    rest.TrimLeft();
    return rest.IsEmpty() ? kDxfReadBlank : kind;
}

// The width is taken from the height and the string the entity ends with, whatever the order of its
// groups, and with the factor the output writes for such a string, so that a text written and read
// again keeps its width. The text stands at its insertion point (10) when it is aligned left on its
// baseline, else at its alignment point (11, the insertion point when there is none); an "aligned" or
// "fit" text runs from the one to the other (SpanDxfBaseline). A TEXT whose extrusion runs along -Z lies
// in the drawing's plane seen from below: it is mirrored into place (its x and its rotation), turned so
// that it reads forwards along the line its letters take there. A TEXT whose extrusion leaves the Z axis
// is put where its point shows in the plan view (its point lies in its own plane: the arbitrary-axis
// rule); its rotation, height and width are taken as they are.
bool CText::SetDxfText(CStdioFile* file, dxfLTypes* context, CString& value, DxfEntityStyle& style)
{
    int horizontalMode = 0;
    int verticalMode = 0;
    bool widthGiven = false;
    double widthFactor = 0.0;
    DxfVector insertion;
    DxfVector alignment;
    bool alignmentGiven = false;
    DxfExtrusion extrusion;

    bool ended = false;
    int code = 0;
    while (file && ReadDxfGroup(file, code, value)) {
        if (code == kDxfCodeEntity) {
            ended = true;
            break;      // value names the next entity, which the caller reads
        }
        if (style.Take(code, value) || extrusion.Take(code, value))
            continue;
        switch (code) {
        case kCodeString: {
            CString buffer;
            CString text = DxfTextString(value, false);
            SetString(GetDxfString(&text, buffer));
            break;
        }
        case kDxfCodeLayer: SetDxfLayer(context, value); break;
        case kCodeX: insertion.x = DxfCoordinate(value); break;
        case kCodeY: insertion.y = DxfCoordinate(value); break;
        case kCodeZ: insertion.z = DxfCoordinate(value); break;
        case kCodeAlignX:
            alignment.x = DxfCoordinate(value);
            alignmentGiven = true;
            break;
        case kCodeAlignY:
            alignment.y = DxfCoordinate(value);
            alignmentGiven = true;
            break;
        case kCodeAlignZ:
            alignment.z = DxfCoordinate(value);
            alignmentGiven = true;
            break;
        case kCodeHeight: m_height = DxfHeight(value); break;
        case kCodeWidthFactor:
            widthGiven = true;
            widthFactor = DxfNumber(value);
            break;
        case kCodeAngle: {
            const double degrees = DxfNumber(value);
            m_angle = DxfWritingBack(NormalizeAngle(degrees / kDegreesPerHalfTurn * kPi), degrees,
                                  [](double angle) { return angle * kDegreesPerRadian; });
            break;
        }
        case kCodeHorizontal: horizontalMode = DxfInteger(value); break;
        case kCodeVertical: verticalMode = DxfInteger(value); break;
        default: break;
        }
    }

    // 1. The point the text stands at, in its own plane.
    const bool spanned = horizontalMode == kDxfAligned || horizontalMode == kDxfFit;
    const bool atInsertion = spanned || !alignmentGiven || (horizontalMode == 0 && verticalMode == 0);
    const DxfVector& at = atInsertion ? insertion : alignment;
    m_origin.SetXY(at.x, at.y);
    // 2. Width and position flags, from a whole entity only.
    if (widthGiven) {
        const double width = widthFactor * m_height / WidthFactorOf(m_string);
        m_width = std::isfinite(width) ? width : 0.0;
    } else if (ended) {
        m_width = m_height;
    }
    if (ended) {
        m_position = PositionOfDxfModes(horizontalMode, verticalMode);
        if (spanned && alignmentGiven)
            SpanDxfBaseline(CDPoint(alignment.x - insertion.x, alignment.y - insertion.y));
    }
    // 3. Into the drawing's plane.
    switch (extrusion.Lies()) {
    case DxfExtrusion::Plane::Upward:
        return false;
    case DxfExtrusion::Plane::Downward:
        m_origin.x = -m_origin.x;
        m_angle = NormalizeAngle(0.0 - m_angle);     // not -0 for an angle of 0
        m_position = MirroredTextPosition(m_position);
        return false;
    case DxfExtrusion::Plane::Off:
        break;
    }
    const CDPoint seen = DxfPlanView(extrusion).Of(m_origin.x, m_origin.y, at.z);
    m_origin.x = seen.x;
    m_origin.y = seen.y;
    return true;
}

// An "aligned" or "fit" text runs along its baseline from its insertion point to its alignment point,
// baseline (a vector from the one to the other): it stands left and on its baseline at the first point,
// turned along the way to the second, and its widest line is made as long as the way by the width of its
// characters alone. Its height is the file's for "aligned" too: the program that wrote the file
// computed it, in its own font, for the letters to keep their shape between the points, and this
// system's characters, narrower than most fonts', would take a height of their own making if scaled
// both ways (and be written back so). A way of no length (or none a number) leaves the text at its first
// point with the rotation it gives.
void CText::SpanDxfBaseline(const CDPoint& baseline)
{
    const double length = std::hypot(baseline.x, baseline.y);
    if (!(length > 0.0) || !std::isfinite(length))
        return;
    m_angle = NormalizeAngle(std::atan2(baseline.y, baseline.x));
    double natural = 0.0;
    CalcTotalWidthHight(&natural, nullptr);
    if (!(natural > 0.0))
        return;
    const double stretch = length / natural;
    if (!std::isfinite(m_width * stretch))
        return;
    m_width *= stretch;
}

// The rotation and direction of an MTEXT are not read; its paragraph breaks become line breaks, its other
// inline formatting codes stay in the string. The groups of an embedded object are passed over: the text keeps what it read before them.
void CText::SetDxfMtext(CStdioFile* file, dxfLTypes* context, CString& value, DxfEntityStyle& style)
{
    unsigned int position = kTextLeft + kTextBottom;
    // The string's parts are gathered here and set once: setting it looks through the whole string,
    // which for every part of a long MTEXT would cost the square of its length.
    CString string = m_string;
    bool stringRead = false;
    bool inEmbeddedObject = false;

    int code = 0;
    while (file && ReadDxfGroup(file, code, value)) {
        if (code == kDxfCodeEntity) {
            m_width = m_height;
            m_position = position;
            break;
        }
        inEmbeddedObject = inEmbeddedObject || code == kCodeEmbeddedObject;
        if (inEmbeddedObject)
            continue;
        if (style.Take(code, value))
            continue;
        switch (code) {
        case kCodeString:
        case kCodeChunk: {
            CString buffer;
            CString text = value;
            string += GetDxfString(&text, buffer);
            stringRead = true;
            break;
        }
        case kDxfCodeLayer: SetDxfLayer(context, value); break;
        case kCodeX: m_origin.x = DxfCoordinate(value); break;
        case kCodeY: m_origin.y = DxfCoordinate(value); break;
        case kCodeHeight:
            m_height = DxfHeight(value);
            m_width = m_height;
            break;
        case kCodeAttachment: position = AttachmentFlags(DxfInteger(value)); break;
        default: break;
        }
    }
    if (stringRead)
        SetString(DxfTextString(string, true));
}

// A coordinate and a height in paper millimetres at this text's scale, each the double that the output
// (at the same scale, the paper origin on the output origin) writes as the file's number again.
double CText::DxfCoordinate(const CString& value)
{
    return DxfPaperCoordinate(value, GetProperty(kPropScale));
}

double CText::DxfHeight(const CString& value)
{
    return DxfPaperSize(value, GetProperty(kPropScale));
}

// ---- DWG/DXF output --------------------------------------------------------------------------------

// A text whose height is not above 0 has no size a database text can take, and is left out. A database
// text holds one line: a text of several lines is written as its lines, each where it is drawn, as the
// SXF output writes it (line breaks inside one would show as control characters in other programs).
void CText::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* paperOrigin, CDPoint* outputOrigin,
                     CString layer, CPen* pen, CLineType2* lineType)
{
    if (m_string.IsEmpty() || db.isNull() || !(m_height > 0.0))
        return;
    if (m_multiline) {
        const OwnedList lines(SeparateByLRLF());
        for (CStroke* line : ListEntities(*lines))
            line->WriteDxf(db, scale, paperOrigin, outputOrigin, layer, pen, lineType);
        return;
    }
    const CDPoint& paper = paperOrigin ? *paperOrigin : kNoOffset;
    const CDPoint& output = outputOrigin ? *outputOrigin : kNoOffset;
    const double unit = _dxf_mm_m();
    auto place = [&](const CDPoint& p) {
        return OdGePoint3d((p.x - paper.x) * scale / unit + output.x, (p.y - paper.y) * scale / unit + output.y,
                           0.0);
    };

    OdDbTextPtr text = OdDbText::createObject();
    AppendDxfEntity(db, text, layer, pen, scale, lineType);

    // The outline is a cache that loading leaves stale until the text is drawn or measured: a text
    // read from a document and written straight away would be placed at (0, 0). Refreshed here, it
    // places every text where it is.
    RecalcRect();
    const CDPoint& corner = *m_outline.GetPt(4);
    const CDPoint& above = *m_outline.GetPt(3);
    text->setPosition(place(CDPoint(corner.x + (above.x - corner.x) * kPositionRise,
                                    corner.y + (above.y - corner.y) * kPositionRise)));
    text->setHeight(m_height / unit * scale);
    text->setWidthFactor(m_width / m_height * WidthFactorOf(m_string));

    int spaces = 0;
    if (m_spacing > 0.0) {
        const double perGap = m_spacing / m_width + 0.5;
        spaces = perGap >= kMaxSpacesBetween ? kMaxSpacesBetween : perGap >= 1.0 ? (int)perGap : 0;
    }
    text->setTextString(OdString(SpacedOut(WithoutSymbolCode(), spaces)));

    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    text->setTextStyle(styles->getAt(OdString("STANDARD")));
    text->setRotation(m_angle);
    text->setOblique(0.0);
    text->setHorizontalMode(HorizontalMode(m_position));
    text->setVerticalMode(VerticalMode(m_position));
    text->setAlignmentPoint(place(m_origin));

    if (!IsTextWithSymbol())
        return;
    const OwnedList parts(TransformIntoLines());
    for (CStroke* part : ListEntities(*parts)) {
        const UINT type = part->GetStrokeType();
        if (type == kStrokeLine || type == kStrokeArc)
            part->WriteDxf(db, scale, paperOrigin, outputOrigin, layer, pen, lineType);
    }
}

OdDbObjectId CText::addStyle(OdDbDatabase* db, const OdString& name, double textSize, double xScale,
                             double priorSize, double obliquingAngle, const OdString& fileName,
                             const OdString& bigFontFileName, bool isShapeFile, const OdString& typeface,
                             bool bold, bool italic, int charset, int pitchAndFamily)
{
    // The size a shape-file style keeps as the last height used.
    constexpr double kShapeFilePriorSize = 22.45;

    OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = table->getAt(name);
    OdDbTextStyleTableRecordPtr style;
    if (id.isNull()) {
        style = OdDbTextStyleTableRecord::createObject();
        style->setName(name);
        style->setIsShapeFile(isShapeFile);
        id = table->add(style);
    } else {
        style = id.safeOpenObject(OdDb::kForWrite);
    }
    style->setTextSize(textSize);
    style->setXScale(xScale);
    style->setPriorSize(priorSize);
    style->setObliquingAngle(obliquingAngle);
    style->setFileName(fileName);
    if (!bigFontFileName.isEmpty())
        style->setBigFontFileName(bigFontFileName);
    if (isShapeFile)
        style->setPriorSize(kShapeFilePriorSize);
    if (!typeface.isEmpty())
        style->setFont(typeface, bold, italic, charset, pitchAndFamily);
    return id;
}
