// The entity base class: properties and their rules, pen selection and line-type lookups, the common
// archive header, the DXF/DWG conventions every entity shares, and the defaults of the virtual slots.
#include "core/entities/Stroke.h"

#include "core/draw/DrawFunctions.h"
#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Line.h"
#include "core/entities/ListRecord.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "core/dxf/DxfLTypes.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LTypeSearchIndex.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/Archive.h"
#include "platform/base/FixedAlloc.h"
#include "platform/base/ObjectPins.h"
#include "platform/dwg/DwgConstants.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdDbPolyline.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"

#include <memory>

// Implements the state and fallback behaviour that drawing entities inherit: line type, layer,
// scale, group, fill, selection level and operation stamps. A negative line type means "use the
// layer's", and the pen, lookup and DXF code each resolve that case in their own way. Drawing gets
// pens, layers, line types and the view transform by sending messages to the window. On DXF
// output, AppendDxfEntity collects the common values in a LINE_DATA, applies them and adds the
// entity to the model space; on input, SetDxfLayer has to run before SetLineType, which takes
// missing values and new names from the layer. Many virtual defaults do nothing or return null,
// and a few build on other virtuals, so an override of one changes the other too.
ZV_IMPLEMENT_SERIAL(CStroke, CObject, 1)

int CStroke::bAbleSnap = 1;
int& CStroke::bShowVertex = g_drawShowVertex;
int& CStroke::current_version_use_for_ocx = g_archiveVersionForOcx;
CWnd*& CStroke::viewpointer_use_for_ocx = g_viewForOcx;

namespace {

// Archive versions from which the common header carries the fill colour and the entity name.
constexpr int kVersionWithFillColour = 150;
constexpr int kVersionWithEntityName = 500;

// DXF colour numbers run 0..255; anything else is written as 7 (black on white paper).
constexpr LONG kDxfColourMax = 255;
constexpr int kDxfColourFallback = 7;
// Slack added before a line weight in 1/100 mm is truncated.
constexpr double kLineWeightSlack = 1e-6;

// Used in WriteDxfPolyline where a null origin or base is passed, so that the vertex formula needs
// no separate case.
const CDPoint kNoOffset(0.0, 0.0);

// The reader's look-up over the context's line-type table, when it keeps one over that table.
CLTypeSearchIndex* PatternIndexOf(dxfLTypes* context)
{
    // An index built over a different table would return positions that mean nothing in pLTypes,
    // so the tables must be the same object. A null result sends the callers to the table's own
    // search.
    if (context == nullptr || context->pLTypeIndex == nullptr || context->pLTypeIndex->Table() != context->pLTypes)
        return nullptr;
    return context->pLTypeIndex;
}

// Position of a style's set DXF scale in CLineType2::m_dxfScales (dash-dot, dash-dot-dot, dotted,
// dashed); -1 for styles without a scale.
int DxfScaleSlot(int style)
{
    // The slot order of m_dxfScales differs from the order of the style numbers, so the style
    // can't serve as the subscript.
    switch (style) {
    case kStyleDashed: return 3;
    case kStyleDotted: return 2;
    case kStyleDashDot: return 0;
    case kStyleDashDotDot: return 1;
    default: return -1;
    }
}

// The named DXF line type of a dashed style (styles 1..4), null for the others.
const DwgLinetypeDefinition* DxfLinetypeOfStyle(int style)
{
    // The range check keeps the subscript inside 0..3; style 1 takes entry 0 and style 4 takes
    // entry 3.
    if (style < kStyleDashed || style > kStyleDashDotDot)
        return nullptr;
    return &kDwgLinetypes[style - kStyleDashed];
}

// The layer at index in the table, null when there is no table or no such layer.
CLayer* LayerAt(CLayerActivation* layers, int index)
{
    return layers ? layers->GetLayer(index) : nullptr;
}

} // namespace

// ---- Construction and statics ----------------------------------------------------------------------

namespace {

// The storage of entities up to 512 bytes, in blocks of 16 KB. Never destroyed: entities may be deleted
// during static destruction.
CSizedAlloc& EntityStore()
{
    static CSizedAlloc* store = new CSizedAlloc(512, 16384);
    return *store;
}

// Has the shape ObjectPins::KeepDeleted takes as a callback, and also serves operator delete
// directly, so both paths return a block to the same store.
void ReleaseEntity(void* object, std::size_t size) noexcept
{
    EntityStore().Free(object, size);
}

} // namespace

// Derived classes inherit this operator, so size is that of the entity being made, not of CStroke.
void* CStroke::operator new(std::size_t size)
{
    return EntityStore().Alloc(size);
}

// The virtual destructor makes the compiler pass the size of the real class, even when deleting
// through a CStroke pointer. The store needs the same size that Alloc was given.
void CStroke::operator delete(void* object, std::size_t size) noexcept
{
    // When KeepDeleted answers true it has taken over the memory, and freeing it here as well
    // would release the block twice.
    if (object != nullptr && !ObjectPins::KeepDeleted(object, ReleaseEntity, size))
        ReleaseEntity(object, size);
}

CStroke::CStroke() = default;

// During construction the virtual SetProperty resolves to the CStroke version, so an override in a
// derived class does not see these four calls.
CStroke::CStroke(int lineType, int layer, int scale, int group)
{
    SetProperty(kPropLineType, lineType);
    SetProperty(kPropLayer, layer);
    SetProperty(kPropScale, scale);
    SetProperty(kPropGroup, group);
}

CStroke::~CStroke() = default;

// The entity name is not part of this; SetProperty(CStroke*) copies it. A full copy needs both
// calls.
void CStroke::CopyWorkValues(const CStroke& source)
{
    m_rare.SetWorkValue1(source.m_rare.WorkValue1());
    m_rare.SetWorkValue2(source.m_rare.WorkValue2());
    m_rare.SetWorkText(source.m_rare.WorkText());
}

void CStroke::SetViewPtr_forOCX(CWnd* view) { viewpointer_use_for_ocx = view; }

void CStroke::SetShowVertex(int show) { bShowVertex = show; }

int CStroke::IsShowVertex() { return bShowVertex; }

// ---- Selection, stamps and properties --------------------------------------------------------------

void CStroke::SetSnap(int level)
{
    m_snapLevel = level;
    if (level == 0)
        ResetPointCapture();
}

// Replaces the high half and keeps the deleting stamp. With adding operation 3 and deleting
// operation 5 the word is 0x00030005; an id of 0x12345 is stored as 0x2345.
void CStroke::SetAddID(int id) { m_stamps = ((DWORD)(id & 0xFFFF) << 16) | (m_stamps & 0xFFFF); }

int CStroke::GetAddID() const { return (int)(m_stamps >> 16); }

void CStroke::SetDelID(int id) { m_stamps = (m_stamps & 0xFFFF0000u) | (DWORD)(id & 0xFFFF); }

int CStroke::GetDelID() const { return (int)(m_stamps & 0xFFFF); }

// Both SetProperty by index and SetProperty from the view go through here, so the lower limit of 1
// is kept in one place.
void CStroke::SetScale(int scale) { m_scale = scale <= 0 ? 1 : scale; }

// The answer must be exactly 1, and the base IsPolygon gives 0. Serialize and
// SetProperty(CStroke*) write m_fillColor directly and do not pass this test.
void CStroke::SetFillColor(COLORREF colour) { m_fillColor = IsPolygon() == 1 ? colour : kNoColor; }

int CStroke::GetProperty(UINT index) const
{
    switch (index) {
    case kPropLineType: return m_lineType;
    case kPropLayer: return m_layer;
    case kPropScale: return m_scale;
    case kPropGroup: return m_groupId;
    default: return 0;
    }
}

int CStroke::IsAreaKangaeruka(int cond, int value) const
{
    switch (cond) {
    case kAreaEvery: return 1;
    // Value 0 accepts any nonzero level. With level 2 selected, values 0 and 2 match and value 1
    // does not.
    case kAreaSelected: return value == 0 ? (m_snapLevel != 0) : (m_snapLevel == value);
    // Stamps read back as 0..65535, so a value outside that range matches nothing, and value 0
    // matches entities that were never stamped.
    case kAreaAddedBy: return GetAddID() == value;
    case kAreaDeletedBy: return GetDelID() == value;
    default: return 0;
    }
}

// ---- Views and pens ----------------------------------------------------------------------------------

void CStroke::Hilight(CDC* dc, CWnd* view, int level)
{
    // The level is set before drawing, so a Draw override that reads GetSnap sees the new one. The
    // zero offset draws the entity where it lies.
    SetSnap(level);
    CDPoint atOwnPlace(0.0, 0.0);
    Draw(dc, view, kDrawHilight, &atOwnPlace, 1);
}

void CStroke::CancelHilight(CDC* dc, CWnd* view)
{
    // Level 0 also calls ResetPointCapture, so captured points are released before the normal
    // redraw.
    SetSnap(0);
    CDPoint atOwnPlace(0.0, 0.0);
    Draw(dc, view, kDrawNormal, &atOwnPlace, 1);
}

CViewInfo* CStroke::GetViewInfo(CWnd* view)
{
    if (!view)
        return nullptr;
    // The window returns the address as the message result. It stays the window's object: the
    // callers here use it and do not delete it.
    return reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
}

void CStroke::SelectPen(CDC* dc, CWnd* view, int mode)
{
    if (!dc || !view)
        return;
    int id = m_lineType;
    auto* layers = reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS, 0, 0));
    // A negative id is replaced by the layer's line type. If the layer can't be found, the
    // negative id goes to the window unchanged and the window decides which pen to answer with.
    if (id < 0 && layers) {
        if (CLayer* layer = LayerAt(layers, m_layer))
            id = layer->GetDependLinetypeId();
    }
    auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, (WPARAM)mode, (LPARAM)id));
    if (!pen)
        return;
    dc->SelectObject(pen);
    // GDI draws text in the text colour and ignores the pen, so the pen's colour has to be copied
    // over.
    if (GetStrokeType() == kStrokeText) {
        LOGPEN logPen{};
        if (pen->GetLogPen(&logPen))
            dc->SetTextColor(logPen.lopnColor);
    }
}

CViewInfo* CStroke::SelectPenAndView(CDC* dc, CWnd* view, int mode)
{
    SelectPen(dc, view, mode);
    CViewInfo* vi = GetViewInfo(view);
    // SelectPen has already returned without effect when dc is null; the null result here lets a
    // Draw stop on one test.
    return dc ? vi : nullptr;
}

CLineType2* CStroke::GetLineTypeObj(CWnd* view)
{
    if (!view)
        return nullptr;
    auto* table = reinterpret_cast<CLTypeArray*>(view->SendMessage(WM_CAD_GET_LTYPES, 0, 0));
    if (!table)
        return nullptr;
    int id = m_lineType;
    if (id < 0) {
        auto* layers = reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS, 0, 0));
        CLayer* layer = LayerAt(layers, m_layer);
        if (!layer)
            return nullptr;    // no dependent line type to be found
        id = layer->GetDependLinetypeId();
    }
    // Only a negative id is redirected to the layer. An id past the end of the table is passed on
    // as it is, unlike in GetDependLineTypeId.
    return table->GetLtype(id);
}

int CStroke::GetDependLineTypeId()
{
    CWnd* window = GetViewPtr();
    // Without a view of its own the entity asks the process-wide fallback window, which
    // SetViewPtr_forOCX sets.
    if (!window)
        window = viewpointer_use_for_ocx;
    int id = m_lineType;
    // With no window there is neither a table to check against nor a layer to ask, so an own id is
    // returned unchecked.
    if (!window)
        return id >= 0 ? id : -1;
    auto* table = reinterpret_cast<CLTypeArray*>(window->SendMessage(WM_CAD_GET_LTYPES, 0, 0));
    // An id that the table does not hold is treated like "by layer". With 10 entries, id 12
    // becomes -1 and the layer's line type is used.
    if (table && id >= table->GetSize())
        id = -1;
    if (id >= 0)
        return id;
    auto* layers = reinterpret_cast<CLayerActivation*>(window->SendMessage(WM_CAD_GET_LAYERS, 0, 0));
    CLayer* layer = LayerAt(layers, m_layer);
    return layer ? layer->GetDependLinetypeId() : -1;
}

void CStroke::FillWithoutOutline(CDC* dc, CWnd* view, const std::function<void(CViewInfo*)>& paint)
{
    if (GetFillColor() == kNoColor)
        return;
    CViewInfo* vi = GetViewInfo(view);
    if (!dc || !vi)
        return;
    CBrush brush(GetFillColor());
    CBrush* previousBrush = dc->SelectObject(&brush);
    CGdiObject* previousPen = dc->SelectStockObject(NULL_PEN);
    paint(vi);
    // The old objects go back before the function ends, because brush is a local and its GDI
    // handle must not be selected in dc when it is destroyed. A null result from selecting means
    // there is nothing to put back.
    if (previousPen)
        dc->SelectObject(previousPen);
    if (previousBrush)
        dc->SelectObject(previousBrush);
}

// ---- DXF names and colours ---------------------------------------------------------------------------

CString CStroke::GetLinTypeToDxf(int style, int withCode)
{
    CString name;
    if (const DwgLinetypeDefinition* linetype = DxfLinetypeOfStyle(style))
        name = OdString(linetype->name).toCp932().c_str();
    else if (style == 5 || style == 6)
        name = "";
    else
        name = "CONTINUOUS";
    // Group code 6 precedes a linetype name in DXF. Styles 5 and 6 have an empty name, so they
    // produce no group even with withCode 1.
    if (withCode == 1 && !name.IsEmpty())
        return CString("  6\n") + name + "\n";
    return name;
}

LONG CStroke::GetRGBToDxf(UINT colour) { return CLineType().GetRGBToDxf(colour); }

CString CStroke::DxfLinetypeNameOf(const CLineType2& lineType) { return GetLinTypeToDxf(lineType.m_style, 0); }

int CStroke::DxfColourOf(const CLineType2& lineType)
{
    // Kind 0 takes the line type's standard colour, any other value m_revColor.
    const COLORREF colour = lineType.m_dxfColorKind == 0 ? lineType.m_stdColor : lineType.m_revColor;
    const LONG number = GetRGBToDxf(colour);
    // A number outside the range, such as -1 or 300, becomes 7.
    return (number < 0 || number > kDxfColourMax) ? kDxfColourFallback : (int)number;
}

COLORREF CStroke::GetLColorFromDxf(int number) { return CLineType::GetLColorFromDxf(number); }

// A field that does not apply keeps its LINE_DATA default, which ApplyDxfLineData skips. For an
// entity that follows its layer, colour, name and weight therefore stay unset, while a dashed
// style still gets its line-type scale.
int CStroke::WriteDxfLayerAndLinetype(LINE_DATA* out, CString layer, CPen* /*pen*/, double scale,
                                      CLineType2* lineType)
{
    if (!out)
        return 1;
    *out = LINE_DATA();
    out->layerName = layer;
    if (!lineType)
        return 1;

    // 1. Colour of the entity's own line type.
    if (m_lineType >= 0)
        out->colorIndex = DxfColourOf(*lineType);

    // 2. Line-type scale: the one set for the style, else from the paper dash pattern.
    const int style = lineType->m_style;
    if (const DwgLinetypeDefinition* linetype = DxfLinetypeOfStyle(style)) {
        // The slot can't be -1 here, since DxfLinetypeOfStyle has already let through only the
        // four dashed styles.
        const double setScale = lineType->m_dxfScales[DxfScaleSlot(style)];
        if (setScale > 0.0) {
            out->ltScale = setScale;
        } else {
            double patternLength = 0.0;
            for (int i = 0; i < linetype->count; ++i)
                patternLength += lineType->m_segments[i];
            // The pattern's paper length is converted by the definition's ratio and the drawing
            // scale. For example, segments 3 and 1 with factor 1, divisor 2 and scale 100 give 4 *
            // 1 / 2 * 100 / 100 = 2.
            out->ltScale = patternLength * linetype->scaleFactor / linetype->scaleDivisor * scale / 100.0;
        }
    }

    // 3. Name and weight of the entity's own line type.
    if (m_lineType >= 0) {
        out->ltName = DxfLinetypeNameOf(*lineType);
        // Without the slack, binary rounding could lose a step: 0.29 * 100.0 is slightly below 29
        // and would be truncated to 28. The width is lowered by one before the GetLogWidth lookup.
        out->lineWeight = (int)(CLineType2::GetLogWidth(lineType->m_width - 1) * 100.0 + kLineWeightSlack);
    }
    return 1;
}

void CStroke::AppendDxfEntity(OdSmartPtr<OdDbDatabase>& db, OdDbEntity* entity, CString layer, CPen* pen,
                              double scale, CLineType2* lineType)
{
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // Defaults come first, because set after ApplyDxfLineData they would overwrite the layer,
    // colour and line type given there.
    entity->setDatabaseDefaults(modelSpace->database());
    LINE_DATA data;
    WriteDxfLayerAndLinetype(&data, layer, pen, scale, lineType);
    ApplyDxfLineData(entity, data);
    modelSpace->appendOdDbEntity(entity);
}

// Empty strings and negative numbers mean "not set", and the entity then keeps the value it
// already has. A colour index of 0 and a line weight of 0 count as set.
void CStroke::ApplyDxfLineData(OdDbEntity* entity, const LINE_DATA& data)
{
    if (!entity)
        return;
    if (!data.layerName.IsEmpty())
        entity->setLayer(OdString(data.layerName));
    if (data.colorIndex >= 0)
        entity->setColorIndex((OdUInt16)data.colorIndex);
    if (data.ltScale >= 0.0)
        entity->setLinetypeScale(data.ltScale);
    if (!data.ltName.IsEmpty())
        entity->setLinetype(OdString(data.ltName));
    if (data.lineWeight >= 0)
        entity->setLineWeight((OdDb::LineWeight)data.lineWeight);
}

void CStroke::SetDxfLayer(dxfLTypes* context, CString name)
{
    // The note is filled before the layer table is checked, so the name is recorded even when no
    // table is there to resolve it.
    if (context && context->pNote) {
        context->pNote->layerRead = true;
        context->pNote->layer = name;
    }
    if (!context || !context->pLayers)
        return;
    int index = DxfLayerIndex(context, name);
    // An unknown name falls to the last layer. With an empty table this gives -1, which
    // SetProperty turns into layer 0.
    if (index < 0)
        index = context->pLayers->GetCount() - 1;
    SetProperty(kPropLayer, index);
}

// Takes ownership of lineType on every path: it is deleted or handed to the table, and the caller
// must not use it afterwards.
void CStroke::SetLineType(dxfLTypes* context, CLineType2* lineType)
{
    if (!lineType) {
        SetProperty(kPropLineType, -1);
        return;
    }
    CLTypeArray* table = context ? context->pLTypes : nullptr;
    if (!table) {
        delete lineType;    // nowhere to keep it: the entity follows its layer
        SetProperty(kPropLineType, -1);
        return;
    }
    CLTypeSearchIndex* index = PatternIndexOf(context);
    // Both searches answer a position in the same table, or a negative number when no equal entry
    // exists.
    const int found = index ? index->Find(*lineType) : table->SerchIndex2(lineType);
    if (found >= 0) {
        delete lineType;
        SetProperty(kPropLineType, found);
        return;
    }

    // A new line type, named after the entity's layer; clashes get "%3d" numbers 0, 1, 2, ...
    auto nameTaken = [table, index](const CString& name) {
        // The index answers without walking the table; the loop below does the same by comparing
        // names one by one and skips null entries.
        if (index)
            return index->NameTaken(name);
        for (int i = 0; i < table->GetSize(); ++i) {
            auto* entry = static_cast<CLineType2*>(table->GetAt(i));
            if (entry && entry->m_name == name)
                return true;
        }
        return false;
    };
    CString layerName;
    if (CLayer* layer = LayerAt(context->pLayers, m_layer))
        layerName = layer->m_name;
    CString name = layerName;
    // For a layer "WALL" the names tried are "WALL", "WALL  0", "WALL  1" and so on, with the
    // number padded to three characters. Each number is added to the plain layer name, not to the
    // previous attempt.
    for (int k = 0; nameTaken(name); ++k) {
        CString number;
        number.Format("%3d", k);
        name = layerName + number;
    }
    lineType->m_name = name;
    // The size before Add is the position the new entry will get, so it must be read first.
    const int added = table->GetSize();
    table->Add(lineType);
    SetProperty(kPropLineType, added);
}

DxfEntityStyle CStroke::FilledFromLayer(dxfLTypes* context, int layerIndex, DxfEntityStyle style)
{
    // With both groups read there is nothing to fill in. If the layer or its line type can't be
    // found, the style comes back unchanged as well.
    if (style.colourRead && style.styleRead)
        return style;
    CLayer* layer = LayerAt(context ? context->pLayers : nullptr, layerIndex);
    CLTypeArray* types = context ? context->pLTypes : nullptr;
    const int id = layer ? layer->GetDependLinetypeId() : -1;
    if (types != nullptr && id >= 0 && id < types->GetSize()) {
        const auto* layerType = static_cast<const CLineType2*>(types->GetAt(id));
        // The layer's colour goes to its DXF number and back, so the result is a colour that a DXF
        // number stands for, as it would be for a colour group in the file.
        if (layerType != nullptr && !style.colourRead)
            style.colour = GetLColorFromDxf(DxfColourOf(*layerType));
        if (layerType != nullptr && !style.styleRead)
            style.style = layerType->m_style;
    }
    return style;
}

void CStroke::SetLineType(dxfLTypes* context, const DxfEntityStyle& given)
{
    // The note keeps the groups as given, before anything is filled in from the layer.
    if (context && context->pNote) {
        context->pNote->styleRead = true;
        context->pNote->style = given;
    }
    if (!given.Given()) {
        SetLineType(context, nullptr);  // no line-type group: the entity follows its layer
        return;
    }
    // A group left out means the layer's: an entity that names its linetype alone is drawn in its
    // layer's colour, one that names its colour alone with its layer's dashes.
    const DxfEntityStyle style = FilledFromLayer(context, m_layer, given);
    // Without a table nothing is found, and the call at the end then deletes the new line type and
    // leaves the entity following its layer.
    CLTypeArray* table = context ? context->pLTypes : nullptr;
    CLTypeSearchIndex* index = PatternIndexOf(context);
    const int found = index ? index->Find(*style.LineTypeKey()) : (table ? table->SerchIndex2(style.LineTypeKey()) : -1);
    if (found >= 0) {
        SetProperty(kPropLineType, found);
        return;
    }
    // NewLineType makes the object only now that no equal entry was found; the other SetLineType
    // takes it over, names it and appends it.
    SetLineType(context, style.NewLineType());
}

// ---- Archive -----------------------------------------------------------------------------------------

void CStroke::Serialize(CArchive& ar)
{
    // The version of the record decides which fields exist. Below 150 there are only the four
    // integers, from 150 the fill colour follows, and from 500 the name as well. Both branches
    // must keep the same order and the same conditions, or the data read after this header shifts.
    const int version = CListRecordScope::VersionOf(ar);
    if (ar.IsStoring()) {
        ar << m_groupId << m_lineType << m_layer << m_scale;
        if (version >= kVersionWithFillColour)
            ar << (DWORD)m_fillColor;
        if (version >= kVersionWithEntityName)
            ar << m_rare.EntName();
    } else {
        // The values go in unchecked, so a scale of 0 or less can arrive here; Correct raises it
        // to 1.
        ar >> m_groupId >> m_lineType >> m_layer >> m_scale;
        if (version >= kVersionWithFillColour) {
            DWORD fill = 0;
            ar >> fill;
            m_fillColor = fill;
        }
        if (version >= kVersionWithEntityName) {
            CString name;
            ar >> name;
            m_rare.SetEntName(name);
        }
    }
}

// ---- Defaults of the virtual slots ------------------------------------------------------------------

CDPArray* CStroke::MakeCrossPointArray(CStroke*) { return nullptr; }

void CStroke::Draw(CDC*, CWnd*, int, CDPoint*, int) {}

void CStroke::DrawRot(CDC*, CWnd*, CDPoint*, double, int) {}

void CStroke::DrawMirror(CDC*, CWnd*, CVect*, int) {}

void CStroke::Fill(CDC*, CWnd*) {}

// The output arguments are left untouched, so a caller has to initialise them, above all the found
// flag, before the call.
CDPoint CStroke::GetOnlineNear(CDPoint* p, int&, double&, int&, CVect*, int&) { return CDPoint(p); }

CDPoint CStroke::GetCutableNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    // Forwards through the virtual call, so an entity that overrides only GetOnlineNear gets the
    // matching answer here too.
    return GetOnlineNear(p, found, dist, inSegment, seg, index);
}

CDPoint CStroke::GetOldPoint(CDPoint* p, int&, double&) { return CDPoint(p); }

// A box this large overlaps any ordinary window, so a box test does not drop an entity that has no
// extent of its own.
CVect CStroke::GetMinMax() { return CVect(-kFarDistance, -kFarDistance, kFarDistance, kFarDistance); }

int CStroke::IsStrokeCross(CVect*, double) { return 0; }

int CStroke::IsStrokeRgnRect(CVect*, int) { return 0; }

int CStroke::IsStrokeRgnPoly(CLine*, int) { return 0; }

CStroke* CStroke::Copy(CDPoint*) { return nullptr; }

CStroke* CStroke::CopyMagnify(CDPoint, CDPoint*, int) { return nullptr; }

void CStroke::Rot(CDPoint*, double) {}

void CStroke::Mirror(CVect*) {}

void CStroke::MakePara(CStroke*, CDPoint*, CObject*, const double*) {}

// Both results are set, so a caller can test them for null without having initialised them.
void CStroke::MakeCut(int, CStroke*& first, CStroke*& second)
{
    first = nullptr;
    second = nullptr;
}

CMyObList* CStroke::Cut(CDPArray*) { return nullptr; }

void CStroke::SetPoint(int, CDPoint*) {}

UINT CStroke::GetStrokeType() { return kStrokeBase; }

CObject* CStroke::SectionPicup(CDPoint*) { return nullptr; }

CVect* CStroke::GetVect(int, int) { return nullptr; }

void CStroke::Offset(CDPoint*, int) {}

CDPoint CStroke::BunkatuP(double, CDPoint* p) { return CDPoint(p); }

int CStroke::SetPointCapture(CDPoint*) { return 0; }

void CStroke::ResetPointCapture() {}

CDPoint CStroke::GetMidPoint() { return CDPoint(0.0, 0.0); }

void CStroke::Stretch(double, double, int) {}

CLine* CStroke::GetEdgeLine() { return nullptr; }

int CStroke::SnapFilter() { return bAbleSnap; }

CMyObList* CStroke::TransformIntoLines()
{
    auto lines = std::make_unique<CMyObList>();
    if (CLine* edge = GetEdgeLine()) {
        // The call goes through CStroke because a SetProperty declared in CLine would hide the
        // other overloads; passing this picks the one that copies from another entity.
        static_cast<CStroke*>(edge)->SetProperty(this);
        lines->AddTail(edge);
    }
    // Callers get null, not an empty list, when there is no edge line, which is what WriteDxf
    // tests. Until release the unique_ptr owns the list.
    if (lines->IsEmpty())
        return nullptr;
    return lines.release();
}

// Fallback for entities without a DXF form of their own: they are written as the lines
// TransformIntoLines gives, and each line writes itself through its own WriteDxf. An entity that
// yields no lines writes nothing.
void CStroke::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base,
                       CString layer, CPen* pen, CLineType2* lineType)
{
    OwnedList lines(TransformIntoLines());
    if (!lines)
        return;
    POSITION position = lines->GetHeadPosition();
    while (position) {
        auto* line = static_cast<CStroke*>(lines->GetNext(position));
        if (!line)
            continue;
        const int ownLineType = line->GetLineType();
        // Output checks the sign of the line's own m_lineType to choose between own and layer
        // values, so it must match this entity's during the call. The previous value is put back
        // on both the normal and the exception path.
        line->SetLineType(m_lineType);
        try {
            line->WriteDxf(db, scale, origin, base, layer, pen, lineType);
        } catch (...) {
            line->SetLineType(ownLineType);
            throw;
        }
        line->SetLineType(ownLineType);
    }
}

void CStroke::WriteDxfPolyline(OdSmartPtr<OdDbDatabase> db, const CDPoint* points, int count, double scale,
                               CDPoint* origin, CDPoint* base, CString layer, CPen* pen, CLineType2* lineType)
{
    if (count < 2 || db.isNull())
        return;
    const CDPoint& paperOrigin = origin ? *origin : kNoOffset;
    const CDPoint& outputOrigin = base ? *base : kNoOffset;

    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    // Layer, line type and the place in the model space are settled first; the vertices are added
    // to the entity afterwards.
    AppendDxfEntity(db, polyline, layer, pen, scale, lineType);

    // A closed outline stays an open polyline whose last vertex repeats the first.
    const double unit = _dxf_mm_m();
    polyline->reserveVertices((unsigned int)count);
    for (int i = 0; i < count; ++i) {
        // The paper origin is removed before scaling and the output origin added after it, so base
        // is in output units. With x 150, origin 50, scale 100, unit 1000 and base 5 the result is
        // 100 * 100 / 1000 + 5 = 15.
        const OdGePoint2d vertex((points[i].x - paperOrigin.x) * scale / unit + outputOrigin.x,
                                 (points[i].y - paperOrigin.y) * scale / unit + outputOrigin.y);
        // The bulge of 0 makes each segment straight.
        polyline->addVertexAt((unsigned int)i, vertex, 0.0, -1.0, -1.0, 0);
    }
}

int CStroke::SetFromDxf(CStdioFile*, dxfLTypes*, CString&) { return -1; }

int CStroke::GetOnlineAtDistance(double, CDPoint*) { return -1; }

CLine* CStroke::CreateHari(double) { return nullptr; }

double CStroke::GetLengthAtPoint(CDPoint*) { return 0.0; }

// The base repairs only the scale and keeps the entity by answering 1.
int CStroke::Correct()
{
    if (m_scale <= 0)
        m_scale = 1;
    return 1;
}

void CStroke::Set2ndProperty(UINT, int) {}

int CStroke::Get2ndProperty(UINT) { return -1; }

int CStroke::IsPolygon() { return 0; }

CString CStroke::GetFontName() { return CString(); }

// The work values and text stay as they are; CopyWorkValues handles those. The fill colour is
// taken even if this entity is not a polygon.
void CStroke::SetProperty(CStroke* source)
{
    if (!source)
        return;
    m_lineType = source->m_lineType;
    m_layer = source->m_layer;
    m_scale = source->m_scale;
    m_groupId = source->m_groupId;
    m_fillColor = source->m_fillColor;
    m_rare.SetEntName(source->m_rare.EntName());
}

void CStroke::SetProperty(UINT index, int value)
{
    switch (index) {
    case kPropLineType: m_lineType = value; break;
    // A line type may be negative, since that means "by layer", but a layer has no such meaning
    // and is raised to 0.
    case kPropLayer: m_layer = value < 0 ? 0 : value; break;
    case kPropScale: SetScale(value); break;
    case kPropGroup: m_groupId = value; break;
    default: break;
    }
}

// The group stays as it was. The fill colour is cleared only when there is no view; with a view it
// is kept.
void CStroke::SetProperty()
{
    CWnd* view = GetViewPtr();
    if (!view) {
        m_lineType = 0;
        m_layer = 0;
        m_scale = 1;
        m_fillColor = kNoColor;
        return;
    }
    m_lineType = (int)view->SendMessage(WM_CAD_GET_PROPERTY, kPropLineType, 0);
    m_layer = (int)view->SendMessage(WM_CAD_GET_PROPERTY, kPropLayer, 0);
    // A scale is never 0 or less: any such answer of the view is taken as 1.
    SetScale((int)view->SendMessage(WM_CAD_GET_PROPERTY, kPropScale, 0));
}
