// CCom130Setting: the per-net-type tables, their defaults, the spec texts and the profile strings that
// carry the tables from one run of the host to the next.
#include "slopeworks/nets/Com130Setting.h"

#include "slopeworks/shared/SaturatingAtoi.h"

#include <cstring>

namespace {

// Keeps the choices made per net type in five integer tables, with a row for each type and a
// column for each rope or part kind, and turns them into comma-separated strings and back. TableOf
// ties a table number to its entries, width and string, and cell access by number and both
// conversions go through it. ParseProfString fills the tables from the strings; a changed cell
// reaches its string only when MakeProfString runs. The readers at the end pick the row by
// m_patternId.
constexpr int kDefaultLtype[kNetTypes][kRopeKinds] = {
    {2, 0, 0, 1, 1, 3}, {2, 0, 0, 1, 1, 3}, {2, 0, 0, 1, 1, 3},
    {2, 0, 0, 1, 1, 3}, {2, 0, 0, 1, 1, 3}, {2, 0, 0, 1, 1, 3},
};
// Indexes into rope_kikaku, or into net_kikaku in the kRopeMesh column: 2 names φ16 for a rope and
// φ4.0×50 for the mesh.
constexpr int kDefaultKikakuId1[kNetTypes][kRopeKinds] = {
    {0, 0, 0, 0, 0, 0}, {2, 2, 2, 0, 0, 1}, {2, 2, 2, 0, 0, 2},
    {1, 1, 1, 0, 0, 1}, {2, 2, 2, 0, 0, 2}, {3, 3, 3, 1, 1, 3},
};
// Indexes into the file list of each part kind. The first three kinds share the cross clip files,
// so 0, 1, 2 pick three different files, and PreparePartsSource returns 0 when the folder holds
// fewer.
constexpr int kDefaultKikakuId2[kNetTypes][kPartKinds] = {
    {0, 1, 2, 0, 1, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 0, 0, 0, 0},
    {0, 1, 2, 0, 1, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 0, 0, 0, 0},
};
constexpr int kDefaultBuhinOn[kNetTypes][kPartKinds] = {
    {1, 1, 0, 1, 1, 1, 1, 0, 0}, {1, 1, 0, 1, 1, 1, 1, 0, 0}, {1, 1, 0, 1, 1, 1, 1, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1},
};
constexpr int kDefaultBuhinSize[kNetTypes][kPartKinds] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1},
};

// One table with its width and profile string, in the order of the table numbers.
struct ProfTable {
    int* entries;   // kNetTypes rows of width entries
    int width;
    CString* text;
};

// Callers pass these numbers as literals, such as 3 in PartOn, so a renumbering has to reach them
// too. Each number below kProfTables needs a case, because MakeProfString and ParseProfString
// dereference text unchecked.
ProfTable TableOf(int table)
{
    switch (table) {
    case 0: return {&CCom130Setting::c130_ltype[0][0], kRopeKinds, &CCom130Setting::profstr_linetype};
    case 1: return {&CCom130Setting::c130_kikakuId1[0][0], kRopeKinds, &CCom130Setting::profstr_rp_id};
    case 2: return {&CCom130Setting::c130_kikakuId2[0][0], kPartKinds, &CCom130Setting::profstr_np_id};
    case 3: return {&CCom130Setting::c130_buhinOn[0][0], kPartKinds, &CCom130Setting::profstr_buhinOnOff};
    case 4: return {&CCom130Setting::c130_buhinSize[0][0], kPartKinds, &CCom130Setting::profstr_buhinSize};
    default: return {nullptr, 0, nullptr};
    }
}

// The entry of a table cell; null for a table, row or column outside the tables.
int* CellOf(int table, int row, int col)
{
    const ProfTable t = TableOf(table);
    if (t.entries == nullptr || row < 0 || row >= kNetTypes || col < 0 || col >= t.width)
        return nullptr;
    // Rows lie one after another: with nine part kinds, row 3 and column 4 give entry 3 * 9 + 4 =
    // 31.
    return t.entries + row * t.width + col;
}

} // namespace

// Static storage starts as zeros, so PartOn is false for every part until the tables are filled.
int CCom130Setting::c130_ltype[kNetTypes][kRopeKinds];
int CCom130Setting::c130_kikakuId1[kNetTypes][kRopeKinds];
int CCom130Setting::c130_kikakuId2[kNetTypes][kPartKinds];
int CCom130Setting::c130_buhinOn[kNetTypes][kPartKinds];
int CCom130Setting::c130_buhinSize[kNetTypes][kPartKinds];

const char* const CCom130Setting::rope_kikaku[kSpecCount] = {"φ12", "φ14", "φ16", "φ18"};
const char* const CCom130Setting::net_kikaku[kSpecCount] = {"φ2.6×50", "φ3.2×50", "φ4.0×50", "φ5.0×50"};

// The initial strings repeat the kDefault tables value for value, so a first parse gives what
// ResetNetTables gives; change both together.
CString CCom130Setting::profstr_linetype = "2,0,0,1,1,3, 2,0,0,1,1,3, 2,0,0,1,1,3, 2,0,0,1,1,3, 2,0,0,1,1,3, 2,0,0,1,1,3";
CString CCom130Setting::profstr_rp_id = "0,0,0,0,0,0, 2,2,2,0,0,1, 2,2,2,0,0,2, 1,1,1,0,0,1, 2,2,2,0,0,2, 3,3,3,1,1,3";
CString CCom130Setting::profstr_np_id =
    "0,1,2,0,1,0,0,0,0, 0,1,2,0,1,0,0,0,0, 0,1,2,0,1,0,0,0,0, 0,1,2,0,1,0,0,0,0, 0,1,2,0,1,0,0,0,0, 0,1,2,0,1,0,0,0,0";
CString CCom130Setting::profstr_buhinOnOff =
    "1,1,0,1,1,1,1,0,0, 1,1,0,1,1,1,1,0,0, 1,1,0,1,1,1,1,0,0, 1,1,1,1,1,1,1,1,1, 1,1,1,1,1,1,1,1,1,  1,1,1,1,1,1,1,1,1";
CString CCom130Setting::profstr_buhinSize =
    "1,1,1,1,1,1,1,1,1, 1,1,1,1,1,1,1,1,1, 1,1,1,1,1,1,1,1,1, 1,1,1,1,1,1,1,1,1, 1,1,1,1,1,1,1,1,1, 1,1,1,1,1,1,1,1,1";

// Only the tables are reset. The strings keep their text, and a ParseProfString before the next
// MakeProfString brings their values back.
void CCom130Setting::ResetNetTables()
{
    std::memcpy(c130_ltype, kDefaultLtype, sizeof c130_ltype);
    std::memcpy(c130_kikakuId1, kDefaultKikakuId1, sizeof c130_kikakuId1);
    std::memcpy(c130_kikakuId2, kDefaultKikakuId2, sizeof c130_kikakuId2);
    std::memcpy(c130_buhinOn, kDefaultBuhinOn, sizeof c130_buhinOn);
    std::memcpy(c130_buhinSize, kDefaultBuhinSize, sizeof c130_buhinSize);
}

int CCom130Setting::ProfTableWidth(int table)
{
    return TableOf(table).width;
}

// A cell outside the tables is ignored. The value is stored unchecked; KikakuName and
// PartSizeFactor test its range when they read it.
void CCom130Setting::SetProfValue(int table, int row, int col, int value)
{
    if (int* cell = CellOf(table, row, col))
        *cell = value;
}

int CCom130Setting::GetProfValue(int table, int row, int col)
{
    const int* cell = CellOf(table, row, col);
    return cell ? *cell : 0;
}

void CCom130Setting::MakeProfString()
{
    for (int table = 0; table < kProfTables; ++table) {
        const ProfTable t = TableOf(table);
        CString text;
        const int count = kNetTypes * t.width;
        for (int i = 0; i < count; ++i) {
            CString value;
            value.Format("%d", t.entries[i]);
            text += value;
            if (i + 1 < count)
                text += ',';
        }
        *t.text = text;
    }
}

// Reads values in row order until the string or the table ends: "7,8" for table 0 sets the first
// two cells and leaves the other 34 as they were, and values past the last cell are ignored.
void CCom130Setting::ParseProfString()
{
    for (int table = 0; table < kProfTables; ++table) {
        const ProfTable t = TableOf(table);
        const CString text = *t.text;
        // An empty string is no value at all: the table keeps what it holds.
        if (text.IsEmpty())
            continue;
        const int count = kNetTypes * t.width;
        int pos = 0;
        for (int i = 0; i < count; ++i) {
            const int comma = text.Find(',', pos);
            const CString piece = comma < 0 ? text.Mid(pos) : text.Mid(pos, comma - pos);
            t.entries[i] = SaturatingAtoi(piece);
            if (comma < 0)
                break;
            pos = comma + 1;
        }
    }
}

CString CCom130Setting::KikakuName(int rope) const
{
    if (rope < 0 || rope >= kRopeKinds || m_patternId < 0 || m_patternId >= kNetTypes)
        return CString();
    const int spec = c130_kikakuId1[m_patternId][rope];
    if (spec < 0 || spec >= kSpecCount)
        return CString();
    return CString(rope == kRopeMesh ? net_kikaku[spec] : rope_kikaku[spec]);
}

int CCom130Setting::LinetypeSel(int rope) const
{
    return GetProfValue(0, m_patternId, rope);
}

bool CCom130Setting::PartOn(int kind) const
{
    return GetProfValue(3, m_patternId, kind) != 0;
}

double CCom130Setting::PartSizeFactor(int kind) const
{
    // GetPartWd multiplies by this factor: a block 40 wide measures 60 at code 0, 40 at code 1 and
    // 20 at code 2.
    static constexpr double kFactors[3] = {1.5, 1.0, 0.5};
    const int code = GetProfValue(4, m_patternId, kind);
    return code >= 0 && code < 3 ? kFactors[code] : kFactors[1];
}
