// The BLOCKS section of the host's DXF input: each block definition read by the block entity itself,
// the INSERTs inside blocks that name a later block placed once the section is read. A BLOCK before the
// ENDBLK of the block before it refuses the file. A block the reader refuses (one that refers to another
// file, a name read before) is passed over to its ENDBLK and counted as refused, by name; its entities
// are not read into the drawing. The blocks of the
// model space and of the paper-space layouts, which the rules refuse by their names, are no block
// definitions: they are passed over and counted apart, with the entities they hold. Nor are the blocks
// of dimensions, the pictures of DIMENSION entities the host draws itself: passed over uncounted.
#include "host/exchange/DxfBlocksReader.h"

#include "core/dxf/DxfGroup.h"
#include "core/entities/Block.h"
#include "host/exchange/DxfEntitiesReader.h"
#include "host/exchange/DxfFileStream.h"
#include "host/exchange/DxfLayerNames.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

// Whether name is that of the block of the model space or of a paper-space layout: "*Model_Space",
// "*Paper_Space" (the active layout), "*Paper_Space0", "*Paper_Space1", ... (the others), in any case,
// and "$Model_Space" and "$Paper_Space" as files of release 12 name them.
bool IsLayoutBlockName(std::string_view name)
{
    constexpr std::string_view kModel = "model_space";
    constexpr std::string_view kPaper = "paper_space";
    if (name.empty() || (name.front() != '*' && name.front() != '$'))
        return false;
    std::string rest(name.substr(1));
    std::transform(rest.begin(), rest.end(), rest.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; });
    if (rest == kModel)
        return true;
    return rest.starts_with(kPaper) &&
           std::all_of(rest.begin() + kPaper.size(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether name is that of a dimension's own block ("*D1", "*D12", ... in any case), the picture of a
// DIMENSION entity, which the host reads and draws itself: no INSERT places it.
bool IsDimensionBlockName(std::string_view name)
{
    return name.size() > 2 && name[0] == '*' && (name[1] == 'D' || name[1] == 'd') &&
           std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a group 0 of that name inside a block is part of the entity before it, not an entity of its own.
bool IsPartOfEntity(std::string_view name)
{
    return name == "VERTEX" || name == "SEQEND" || name == "ATTRIB";
}

// The block flags of a block that refers to another file: an external reference, an overlay, a block
// dependent on such a file, a resolved one.
constexpr int kFlagsOfOtherFiles = 4 | 8 | 16 | 32;

bool ReadsHostBlockFlags(int flags)
{
    return flags >= 0 && (flags & kFlagsOfOtherFiles) == 0;
}

bool ReadsHostBlockName(std::string_view name)
{
    return !IsLayoutBlockName(name) && !IsDimensionBlockName(name);
}

}  // namespace

BlockDxfRules HostDxfBlockRules()
{
    BlockDxfRules rules;
    rules.readsFlags = ReadsHostBlockFlags;
    rules.readsName = ReadsHostBlockName;
    rules.nameKey = DxfLayerNameKey;
    rules.readerOf = HostDxfEntityReader;
    return rules;
}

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
        if (m_stream.IsGroup0("ENDSEC")) {
            // Every block is read: the INSERTs inside blocks that wait for a later one are placed.
            PlaceDxfBlockInserts(&m_blocks, m_context);
            return true;
        }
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
    if (result < 0)
        return SkipRefusedBlock(block->m_strName);
    // The block stopped at its ENDBLK, or at an ENDSEC that ends the section without one. One that
    // stopped at the next BLOCK has no end: what follows cannot be told apart from its entities.
    m_stream.StandAtGroup0();
    if (m_stream.IsGroup0("BLOCK"))
        return m_stream.FailAtLine("a BLOCK inside a block that has no ENDBLK: the BLOCKS section is broken");
    m_blocks.AddTail(block.release());
    ++m_report.blocks;
    return true;
}

bool CDxfBlocksReader::SkipRefusedBlock(CString name)
{
    // The reader stopped in the block's header, at its name or flags group: the name of a block whose
    // flags come first is read here.
    bool inHeader = true;
    int entities = 0;
    for (;;) {
        if (!m_stream.Next() || m_stream.IsGroup0("EOF"))
            return m_stream.EndedInSection("BLOCKS");
        if (m_stream.IsGroup0("ENDBLK") || m_stream.IsGroup0("ENDSEC"))
            break;
        if (m_stream.Code() == kDxfCodeEntity) {
            inHeader = false;
            if (!IsPartOfEntity(m_stream.Value().str()))
                ++entities;
        } else if (inHeader && name.IsEmpty() && m_stream.Code() == kDxfCodeName) {
            name = m_stream.Value();
        }
    }
    if (IsLayoutBlockName(name.str())) {
        ++m_report.layouts;
        m_report.layoutEntities += entities;
    } else if (IsDimensionBlockName(name.str())) {
        // Passed over uncounted: its DIMENSION stands in the drawing.
    } else {
        ++m_report.blocksRefused;
        m_report.blocksRefusedNames.push_back(name.str());
    }
    return true;
}
