// The ENTITIES section of the host's DXF input: every entity dispatched by its DXF name.
#include "host/exchange/DxfEntitiesReader.h"

#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfLTypes.h"
#include "core/entities/Block.h"
#include "core/entities/DxfEntityReaders.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "host/exchange/DxfFileStream.h"
#include "host/exchange/DxfLwPolylineReader.h"

#include <memory>
#include <string_view>
#include <utility>

void HoldFirstDxfLineType(dxfLTypes* context)
{
    CLTypeArray* lineTypes = context ? context->pLTypes : nullptr;
    if (lineTypes == nullptr || lineTypes->GetSize() > 0)
        return;
    CLineType2* plain = DxfEntityStyle().NewLineType();
    CLayerActivation* layers = context->pLayers;
    if (const CLayer* first = layers && layers->GetCount() > 0 ? layers->GetLayer(0) : nullptr)
        plain->m_name = first->m_name;     // as the line types a LAYER table brings are named
    lineTypes->Add(plain);
}

const IDxfEntityReader* HostDxfEntityReader(const CString& name)
{
    const CDxfReaderRegistry& readers = CDxfReaderRegistry::Instance();
    if (const IDxfEntityReader* reader = readers.Find(name))
        return reader;
    if (name != "LWPOLYLINE")
        return nullptr;
    const IDxfEntityReader* polyline = readers.Find("POLYLINE");
    if (polyline == nullptr)
        return nullptr;
    static const CDxfLwPolylineReader lwPolyline(*polyline);
    return &lwPolyline;
}

CDxfEntitiesReader::CDxfEntitiesReader(CDxfFileStream& stream, dxfLTypes* context, int scale,
                                       CMyObList& entities, CObList& blocks, HostReadReport& report)
    : m_stream(stream),
      m_context(context),
      m_properties(DxfEntityPropertiesOfView(scale)),
      m_entities(entities),
      m_blocks(blocks),
      m_report(report)
{
}

bool CDxfEntitiesReader::Read()
{
    HoldFirstDxfLineType(m_context);
    const bool read = ReadEntities();
    Report();
    return read;
}

bool CDxfEntitiesReader::ReadEntities()
{
    bool have = m_stream.Next();
    for (;;) {
        if (!have || m_stream.IsGroup0("EOF"))
            return m_stream.EndedInSection("ENTITIES");
        if (m_stream.Code() != kDxfCodeEntity) {
            have = m_stream.Next();
            continue;
        }
        if (m_stream.Value().str() == "ENDSEC")
            return true;
        m_stream.Progress();
        Kind& kind = KindOf(m_stream.Value());
        if (kind.insert) {
            if (!ReadInsert())
                return false;
            have = true;
            continue;
        }
        if (kind.reader == nullptr) {
            // A sequence end after a polyline, or a kind the libraries do not read: passed over.
            if (kind.countedWhenSkipped)
                ++kind.skipped;
            while ((have = m_stream.Next()) && m_stream.Code() != kDxfCodeEntity) {
            }
            if (!have)
                return m_stream.EndedInEntity(CString(std::string_view(kind.name)));
            continue;
        }
        DxfEntityRead read = kind.reader->Read(m_stream.File(), m_context, m_stream.Value(), m_properties);
        if (m_stream.AtEnd())
            return m_stream.EndedInEntity(CString(std::string_view(kind.name)));
        m_stream.StandAtGroup0();
        if (!read.stoppedAtNextEntity) {
            while ((have = m_stream.Next()) && m_stream.Code() != kDxfCodeEntity) {
            }
            if (!have)
                return m_stream.EndedInEntity(CString(std::string_view(kind.name)));
        }
        Keep(kind, std::move(read));
        have = true;
    }
}

bool CDxfEntitiesReader::ReadInsert()
{
    std::unique_ptr<CMyObList> placed(CBlock::GetDxfInsertBlock(m_stream.File(), m_context, m_stream.Value(), &m_blocks));
    if (placed) {
        // The placed entities become the drawing's own; the list object alone goes.
        m_entities.MoveTail(placed.get());
    }
    // An INSERT ends at the next group 0, which is looked at next even when it is the file's last (the
    // end of the section or of the drawing), so that the error names what is missing.
    if (m_stream.AtEnd())
        return m_stream.EndedInEntity("INSERT");
    m_stream.StandAtGroup0();
    return true;
}

CDxfEntitiesReader::Kind& CDxfEntitiesReader::KindOf(const CString& value)
{
    const std::string_view name = value.str();
    for (Kind& kind : m_kinds) {
        if (kind.name == name)
            return kind;
    }
    // The report keys a name up to a NUL byte, as a C string. A name with a NUL byte is no name a
    // reader is registered under: its reader would refuse it without reading on, and the same entity
    // would come round again for ever.
    Kind kind;
    kind.name = name;
    kind.reportName = value.GetString();
    kind.reader = name.find('\0') == std::string_view::npos ? HostDxfEntityReader(value) : nullptr;
    kind.countedWhenSkipped = value != "SEQEND";
    kind.insert = name == "INSERT";
    m_kinds.push_back(std::move(kind));
    return m_kinds.back();
}

void CDxfEntitiesReader::Keep(Kind& kind, DxfEntityRead read)
{
    if (read.skipped) {
        if (read.skippedAs.empty())
            ++kind.skipped;
        else
            ++m_report.skipped[read.skippedAs];
        return;
    }
    std::unique_ptr<CObject>& entity = read.entity;
    if (!entity || !entity->IsKindOf(RUNTIME_CLASS(CStroke))) {
        ++kind.dropped;
        return;
    }
    m_entities.AddTail(entity.release());
    ++kind.read;
    if (read.projected)
        ++kind.projected;
}

void CDxfEntitiesReader::Report()
{
    for (const Kind& kind : m_kinds) {
        if (kind.read > 0)
            m_report.read[kind.reportName] += kind.read;
        if (kind.skipped > 0)
            m_report.skipped[kind.reportName] += kind.skipped;
        if (kind.dropped > 0)
            m_report.dropped[kind.reportName] += kind.dropped;
        if (kind.projected > 0)
            m_report.projected[kind.reportName] += kind.projected;
    }
    m_kinds.clear();
}
