// DXF files of blocks in number, as other programs write them: many blocks each inserted once by a name in
// another case, a chain of blocks each inserting the one the file defines after it, and INSERT arrays of
// 1000 x 1000 copies of blocks that place nothing (empty, or a POINT the host's reader passes over).
#pragma once

#include <string>

namespace dxf_block_files {

inline std::string Group(int code, const std::string& value)
{
    return std::to_string(code) + "\n" + value + "\n";
}

inline std::string Block(const std::string& name, const std::string& body)
{
    return Group(0, "BLOCK") + Group(8, "0") + Group(2, name) + Group(70, "0") + Group(10, "0") + Group(20, "0") +
           body + Group(0, "ENDBLK");
}

inline std::string Insert(const std::string& name, const std::string& more)
{
    return Group(0, "INSERT") + Group(8, "0") + Group(2, name) + Group(10, "0") + Group(20, "0") + more;
}

inline std::string Drawing(const std::string& blocks, const std::string& entities)
{
    return Group(0, "SECTION") + Group(2, "BLOCKS") + blocks + Group(0, "ENDSEC") + Group(0, "SECTION") +
           Group(2, "ENTITIES") + entities + Group(0, "ENDSEC") + Group(0, "EOF");
}

inline std::string Line()
{
    return Group(0, "LINE") + Group(8, "0") + Group(10, "0") + Group(20, "0") + Group(11, "1") + Group(21, "0");
}

// Blocks B0 .. B(count - 1) of a line each, inserted as b0 .. b(count - 1).
inline std::string ManyBlocks(int count)
{
    std::string blocks, inserts;
    for (int k = 0; k < count; ++k) {
        blocks += Block("B" + std::to_string(k), Line());
        inserts += Insert("b" + std::to_string(k), "");
    }
    return Drawing(blocks, inserts);
}

// Blocks L0 .. L(count - 1), each inserting the next, and L(count) of a line; L0 inserted once.
inline std::string BlockChain(int count)
{
    std::string chain;
    for (int k = 0; k < count; ++k)
        chain += Block("L" + std::to_string(k), Insert("L" + std::to_string(k + 1), ""));
    chain += Block("L" + std::to_string(count), Line());
    return Drawing(chain, Insert("L0", ""));
}

// count INSERT arrays of 1000 x 1000 copies of an empty block and as many of a block of one POINT.
inline std::string EmptyBlockArrays(int count)
{
    const std::string array = Group(70, "1000") + Group(71, "1000") + Group(44, "2") + Group(45, "2");
    std::string arrays;
    for (int k = 0; k < count; ++k)
        arrays += Insert("E", array) + Insert("P", array);
    return Drawing(Block("E", "") + Block("P", Group(0, "POINT") + Group(8, "0") + Group(10, "0") + Group(20, "0")),
                   arrays);
}

}  // namespace dxf_block_files
