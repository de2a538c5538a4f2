// CDxfBlocksReader: the BLOCKS section of a DXF file read into block definitions (CBlock::SetBlockFromDxf),
// which the INSERTs of the file then place as plain entities.
#pragma once

#include "core/entities/BlockDxfInput.h"
#include "host/exchange/DrawingFormat.h"
#include "platform/base/String.h"

class CDxfFileStream;
class CObList;
struct dxfLTypes;

// How the host reads the blocks of other programs' files: blocks of the flags most programs write (0,
// anonymous 1, with attributes 2, referenced 64, and their combinations) are read; a block that refers
// to another file (an external reference 4, an overlay 8, one dependent on such a file 16, resolved
// 32) is refused, as are the blocks of the model space, the layouts and the dimensions. Names match in
// any case, as layer names do. A block reads every kind the ENTITIES section reads (HostDxfEntityReader).
BlockDxfRules HostDxfBlockRules();

class CDxfBlocksReader {
public:
    // Reads the blocks with the tables of context into blocks (new CBlock objects that the caller
    // owns), each searchable by the INSERTs of the other blocks and of the ENTITIES section.
    // Counts what it read and refused in report, and apart the blocks of the model space and the
    // paper-space layouts, which it passes over.
    CDxfBlocksReader(CDxfFileStream& stream, dxfLTypes* context, CObList& blocks, HostReadReport& report);

    // Reads the section from its name group on, up to its ENDSEC, and places the INSERTs inside blocks
    // that wait for a block read after them (PlaceDxfBlockInserts, which may throw
    // CDxfInsertException); false with the stream's error set when the file ends first or a BLOCK
    // comes before the ENDBLK of the block before it.
    bool Read();

private:
    // Reads the block whose BLOCK group was just read; false when the file ends in it.
    bool ReadBlock();
    // Passes over the rest of a refused block up to its ENDBLK (or the end of the section) and counts it,
    // as a layout when name (as far as the block's reader read it, else as its header gives it) is a
    // layout's; false when the file ends first.
    bool SkipRefusedBlock(CString name);

    CDxfFileStream& m_stream;
    dxfLTypes* m_context;
    CObList& m_blocks;
    HostReadReport& m_report;
};
