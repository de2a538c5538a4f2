// DXF input of blocks: a BLOCK definition read into the block's source list, and INSERT references
// placed as plain entities (inserts are exploded, never kept as references).
#include "core/entities/Block.h"
#include "core/entities/BlockDxfInput.h"

#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/entities/DxfEntityReaders.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "platform/base/File.h"
#include "platform/base/String.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Groups of the BLOCK header.
constexpr int kCodeBlockName = 2;
constexpr int kCodeBaseX = 10;
constexpr int kCodeBaseY = 20;
constexpr int kCodeBlockFlags = 70;
// The only block flags whose definition is read without rules that say otherwise (a referenced block).
constexpr int kBlockFlagsRead = 64;

// Groups of the INSERT entity.
constexpr int kCodeInsertName = 2;
constexpr int kCodeInsertX = 10;
constexpr int kCodeInsertY = 20;
constexpr int kCodeScaleX = 41;
constexpr int kCodeScaleY = 42;
constexpr int kCodeColumnSpacing = 44;
constexpr int kCodeRowSpacing = 45;
constexpr int kCodeRotation = 50;
constexpr int kCodeColumns = 70;
constexpr int kCodeRows = 71;

constexpr double kDegreesPerHalfTurn = 180.0;

// The face new dimension texts start with; the block's texts take it until the dimension class names
// its own settings.
const char kDimensionTextFont[] = "ＭＳ ゴシック";
constexpr int kDimensionTextCharset = 1;
const CString* g_textFont = nullptr;
const int* g_textCharset = nullptr;

BlockDxfReading* g_reading = nullptr;

// How much of a block name an error message quotes.
constexpr std::size_t kQuotedNameLength = 40;

// The entity kinds a block definition reads, each by the reader the registry has for its name. A kind
// whose reader is not registered (yet) is passed over like any kind not named here.
enum class BlockEntity { WithBlockProperties, Text, WithViewProperties };
struct BlockEntityKind {
    const char* name;
    BlockEntity how;
};
constexpr BlockEntityKind kBlockEntityKinds[] = {
    {"LINE", BlockEntity::WithBlockProperties},   {"POLYLINE", BlockEntity::WithBlockProperties},
    {"MLINE", BlockEntity::WithBlockProperties},  {"SOLID", BlockEntity::WithBlockProperties},
    {"TRACE", BlockEntity::WithBlockProperties},  {"CIRCLE", BlockEntity::WithBlockProperties},
    {"ARC", BlockEntity::WithBlockProperties},    {"TEXT", BlockEntity::Text},
    {"MTEXT", BlockEntity::Text},                 {"SPLINE", BlockEntity::WithBlockProperties},
    {"ELLIPSE", BlockEntity::WithBlockProperties}, {"LEADER", BlockEntity::WithBlockProperties},
    // A dimension is made with the view's properties, not the block's.
    {"DIMENSION", BlockEntity::WithViewProperties},
};

const BlockEntityKind* BlockEntityKindOf(std::string_view name)
{
    for (const BlockEntityKind& kind : kBlockEntityKinds) {
        if (name == kind.name)
            return &kind;
    }
    return nullptr;
}

// Counts one entity of the name in the reading in force, if any. The counts key a name up to a NUL
// byte, as a C string.
void Count(std::map<std::string, int> BlockDxfCounts::*counts, const std::string& name)
{
    if (g_reading != nullptr)
        ++(g_reading->Counts().*counts)[std::string(name.c_str())];
}

// Passes over the rest of an entity up to the next group 0, whose value is left in value; false when
// the file ends first.
bool SkipToNextEntity(CStdioFile* file, CString& value)
{
    int code = -1;
    while (ReadDxfGroup(file, code, value)) {
        if (code == kDxfCodeEntity)
            return true;
    }
    return false;
}

// The rules of the reading in force; the defaults without one.
const BlockDxfRules& Rules()
{
    static const BlockDxfRules defaults;
    return g_reading ? g_reading->Rules() : defaults;
}

bool ReadsBlockFlags(int flags)
{
    const BlockDxfRules& rules = Rules();
    return rules.readsFlags ? rules.readsFlags(flags) : flags == kBlockFlagsRead;
}

// The first block of blocks of name (as the rules match names); null when there is none.
CBlock* FindDxfBlock(CObList* blocks, const CString& name)
{
    if (blocks == nullptr)
        return nullptr;
    const BlockDxfRules& rules = Rules();
    const std::string key = rules.nameKey ? rules.nameKey(name) : name.str();
    for (POSITION pos = blocks->GetHeadPosition(); pos != nullptr;) {
        CObject* object = blocks->GetNext(pos);
        if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CBlock))) {
            auto* block = static_cast<CBlock*>(object);
            if ((rules.nameKey ? rules.nameKey(block->m_strName) : block->m_strName.str()) == key)
                return block;
        }
    }
    return nullptr;
}

// The name as an error message quotes it: cut short, control characters shown as '?'.
std::string QuotedName(const CString& name)
{
    std::string quoted = name.str().substr(0, kQuotedNameLength);
    for (char& c : quoted) {
        if ((unsigned char)c < 0x20)
            c = '?';
    }
    return quoted;
}

// Reads the entity whose group 0 is in value into block's source list, up to the next group 0 (its
// value left in value). False when the file has ended.
bool ReadBlockEntity(CBlock& block, CStdioFile* file, dxfLTypes* types, CString& value, CObList* blocks)
{
    const std::string name = value.str();
    // A reader that took no line at all found the end of the file (or a file that reads no more).
    const ULONGLONG before = file->GetPosition();
    if (name == "INSERT") {
        std::unique_ptr<CMyObList> placed(CBlock::GetDxfInsertBlock(file, types, value, blocks));
        if (placed && block.GetSourceList() != nullptr) {
            block.GetSourceList()->AddTail(static_cast<CObList*>(placed.get()));
            placed->RemoveAll();
        } else if (placed) {
            placed->DeleteAll();
        }
        return file->GetPosition() != before;
    }
    const BlockEntityKind* kind = BlockEntityKindOf(name);
    const IDxfEntityReader* reader = kind ? CDxfReaderRegistry::Instance().Find(kind->name) : nullptr;
    if (reader == nullptr) {
        // A kind this reader does not read: its pairs are its own, not the block header's.
        if (name != "SEQEND")
            Count(&BlockDxfCounts::skipped, name);
        return SkipToNextEntity(file, value);
    }

    DxfEntityProperties properties;
    if (kind->how == BlockEntity::WithViewProperties) {
        properties = DxfEntityPropertiesOfView(block.GetProperty(kPropScale));
    } else {
        properties.lineType = block.GetLineType();
        properties.layer = block.GetProperty(kPropLayer);
        properties.scale = block.GetProperty(kPropScale);
    }
    DxfEntityRead read = reader->Read(file, types, value, properties);
    bool more = file->GetPosition() != before;
    if (more && !read.stoppedAtNextEntity)
        more = SkipToNextEntity(file, value);

    auto* stroke = dynamic_cast<CStroke*>(read.entity.get());
    if (stroke == nullptr) {
        Count(read.skipped ? &BlockDxfCounts::skipped : &BlockDxfCounts::dropped,
              read.skippedAs.empty() ? name : read.skippedAs);
        return more;
    }
    read.entity.release();
    if (kind->how == BlockEntity::Text) {
        if (auto* text = dynamic_cast<CText*>(stroke)) {
            const DxfTextFace face = DxfBlockTextFace();
            text->SetFontName(face.font);
            text->SetCharset(face.charset);
        }
    }
    block.AddStroke(stroke, 0);
    Count(&BlockDxfCounts::read, name);
    return more;
}

// What an INSERT entity says.
struct DxfInsert {
    CString name;
    CDPoint at;                 // P, paper millimetres
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;      // radians, 0 .. 2 pi
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
};

// A scale factor of the file: 0 (and text that is no number) is the factor's default, 1, as a DXF file
// means it.
double InsertScale(const CString& value)
{
    const double factor = DxfNumber(value);
    return factor == 0.0 ? 1.0 : factor;
}

// A column or row count: one below 1 means a single one.
int InsertCount(const CString& value)
{
    const int count = DxfInteger(value);
    return count < 1 ? 1 : count;
}

[[noreturn]] void RefuseInsert(const DxfInsert& insert, const std::string& why)
{
    throw CDxfInsertException("INSERT of block \"" + QuotedName(insert.name) + "\" " + why);
}

// The placed copies take sizes divided by the scale factors: a factor so small that a copy's scale
// property or size leaves the int range is refused.
void CheckScales(const DxfInsert& insert, CMyObList& source)
{
    double largestScale = 1.0;
    for (CStroke* stroke : ListEntities(source)) {
        if (stroke != nullptr)
            largestScale = std::max(largestScale, std::fabs((double)stroke->GetProperty(kPropScale)));
    }
    constexpr double kIntRange = (double)std::numeric_limits<int>::max();
    for (double factor : {insert.scaleX, insert.scaleY}) {
        const double magnitude = std::fabs(factor);
        if (largestScale / magnitude <= kIntRange && 1.0 / magnitude + 1.0 <= kIntRange)
            continue;
        RefuseInsert(insert, FormatString("has the scale factor %g, too small to place", factor));
    }
}

// Takes the entities the insert is to place out of the limit of the reading in force (or the limit
// alone); an insert beyond it is refused.
void ReservePlaced(const DxfInsert& insert, std::int64_t copies, std::int64_t entities)
{
    const std::int64_t limit = g_reading ? g_reading->Limit() : kMaxDxfInsertEntities;
    const std::int64_t before = g_reading ? g_reading->Counts().placed : 0;
    // copies is counted as well, so that an array of an empty block cannot run for ever.
    const std::int64_t placed = copies * (entities > 0 ? entities : 1);
    if (copies > limit || placed > limit - before) {
        RefuseInsert(insert, "places " + std::to_string(copies) + " copies (" + std::to_string(insert.columns) +
                                 " columns x " + std::to_string(insert.rows) + " rows) of " +
                                 std::to_string(entities) + " entities, more than the " + std::to_string(limit) +
                                 " entities the INSERTs of a drawing may place: too large");
    }
    if (g_reading)
        g_reading->Counts().placed += copies * entities;
}

// Whether every placed entity still has a box of finite numbers: coordinates near the end of the double
// range, scaled or turned, may leave it.
bool AllFinite(CMyObList& placed)
{
    for (CStroke* stroke : ListEntities(placed)) {
        if (stroke == nullptr)
            continue;
        const CVect box = stroke->GetMinMax();
        if (!std::isfinite(box.start.x) || !std::isfinite(box.start.y) || !std::isfinite(box.end.x) ||
            !std::isfinite(box.end.y))
            return false;
    }
    return true;
}

}  // namespace

DxfTextFace DxfBlockTextFace()
{
    DxfTextFace face;
    face.font = g_textFont ? *g_textFont : CString(kDimensionTextFont);
    face.charset = g_textCharset ? *g_textCharset : kDimensionTextCharset;
    return face;
}

void SetDxfBlockTextFace(const CString* font, const int* charset)
{
    g_textFont = font;
    g_textCharset = charset;
}

BlockDxfReading::BlockDxfReading(BlockDxfCounts& counts, std::int64_t limit, BlockDxfRules rules)
    : m_counts(counts), m_limit(limit), m_rules(rules), m_outer(g_reading)
{
    g_reading = this;
}

BlockDxfReading::~BlockDxfReading()
{
    g_reading = m_outer;
}

BlockDxfReading* BlockDxfReading::Current()
{
    return g_reading;
}

// The header's pairs and the block's entities up to ENDBLK. The base point B is kept negated in
// m_ptBase, so that the inserts place the block with B on their insertion point.
int CBlock::SetBlockFromDxf(CStdioFile* file, dxfLTypes* types, CString& value, CObList* blocks)
{
    DxfEntityStyle style;
    int code = 0;
    bool have = file != nullptr && ReadDxfGroup(file, code, value);
    while (have) {
        if (code == kDxfCodeEntity) {
            if (value.str() == "ENDBLK" || value.str() == "ENDSEC") {
                if (style.Given())
                    SetLineType(types, style);
                return 0;
            }
            // The entity reader leaves the next group 0 in hand: the code stays 0.
            have = ReadBlockEntity(*this, file, types, value, blocks);
            continue;
        }
        switch (code) {
        case kCodeBlockName:
            if (FindDxfBlock(blocks, value) != nullptr)
                return -1;
            m_strName = value;
            if (Rules().readsName && !Rules().readsName(value.str()))
                return -1;
            break;
        case kCodeBlockFlags:
            if (!ReadsBlockFlags(DxfInteger(value)))
                return -1;
            break;
        case kDxfCodeLayer: SetDxfLayer(types, value); break;
        case kCodeBaseX: m_ptBase.x = -DxfPaperCoordinate(value, GetProperty(kPropScale)); break;
        case kCodeBaseY: m_ptBase.y = -DxfPaperCoordinate(value, GetProperty(kPropScale)); break;
        default: style.Take(code, value); break;
        }
        have = ReadDxfGroup(file, code, value);
    }
    return 0;
}

// Copy (i, j) of the array shows a source point q at P + R(rotation) (i x column spacing + sx (q.x - B.x),
// j x row spacing + sy (q.y - B.y)): the block's base point B lands on the insertion point, and the
// array turns with the insert.
CMyObList* CBlock::GetDxfInsertBlock(CStdioFile* file, dxfLTypes*, CString& value, CObList* blocks)
{
    CStroke probe;
    probe.SetProperty();
    const int scale = probe.GetProperty(kPropScale);

    DxfInsert insert;
    int code = 0;
    while (file != nullptr && ReadDxfGroup(file, code, value) && code != kDxfCodeEntity) {
        switch (code) {
        case kCodeInsertName: insert.name = value; break;
        case kCodeInsertX: insert.at.x = DxfPaperCoordinate(value, scale); break;
        case kCodeInsertY: insert.at.y = DxfPaperCoordinate(value, scale); break;
        case kCodeColumnSpacing: insert.columnSpacing = DxfPaperLength(value, scale); break;
        case kCodeRowSpacing: insert.rowSpacing = DxfPaperLength(value, scale); break;
        case kCodeScaleX: insert.scaleX = InsertScale(value); break;
        case kCodeScaleY: insert.scaleY = InsertScale(value); break;
        case kCodeRotation: insert.rotation = NormalizeAngle(DxfNumber(value) / kDegreesPerHalfTurn * kPi); break;
        case kCodeColumns: insert.columns = InsertCount(value); break;
        case kCodeRows: insert.rows = InsertCount(value); break;
        default: break;
        }
    }

    CBlock* block = FindDxfBlock(blocks, insert.name);
    if (block == nullptr || block->GetSourceList() == nullptr) {
        Count(&BlockDxfCounts::dropped, "INSERT");
        return nullptr;
    }
    CMyObList& source = *block->GetSourceList();
    CheckScales(insert, source);
    const std::int64_t copies = (std::int64_t)insert.columns * insert.rows;
    ReservePlaced(insert, copies, source.GetCount());

    const CDPoint base(-block->m_ptBase.x, -block->m_ptBase.y);
    const CDPoint scaledBase(insert.scaleX * base.x, insert.scaleY * base.y);
    OwnedList placed(new CMyObList);
    for (int i = 0; i < insert.columns; ++i) {
        for (int j = 0; j < insert.rows; ++j) {
            // GetListCopy scales about the origin and moves to the point given: the base point goes
            // with the scales to -scaledBase, so the copy is moved on by that much less.
            CDPoint to(insert.at.x + i * insert.columnSpacing - scaledBase.x,
                       insert.at.y + j * insert.rowSpacing - scaledBase.y);
            OwnedList copy(block->GetListCopy(&to, insert.scaleX, insert.scaleY));
            if (!copy)
                continue;
            if (insert.rotation != 0.0)
                copy->Rot(&insert.at, insert.rotation);
            placed->AddTail(static_cast<CObList*>(copy.get()));
            copy->RemoveAll();
        }
    }
    if (!AllFinite(*placed))
        RefuseInsert(insert, "places entities beyond the range of numbers a drawing holds");
    Count(&BlockDxfCounts::read, "INSERT");
    return placed.release();
}
