// CStroke, the base class of every drawing entity: the properties all entities share, the selection
// level and operation stamps, pen selection, the common archive header and the virtual interface.
#pragma once

#include "core/entities/StrokeTypes.h"
#include "core/geometry/DPoint.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/dwg/OdSmartPtr.h"

#include <cstddef>
#include <functional>
#include <memory>

class CArchive;
class CDC;
class CLine;
class CLineType2;
class CMyObList;
class CPen;
class CStdioFile;
class CVect;
class CViewInfo;
class CWnd;
struct DxfEntityStyle;
class OdDbDatabase;
class OdDbEntity;

class CStroke : public CObject {
    ZV_DECLARE_SERIAL(CStroke)
public:
    // Line type 0, layer 0, scale 100, group 0, no fill, no name, not selected, stamps 0.
    CStroke();
    // As above with the four properties set through SetProperty(index, value), so a negative layer
    // becomes 0 and a scale of 0 or less becomes 1.
    CStroke(int lineType, int layer, int scale, int group);
    ~CStroke() override;

    // Entities made with new share blocks of entities of their size, and delete takes them back there:
    // a drawing holds many, each without a heap header. Deleted while an archive is open, an entity's
    // memory is kept as CObject keeps it.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    // ---- Process-wide settings ----------------------------------------------------------------
    static int bAbleSnap;                       // pick switch of the base class (1)
    // These three name settings kept on lower floors, which read them as well: the drawing functions'
    // vertex marks, and the host link's fallbacks when there is no view.
    static int& bShowVertex;                    // draw vertex marks at defining points (0)
    static int& current_version_use_for_ocx;    // archive version when there is no view (500)
    static CWnd*& viewpointer_use_for_ocx;      // asked for line types and layers without a view

    static void SetViewPtr_forOCX(CWnd* view);
    static void SetShowVertex(int show);
    static int IsShowVertex();

    // ---- Selection, stamps and properties -----------------------------------------------------
    int GetSnap() const { return m_snapLevel; }
    // Level 0 also releases every captured point (ResetPointCapture).
    void SetSnap(int level);
    void SetIndex(int index) { m_listIndex = index; }
    int GetIndex() const { return m_listIndex; }
    // The adding operation in the high half of the stamp word, the deleting one in the low half;
    // each keeps the low 16 bits of its argument and reads back as 0..65535.
    void SetAddID(int id);
    int GetAddID() const;
    void SetDelID(int id);
    int GetDelID() const;
    void SetGroupID(int id) { m_groupId = id; }
    int GetGroupID() const { return m_groupId; }
    void SetLineType(int id) { m_lineType = id; }
    int GetLineType() const { return m_lineType; }
    // A scale of 0 or less is stored as 1.
    void SetScale(int scale);
    int GetScale() const { return m_scale; }
    COLORREF GetFillColor() const { return m_fillColor; }
    // Kept only by a closed entity (IsPolygon); any other gets no fill.
    void SetFillColor(COLORREF colour);
    CString GetEntName() const { return m_rare.EntName(); }
    void SetEntName(CString name) { m_rare.SetEntName(name); }
    // The work values and text, which only the SXF exchange gives a meaning (its curve number and fill
    // colour code, -1 at first, and its figure name); every copy of the entity carries them.
    int GetSxfCurve() const { return m_rare.WorkValue1(); }
    void SetSxfCurve(int curve) { m_rare.SetWorkValue1(curve); }
    int GetSxfFillColor() const { return m_rare.WorkValue2(); }
    void SetSxfFillColor(int code) { m_rare.SetWorkValue2(code); }
    CString GetSxfFigureName() const { return m_rare.WorkText(); }
    void SetSxfFigureName(CString name) { m_rare.SetWorkText(name); }
    // Takes the work values and text of source (copies and copy construction).
    void CopyWorkValues(const CStroke& source);
    // By property index; 0 for an index that names no property.
    int GetProperty(UINT index) const;

    // ---- Views and pens -----------------------------------------------------------------------
    // Selects at the given level and redraws highlighted at the entity's own place.
    void Hilight(CDC* dc, CWnd* view, int level);
    // Clears the selection and redraws normally.
    void CancelHilight(CDC* dc, CWnd* view);
    // The window's view transform (WM_CAD_GET_VIEWINFO); null for a null window or no answer.
    static CViewInfo* GetViewInfo(CWnd* view);
    // Selects the window's pen for this entity and the draw mode; a text also takes its colour.
    void SelectPen(CDC* dc, CWnd* view, int mode);
    // The entity's line type in the window's table (a negative id: its layer's); null when the
    // window has no table or the id lies outside it.
    CLineType2* GetLineTypeObj(CWnd* view);
    // The line-type id the entity is drawn with: its own, or its layer's dependent one when its own
    // is negative or outside the table; -1 when neither can be found.
    int GetDependLineTypeId();
    // Whether a document operation applies: cond (an AreaCondition) kAreaEvery every entity,
    // kAreaSelected selected (at level value, or at any level for 0), kAreaAddedBy added by operation
    // value, kAreaDeletedBy deleted by operation value.
    int IsAreaKangaeruka(int cond, int value) const;

    // ---- DXF names and colours ----------------------------------------------------------------
    // The DXF linetype name of a line style; with withCode 1 a non-empty name comes as its group pair.
    static CString GetLinTypeToDxf(int style, int withCode);
    static LONG GetRGBToDxf(UINT colour);
    // The DXF colour number (0 .. 255, 7 for a colour no number names) and line-type name of a line type.
    static int DxfColourOf(const CLineType2& lineType);
    static CString DxfLinetypeNameOf(const CLineType2& lineType);
    static COLORREF GetLColorFromDxf(int number);

    // ---- Virtual interface, in slot order -----------------------------------------------------
    // Writes or reads the common record header.
    void Serialize(CArchive& ar) override;

    // Intersection points with another entity: a new array of new points, or null.
    virtual CDPArray* MakeCrossPointArray(CStroke* other);
    virtual void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all);
    virtual void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn);
    virtual void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn);
    virtual void Fill(CDC* dc, CWnd* view);
    // The point nearest to p; the base answers p and leaves the outputs alone.
    virtual CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                                  int& index);
    virtual CDPoint GetCutableNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                                   int& index);
    virtual CDPoint GetOldPoint(CDPoint* p, int& index, double& dist);
    // The bounding box, lower-left first; the base answers the largest box.
    virtual CVect GetMinMax();
    virtual int IsStrokeCross(CVect* seg, double tol);
    virtual int IsStrokeRgnRect(CVect* rect, int all);
    virtual int IsStrokeRgnPoly(CLine* polygon, int all);
    // New entities moved by minus d / scaled about base; the caller owns them.
    virtual CStroke* Copy(CDPoint* d);
    virtual CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes);
    virtual void Rot(CDPoint* centre, double angle);
    virtual void Mirror(CVect* axis);
    virtual void MakePara(CStroke* source, CDPoint* side, CObject* piece, const double* dist);
    virtual void MakeCut(int index, CStroke*& first, CStroke*& second);
    virtual CMyObList* Cut(CDPArray* points);
    virtual void SetPoint(int index, CDPoint* p);
    virtual UINT GetStrokeType();
    // The piece under p as a new CVect, or null.
    virtual CObject* SectionPicup(CDPoint* p);
    virtual CVect* GetVect(int first, int count);
    virtual void Offset(CDPoint* d, int all);
    virtual CDPoint BunkatuP(double n, CDPoint* p);
    virtual int SetPointCapture(CDPoint* p);
    virtual void ResetPointCapture();
    virtual CDPoint GetMidPoint();
    virtual void Stretch(double fx, double fy, int passOn);
    // The outline as a new polyline, or null.
    virtual CLine* GetEdgeLine();
    virtual int SnapFilter();
    // The entity as plain lines with its properties (a new list of new entities), or null.
    virtual CMyObList* TransformIntoLines();
    virtual void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base,
                          CString layer, CPen* pen, CLineType2* lineType);
    virtual int SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value);
    virtual int GetOnlineAtDistance(double s, CDPoint* out);
    virtual CLine* CreateHari(double width);
    virtual double GetLengthAtPoint(CDPoint* p);
    // Repairs the entity; 0 when it is degenerate and is to be dropped.
    virtual int Correct();
    virtual void Set2ndProperty(UINT index, int value);
    virtual int Get2ndProperty(UINT index);
    virtual int IsPolygon();
    virtual CString GetFontName();
    // Line type, layer, scale, group, fill colour and name of source, unchecked.
    virtual void SetProperty(CStroke* source);
    // One property by index: layer below 0 becomes 0, scale of 0 or less becomes 1.
    virtual void SetProperty(UINT index, int value);
    // Line type, layer and scale from the view; without a view line type 0, layer 0, scale 1, no fill.
    virtual void SetProperty();
    // The line type the groups of a DXF entity describe: an equal line type of the table is found
    // without making one (DxfEntityStyle::LineTypeKey); only a line type the table lacks is made. An
    // entity without line-type groups gets the layer's line type (-1); one with a linetype and no
    // colour takes its layer's colour, one with a colour and no linetype its layer's style (the layer
    // as set before: SetDxfLayer). The groups are noted in the context's note, when it has one.
    void SetLineType(dxfLTypes* context, const DxfEntityStyle& given);
    // style with the colour or the linetype it leaves out taken from the line type of the layer of that
    // index in context's tables: what an entity of that layer with these groups is drawn in.
    static DxfEntityStyle FilledFromLayer(dxfLTypes* context, int layerIndex, DxfEntityStyle style);

protected:
    // Fills the common DWG properties from the layer name, the scale and the line type; always 1.
    int WriteDxfLayerAndLinetype(LINE_DATA* out, CString layer, CPen* pen, double scale,
                                 CLineType2* lineType);
    // Applies the fields of data that are set to a database entity: layer, colour index, line-type
    // scale, line type and line weight, in that order.
    static void ApplyDxfLineData(OdDbEntity* entity, const LINE_DATA& data);
    // Gives a new database entity its database defaults and this stroke's layer, colour, line type,
    // line-type scale and line weight (WriteDxfLayerAndLinetype), then appends it to the model space, in
    // that order. Every entity a WriteDxf makes goes through it.
    void AppendDxfEntity(OdSmartPtr<OdDbDatabase>& db, OdDbEntity* entity, CString layer, CPen* pen,
                         double scale, CLineType2* lineType);
    // Writes count paper points as one polyline of the database with this stroke's layer and line type,
    // moved from origin to base, scaled and in the output unit; fewer than two points write nothing.
    // Every outline that leaves as a polyline is written by it.
    void WriteDxfPolyline(OdSmartPtr<OdDbDatabase> db, const CDPoint* points, int count, double scale,
                          CDPoint* origin, CDPoint* base, CString layer, CPen* pen, CLineType2* lineType);
    // The layer whose export name is name, or the table's last layer.
    void SetDxfLayer(dxfLTypes* context, CString name);
    // The preamble of every Draw: SelectPen, then the window's view transform; null (nothing to draw)
    // when there is no context or no transform.
    CViewInfo* SelectPenAndView(CDC* dc, CWnd* view, int mode);
    // The frame of every Fill: with a fill colour, a window transform and a context, selects a solid brush
    // of the fill colour and the null pen (no outline), calls paint and selects back what was selected.
    void FillWithoutOutline(CDC* dc, CWnd* view, const std::function<void(CViewInfo*)>& paint);
    // Takes an equal line type of the table (deleting lineType) or appends lineType under a name made
    // from the entity's layer; null gives the layer's line type (-1).
    void SetLineType(dxfLTypes* context, CLineType2* lineType);

    int m_layer = 0;
    int m_snapLevel = 0;
    int m_listIndex = 0;
    DWORD m_stamps = 0;             // adding operation << 16 | deleting operation
    int m_groupId = 0;
    int m_lineType = 0;
    int m_scale = 100;
    COLORREF m_fillColor = 0xFFFFFFFF;
    // The name and the work values and text, which most entities leave at their defaults: one pointer,
    // the record allocated only while one of them differs from its default. Copies of the entity
    // copy the record.
    class CRareFields {
    public:
        CRareFields() = default;
        CRareFields(const CRareFields& other) { *this = other; }
        CRareFields& operator=(const CRareFields& other)
        {
            if (this != &other)
                m_fields = other.m_fields ? std::make_unique<Fields>(*other.m_fields) : nullptr;
            return *this;
        }

        CString EntName() const { return m_fields ? m_fields->entName : CString(); }
        int WorkValue1() const { return m_fields ? m_fields->workValue1 : -1; }
        int WorkValue2() const { return m_fields ? m_fields->workValue2 : -1; }
        CString WorkText() const { return m_fields ? m_fields->workText : CString(); }
        void SetEntName(const CString& name) { Set(&Fields::entName, name); }
        void SetWorkValue1(int value) { Set(&Fields::workValue1, value); }
        void SetWorkValue2(int value) { Set(&Fields::workValue2, value); }
        void SetWorkText(const CString& text) { Set(&Fields::workText, text); }

    private:
        struct Fields {
            CString entName;
            int workValue1 = -1;        // keep mark of polygon building
            int workValue2 = -1;
            CString workText;
            bool AllDefault() const
            {
                return entName.IsEmpty() && workValue1 == -1 && workValue2 == -1 && workText.IsEmpty();
            }
        };
        template <class T>
        void Set(T Fields::*field, const T& value)
        {
            if (!m_fields) {
                if (value == Fields().*field)
                    return;
                m_fields = std::make_unique<Fields>();
            }
            (*m_fields).*field = value;
            if (m_fields->AllDefault())
                m_fields.reset();
        }

        std::unique_ptr<Fields> m_fields;
    };

    CRareFields m_rare;
};
