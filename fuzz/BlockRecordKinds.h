// The records the block_record target reads, and the first input byte that picks one:
// (byte % 8) = 4 * kind + version, kind 0 the block record (CBlock::Serialize at that archive version),
// kind 1 the block's line-type table (CBlock::SerializeLType at that block version); versions in the
// order below.
#pragma once

#include "core/entities/Block.h"
#include "core/linetypes/LTypeArray.h"

#include <cstdint>
#include <iterator>

namespace fuzz {

// The versions at which the block's record and its line-type table change: widths and dashes at 150,
// reverse colour and no second table at 300, the version text and insertion data at 500.
inline constexpr int kBlockVersions[] = {100, 150, 300, 500};
inline constexpr std::size_t kBlockVersionCount = std::size(kBlockVersions);

enum BlockRecordKind : std::size_t { kBlockRecord = 0, kBlockLineTypes = 1 };
inline constexpr std::size_t kBlockKindCount = 2 * kBlockVersionCount;

inline std::uint8_t BlockSelector(BlockRecordKind kind, std::size_t versionIndex)
{
    return (std::uint8_t)(kind * kBlockVersionCount + versionIndex);
}

// A block whose protected line-type table record the target and the seed writer can reach.
class BlockWithTableRecord : public CBlock {
public:
    using CBlock::SerializeLType;
};

// The line-type table record of a block of one block version as an archive record of its own.
class BlockLineTypeRecord : public CObject {
public:
    explicit BlockLineTypeRecord(int blockVersion) { m_block.m_nBlockVersion = blockVersion; }
    ~BlockLineTypeRecord() override { m_table.InitLType(); }
    void Serialize(CArchive& ar) override { m_block.SerializeLType(ar, &m_table); }
    CLTypeArray& Table() { return m_table; }

private:
    BlockWithTableRecord m_block;
    CLTypeArray m_table;
};

}  // namespace fuzz
