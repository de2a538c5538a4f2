// CBlock, the block entity: a named group of entities (the source list, in block coordinates) placed in
// the drawing with a base point, x and y scales, a rotation and an insertion point. The source stays
// untransformed; drawing, picking, extents and output work on a display copy made with the block's
// transform, line type and layer. A block may carry its own line-type and layer tables, for entities
// that refer to line types and layers the drawing it is pasted into does not have.
//
// The base point B and the insertion point P are stored negated (m_ptBase = -B, m_ptInsert = -P), as an
// offset by d moves every entity by -d: a source point q shows at P + R(rotation) * ((q - B) scaled).
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "platform/base/String.h"

class CArchive;
class CDC;
class CLayerActivation;
class CLine;
class CLTypeArray;
class CMyObList;
class CObList;
class CStdioFile;
class CVect;
class CWnd;
struct dxfLTypes;

class CBlock : public CStroke {
    ZV_DECLARE_SERIAL(CBlock)
public:
    // A block of that name owning list (a new empty list when null), with the view's properties; scales
    // 1, rotation 0, both points (0, 0), block version 100. Without arguments (the archive's factory)
    // the same with an empty name.
    explicit CBlock(CString name = CString(), CMyObList* list = nullptr);
    // Deletes the source list with its entities and the own tables with their line types and layers.
    ~CBlock() override;

    // ---- Source list --------------------------------------------------------------------------
    CMyObList* GetSourceList() { return m_pSourceList; }
    // Deletes the old source list with its entities, takes list and computes its bounding rectangle.
    void SetStrokeList(CMyObList* list);
    // Null does nothing; result 0 or more appends s with both operation stamps 0; a negative result
    // deletes s (the DXF reader hands over each entity with its reader's result).
    void AddStroke(CStroke* s, int result);

    // ---- Copies -------------------------------------------------------------------------------
    // The display copy: the source entities with the block's transform, line type and layer. The
    // caller owns the list and its entities.
    CMyObList* CreateShowStrokes();
    // The source entities scaled by sx and sy about the origin (mirrored for negative factors), moved
    // to p, with the scale property 1 / (sx * list scale) rounded; null without a source list. Base
    // point, rotation, line type and layer are not used. The caller owns the list and its entities.
    CMyObList* GetListCopy(CDPoint* p, double sx, double sy);
    // Copy by (0, 0) (own tables included), then base, insertion point (both in the stored, negated
    // form), rotation and both scales set.
    CBlock* Clone(CDPoint base, CDPoint insert, double rotate, double scale);

    // ---- Own tables ---------------------------------------------------------------------------
    // Builds the own line-type table from the drawing's: a copy of every line type a source entity uses
    // (as its line type or, for dimensions and leaders, its second line type), the entities renumbered
    // into it. types is renumbered (SetSequentialID).
    void SetLineTypeArray(CLTypeArray* types);
    // Adds 1 to count and appends a copy of entry index of types to the own table.
    void AddLineType(CLTypeArray* types, int index, int& count);
    // Builds the own layer table from the drawing's the same way: the layers the source entities use,
    // the entities renumbered into it.
    void SetLayers(CLayerActivation* layers);
    CLTypeArray* GetLineTypeArray() { return m_pLTypeArray; }
    CLayerActivation* GetLayers() { return m_pLayers; }

    // ---- DXF input ----------------------------------------------------------------------------
    // Reads one BLOCK definition (after its "0" / "BLOCK" pair) up to its ENDBLK into this block; value
    // ends holding the group-0 value that ended the reading: ENDBLK, or ENDSEC or BLOCK where the
    // definition has no end of its own. 0 when read, -1 when refused (a name already in blocks; block
    // flags other than 64, or flags or a name the rules of the reading in force refuse:
    // BlockDxfInput.h). blocks (CBlock objects read so far) is searched only.
    int SetBlockFromDxf(CStdioFile* file, dxfLTypes* types, CString& value, CObList* blocks);
    // Reads one INSERT entity (after its "0" / "INSERT" pair) and returns the referenced block's
    // entities placed (columns, rows, scales, mirror, rotation, and what they take from the INSERT's
    // layer, colour and line type within a reading), a list the caller owns with its entities; null
    // when blocks holds no block of that name. The INSERTs inside blocks that wait are placed first
    // (PlaceDxfBlockInserts).
    static CMyObList* GetDxfInsertBlock(CStdioFile* file, dxfLTypes* types, CString& value, CObList* blocks);

    // ---- Virtual interface --------------------------------------------------------------------
    // The common header, from version 500 the version text, the name, the source list in place (only
    // new entities are taken when loading), from block version 500 the placement, the own line-type
    // table (with a second table flag below block version 300) and the own layer table. Below version
    // 500 a name of three characters is stored in the layout of the block version a reader derives
    // from it (BlockRecord.cpp).
    void Serialize(CArchive& ar) override;
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    // The insertion point P; dist its distance from p; index 0.
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;
    // A new block moved by -d with a copy of the source list and of the own tables; CopyMagnify sets the
    // copy's scales to factors (base and withSizes are not used).
    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    void Rot(CDPoint* centre, double angle) override;
    UINT GetStrokeType() override;
    // m_ptInsert += d: the block moves by -d; the source list does not change.
    void Offset(CDPoint* d, int all) override;
    void WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                  CPen* pen, CLineType2* lineType) override;

    CString m_strName;
    CMyObList* m_pSourceList = nullptr;     // owned
    CLTypeArray* m_pLTypeArray = nullptr;   // owned with its line types; null: none of its own
    CLayerActivation* m_pLayers = nullptr;  // owned; null: none of its own
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dRotate = 0.0;                 // radians, counter-clockwise
    CDPoint m_ptBase;                       // -B
    CDPoint m_ptInsert;                     // -P
    int m_nBlockVersion = 100;

protected:
    // Writes or reads a line-type table in the block's format, which follows m_nBlockVersion.
    void SerializeLType(CArchive& ar, CLTypeArray* table);

private:
    // Gives copy deep copies of the own line-type and layer tables (or none where this block has none).
    void CopyTablesTo(CBlock& copy) const;
};
