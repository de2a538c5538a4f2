// DXF input of blocks: a BLOCK definition read into the block's source list, and INSERT references
// placed as plain entities (inserts are exploded, never kept as references), each on the layer and with
// the line type it takes from its INSERT.
#include "core/entities/Block.h"
#include "core/entities/BlockDxfInput.h"

#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfLTypes.h"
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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The entity kinds a block definition reads without rules that say otherwise, each by the reader the
// registry has for its name. A kind whose reader is not registered (yet) is passed over like any kind
// not named here.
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

std::string NameKey(const CString& name)
{
    const BlockDxfRules& rules = Rules();
    return rules.nameKey ? rules.nameKey(name) : name.str();
}

// The reader of an entity of the name inside a block, by the rules in force; null for a kind the block
// passes over. A name with a NUL byte is no kind a reader is registered under.
const IDxfEntityReader* BlockEntityReader(const CString& name)
{
    const BlockDxfRules& rules = Rules();
    if (rules.readerOf != nullptr)
        return name.str().find('\0') == std::string::npos ? rules.readerOf(name) : nullptr;
    const BlockEntityKind* kind = BlockEntityKindOf(name.str());
    return kind ? CDxfReaderRegistry::Instance().Find(kind->name) : nullptr;
}

BlockEntity HowToRead(std::string_view name)
{
    const BlockEntityKind* kind = BlockEntityKindOf(name);
    return kind ? kind->how : BlockEntity::WithBlockProperties;
}

// Whether a layer name is that of layer 0, whose entities inside a block go to their INSERT's layer.
bool IsLayerZero(const CString& name)
{
    return name.str() == "0";
}

// What an entity of a block takes from the INSERT that places it.
struct Inherited {
    bool layer = false;          // on layer 0: the INSERT's layer
    bool styleRead = false;      // its line type comes from the groups in style (else it stays as it is)
    DxfEntityStyle style;        // colourByBlock, styleByBlock: the INSERT's colour, line type
    bool Any() const { return layer || (styleRead && (style.colourByBlock || style.styleByBlock)); }
};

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
    // What the entities it places take from it: its layer (-1: none of the reading's; no group 8 and
    // layer 0 leave them on layer 0), its colour and its line type.
    int layer = -1;
    bool layerZero = true;
    DxfEntityStyle style;
};

// An INSERT inside a block that waits for the block it names, to be placed before the block's entity
// at (the count of entities it held then).
struct WaitingInsert {
    int at = 0;
    DxfInsert insert;
};

// What the reading keeps for one block.
struct BlockKept {
    // Keeps what the entity at a place of the source list takes on from its INSERTs, where it takes any.
    void Note(std::size_t at, const Inherited& takes)
    {
        if (!takes.Any())
            return;
        if (inherited.size() <= at)
            inherited.resize(at + 1);
        inherited[at] = takes;
    }

    std::vector<Inherited> inherited;     // by place in the source list; those past its end take nothing
    std::vector<WaitingInsert> waiting;   // in the order of the block
    bool onPath = false;                  // while the INSERTs it waits for are placed
};

}  // namespace

struct BlockDxfReading::Placing {
    std::unordered_map<const CBlock*, BlockKept> blocks;
    std::int64_t waiting = 0;                 // INSERTs that wait, in all blocks
    // The blocks of one list by their name keys, the first of each key; indexedCount of the list's
    // blocks are filed.
    const CObList* indexed = nullptr;
    int indexedCount = 0;
    std::unordered_map<std::string, CBlock*> byKey;

    // Starts what is kept for a block whose definition is read (again).
    BlockKept& Start(const CBlock* block)
    {
        Forget(block);
        return blocks[block];
    }
    void Forget(const CBlock* block)
    {
        const auto found = blocks.find(block);
        if (found == blocks.end())
            return;
        waiting -= (std::int64_t)found->second.waiting.size();
        blocks.erase(found);
    }
    BlockKept* Find(const CBlock* block)
    {
        const auto found = blocks.find(block);
        return found == blocks.end() ? nullptr : &found->second;
    }
    bool Waits(const CBlock* block)
    {
        const BlockKept* kept = Find(block);
        return kept != nullptr && !kept->waiting.empty();
    }
    // The first block of the key in list, the blocks added to it since the last look filed first.
    CBlock* Lookup(const CObList& list, const std::string& key)
    {
        if (&list != indexed || list.GetCount() < indexedCount) {
            indexed = &list;
            indexedCount = 0;
            byKey.clear();
        }
        if (list.GetCount() > indexedCount) {
            std::vector<CObject*> added;
            POSITION pos = list.GetTailPosition();
            for (int n = list.GetCount() - indexedCount; n > 0 && pos != nullptr; --n)
                added.push_back(list.GetPrev(pos));
            for (auto it = added.rbegin(); it != added.rend(); ++it) {
                if (*it != nullptr && (*it)->IsKindOf(RUNTIME_CLASS(CBlock))) {
                    auto* block = static_cast<CBlock*>(*it);
                    byKey.emplace(NameKey(block->m_strName), block);
                }
            }
            indexedCount = list.GetCount();
        }
        const auto found = byKey.find(key);
        return found == byKey.end() ? nullptr : found->second;
    }
};

namespace {

BlockDxfReading::Placing* Placing()
{
    return g_reading ? &g_reading->PlacingState() : nullptr;
}

// The first block of blocks of name (as the rules match names); null when there is none.
CBlock* FindDxfBlock(CObList* blocks, const CString& name)
{
    if (blocks == nullptr)
        return nullptr;
    const std::string key = NameKey(name);
    if (BlockDxfReading::Placing* placing = Placing())
        return placing->Lookup(*blocks, key);
    for (POSITION pos = blocks->GetHeadPosition(); pos != nullptr;) {
        CObject* object = blocks->GetNext(pos);
        if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CBlock))) {
            auto* block = static_cast<CBlock*>(object);
            if (NameKey(block->m_strName) == key)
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

// Reads the groups of the INSERT whose group 0 was just read, up to the next group 0 (its value left in
// value) or the end of the file. Its layer is the reading's layer of that name.
DxfInsert ReadDxfInsert(CStdioFile* file, dxfLTypes* types, CString& value)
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
        case kDxfCodeLayer:
            insert.layerZero = IsLayerZero(value);
            insert.layer = DxfLayerIndex(types, value);
            break;
        default: insert.style.Take(code, value); break;
        }
    }
    return insert;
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
// alone), counted as placed in the drawing or inside a block; an insert beyond it is refused.
void ReservePlaced(const DxfInsert& insert, std::int64_t copies, std::int64_t entities, bool insideBlock)
{
    const std::int64_t limit = g_reading ? g_reading->Limit() : kMaxDxfInsertEntities;
    BlockDxfCounts* counts = g_reading ? &g_reading->Counts() : nullptr;
    const std::int64_t before = counts ? counts->placed + counts->placedInBlocks : 0;
    if (entities > 0 && (copies > limit || copies * entities > limit - before)) {
        RefuseInsert(insert, "places " + std::to_string(copies) + " copies (" + std::to_string(insert.columns) +
                                 " columns x " + std::to_string(insert.rows) + " rows) of " +
                                 std::to_string(entities) + " entities, more than the " + std::to_string(limit) +
                                 " entities the INSERTs of a drawing may place: too large");
    }
    if (counts)
        (insideBlock ? counts->placedInBlocks : counts->placed) += copies * entities;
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

// What an entity that takes from its INSERT takes from insert: its layer where the entity is on layer 0,
// its colour and line type where the entity's are BYBLOCK. An INSERT that follows its layer gives that
// layer's colour and line type (those of the layer the entity goes to, for an INSERT on layer 0). Where
// the insert's own are layer 0 or BYBLOCK in turn, the placed entity still takes them from an INSERT
// that places it.
Inherited PlacedBy(const Inherited& entity, const DxfInsert& insert, dxfLTypes* types)
{
    Inherited placed = entity;
    if (entity.layer)
        placed.layer = insert.layerZero;
    if (!entity.styleRead)
        return placed;
    const bool onItsLayer = !insert.layerZero && insert.layer >= 0;
    const DxfEntityStyle given =
        onItsLayer ? CStroke::FilledFromLayer(types, insert.layer, insert.style) : insert.style;
    if (entity.style.colourByBlock) {
        placed.style.colourRead = given.colourRead || onItsLayer;
        placed.style.colour = given.colour;
        placed.style.colourByBlock = given.colourByBlock;
    }
    if (entity.style.styleByBlock) {
        placed.style.styleRead = given.styleRead || onItsLayer;
        placed.style.style = given.style;
        placed.style.styleByBlock = given.styleByBlock;
    }
    return placed;
}

// The copies of the block's entities that insert places (columns, rows, scales, mirror, rotation, base
// point), in the order of the cells and, within each, of the block; each on the layer and with the line
// type it takes from the insert. takesOn, when given, receives what each copy still takes from an
// INSERT that places it in turn. An insert of a block that holds nothing places nothing.
//
// Copy (i, j) of the array shows a source point q at P + R(rotation) (i x column spacing + sx (q.x - B.x),
// j x row spacing + sy (q.y - B.y)): the block's base point B lands on the insertion point, and the
// array turns with the insert.
OwnedList PlaceCopies(const DxfInsert& insert, CBlock& block, dxfLTypes* types, bool insideBlock,
                      std::vector<Inherited>* takesOn)
{
    CMyObList& source = *block.GetSourceList();
    CheckScales(insert, source);
    const std::int64_t copies = (std::int64_t)insert.columns * insert.rows;
    const int entities = source.GetCount();
    ReservePlaced(insert, copies, entities, insideBlock);
    OwnedList placed(new CMyObList);
    if (entities == 0)
        return placed;

    // What each entity of the block becomes, by its place in the block: what it takes from the insert,
    // and the layer and line type that gives, found on its first copy.
    BlockDxfReading::Placing* placing = Placing();
    const BlockKept* kept = placing ? placing->Find(&block) : nullptr;
    std::vector<Inherited> takes;
    std::vector<Inherited> becomes;
    std::vector<std::optional<std::pair<int, int>>> layerAndLineType;
    if (placing != nullptr) {
        takes.resize(entities);
        if (kept != nullptr)
            std::copy_n(kept->inherited.begin(), std::min<std::size_t>(kept->inherited.size(), entities), takes.begin());
        for (const Inherited& entity : takes)
            becomes.push_back(entity.Any() ? PlacedBy(entity, insert, types) : entity);
        layerAndLineType.resize(entities);
    }

    const CDPoint base(-block.m_ptBase.x, -block.m_ptBase.y);
    const CDPoint scaledBase(insert.scaleX * base.x, insert.scaleY * base.y);
    for (int i = 0; i < insert.columns; ++i) {
        for (int j = 0; j < insert.rows; ++j) {
            // GetListCopy scales about the origin and moves to the point given: the base point goes
            // with the scales to -scaledBase, so the copy is moved on by that much less.
            CDPoint to(insert.at.x + i * insert.columnSpacing - scaledBase.x,
                       insert.at.y + j * insert.rowSpacing - scaledBase.y);
            OwnedList copy(block.GetListCopy(&to, insert.scaleX, insert.scaleY));
            if (!copy)
                continue;
            if (insert.rotation != 0.0) {
                CDPoint centre = insert.at;
                copy->Rot(&centre, insert.rotation);
            }
            // Every entity of the block gives one copy: the copies stand in the block's order.
            if (placing != nullptr && copy->GetCount() == entities) {
                int k = 0;
                for (CStroke* entity : ListEntities(*copy)) {
                    if (entity != nullptr && takes[k].Any()) {
                        std::optional<std::pair<int, int>>& found = layerAndLineType[k];
                        if (!found) {
                            if (takes[k].layer && insert.layer >= 0)
                                entity->SetProperty(kPropLayer, insert.layer);
                            if (takes[k].styleRead)
                                entity->SetLineType(types, becomes[k].style);
                            found = {entity->GetProperty(kPropLayer), entity->GetProperty(kPropLineType)};
                        } else {
                            entity->SetProperty(kPropLayer, found->first);
                            entity->SetProperty(kPropLineType, found->second);
                        }
                    }
                    ++k;
                }
                if (takesOn != nullptr)
                    takesOn->insert(takesOn->end(), becomes.begin(), becomes.end());
            } else if (takesOn != nullptr) {
                takesOn->resize(takesOn->size() + copy->GetCount());
            }
            placed->MoveTail(copy.get());
        }
    }
    if (!AllFinite(*placed))
        RefuseInsert(insert, "places entities beyond the range of numbers a drawing holds");
    return placed;
}

// Places the copies insert makes of inner at the end of into, a block's source list (what they take
// on kept as the block's, when kept is given); an INSERT of no block (or of one without a source list)
// places nothing and is dropped.
void PlaceInBlock(CMyObList& into, BlockKept* kept, const DxfInsert& insert, CBlock* inner, dxfLTypes* types)
{
    if (inner == nullptr || inner->GetSourceList() == nullptr) {
        Count(&BlockDxfCounts::dropped, "INSERT");
        return;
    }
    const int at = into.GetCount();
    std::vector<Inherited> takesOn;
    OwnedList placed = PlaceCopies(insert, *inner, types, true, kept ? &takesOn : nullptr);
    into.MoveTail(placed.get());
    if (g_reading)
        ++g_reading->Counts().insertsInBlocks;
    if (kept == nullptr)
        return;
    for (std::size_t k = 0; k < takesOn.size(); ++k)
        kept->Note(at + k, takesOn[k]);
}

// Notes, while it lives, what the groups of the entity being read say in note.
class NotingEntity {
public:
    NotingEntity(dxfLTypes* types, DxfEntityNote& note) : m_types(types), m_outer(types ? types->pNote : nullptr)
    {
        if (m_types)
            m_types->pNote = &note;
    }
    ~NotingEntity()
    {
        if (m_types)
            m_types->pNote = m_outer;
    }
    NotingEntity(const NotingEntity&) = delete;
    NotingEntity& operator=(const NotingEntity&) = delete;

private:
    dxfLTypes* m_types;
    DxfEntityNote* m_outer;
};

// Reads the entity whose group 0 is in value into block's source list, up to the next group 0 (its
// value left in value); layerZero tells whether the block's layer is layer 0 (an entity without a layer
// group keeps it). An INSERT of a block read (and placed whole) before is placed at once; within a
// reading, one of a block that is not there yet, or that waits itself, waits. False when the file has
// ended.
bool ReadBlockEntity(CBlock& block, CStdioFile* file, dxfLTypes* types, CString& value, CObList* blocks,
                     bool layerZero)
{
    const std::string name = value.str();
    BlockDxfReading::Placing* placing = Placing();
    BlockKept* kept = placing ? placing->Find(&block) : nullptr;
    // A reader that took no line at all found the end of the file (or a file that reads no more).
    const ULONGLONG before = file->GetPosition();
    if (name == "INSERT") {
        const DxfInsert insert = ReadDxfInsert(file, types, value);
        CBlock* inner = FindDxfBlock(blocks, insert.name);
        if (kept != nullptr && (inner == nullptr || placing->Waits(inner))) {
            kept->waiting.push_back({block.GetSourceList()->GetCount(), insert});
            ++placing->waiting;
        } else {
            PlaceInBlock(*block.GetSourceList(), kept, insert, inner, types);
        }
        return file->GetPosition() != before;
    }
    const IDxfEntityReader* reader = BlockEntityReader(value);
    if (reader == nullptr) {
        // A kind this reader does not read: its pairs are its own, not the block header's.
        if (name != "SEQEND")
            Count(&BlockDxfCounts::skipped, name);
        return SkipToNextEntity(file, value);
    }

    const BlockEntity how = HowToRead(name);
    DxfEntityProperties properties;
    if (how == BlockEntity::WithViewProperties) {
        properties = DxfEntityPropertiesOfView(block.GetProperty(kPropScale));
    } else {
        properties.lineType = block.GetLineType();
        properties.layer = block.GetProperty(kPropLayer);
        properties.scale = block.GetProperty(kPropScale);
    }
    DxfEntityNote note;
    DxfEntityRead read;
    {
        NotingEntity noting(kept ? types : nullptr, note);
        read = reader->Read(file, types, value, properties);
    }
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
    if (how == BlockEntity::Text) {
        if (auto* text = dynamic_cast<CText*>(stroke)) {
            const DxfTextFace face = DxfBlockTextFace();
            text->SetFontName(face.font);
            text->SetCharset(face.charset);
        }
    }
    const int at = block.GetSourceList()->GetCount();
    block.AddStroke(stroke, 0);
    Count(&BlockDxfCounts::read, name);
    Inherited takes;
    takes.layer = note.layerRead ? IsLayerZero(note.layer) : layerZero;
    takes.styleRead = note.styleRead;
    takes.style = note.style;
    if (kept != nullptr)
        kept->Note(at, takes);
    return more;
}

// Places the INSERTs block waits for, each before the entity it came before: the source list is built
// anew, its entities moved over one by one so that each belongs to one list at any time.
void PlaceWaiting(CBlock& block, BlockKept& kept, CObList* blocks, dxfLTypes* types)
{
    BlockDxfReading::Placing& placing = *Placing();
    const std::vector<WaitingInsert> waiting = std::move(kept.waiting);
    kept.waiting.clear();
    placing.waiting -= (std::int64_t)waiting.size();
    const std::vector<Inherited> inherited = std::move(kept.inherited);
    kept.inherited.clear();

    CMyObList& source = *block.GetSourceList();
    OwnedList rebuilt(new CMyObList);
    const int count = source.GetCount();
    std::size_t next = 0;
    for (int k = 0; k <= count; ++k) {
        for (; next < waiting.size() && waiting[next].at <= k; ++next) {
            const DxfInsert& insert = waiting[next].insert;
            PlaceInBlock(*rebuilt, &kept, insert, FindDxfBlock(blocks, insert.name), types);
        }
        if (k == count)
            break;
        if (k < (int)inherited.size())
            kept.Note(rebuilt->GetCount(), inherited[k]);
        rebuilt->AddTail(source.RemoveHead());
    }
    source.MoveTail(rebuilt.get());
}

}  // namespace

void PlaceDxfBlockInserts(CObList* blocks, dxfLTypes* types)
{
    BlockDxfReading::Placing* placing = Placing();
    if (placing == nullptr || placing->waiting == 0 || blocks == nullptr)
        return;
    // Each block that waits, after the blocks it waits for; a block met again on the way there closes
    // a cycle. A stack of its own, as a file may chain blocks deeper than the program's stack goes.
    struct Step {
        CBlock* block;
        std::size_t next;   // its waiting INSERT looked at next
    };
    std::vector<Step> path;
    for (POSITION pos = blocks->GetHeadPosition(); pos != nullptr;) {
        CObject* object = blocks->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CBlock)) || !placing->Waits(static_cast<CBlock*>(object)))
            continue;
        path.push_back({static_cast<CBlock*>(object), 0});
        placing->Find(path.back().block)->onPath = true;
        while (!path.empty()) {
            Step& step = path.back();
            BlockKept& kept = *placing->Find(step.block);
            if (step.next < kept.waiting.size()) {
                const DxfInsert& insert = kept.waiting[step.next++].insert;
                CBlock* inner = FindDxfBlock(blocks, insert.name);
                if (inner == nullptr || !placing->Waits(inner))
                    continue;
                BlockKept& innerKept = *placing->Find(inner);
                if (innerKept.onPath) {
                    RefuseInsert(insert, "inside block \"" + QuotedName(step.block->m_strName) +
                                             "\" closes a cycle of blocks that insert each other");
                }
                innerKept.onPath = true;
                path.push_back({inner, 0});
                continue;
            }
            PlaceWaiting(*step.block, kept, blocks, types);
            kept.onPath = false;
            path.pop_back();
        }
    }
    // What waits in blocks that are not among them waits no more.
    for (auto& [block, kept] : placing->blocks)
        kept.waiting.clear();
    placing->waiting = 0;
}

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
    : m_counts(counts), m_limit(limit), m_rules(rules), m_outer(g_reading), m_placing(std::make_unique<Placing>())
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
    BlockDxfReading::Placing* placing = Placing();
    if (placing != nullptr)
        placing->Start(this);
    const auto refuse = [&]() {
        if (placing != nullptr)
            placing->Forget(this);
        return -1;
    };
    DxfEntityStyle style;
    bool layerZero = true;   // the block's layer, which its entities start with
    int code = 0;
    bool have = file != nullptr && ReadDxfGroup(file, code, value);
    while (have) {
        if (code == kDxfCodeEntity) {
            // The end of the block, of the section, or a block that begins without this one's end.
            if (value.str() == "ENDBLK" || value.str() == "ENDSEC" || value.str() == "BLOCK") {
                if (style.Given())
                    SetLineType(types, style);
                return 0;
            }
            // The entity reader leaves the next group 0 in hand: the code stays 0.
            have = ReadBlockEntity(*this, file, types, value, blocks, layerZero);
            continue;
        }
        switch (code) {
        case kCodeBlockName:
            m_strName = value;
            if (FindDxfBlock(blocks, value) != nullptr)
                return refuse();
            if (Rules().readsName && !Rules().readsName(value.str()))
                return refuse();
            break;
        case kCodeBlockFlags:
            if (!ReadsBlockFlags(DxfInteger(value)))
                return refuse();
            break;
        case kDxfCodeLayer:
            SetDxfLayer(types, value);
            layerZero = IsLayerZero(value);
            break;
        case kCodeBaseX: m_ptBase.x = -DxfPaperCoordinate(value, GetProperty(kPropScale)); break;
        case kCodeBaseY: m_ptBase.y = -DxfPaperCoordinate(value, GetProperty(kPropScale)); break;
        default: style.Take(code, value); break;
        }
        have = ReadDxfGroup(file, code, value);
    }
    return 0;
}

CMyObList* CBlock::GetDxfInsertBlock(CStdioFile* file, dxfLTypes* types, CString& value, CObList* blocks)
{
    const DxfInsert insert = ReadDxfInsert(file, types, value);
    // The blocks are all read by now: what waits in them is placed first.
    PlaceDxfBlockInserts(blocks, types);
    CBlock* block = FindDxfBlock(blocks, insert.name);
    if (block == nullptr || block->GetSourceList() == nullptr) {
        Count(&BlockDxfCounts::dropped, "INSERT");
        return nullptr;
    }
    OwnedList placed = PlaceCopies(insert, *block, types, false, nullptr);
    Count(&BlockDxfCounts::read, "INSERT");
    return placed.release();
}
