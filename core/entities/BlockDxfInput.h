// What the block's DXF input (CBlock::SetBlockFromDxf, CBlock::GetDxfInsertBlock) shares with those who
// call it: the face its texts take, the counts of what it read, the bound on what INSERTs may place,
// and the error of an INSERT beyond that bound.
#pragma once

#include "platform/base/Exception.h"
#include "platform/base/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class CObList;
class IDxfEntityReader;
struct dxfLTypes;

// The most entities the INSERTs of one reading may place (columns x rows x the block's entities, the
// INSERTs inside block definitions included): a few lines of a file must not ask for more memory than
// there is. Without a BlockDxfReading each INSERT is held to it alone. An INSERT of a block that holds
// nothing places nothing, however many copies it asks for.
constexpr std::int64_t kMaxDxfInsertEntities = 1000000;

// The face and character set the block reader gives every TEXT and MTEXT of a block definition: those
// of new dimension texts (CSizeObj::defTextFont and defTextCharset). The dimension class lives on a
// floor above this one and tells where its two settings are with SetDxfBlockTextFace; until it does,
// the values those settings start with ("ＭＳ ゴシック", 1).
struct DxfTextFace {
    CString font;
    int charset = 1;
};
DxfTextFace DxfBlockTextFace();
// font and charset stay the caller's and must outlive every reading; null puts the start values back.
void SetDxfBlockTextFace(const CString* font, const int* charset);

// What the block reader did, by the entity name in the file: entities kept in a block's source list
// (read; an INSERT counts here when it is placed outside a block definition, as the drawing holds it),
// kinds it does not read (skipped; a SEQEND is passed over uncounted), entities their reader refused
// (dropped; an INSERT of a block that is not there is dropped too), how many entities the INSERTs
// outside block definitions placed, and apart the INSERTs placed inside block definitions and the
// entities they placed there.
struct BlockDxfCounts {
    std::map<std::string, int> read;
    std::map<std::string, int> skipped;
    std::map<std::string, int> dropped;
    std::int64_t placed = 0;
    int insertsInBlocks = 0;
    std::int64_t placedInBlocks = 0;
};

// Which blocks a reading takes and how their names are matched. Without a reading, or with these
// defaults, a block is read with the flags 64 alone and a name finds only a block of its very bytes.
struct BlockDxfRules {
    // Whether a block of the flags (group 70) is read; null: 64 alone.
    bool (*readsFlags)(int flags) = nullptr;
    // Whether a block of the name is read; null: every name.
    bool (*readsName)(std::string_view name) = nullptr;
    // What a name is matched by: two names of one key are one block. null: the name's bytes.
    std::string (*nameKey)(const CString& name) = nullptr;
    // The reader of an entity of the name (as the file spells it) inside a block: a block reads the
    // kinds it gives a reader for. null: the kinds of a block's own list, by the registry's readers.
    const IDxfEntityReader* (*readerOf)(const CString& name) = nullptr;
};

// Collects the counts of the block reader into counts for as long as it lives, and holds the INSERTs
// read meanwhile to limit entities together. Readings nest: the inner one counts alone, by its own
// rules. While it lives:
// - the blocks are found by their name key in constant time: a list of blocks the reader is given
//   may only grow at its tail (as blocks are read) while the reading lives;
// - an INSERT inside a block of a block not read yet (or of one that waits so itself) waits until
//   PlaceDxfBlockInserts, and is placed there at its place among the block's entities;
// - the entities of a block keep what they take from the INSERTs that place them: those on layer 0
//   go to the INSERT's layer (where BYLAYER means that layer's colour and line type), colour BYBLOCK
//   takes the INSERT's colour and the linetype BYBLOCK its line type; an INSERT inside a block passes
//   what it takes itself on to the entities it places.
class BlockDxfReading {
public:
    explicit BlockDxfReading(BlockDxfCounts& counts, std::int64_t limit = kMaxDxfInsertEntities,
                             BlockDxfRules rules = {});
    ~BlockDxfReading();
    BlockDxfReading(const BlockDxfReading&) = delete;
    BlockDxfReading& operator=(const BlockDxfReading&) = delete;

    // The reading in force; null when there is none.
    static BlockDxfReading* Current();
    BlockDxfCounts& Counts() { return m_counts; }
    std::int64_t Limit() const { return m_limit; }
    const BlockDxfRules& Rules() const { return m_rules; }

    // What the block reader keeps for the blocks of the reading (BlockDxf.cpp).
    struct Placing;
    Placing& PlacingState() { return *m_placing; }

private:
    BlockDxfCounts& m_counts;
    std::int64_t m_limit;
    BlockDxfRules m_rules;
    BlockDxfReading* m_outer;
    std::unique_ptr<Placing> m_placing;
};

// Places the INSERTs inside the blocks of blocks that wait for a block (those the reading in force
// keeps), once every block is read: each block's INSERTs after the blocks they name, their copies at
// their places among the block's entities. An INSERT of a block that is still not there is dropped.
// Throws CDxfInsertException when blocks insert each other in a cycle (a block inserting itself is
// one), or when the copies pass the reading's limit. Without a reading nothing waits.
void PlaceDxfBlockInserts(CObList* blocks, dxfLTypes* types);

// An INSERT the reader will not place: more entities than the limit, a scale factor so small that
// the placed copies' sizes cannot be held, or one that closes a cycle of blocks inserting each other.
// Thrown by CBlock::GetDxfInsertBlock (and so by CBlock::SetBlockFromDxf) and PlaceDxfBlockInserts;
// the caller refuses the file with Describe() as the cause.
class CDxfInsertException : public CException {
public:
    explicit CDxfInsertException(std::string message) : m_message(std::move(message)) {}
    std::string Describe() const override { return m_message; }

private:
    std::string m_message;
};
