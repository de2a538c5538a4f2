// CText, the text entity: a Shift-JIS string of one line or several, placed at an origin with a character
// size, spacing, angle and position flags, with the closed outline rectangle that picking, extents and
// previews use, and MyTextOut, which draws one line of it.
#pragma once

#include "core/entities/Line.h"
#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "platform/base/String.h"

class CArchive;
class CDC;
class CMyObList;
class CVect;
class CWnd;
class OdDbObjectId;
class OdString;
struct DxfEntityStyle;

// Position flags of a text: which point of the text its origin is. Horizontal and vertical values are
// added (the default 30 is centre and baseline). Horizontal values other than these three are placed as
// left; baseline is placed as bottom.
enum TextPosition : unsigned int {
    kTextLeft = 0,
    kTextRight = 2,
    kTextCentre = 6,
    kTextHorizontalMask = 7,
    kTextTop = 0,
    kTextBottom = 8,
    kTextMiddle = 16,
    kTextBaseline = 24,
    kTextVerticalMask = 0x18,
    kTextDefaultPosition = kTextCentre + kTextBaseline,
};

// The position flags of a text mirrored so that it still reads forwards: left and right alignment change
// places; centre and the vertical flags stay.
unsigned int MirroredTextPosition(unsigned int position);

// The charset of a text drawn with the stroke font rather than a system font.
constexpr int kStrokeFontCharset = -1;

// Every field of a text, for the constructor that takes them at once.
struct TEXTPARAMS {
    CString string;
    CDPoint origin;
    double width = 10.0;
    double height = 10.0;
    double spacing = 0.0;
    double angle = 0.0;
    unsigned int position = kTextDefaultPosition;
    CString fontName;
    int charset = 1;
};

class CText : public CStroke {
    ZV_DECLARE_SERIAL(CText)
public:
    // The face new texts take ("ＭＳ ゴシック" at load).
    static CString curFontname;
    // Snap switch of the class, answered by SnapFilter (1 at load).
    static int bAbleSnap;
    static CString GetCurFontname();
    static void SetCurFontname(CString name);

    // Every constructor gives the outline its five points and sets the rect mode to 0; angles are kept
    // as given. The default: an empty string at (0, 0), size 10 x 10, no spacing, angle 0, position 30,
    // the current face, charset 1; its outline, then the view's properties.
    CText();
    // The same defaults with the four properties as given (no view query); the outline gets them too and
    // keeps its five points at (0, 0).
    CText(int lineType, int layer, int scale, int group);
    // Every field from params; the outline only for a single line; then the view's properties.
    explicit CText(TEXTPARAMS* params);
    // String, origin, size, spacing, angle, position, face and charset of src; the outline only for a
    // single line; then the properties of src.
    explicit CText(CText* src);
    // The current face and charset 1; the outline; the view's properties.
    CText(CString text, CDPoint origin, double width, double height, double spacing, double angle,
          unsigned int position);
    ~CText() override;

    // ---- Fields ------------------------------------------------------------------------------------
    CString GetString() const { return m_string; }
    // Keeps the multi-line flag in step; the outline waits for RecalcRect.
    void SetString(CString text);
    CDPoint GetOrg() const { return m_origin; }
    void SetOrg(CDPoint origin);
    double GetCharWidth() const { return m_width; }
    void SetCharWidth(double width) { m_width = width; }
    double GetCharHeight() const { return m_height; }
    void SetCharHeight(double height) { m_height = height; }
    double GetSpace() const { return m_spacing; }
    void SetSpace(double spacing) { m_spacing = spacing; }
    double GetAngle() const { return m_angle; }
    // Normalised, then the outline.
    void SetAngle(double angle);
    // The direction from the origin to p, normalised, then the outline.
    void SetAngle(CDPoint p);
    void SetPosition(unsigned int position) { m_position = position; }
    unsigned int GetPosition() const { return m_position; }
    void SetFontName(CString name) { m_fontName = name; }
    int GetCharset() const { return m_charset; }
    void SetCharset(int charset) { m_charset = charset; }
    // The outline, owned by the text.
    CLine* GetRect() { return &m_outline; }
    void SetRectMode(int mode) { m_rectMode = mode; }
    int GetRectMode() const { return m_rectMode; }
    int IsMultilineText() const { return m_multiline; }
    void SetMultilineFlag();

    // ---- Layout ------------------------------------------------------------------------------------
    // The width of one line: every byte half a character width, the spacing between characters.
    double GetWidth();
    // The widest line and the sum of the lines' heights.
    void CalcTotalWidthHight(double* width, double* height);
    // The outline from origin, size, position and angle; an empty text moves its origin to (0, 0).
    void RecalcRect();
    // A new list of new single-line texts, one per line, the first line highest; the caller owns both.
    CMyObList* SeparateByLRLF();
    // Character width and spacing so that the line is target millimetres wide.
    void SetSpaceWidthAuto(double width, double target);

    // ---- Symbol codes ("\c" circle, "\r" square, "\t" triangle at the start of the string) ---------
    int IsTextWithSymbol() const;
    CString GetSymbolCode() const;
    CString WithoutSymbolCode() const;

    // The string turned to full width; the text is not changed.
    CString Mbbtombc() const;
    // The text of a DXF text value: the value itself (empty for none); buffer is not used.
    static CString GetDxfString(CString* value, CString& buffer);
    // The same for a value held by reference, as the dimension readers pass it.
    static CString GetDxfString(CString& value, CString& buffer) { return GetDxfString(&value, buffer); }

    // ---- Virtual interface -------------------------------------------------------------------------
    // The common header, then origin, size, spacing, angle, position, string, face and charset. A stroke
    // font text is stored without a face.
    void Serialize(CArchive& ar) override;
    // Each line through MyTextOut at the origin moved by +offset (frame only in the rubber band).
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The origin; found 0.
    CDPoint GetOldPoint(CDPoint* p, int& found, double& dist) override;
    // The outline's box; with a symbol code the box of the symbol around it.
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    // Inside only when the whole outline is; the outline's points are never flagged.
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;
    CStroke* Copy(CDPoint* d) override;
    // The origin scaled about base; with withSizes the size along and across the text too.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* centre, double angle) override;
    // Mirrored so that it still reads forwards; left and right alignment change places.
    void Mirror(CVect* axis) override;
    UINT GetStrokeType() override;
    // The whole text moves, whatever all says.
    void Offset(CDPoint* d, int all) override;
    // A copy of the outline.
    CLine* GetEdgeLine() override;
    int SnapFilter() override;
    // A copy of the text (without its symbol code), and the symbol as a circle or a polyline.
    CMyObList* TransformIntoLines() override;
    CString GetFontName() override;

    // ---- DXF input and DWG/DXF output --------------------------------------------------------------
    // What SetFromDxf answers besides 0 (any other entity name; nothing is read then).
    static constexpr int kDxfReadBlank = -1;
    static constexpr int kDxfReadText = 1;
    static constexpr int kDxfReadMtext = 2;
    // Reads a TEXT or MTEXT (value holds the name just read) up to and including the next group 0; value
    // is left with the last value line read. A text whose string is blank (after its symbol code)
    // answers kDxfReadBlank and is for the caller to drop.
    int SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value) override;
    // Appends the text to the model space of db as a database text (and its symbol frame as lines).
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* paperOrigin, CDPoint* outputOrigin,
                  CString layer, CPen* pen, CLineType2* lineType) override;
    // Creates the text style called name in db, or updates the one there, and answers its id.
    static OdDbObjectId addStyle(OdDbDatabase* db, const OdString& name, double textSize, double xScale,
                                 double priorSize, double obliquingAngle, const OdString& fileName,
                                 const OdString& bigFontFileName, bool isShapeFile, const OdString& typeface,
                                 bool bold, bool italic, int charset, int pitchAndFamily);

private:
    // The groups of one TEXT or MTEXT entity; style collects its line-type groups. SetDxfText is true
    // when the TEXT lay in a plane that leaves the Z axis and was put at its plan view's place.
    bool SetDxfText(CStdioFile* file, dxfLTypes* context, CString& value, DxfEntityStyle& style);
    void SetDxfMtext(CStdioFile* file, dxfLTypes* context, CString& value, DxfEntityStyle& style);
    // An "aligned" or "fit" TEXT made to run along baseline from its origin.
    void SpanDxfBaseline(const CDPoint& baseline);
    double DxfCoordinate(const CString& value);
    double DxfHeight(const CString& value);

    friend void MyTextOut(CDC* dc, CWnd* view, CText* text, int frameOnly, int mode);

    // The outline with five points at (0, 0), as every constructor starts it.
    void InitOutline();
    // The stored fields as one record, and all of them set from one.
    TEXTPARAMS Fields() const;
    void SetFields(const TEXTPARAMS& fields);
    // The centre of the outline and half its diagonal: where the symbol frame of a text goes.
    void SymbolFrame(CDPoint& centre, double& radius);

    CString m_string;
    CDPoint m_origin;
    double m_width = 10.0;
    double m_height = 10.0;
    double m_spacing = 0.0;
    double m_angle = 0.0;
    unsigned int m_position = kTextDefaultPosition;
    int m_multiline = 0;
    CString m_fontName;
    int m_charset = 1;
    int m_rectMode = 0;     // kept for callers; nothing reads it
    CLine m_outline;        // five points: the four corners and the first again
};

// Draws one line of text into dc: its symbol frame, then the characters in the stroke font or a system
// font made for its size and angle; on the screen a text under 4 pixels high, or frameOnly, draws only
// its outline. view answers the transform and pen queries; mode is the draw mode.
void MyTextOut(CDC* dc, CWnd* view, CText* text, int frameOnly, int mode);

// The number of characters of a Shift-JIS string (a lead byte and the byte after it count once) and,
// in doubleByte, how many of them are double-byte. A lead byte at the end counts as double-byte.
int CountShiftJisChars(const CString& text, int* doubleByte = nullptr);
