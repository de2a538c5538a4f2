// The handle table of drawing objects, the stock objects, and the wrappers CGdiObject, CPen, CBrush, CFont,
// CBitmap and CPalette. System colours: SysColors.cpp; device-independent bitmaps: Dib.cpp.
#include "platform/gdi/GdiObjects.h"

#include "platform/base/String.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Region.h"
#include "platform/window/Resources.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace {

// Wrappers the layer made for handles that no object of the caller wraps. When their handle goes they
// are kept (emptied) for a while, so that a pointer a caller still holds finds no handle instead of
// freed memory.
constexpr size_t kRetiredWrappers = 1024;

// One mutex guards all four containers as well as the selection counts and delete marks in the
// records. A handle has at most one wrapper, either in wrappers or in temporary, and both of those
// follow objects: they refer only to handles registered there.
struct GdiTable {
    std::recursive_mutex mutex;
    // Owns the records. A handle is valid exactly as long as it has an entry here, though callers
    // holding a shared pointer can keep the record itself alive longer.
    std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObjectData>> objects;
    // Not owning: these wrappers belong to the code that attached them, so Detach or
    // DeleteGdiObject must drop the entry before the wrapper dies.
    std::unordered_map<HGDIOBJ, CGdiObject*> wrappers;
    // Owned by the table and handed out by FromHandle. Each holds its handle without being listed
    // in wrappers.
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;
    std::deque<std::unique_ptr<CGdiObject>> retired;
};

// Never destroyed: wrappers in static storage of any library may still call in while the process ends.
GdiTable& Table()
{
    static GdiTable* table = new GdiTable;
    return *table;
}

// Removes a handle; the caller holds the lock.
void Unregister(GdiTable& table, HGDIOBJ handle)
{
    table.wrappers.erase(handle);
    auto temp = table.temporary.find(handle);
    if (temp != table.temporary.end()) {
        // The handle is cleared before the wrapper is retired, because the destructor calls
        // DeleteObject. With the handle still set, dropping the wrapper from the queue later could
        // delete a newer object at the same address.
        temp->second->m_hObject = nullptr;
        table.retired.push_back(std::move(temp->second));
        table.temporary.erase(temp);
        // The oldest wrappers go first, so a stale pointer stays readable only until 1024 more
        // have been retired after it.
        while (table.retired.size() > kRetiredWrappers)
            table.retired.pop_front();
    }
    // This may free the record, so it comes last, and callers must not touch a raw record pointer
    // afterwards. Someone still holding a shared pointer keeps the memory, but the handle is no
    // longer found.
    table.objects.erase(handle);
}

// Makes an empty wrapper of the class that matches the record's kind. The static casts in the
// typed FromHandle methods depend on this match.
std::unique_ptr<CGdiObject> MakeWrapper(GdiKind kind)
{
    switch (kind) {
    case GdiKind::Pen: return std::make_unique<CPen>();
    case GdiKind::Brush: return std::make_unique<CBrush>();
    case GdiKind::Font: return std::make_unique<CFont>();
    case GdiKind::Bitmap: return std::make_unique<CBitmap>();
    case GdiKind::Palette: return std::make_unique<CPalette>();
    case GdiKind::Region: return std::make_unique<CRgn>();
    }
    return std::make_unique<CGdiObject>();
}

LOGFONT StockFont(LONG height, LONG width, BYTE pitchAndFamily)
{
    // Value initialisation leaves escapement, italic, underline and the other unset fields zero,
    // and fills the face name with zeros.
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfPitchAndFamily = pitchAndFamily;
    std::strcpy(font.lfFaceName, "System");
    return font;
}

// Builds a new record on each call and does not register it; StockTable calls it once per id, so
// ids that share a description, such as SYSTEM_FONT and ANSI_FIXED_FONT, still get different
// handles. An id with no object gives null.
std::shared_ptr<GdiObjectData> MakeStock(int index)
{
    auto brush = [](UINT style, COLORREF color) {
        auto data = std::make_shared<BrushData>();
        data->brush = SurfaceBrush{style, color, 0};
        return std::static_pointer_cast<GdiObjectData>(data);
    };
    auto pen = [](int style, COLORREF color) {
        auto data = std::make_shared<PenData>();
        data->pen = SurfacePen{(UINT)style, 1, color};
        return std::static_pointer_cast<GdiObjectData>(data);
    };
    auto font = [](LONG height, LONG width, BYTE pitch) {
        auto data = std::make_shared<FontData>();
        data->logFont = StockFont(height, width, pitch);
        return std::static_pointer_cast<GdiObjectData>(data);
    };
    switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return brush(BS_NULL, RGB(0, 0, 0));
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, RGB(0, 0, 0));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT: return font(16, 8, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: return font(12, 6, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE: {
        // The twenty colours every palette-based display reserves.
        static const BYTE colours[20][3] = {
            {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
            {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
            {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
            {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        auto data = std::make_shared<PaletteData>();
        for (const auto& c : colours)
            data->entries.push_back({c[0], c[1], c[2], 0});
        return data;
    }
    case DC_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case DC_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    default: return nullptr;
    }
}

// The array is indexed directly by stock id, so DC_PEN has to remain the highest id. Gaps in the
// numbering hold null.
constexpr int kStockCount = DC_PEN + 1;

// Keeps its own reference to each stock record and registers them all, so that stock handles are
// found by FindGdiObject like any other handle.
struct StockTable {
    std::shared_ptr<GdiObjectData> objects[kStockCount];
    std::shared_ptr<BitmapData> defaultBitmap;
    StockTable()
    {
        for (int i = 0; i < kStockCount; ++i) {
            objects[i] = MakeStock(i);
            if (objects[i]) {
                // Marked before registration, so that the handle is never visible in the table as
                // one that can be deleted.
                objects[i]->stock = true;
                RegisterGdiObject(objects[i]);
            }
        }
        defaultBitmap = MakeBitmapData(1, 1, 32);
        defaultBitmap->stock = true;
        RegisterGdiObject(defaultBitmap);
    }
};

StockTable& Stock()
{
    // Built on first use, and language rules let only one thread run the constructor. It registers
    // through Table() and must not call Stock() itself, which would re-enter this initialisation.
    static StockTable* stock = new StockTable;
    return *stock;
}

// The face name of a font, cut to 31 bytes without splitting a double-byte character.
void CopyFaceName(char (&target)[LF_FACESIZE], const char* face)
{
    // The parameter is a reference to the array, so sizeof gives the full 32 bytes. The zero fill
    // also supplies the terminator, since at most 31 bytes are copied over it.
    std::memset(target, 0, sizeof target);
    if (!face)
        return;
    int length = 0;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1;) {
        // A lead byte directly before the terminator counts as a single byte, so the walk never
        // steps past the end of the string.
        int size = IsDBCSLeadByte((BYTE)face[i]) && face[i + 1] ? 2 : 1;
        // With 30 single-byte characters followed by a double-byte one, i is 30 and 30 + 2 exceeds
        // 31, so the copy ends at 30 bytes rather than keeping half a character.
        if (i + size > LF_FACESIZE - 1)
            break;
        i += size;
        length = i;
    }
    std::memcpy(target, face, (size_t)length);
}

// LOGPEN carries the width in the x member of a point; y is unused and set to 0. For an extended
// pen the style still includes its type, cap and join bits.
LOGPEN LogPenOf(const PenData& pen) { return LOGPEN{pen.pen.style, POINT{pen.pen.width, 0}, pen.pen.color}; }

EXTLOGPEN ExtLogPenOf(const PenData& pen)
{
    EXTLOGPEN logPen{};
    logPen.elpPenStyle = pen.pen.style;
    logPen.elpWidth = (DWORD)pen.pen.width;
    logPen.elpBrushStyle = pen.brushStyle;
    logPen.elpColor = pen.pen.color;
    logPen.elpHatch = pen.hatch;
    return logPen;
}

LOGBRUSH LogBrushOf(const BrushData& brush)
{
    return LOGBRUSH{brush.brush.style, brush.brush.color, (ULONG_PTR)brush.brush.hatch};
}

// Takes a non-const record because bmBits is a writable pointer. It is given only for sections;
// for other bitmaps it is null and the pixels are reached through GetBitmapBits. The pointer is
// good only while the record lives.
BITMAP BitmapOf(BitmapData& bitmap)
{
    return BITMAP{0, bitmap.width, bitmap.height, bitmap.stride, 1, (WORD)bitmap.bitsPerPixel,
                  bitmap.dibSection ? bitmap.Bits() : nullptr};
}

// The description of an object of the kind (LOGPEN, LOGBRUSH, ...), made by describe, copied to out: the
// description's size, or 0 when the handle names no object of the kind or out is null.
template <class Data, class Description, class Describe>
int CopyDescription(HGDIOBJ handle, GdiKind kind, Description* out, Describe describe)
{
    // Data has to be the record type belonging to kind, because after the kind check the cast is
    // static. The shared pointer keeps the record alive while describe reads it outside the lock.
    auto data = FindGdiObjectOf<Data>(handle, kind);
    if (!data || !out)
        return 0;
    *out = describe(*data);
    return (int)sizeof(Description);
}

// The bits that GetBitmapBits and SetBitmapBits exchange: rows top-down, (width x depth + 7) / 8 bytes
// each, whatever the storage, cut off after count bytes. copy(row, offset in the bits, bytes) moves one
// row's share; the number of bytes moved.
template <class Copy>
DWORD CopyPackedRows(const BitmapData& data, DWORD count, Copy copy)
{
    // Padding in the stored rows is left out: a section 10 pixels wide at 24 bits has a stride of
    // 32, but 30 bytes per row are exchanged.
    size_t rowBytes = ((size_t)data.width * data.bitsPerPixel + 7) / 8;
    size_t copied = 0;
    for (int y = 0; y < data.height && copied < count; ++y) {
        // The last row may be partial. With rows of 30 bytes and a count of 70, the steps move 30,
        // 30 and 10 bytes.
        size_t n = std::min<size_t>(rowBytes, count - copied);
        copy(y, copied, n);
        copied += n;
    }
    return (DWORD)copied;
}

// Computes a x b / c with halves rounded away from zero, and gives -1 for a zero divisor, as the
// Windows MulDiv does. For example 120 x 105 / 720 = 17.5 gives 18, and -17.5 gives -18. Working
// in double keeps the product from overflowing an int.
int RoundedMulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    double v = std::round((double)a * (double)b / (double)c);
    return (int)v;
}

} // namespace

// ---- The handle table ---------------------------------------------------------------------------------

HGDIOBJ RegisterGdiObject(std::shared_ptr<GdiObjectData> data)
{
    // Null passes through as a null handle, which Attach then refuses, so callers need no check of
    // their own.
    if (!data)
        return nullptr;
    GdiTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    // Taken before the move, because data is empty afterwards and the handle is still needed as
    // the result.
    HGDIOBJ handle = data->Handle();
    table.objects[handle] = std::move(data);
    return handle;
}

// The handle is only compared with the keys, never dereferenced, so a stale or invented value
// gives null. The result shares ownership, so the record outlives a deletion that happens while
// the caller is using it.
std::shared_ptr<GdiObjectData> FindGdiObject(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    GdiTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    auto it = table.objects.find(handle);
    return it == table.objects.end() ? nullptr : it->second;
}

// Returns FALSE only for a null or unregistered handle. Stock objects and selected objects report
// TRUE although their records stay in the table.
BOOL DeleteGdiObject(HGDIOBJ handle)
{
    if (!handle)
        return FALSE;
    GdiTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    auto it = table.objects.find(handle);
    if (it == table.objects.end())
        return FALSE;
    GdiObjectData* data = it->second.get();
    if (data->stock)
        return TRUE;
    // A wrapper that still holds the handle lets go of it, so that it cannot delete a later object
    // that happens to get the same handle.
    auto wrapper = table.wrappers.find(handle);
    if (wrapper != table.wrappers.end()) {
        wrapper->second->m_hObject = nullptr;
        // The entry goes here and not just in Unregister, because a selected object returns below
        // without reaching Unregister.
        table.wrappers.erase(wrapper);
    }
    // The handle stays registered while a context uses it, so FromHandle still works on it and
    // makes a temporary wrapper if asked. The last ReleaseGdiSelection completes the deletion.
    if (data->selections > 0) {
        data->deletePending = true;
        return TRUE;
    }
    Unregister(table, handle);
    return TRUE;
}

// Counts one selection; each call needs a matching ReleaseGdiSelection. The lock is the one
// DeleteGdiObject holds while it reads the count, so a deletion sees either the old or the new
// state.
void RetainGdiSelection(GdiObjectData* data)
{
    if (!data)
        return;
    GdiTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    ++data->selections;
}

void ReleaseGdiSelection(GdiObjectData* data)
{
    if (!data)
        return;
    GdiTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    // With two selections and a pending delete, the first release leaves 1 and keeps the object;
    // the second reaches 0 and removes it. The count is held at 0 if releases outnumber
    // selections.
    if (--data->selections <= 0) {
        data->selections = 0;
        // Unregister may free the record, so nothing after it may use data.
        if (data->deletePending)
            Unregister(table, data->Handle());
    }
}

std::shared_ptr<GdiObjectData> StockObjectData(int index)
{
    // Rejects ids outside the array; an id inside it that names no object gives the null stored
    // there. The first valid call also builds and registers the whole stock table.
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return Stock().objects[index];
}

std::shared_ptr<BitmapData> StockDefaultBitmap() { return Stock().defaultBitmap; }

std::shared_ptr<BitmapData> MakeBitmapData(int width, int height, int bitsPerPixel)
{
    // The product is formed in 64 bits, so large sides cannot wrap around and slip under the
    // limit.
    if (width <= 0 || height <= 0 || (long long)width * height > kMaxBitmapPixels)
        return nullptr;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return nullptr;
    auto data = std::make_shared<BitmapData>();
    data->width = width;
    data->height = height;
    data->bitsPerPixel = bitsPerPixel;
    // Rounds up to whole bytes: 10 pixels at 1 bit give (10 + 7) / 8 = 2. The 64-bit product
    // matters because a width near the pixel limit times 32 bits does not fit an int.
    data->stride = (int)(((long long)width * bitsPerPixel + 7) / 8);
    // Rounds the byte size up to whole 4-byte words, so 18 bytes take 5 words. The zero fill makes
    // every new bitmap start with zero pixels.
    data->storage.assign((data->ByteSize() + 3) / 4, 0);
    return data;
}

// ---- CGdiObject ---------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CGdiObject, CObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

// Gives null for a handle that is not registered. A temporary wrapper belongs to the table: the
// caller must not delete it, and it loses its handle when the object goes or another wrapper
// attaches.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    // The object and its wrapper are looked up under one lock: a context hands back the object it
    // had selected each time another is selected.
    GdiTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    auto object = table.objects.find(handle);
    if (object == table.objects.end())
        return nullptr;
    // The caller's own wrapper comes first, so code that created an object gets the same C++
    // object back and not a second one.
    auto permanent = table.wrappers.find(handle);
    if (permanent != table.wrappers.end())
        return permanent->second;
    auto temp = table.temporary.find(handle);
    if (temp != table.temporary.end())
        return temp->second.get();
    std::unique_ptr<CGdiObject> wrapper = MakeWrapper(object->second->kind);
    // Set directly and not through Attach, which would list the wrapper as a permanent one
    // belonging to a caller.
    wrapper->m_hObject = handle;
    CGdiObject* result = wrapper.get();
    table.temporary[handle] = std::move(wrapper);
    return result;
}

// Takes over a registered handle. From then on the wrapper's destructor deletes the object unless
// Detach is called first. Fails if this wrapper already holds a handle or the handle is unknown.
BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (m_hObject || !handle)
        return FALSE;
    std::shared_ptr<GdiObjectData> data = FindGdiObject(handle);
    if (!data)
        return FALSE;
    m_hObject = handle;
    // Stock objects are not listed in wrappers, since many wrappers may hold the same one at once
    // and none of them owns it.
    if (data->stock)
        return TRUE;
    GdiTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    // The first wrapper attached remains the one that FromHandle returns.
    if (!table.wrappers.count(handle))
        table.wrappers[handle] = this;
    auto temp = table.temporary.find(handle);
    // The table's own wrapper gives way to the attached one. It is emptied and retired, so
    // pointers obtained earlier from FromHandle now show no handle.
    if (temp != table.temporary.end()) {
        temp->second->m_hObject = nullptr;
        table.retired.push_back(std::move(temp->second));
        table.temporary.erase(temp);
    }
    return TRUE;
}

// Gives up the handle without deleting the object, which stays registered; the caller becomes
// responsible for passing it to DeleteGdiObject or attaching it again.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    if (!handle)
        return nullptr;
    GdiTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    auto it = table.wrappers.find(handle);
    // The entry may belong to another wrapper of the same handle, and that one must stay listed.
    if (it != table.wrappers.end() && it->second == this)
        table.wrappers.erase(it);
    m_hObject = nullptr;
    return handle;
}

// Detaches first, so this wrapper is empty whatever becomes of the object: a stock object stays, a
// selected one is only marked. The destructor relies on this, and on an empty wrapper being a
// harmless FALSE.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    return DeleteGdiObject(Detach());
}

// With a null buffer, returns the size needed for the object's description; otherwise copies it
// and returns the bytes written. A negative count gives 0 even when only the size is asked for.
int CGdiObject::GetObject(int count, LPVOID buffer) const
{
    std::shared_ptr<GdiObjectData> data = FindGdiObject(m_hObject);
    if (!data || count < 0)
        return 0;
    // Copies no more than fits: a count of 8 for a font writes the first 8 bytes of its LOGFONT
    // and returns 8.
    auto give = [&](const void* source, int size) {
        if (!buffer)
            return size;
        int copied = count < size ? count : size;
        std::memcpy(buffer, source, (size_t)copied);
        return copied;
    };
    switch (data->kind) {
    case GdiKind::Pen: {
        const PenData& pen = static_cast<const PenData&>(*data);
        if (pen.extended) {
            EXTLOGPEN logPen = ExtLogPenOf(pen);
            // Pens are all or nothing: a buffer shorter than the structure gets 0 and is left
            // untouched, unlike the kinds that are cut to fit.
            if (buffer && count < (int)sizeof logPen)
                return 0;
            return give(&logPen, (int)sizeof logPen);
        }
        LOGPEN logPen = LogPenOf(pen);
        if (buffer && count < (int)sizeof logPen)
            return 0;
        return give(&logPen, (int)sizeof logPen);
    }
    case GdiKind::Brush: {
        LOGBRUSH logBrush = LogBrushOf(static_cast<const BrushData&>(*data));
        return give(&logBrush, (int)sizeof logBrush);
    }
    case GdiKind::Font: return give(&static_cast<const FontData&>(*data).logFont, (int)sizeof(LOGFONT));
    case GdiKind::Bitmap: {
        BITMAP bitmap = BitmapOf(static_cast<BitmapData&>(*data));
        return give(&bitmap, (int)sizeof bitmap);
    }
    case GdiKind::Palette: {
        // A palette is described by its number of entries alone, a WORD; for the default palette
        // that is 20.
        WORD entries = (WORD)static_cast<const PaletteData&>(*data).entries.size();
        return give(&entries, (int)sizeof entries);
    }
    case GdiKind::Region: return 0;
    }
    return 0;
}

UINT CGdiObject::GetObjectType() const
{
    std::shared_ptr<GdiObjectData> data = FindGdiObject(m_hObject);
    if (!data)
        return 0;
    switch (data->kind) {
    case GdiKind::Pen: return static_cast<PenData&>(*data).extended ? OBJ_EXTPEN : OBJ_PEN;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Palette: return OBJ_PAL;
    case GdiKind::Region: return OBJ_REGION;
    }
    return 0;
}

// Fails for an id without a stock object and when this wrapper already holds a handle. Deleting
// the wrapper later leaves the stock object in place.
BOOL CGdiObject::CreateStockObject(int index)
{
    std::shared_ptr<GdiObjectData> data = StockObjectData(index);
    return data ? Attach(data->Handle()) : FALSE;
}

// Nothing is reset; the result only says whether the handle is still registered.
BOOL CGdiObject::UnrealizeObject() { return FindGdiObject(m_hObject) ? TRUE : FALSE; }

// ---- CPen -------------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int penStyle, int width, COLORREF color) { CreatePen(penStyle, width, color); }

CPen::CPen(int penStyle, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    CreatePen(penStyle, width, brush, styleCount, styles);
}

BOOL CPen::CreatePen(int penStyle, int width, COLORREF color)
{
    // An occupied wrapper is refused before a record is made. Attach would refuse it too, but only
    // after registration, leaving a record in the table that no wrapper holds. The other Create
    // methods check first for the same reason.
    if (m_hObject || (penStyle & PS_STYLE_MASK) > PS_ALTERNATE)
        return FALSE;
    auto data = std::make_shared<PenData>();
    // Only the line style is kept from penStyle; type, cap and join bits are dropped. A negative
    // width becomes 0.
    data->pen = SurfacePen{(UINT)(penStyle & PS_STYLE_MASK), width < 0 ? 0 : width, color};
    return Attach(RegisterGdiObject(data));
}

BOOL CPen::CreatePen(int penStyle, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    if (m_hObject || !brush || (penStyle & PS_STYLE_MASK) > PS_ALTERNATE || width < 0)
        return FALSE;
    bool geometric = (penStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    // A cosmetic pen is one pixel wide and coloured by a solid brush.
    if (!geometric && (width != 1 || brush->lbStyle != BS_SOLID))
        return FALSE;
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_HATCHED && brush->lbStyle != BS_NULL)
        return FALSE;
    if ((penStyle & PS_STYLE_MASK) == PS_USERSTYLE && (styleCount <= 0 || !styles))
        return FALSE;
    auto data = std::make_shared<PenData>();
    // Here the whole style is kept, including type, end cap and join, so GetExtLogPen can return
    // them.
    data->pen = SurfacePen{(UINT)penStyle, width, brush->lbColor};
    // A null brush makes the pen invisible by replacing only its line style: PS_GEOMETRIC with
    // PS_DASH becomes PS_GEOMETRIC with PS_NULL.
    if (brush->lbStyle == BS_NULL)
        data->pen.style = (data->pen.style & ~PS_STYLE_MASK) | PS_NULL;
    data->extended = true;
    data->brushStyle = brush->lbStyle;
    data->hatch = brush->lbHatch;
    return Attach(RegisterGdiObject(data));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen)
{
    return logPen ? CreatePen((int)logPen->lopnStyle, logPen->lopnWidth.x, logPen->lopnColor) : FALSE;
}

// The cast is unchecked, so the handle has to be a pen's or null. The FromHandle methods of the
// other kinds have the same condition.
CPen* CPen::FromHandle(HPEN handle) { return static_cast<CPen*>(CGdiObject::FromHandle((HGDIOBJ)handle)); }

int CPen::GetLogPen(LOGPEN* logPen) const
{
    return CopyDescription<PenData>(m_hObject, GdiKind::Pen, logPen, LogPenOf);
}

int CPen::GetExtLogPen(EXTLOGPEN* logPen) const
{
    return CopyDescription<PenData>(m_hObject, GdiKind::Pen, logPen, ExtLogPenOf);
}

// ---- CBrush -----------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }

CBrush::CBrush(int hatchIndex, COLORREF color) { CreateHatchBrush(hatchIndex, color); }

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    LOGBRUSH logBrush{BS_SOLID, color, 0};
    return CreateBrushIndirect(&logBrush);
}

BOOL CBrush::CreateHatchBrush(int hatchIndex, COLORREF color)
{
    // Going through LONG extends the sign, so an index of -1 becomes a huge unsigned value and
    // fails the range test in CreateBrushIndirect.
    LOGBRUSH logBrush{BS_HATCHED, color, (ULONG_PTR)(LONG)hatchIndex};
    return CreateBrushIndirect(&logBrush);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (m_hObject || !logBrush)
        return FALSE;
    if (logBrush->lbStyle != BS_SOLID && logBrush->lbStyle != BS_NULL && logBrush->lbStyle != BS_HATCHED)
        return FALSE;
    if (logBrush->lbStyle == BS_HATCHED && logBrush->lbHatch > HS_DIAGCROSS)
        return FALSE;
    auto data = std::make_shared<BrushData>();
    // The hatch is stored only for hatched brushes; whatever the caller left in lbHatch for the
    // other styles is replaced by 0.
    data->brush = SurfaceBrush{logBrush->lbStyle, logBrush->lbColor,
                               logBrush->lbStyle == BS_HATCHED ? (LONG)logBrush->lbHatch : 0};
    return Attach(RegisterGdiObject(data));
}

BOOL CBrush::CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }

CBrush* CBrush::FromHandle(HBRUSH handle) { return static_cast<CBrush*>(CGdiObject::FromHandle((HGDIOBJ)handle)); }

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    return CopyDescription<BrushData>(m_hObject, GdiKind::Brush, logBrush, LogBrushOf);
}

// ---- CFont ------------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CFont, CGdiObject)

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    CopyFaceName(font.lfFaceName, faceName);
    return CreateFontIndirect(&font);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (m_hObject || !logFont)
        return FALSE;
    auto data = std::make_shared<FontData>();
    data->logFont = *logFont;
    // The caller's face name may fill all 32 bytes without a terminator, so the last byte is
    // forced to zero in the copy.
    data->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return Attach(RegisterGdiObject(data));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT font{};
    font.lfCharSet = DEFAULT_CHARSET;
    // The height carries tenths of a point at this stage; CreatePointFontIndirect turns it into
    // logical units.
    font.lfHeight = pointSize;
    CopyFaceName(font.lfFaceName, faceName);
    return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
    if (!logFont)
        return FALSE;
    // Works on a copy, so the caller's structure keeps its height in tenths of a point.
    LOGFONT font = *logFont;
    int dpi = dc && dc->GetSafeHdc() ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // A point is 1/72 inch, so tenths of a point are divided by 720. At 120 dpi a size of 100
    // gives 120 x 100 / 720 = 16.67, rounded to 17 device pixels.
    POINT height{0, RoundedMulDiv(dpi, font.lfHeight, 720)};
    POINT origin{0, 0};
    if (dc && dc->GetSafeHdc()) {
        dc->DPtoLP(&height);
        // The origin is converted along with the height so that the context's offsets cancel and
        // only its scale remains. With a window origin of 50 and no scaling, 17 becomes 67 and 0
        // becomes 50, and the difference is 17 again.
        dc->DPtoLP(&origin);
    }
    // The absolute value covers mapping modes whose y axis points up. The negative sign asks for
    // character height rather than cell height, by the LOGFONT convention.
    font.lfHeight = -std::abs(height.y - origin.y);
    return CreateFontIndirect(&font);
}

CFont* CFont::FromHandle(HFONT handle) { return static_cast<CFont*>(CGdiObject::FromHandle((HGDIOBJ)handle)); }

int CFont::GetLogFont(LOGFONT* logFont) const
{
    return CopyDescription<FontData>(m_hObject, GdiKind::Font, logFont, [](const FontData& font) { return font.logFont; });
}

// ---- CBitmap ----------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    if (m_hObject)
        return FALSE;
    const BitmapResource* resource = FindBitmapResource(resourceId);
    if (!resource)
        return FALSE;
    auto data = MakeBitmapData(resource->width, resource->height, 32);
    // The order matters: MakeBitmapData has already refused sizes that are not positive by the
    // time they are cast to unsigned and multiplied. A resource with too few pixels is refused
    // before the loop reads it.
    if (!data || resource->pixels.size() < (size_t)resource->width * (size_t)resource->height)
        return FALSE;
    for (int y = 0; y < data->height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data->Row(y));
        for (int x = 0; x < data->width; ++x)
            row[x] = PixelFromColor(resource->pixels[(size_t)y * data->width + x]);
    }
    return Attach(RegisterGdiObject(data));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (m_hObject || planes != 1)
        return FALSE;
    auto data = MakeBitmapData(width, height, (int)bitsPerPixel);
    if (!data)
        return FALSE;
    // Copies the block in one piece, which fits because a new bitmap is top-down and unpadded. The
    // caller must supply stride x height bytes.
    if (bits)
        std::memcpy(data->Bits(), bits, data->ByteSize());
    return Attach(RegisterGdiObject(data));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (m_hObject || !bitmap || bitmap->bmPlanes != 1)
        return FALSE;
    auto data = MakeBitmapData(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmBitsPixel);
    if (!data)
        return FALSE;
    if (bitmap->bmBits) {
        // The source may have wider rows but not narrower ones. For 3 x 2 pixels at 24 bits with
        // bmWidthBytes 12, each row copies 9 bytes, the second from offset 12.
        if (bitmap->bmWidthBytes < data->stride)
            return FALSE;
        for (int y = 0; y < data->height; ++y)
            std::memcpy(data->Row(y), static_cast<const BYTE*>(bitmap->bmBits) + (size_t)y * bitmap->bmWidthBytes,
                        (size_t)data->stride);
    }
    return Attach(RegisterGdiObject(data));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // The context is not consulted; every compatible bitmap has 32 bits per pixel.
    return CreateBitmap(width, height, 1, 32, nullptr);
}

CBitmap* CBitmap::FromHandle(HBITMAP handle) { return static_cast<CBitmap*>(CGdiObject::FromHandle((HGDIOBJ)handle)); }

int CBitmap::GetBitmap(BITMAP* bitmap) const
{
    return CopyDescription<BitmapData>(m_hObject, GdiKind::Bitmap, bitmap, BitmapOf);
}

DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const
{
    auto data = FindGdiObjectOf<BitmapData>(m_hObject, GdiKind::Bitmap);
    if (!data || !bits)
        return 0;
    // Row() finds each row counted from the top, so a bottom-up section is also delivered
    // top-down.
    return CopyPackedRows(*data, count, [&](int y, size_t offset, size_t n) {
        std::memcpy(static_cast<BYTE*>(bits) + offset, data->Row(y), n);
    });
}

// Overwrites the pixels in place, so every wrapper and context using this bitmap sees the change.
// Rows beyond count keep their old contents.
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits)
{
    auto data = FindGdiObjectOf<BitmapData>(m_hObject, GdiKind::Bitmap);
    if (!data || !bits)
        return 0;
    return CopyPackedRows(*data, count, [&](int y, size_t offset, size_t n) {
        std::memcpy(data->Row(y), static_cast<const BYTE*>(bits) + offset, n);
    });
}

CSize CBitmap::GetBitmapDimension() const { return CSize(0, 0); }

// ---- CPalette ---------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette)
{
    if (m_hObject || !logPalette || logPalette->palNumEntries == 0)
        return FALSE;
    auto data = std::make_shared<PaletteData>();
    // palPalEntry is declared with one element but stands for a longer run, so the caller's block
    // must really contain palNumEntries entries.
    data->entries.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
    return Attach(RegisterGdiObject(data));
}

CPalette* CPalette::FromHandle(HPALETTE handle)
{
    return static_cast<CPalette*>(CGdiObject::FromHandle((HGDIOBJ)handle));
}

int CPalette::GetEntryCount() const
{
    auto data = FindGdiObjectOf<PaletteData>(m_hObject, GdiKind::Palette);
    return data ? (int)data->entries.size() : 0;
}

// With a null buffer the result is the palette's total size, whatever start and count are.
// Otherwise it is the number of entries copied.
UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    auto data = FindGdiObjectOf<PaletteData>(m_hObject, GdiKind::Palette);
    if (!data)
        return 0;
    UINT size = (UINT)data->entries.size();
    if (!entries)
        return size;
    if (start >= size)
        return 0;
    // The test above guarantees start < size, so the unsigned subtraction cannot wrap. With 20
    // entries, start 18 and count 5, two are copied.
    UINT n = std::min(count, size - start);
    std::copy(data->entries.begin() + start, data->entries.begin() + start + n, entries);
    return n;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    auto data = FindGdiObjectOf<PaletteData>(m_hObject, GdiKind::Palette);
    // A stock palette is shared by everyone who selects it, so its entries cannot be changed.
    if (!data || !entries || data->stock)
        return 0;
    UINT size = (UINT)data->entries.size();
    if (start >= size)
        return 0;
    // Entries past the end are ignored; the palette never grows.
    UINT n = std::min(count, size - start);
    std::copy(entries, entries + n, data->entries.begin() + start);
    return n;
}

// Compares squared distances in red, green and blue over all entries. Returns CLR_INVALID when
// there is no palette or it is empty.
UINT CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    auto data = FindGdiObjectOf<PaletteData>(m_hObject, GdiKind::Palette);
    if (!data || data->entries.empty())
        return CLR_INVALID;
    UINT best = 0;
    long bestDistance = -1;
    for (UINT i = 0; i < data->entries.size(); ++i) {
        const PALETTEENTRY& e = data->entries[i];
        long dr = (long)e.peRed - GetRValue(color), dg = (long)e.peGreen - GetGValue(color),
             db = (long)e.peBlue - GetBValue(color);
        long distance = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lowest index win a tie. In the default palette RGB(64, 0,
        // 0) is 4096 away from both entry 0 and entry 1, and 0 is returned. A negative
        // bestDistance means that nothing has been compared yet.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
