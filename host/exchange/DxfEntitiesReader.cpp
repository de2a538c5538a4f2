// The ENTITIES section of the host's DXF input: every entity dispatched by its DXF name.
#include "host/exchange/DxfEntitiesReader.h"

#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "host/exchange/DxfFileStream.h"

#include <utility>

CDxfEntitiesReader::CDxfEntitiesReader(CDxfFileStream& stream, dxfLTypes* context, int scale,
                                       CMyObList& entities, HostReadReport& report)
    : m_stream(stream), m_context(context), m_scale(scale), m_entities(entities), m_report(report)
{
}

bool CDxfEntitiesReader::Read()
{
    const CDxfReaderRegistry& readers = CDxfReaderRegistry::Instance();
    bool have = m_stream.Next();
    for (;;) {
        if (!have || m_stream.IsGroup0("EOF"))
            return m_stream.EndedInSection("ENTITIES");
        if (m_stream.Code() != kDxfCodeEntity) {
            have = m_stream.Next();
            continue;
        }
        if (m_stream.Value() == "ENDSEC")
            return true;
        m_stream.Progress();
        const CString name = m_stream.Value();
        const IDxfEntityReader* reader = readers.Find(name);
        const IDxfEntityReader* polylineReader =
            reader == nullptr && name == "LWPOLYLINE" ? readers.Find("POLYLINE") : nullptr;
        if (polylineReader != nullptr) {
            DxfEntityRead read;
            if (!m_lwPolyline.Read(m_stream, *polylineReader, m_context, m_scale, read))
                return false;
            Keep(name, std::move(read.entity));
            have = true;
            continue;
        }
        if (reader == nullptr) {
            // A sequence end after a polyline, or a kind the libraries do not read: passed over.
            if (name != "SEQEND")
                ++m_report.skipped[name.GetString()];
            while ((have = m_stream.Next()) && m_stream.Code() != kDxfCodeEntity) {
            }
            if (!have)
                return m_stream.EndedInEntity(name);
            continue;
        }
        DxfEntityRead read = reader->Read(m_stream.File(), m_context, m_stream.Value(), m_scale);
        if (m_stream.AtEnd())
            return m_stream.EndedInEntity(name);
        m_stream.StandAtGroup0();
        if (!read.stoppedAtNextEntity) {
            while ((have = m_stream.Next()) && m_stream.Code() != kDxfCodeEntity) {
            }
            if (!have)
                return m_stream.EndedInEntity(name);
        }
        Keep(name, std::move(read.entity));
        have = true;
    }
}

void CDxfEntitiesReader::Keep(const CString& name, std::unique_ptr<CObject> entity)
{
    if (!entity || !entity->IsKindOf(RUNTIME_CLASS(CStroke))) {
        ++m_report.dropped[name.GetString()];
        return;
    }
    m_entities.AddTail(entity.release());
    ++m_report.read[name.GetString()];
}
