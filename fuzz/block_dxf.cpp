// Fuzz target: the block's DXF input alone, as the host's reader calls it in a new drawing: every
// "0 BLOCK" read by CBlock::SetBlockFromDxf into a new block (kept for the INSERTs of the other blocks
// and those that follow when it reads), every "0 INSERT" placed by CBlock::GetDxfInsertBlock, and at the
// end the INSERTs inside blocks that wait for a block placed by PlaceDxfBlockInserts. Each input is read
// twice: by the library's own rules of blocks and by the host's (other programs' flags, names in any
// case, every kind the ENTITIES section reads inside blocks too). No entity may be lost between reading
// and placing: an INSERT gives exactly the copies of its block's entities the reading counted for it,
// and inside a block they all join the block's source list. The placed entities store their archive
// record, read it back whole and store the same bytes.
//
// Input: DXF text; groups outside a BLOCK or an INSERT are passed over.
#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfLTypes.h"
#include "core/entities/Block.h"
#include "core/entities/BlockDxfInput.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostView.h"
#include "host/exchange/DxfBlocksReader.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <memory>

namespace {

// Entities placed by the INSERTs of one input at most: enough for arrays and nesting, small enough that
// an input runs in milliseconds.
constexpr std::int64_t kPlacedLimit = 20000;
// Placed entities whose archive record is checked, per input.
constexpr int kRecordsChecked = 32;

// The blocks read, deleted at the end of the input.
struct Blocks : CObList {
    ~Blocks() override
    {
        for (POSITION pos = GetHeadPosition(); pos != nullptr;)
            delete GetNext(pos);
    }
};

int SourceCount(CBlock& block) { return block.GetSourceList() ? block.GetSourceList()->GetCount() : 0; }

std::int64_t HeldInBlocks(CObList& blocks)
{
    std::int64_t held = 0;
    for (POSITION pos = blocks.GetHeadPosition(); pos != nullptr;)
        held += SourceCount(*static_cast<CBlock*>(blocks.GetNext(pos)));
    return held;
}

void ReadBlocks(const fuzz::MemoryFile& input, const BlockDxfRules& rules)
{
    CStdioFile file;
    if (!file.Open(input.Path(), CFile::modeRead | CFile::typeText))
        fuzz::Fail("the input's memory file does not open");
    // The blocks take their properties and the drawing scale from the new drawing's view, and read
    // into its tables.
    CHostView* view = fuzz::FreshDrawing();
    dxfLTypes context;
    context.pLTypes = view->GetLineTypes();
    context.pLayers = view->GetLayers();

    Blocks blocks;
    BlockDxfCounts counts;
    BlockDxfReading reading(counts, kPlacedLimit, rules);
    int recordsChecked = 0;
    int code = 0;
    CString value;
    bool inHand = false;   // a reader left the next group 0 in value
    try {
        for (;;) {
            if (!inHand && !ReadDxfGroup(&file, code, value))
                break;
            inHand = false;
            if (code != kDxfCodeEntity)
                continue;
            const ULONGLONG before = file.GetPosition();
            if (value == "BLOCK") {
                auto block = std::make_unique<CBlock>();
                const std::int64_t placedBefore = counts.placedInBlocks;
                const int result = block->SetBlockFromDxf(&file, &context, value, &blocks);
                if (result != 0 && result != -1)
                    fuzz::Fail("SetBlockFromDxf answers neither 0 nor -1");
                if (result == 0 && counts.placedInBlocks - placedBefore > SourceCount(*block))
                    fuzz::Fail("a block holds fewer entities than its INSERTs placed in it");
                if (result == 0)
                    blocks.AddTail(block.release());
                inHand = result == 0;
            } else if (value == "INSERT") {
                const std::int64_t placedBefore = counts.placed;
                OwnedList placed(CBlock::GetDxfInsertBlock(&file, &context, value, &blocks));
                if (placed && placed->GetCount() != counts.placed - placedBefore)
                    fuzz::Fail("an INSERT placed other than the copies of its block's entities");
                for (CStroke* entity : placed ? ListEntities(*placed) : std::vector<CStroke*>()) {
                    if (recordsChecked++ >= kRecordsChecked)
                        break;
                    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { entity->Serialize(ar); });
                    std::unique_ptr<CObject> again(entity->GetRuntimeClass()->CreateObject());
                    fuzz::CheckStoresAgain("a placed entity", stored, *again);
                }
                inHand = true;
            }
            // A reader that took no line found the end of the input.
            if (inHand && file.GetPosition() == before)
                break;
        }
        const std::int64_t heldBefore = HeldInBlocks(blocks);
        const std::int64_t placedBefore = counts.placedInBlocks;
        PlaceDxfBlockInserts(&blocks, &context);
        if (HeldInBlocks(blocks) - heldBefore != counts.placedInBlocks - placedBefore)
            fuzz::Fail("the blocks gained other than the copies their waiting INSERTs placed");
    } catch (const CException&) {
        // An INSERT too large to place, or a file that fails: the host refuses the file.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data), size});
    ReadBlocks(input, BlockDxfRules());
    ReadBlocks(input, HostDxfBlockRules());
    return 0;
}
