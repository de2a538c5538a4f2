// The BLOCKS section of the host's DXF input: each block definition read by the block entity itself. A
// block the reader refuses (block flags other than 64, a name read before) is passed over to its ENDBLK
// and counted as refused; its entities are not read into the drawing.
#include "host/exchange/DxfBlocksReader.h"

#include "core/dxf/DxfGroup.h"
#include "core/entities/Block.h"
#include "host/exchange/DxfEntitiesReader.h"
#include "host/exchange/DxfFileStream.h"

#include <memory>

CDxfBlocksReader::CDxfBlocksReader(CDxfFileStream& stream, dxfLTypes* context, CObList& blocks,
                                   HostReadReport& report)
    : m_stream(stream), m_context(context), m_blocks(blocks), m_report(report)
{
}

bool CDxfBlocksReader::Read()
{
    HoldFirstDxfLineType(m_context);
    bool have = m_stream.Next();
    for (;;) {
        if (!have || m_stream.IsGroup0("EOF"))
            return m_stream.EndedInSection("BLOCKS");
        if (m_stream.IsGroup0("ENDSEC"))
            return true;
        if (!m_stream.IsGroup0("BLOCK")) {
            // ENDBLK and its groups, and whatever stands between two blocks.
            have = m_stream.Next();
            continue;
        }
        m_stream.Progress();
        if (!ReadBlock())
            return false;
        have = true;
    }
}

bool CDxfBlocksReader::ReadBlock()
{
    auto block = std::make_unique<CBlock>();
    const int result = block->SetBlockFromDxf(m_stream.File(), m_context, m_stream.Value(), &m_blocks);
    if (m_stream.AtEnd())
        return m_stream.EndedInSection("BLOCKS");
    if (result < 0) {
        ++m_report.blocksRefused;
        return SkipRefusedBlock();
    }
    // The block stopped at its ENDBLK, or at an ENDSEC that ends the section without one.
    m_stream.StandAtGroup0();
    m_blocks.AddTail(block.release());
    ++m_report.blocks;
    return true;
}

bool CDxfBlocksReader::SkipRefusedBlock()
{
    // The reader stopped in the block's header, at its name or flags group.
    for (;;) {
        if (!m_stream.Next() || m_stream.IsGroup0("EOF"))
            return m_stream.EndedInSection("BLOCKS");
        if (m_stream.IsGroup0("ENDBLK") || m_stream.IsGroup0("ENDSEC"))
            return true;
    }
}
