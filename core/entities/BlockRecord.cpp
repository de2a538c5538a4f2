// The block's archive record: the common header, the block version text (from archive version 500), the
// name, the source list, the insertion data (block version 500), the own line-type table (in the layout
// of the block version) and the own layer table.
#include "core/entities/Block.h"

#include "core/entities/ListRecord.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <cstdlib>
#include <memory>

// ---- Storing three-character names ----------------------------------------------------------------
// A record without version text (archive versions below 500) is read with a block version derived
// from its first string: a name of exactly three characters is taken as the block version (atoi, 0
// for a non-number), any other name leaves block version 100. Files of every version are read by
// these rules; the writer therefore stores a block below version 500 in the layout of the version the
// reader will derive from its name (ReaderVersionOfName), so that every name reads back whole:
// - "ABC", "012", "149": below 150, the block-100 layout (line types without width and dashes, and the
//   second-table flag);
// - "150" .. "499": that version's line-type layout (width and dashes from 150, reverse colour from 300)
//   and, below 300, the second-table flag;
// - "500" and above: the name itself serves as the version text, the name follows again, and so do the
//   seven doubles of the insertion data, as in a record of that block version.
// Every other name is written in the block-100 layout, whatever m_nBlockVersion holds, since that is
// what the reader will take it for.

namespace {

// Versions at which the block record changes.
constexpr int kBlockVersionWidths = 150;        // line types: width and dash segments
constexpr int kBlockVersionReverse = 300;       // line types: reverse colour; no second table
constexpr int kBlockVersionText = 500;          // version text before the name; insertion data
constexpr int kBlockVersionDefault = 100;       // the constructor's block version
// The version text is "%3d": three characters.
constexpr int kVersionTextLength = 3;

// The block version a reader derives from a first string that is the name (no version text).
int ReaderVersionOfName(const CString& name)
{
    return name.GetLength() == kVersionTextLength ? std::atoi(name.GetString()) : kBlockVersionDefault;
}

struct LineTypeTableDeleter {
    void operator()(CLTypeArray* table) const
    {
        table->InitLType();
        delete table;
    }
};
using OwnedLineTypes = std::unique_ptr<CLTypeArray, LineTypeTableDeleter>;

// One line type of the block's table, stored in the layout of block version w.
void StoreLineType(CArchive& ar, const CLineType2& type, int w)
{
    ar << type.m_name << type.m_style << type.m_width << (DWORD)type.m_stdColor;
    if (w >= kBlockVersionReverse)
        ar << (DWORD)type.m_revColor;
    if (w >= kBlockVersionWidths) {
        const int segments = type.UsedSegmentCount();
        ar << type.m_widthMm << segments;
        for (int i = 0; i < segments; ++i)
            ar << type.m_segments[i];
    }
}

// One line type read in the layout of block version w. A segment count that no line type can hold
// (negative or above kMaxSegments) refuses the record.
std::unique_ptr<CLineType2> LoadLineType(CArchive& ar, int w)
{
    CString name;
    int style = 0, width = 0;
    DWORD standard = 0, reverse = 0;
    ar >> name >> style >> width >> standard;
    if (w >= kBlockVersionReverse)
        ar >> reverse;
    else
        reverse = CLineType2::AutoReverseColor(standard);
    if (w < kBlockVersionWidths)
        return std::make_unique<CLineType2>(name, style, width, (COLORREF)standard, (COLORREF)reverse, 0);

    double widthMm = 0.0;
    int segmentCount = 0;
    ar >> widthMm >> segmentCount;
    if (segmentCount < 0 || segmentCount > kMaxSegments)
        throw CArchiveException(CArchiveException::genericException);
    double segments[kMaxSegments] = {};
    for (int i = 0; i < segmentCount; ++i)
        ar >> segments[i];
    return std::make_unique<CLineType2>(name, style, width, widthMm, (COLORREF)standard, (COLORREF)reverse,
                                        segmentCount, segments, 0);
}

// The line-type table of a block in the layout of block version w (SerializeLType).
void LineTypeTableRecord(CArchive& ar, CLTypeArray* table, int w)
{
    if (ar.IsStoring()) {
        const int count = table ? (int)table->GetSize() : 0;
        ar << count;
        const CLineType2 blank;
        for (int i = 0; i < count; ++i) {
            const auto* type = static_cast<const CLineType2*>(table->GetAt(i));
            StoreLineType(ar, type ? *type : blank, w);
        }
        return;
    }
    int count = 0;
    ar >> count;
    if (count <= 0)
        return;
    // A table that is not the caller's to keep is read all the same, to stay in step with the record.
    OwnedLineTypes discarded;
    if (!table) {
        discarded.reset(new CLTypeArray);
        table = discarded.get();
    }
    table->InitLType();
    // Entry by entry: a damaged count ends at the end of the data, not in one huge allocation.
    for (int i = 0; i < count; ++i)
        table->Add(LoadLineType(ar, w).release());
}

} // namespace

void CBlock::SerializeLType(CArchive& ar, CLTypeArray* table)
{
    LineTypeTableRecord(ar, table, m_nBlockVersion);
}

void CBlock::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    const int version = CListRecordScope::VersionOf(ar);

    if (ar.IsStoring()) {
        // 1. The version text and the block version w (see the note on three-character names above).
        int w = 0;
        if (version >= kBlockVersionText) {
            CString text;
            text.Format("%3d", version);
            ar << text;
            m_nBlockVersion = version;
            w = version;
        } else {
            w = ReaderVersionOfName(m_strName);
            if (w >= kBlockVersionText)
                ar << m_strName;   // the name is read as the version text
        }
        // 2.-3. The name and the source list, in place.
        ar << m_strName;
        if (m_pSourceList) {
            m_pSourceList->Serialize(ar);
        } else {
            CMyObList empty;
            empty.Serialize(ar);
        }
        // 4. The insertion data.
        if (w >= kBlockVersionText)
            ar << m_ptInsert.x << m_ptInsert.y << m_dScaleX << m_dScaleY << m_dRotate << m_ptBase.x << m_ptBase.y;
        // 5.-7. The own line-type table, no second table, the own layer table.
        ar << (int)(m_pLTypeArray ? 1 : 0);
        if (m_pLTypeArray)
            LineTypeTableRecord(ar, m_pLTypeArray, w);
        if (w < kBlockVersionReverse)
            ar << (int)0;
        ar << (int)(m_pLayers ? 1 : 0);
        if (m_pLayers)
            m_pLayers->Serialize(ar);
        return;
    }

    // 1. The version text, or the name.
    CString first;
    ar >> first;
    if (first.GetLength() == kVersionTextLength)
        m_nBlockVersion = std::atoi(first.GetString());
    if (m_nBlockVersion >= kBlockVersionText)
        ar >> m_strName;
    else
        m_strName = first;
    // 2. The source list, appended to.
    if (!m_pSourceList)
        m_pSourceList = new CMyObList;
    LoadOwnedEntities(ar, *m_pSourceList);   // only new entities join the block, which owns them
    // 3. The insertion data.
    if (m_nBlockVersion >= kBlockVersionText) {
        double insertX = 0.0, insertY = 0.0, baseX = 0.0, baseY = 0.0;
        ar >> insertX >> insertY >> m_dScaleX >> m_dScaleY >> m_dRotate >> baseX >> baseY;
        m_ptInsert.SetXY(insertX, insertY);
        m_ptBase.SetXY(baseX, baseY);
    }
    // 4. The own line-type table.
    int flag = 0;
    ar >> flag;
    if (flag) {
        if (m_pLTypeArray)
            m_pLTypeArray->InitLType();
        else
            m_pLTypeArray = new CLTypeArray;
        LineTypeTableRecord(ar, m_pLTypeArray, m_nBlockVersion);
    }
    // 5. Before block version 300 a second table gives the own line types their reverse colours.
    if (m_nBlockVersion < kBlockVersionReverse) {
        ar >> flag;
        if (flag) {
            OwnedLineTypes second(new CLTypeArray);
            LineTypeTableRecord(ar, second.get(), m_nBlockVersion);
            // Only entries the own table holds take a colour: GetLtype outside the table would give
            // the view's line type.
            const int own = m_pLTypeArray ? (int)m_pLTypeArray->GetSize() : 0;
            for (int i = 0; i < (int)second->GetSize() && i < own; ++i) {
                const auto* source = static_cast<const CLineType2*>(second->GetAt(i));
                if (CLineType2* target = m_pLTypeArray->GetLtype(i); target && source) {
                    target->m_revColor = source->m_stdColor;
                    target->CreatePenDirect(target->m_geometricPen);
                }
            }
        }
    }
    // 6. The own layer table.
    ar >> flag;
    if (flag) {
        if (!m_pLayers)
            m_pLayers = new CLayerActivation;
        m_pLayers->Serialize(ar);
    }
}
