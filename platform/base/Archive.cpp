// CArchive: buffered storing and loading of values, texts, counts and object references.
#include "platform/base/Archive.h"

#include "platform/base/File.h"
#include "platform/base/ObjectPins.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Object and class tags of the stream.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;          // or-ed with the index of a class written before
constexpr WORD kBigObjectTag = 0x7FFF;      // a DWORD index follows
constexpr DWORD kBigClassTag = 0x80000000;  // in that DWORD: the index is a class's
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;  // more classes and objects than this cannot be indexed
constexpr WORD kNotSerial = 0xFFFF;         // the schema of classes that cannot be stored

// Text length prefixes.
constexpr BYTE kByteLengthEscape = 0xFF;
constexpr WORD kWordLengthEscape = 0xFFFF;
constexpr WORD kUtf16Marker = 0xFFFE;

// Objects nest (a block holds a list that holds entities); deeper nesting than this is a damaged or
// hostile stream, refused before it exhausts the stack.
constexpr int kMaxObjectNesting = 512;

constexpr int kMinBufferSize = 16;          // room for the largest fixed-size value, and more
constexpr size_t kReadChunk = 4096;         // long texts grow from this, doubling as their bytes arrive

// The table of written objects starts with this many slots and doubles, or is made for a hint of up to
// kMaxStoreHint objects at once (and grows on from there); the table of read ones grows by blocks of this
// many entries (a power of two).
constexpr size_t kFirstStoreSlots = 1024;
constexpr size_t kMaxStoreHint = size_t(1) << 22;
constexpr DWORD kLoadBlockBits = 12;
constexpr DWORD kLoadBlockEntries = 1u << kLoadBlockBits;

// Where the written objects' addresses go in their table: addresses within one window of 2^16 steps of
// 16 bytes (a megabyte) keep their order and distances, so that objects allocated one after another, as
// a drawing's entities are, fall on neighbouring slots and a large table is walked almost in order;
// each window starts at a place spread by Fibonacci hashing.
constexpr unsigned kAddressStepBits = 4;
constexpr unsigned kWindowBits = 16;
constexpr std::uint64_t kGoldenRatio64 = 0x9E3779B97F4A7C15ull;

} // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer)
    : m_file(file), m_storing((mode & load) == 0), m_mode(mode)
{
    if (file == nullptr || bufferSize < kMinBufferSize)
        AfxThrowInvalidArgException();
    m_fileName = file->GetFilePath().str();
    m_bufferSize = (UINT)bufferSize;
    if (buffer != nullptr) {
        m_buffer = static_cast<BYTE*>(buffer);
    } else {
        m_ownBuffer = std::make_unique<BYTE[]>(m_bufferSize);
        m_buffer = m_ownBuffer.get();
    }
    m_cur = m_buffer;
    m_writeLimit = m_storing ? m_buffer + m_bufferSize : m_buffer;
    m_readLimit = m_buffer;
    if (!m_storing)
        AddLoaded({nullptr, nullptr, nullptr});
}

CArchive::~CArchive()
{
    if (m_file != nullptr && (m_mode & bNoFlushOnDelete) == 0) {
        try {
            Close();
        } catch (...) {
            // A destructor cannot report a failed flush; the caller who needs to know calls Close.
        }
    }
    Abort();
}

void CArchive::Throw(int cause) const
{
    throw CArchiveException(cause, m_fileName.c_str());
}

void CArchive::CheckOpen() const
{
    if (m_file == nullptr)
        Throw(CArchiveException::genericException);
}

void CArchive::CheckStoring() const
{
    CheckOpen();
    if (!m_storing)
        Throw(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    CheckOpen();
    if (m_storing)
        Throw(CArchiveException::writeOnly);
}

void CArchive::Flush()
{
    CheckOpen();
    if (m_storing) {
        WriteBuffer();
    } else {
        LONGLONG readAhead = m_readLimit - m_cur;
        m_cur = m_readLimit = m_buffer;
        if (readAhead > 0)
            m_file->Seek(-readAhead, CFile::current);
    }
}

void CArchive::Close()
{
    if (m_file == nullptr)
        return;
    Flush();
    Abort();
}

void CArchive::Abort()
{
    m_file = nullptr;
    m_cur = m_writeLimit = m_readLimit = m_buffer;
    m_storeSlots.reset();
    m_storeSize = m_storeUsed = 0;
    if (m_loadBlocks.size() > 1)
        m_loadBlocks.resize(1);
    m_loadCount = std::min<DWORD>(m_loadCount, 1);
    m_mapCount = 1;
    // The tables no longer name the objects: their memory may go.
    if (m_pin != 0) {
        ObjectPins::Close(m_pin);
        m_pin = 0;
    }
}

// ---- storing and loading bytes ----

void CArchive::WriteBuffer()
{
    UINT count = (UINT)(m_cur - m_buffer);
    m_cur = m_buffer;
    if (count > 0)
        m_file->Write(m_buffer, count);
}

void CArchive::MakeRoom()
{
    CheckStoring();
    WriteBuffer();
}

void CArchive::Write(const void* buffer, UINT count)
{
    CheckStoring();
    if (count == 0)
        return;
    if ((UINT)(m_writeLimit - m_cur) >= count) {
        std::memcpy(m_cur, buffer, count);
        m_cur += count;
        return;
    }
    WriteBuffer();
    if (count >= m_bufferSize) {
        m_file->Write(buffer, count);
    } else {
        std::memcpy(m_cur, buffer, count);
        m_cur += count;
    }
}

void CArchive::FillBuffer(UINT needed)
{
    CheckLoading();
    UINT available = (UINT)(m_readLimit - m_cur);
    if (available > 0 && m_cur != m_buffer)
        std::memmove(m_buffer, m_cur, available);
    m_cur = m_buffer;
    m_readLimit = m_buffer + available;
    while ((UINT)(m_readLimit - m_buffer) < needed) {
        UINT got = m_file->Read(m_readLimit, m_bufferSize - (UINT)(m_readLimit - m_buffer));
        if (got == 0)
            Throw(CArchiveException::endOfFile);
        m_readLimit += got;
    }
}

UINT CArchive::Read(void* buffer, UINT count)
{
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = std::min(count, (UINT)(m_readLimit - m_cur));
    std::memcpy(out, m_cur, done);
    m_cur += done;
    if (done == count)
        return done;
    // The buffer is empty now. Large reads go straight to the file; small ones refill the buffer.
    m_cur = m_readLimit = m_buffer;
    if (count - done >= m_bufferSize) {
        while (done < count) {
            UINT got = m_file->Read(out + done, count - done);
            if (got == 0)
                break;
            done += got;
        }
        return done;
    }
    while (done < count) {
        UINT got = m_file->Read(m_buffer, m_bufferSize);
        if (got == 0)
            break;
        m_readLimit = m_buffer + got;
        UINT part = std::min(count - done, got);
        std::memcpy(out + done, m_buffer, part);
        m_cur = m_buffer + part;
        done += part;
    }
    return done;
}

void CArchive::ReadExactly(std::string& text, ULONGLONG count)
{
    text.clear();
    // Grow with the bytes that actually arrive: a damaged length cannot make us allocate more than the
    // file holds.
    while (count > 0) {
        size_t part = (size_t)std::min<ULONGLONG>(count, std::max(kReadChunk, text.size()));
        size_t old = text.size();
        text.resize(old + part);
        if (Read(&text[old], (UINT)part) != part)
            Throw(CArchiveException::endOfFile);
        count -= part;
    }
}

// ---- texts and counts ----

void CArchive::WriteCString(const CString& text)
{
    CheckStoring();
    DWORD length = (DWORD)text.GetLength();
    if (length < kByteLengthEscape) {
        Put((BYTE)length);
    } else {
        Put(kByteLengthEscape);
        if (length < kUtf16Marker) {
            Put((WORD)length);
        } else {
            Put(kWordLengthEscape);
            Put(length);
        }
    }
    Write(text.GetString(), length);
}

void CArchive::ReadCString(CString& text)
{
    CheckLoading();
    // The length prefix; 0xFF 0xFFFE announces UTF-16 units, and a length prefix of its own follows.
    bool utf16 = false;
    DWORD length;
    BYTE byteLength;
    Get(byteLength);
    WORD wordLength = 0;
    if (byteLength == kByteLengthEscape) {
        Get(wordLength);
        if (wordLength == kUtf16Marker) {
            utf16 = true;
            Get(byteLength);
            if (byteLength == kByteLengthEscape)
                Get(wordLength);
        }
    }
    if (byteLength < kByteLengthEscape)
        length = byteLength;
    else if (wordLength < kWordLengthEscape)
        length = wordLength;
    else
        Get(length);

    std::string bytes;
    if (!utf16) {
        // A text the buffer holds whole is taken from it; a longer one grows as its bytes arrive.
        if (length <= (DWORD)(m_readLimit - m_cur)) {
            text = CString(std::string_view(reinterpret_cast<const char*>(m_cur), length));
            m_cur += length;
            return;
        }
        ReadExactly(bytes, length);
        text = CString(std::string_view(bytes));
        return;
    }
    ReadExactly(bytes, (ULONGLONG)length * 2);
    std::u16string units(length, u'\0');
    for (DWORD i = 0; i < length; i++)
        units[i] = (char16_t)((BYTE)bytes[2 * i] | ((BYTE)bytes[2 * i + 1] << 8));
    text = CString(std::string_view(Cp932FromUtf16(units)));
}

void CArchive::WriteCount(DWORD count)
{
    CheckStoring();
    if (count < kWordLengthEscape) {
        Put((WORD)count);
    } else {
        Put(kWordLengthEscape);
        Put(count);
    }
}

DWORD CArchive::ReadCount()
{
    CheckLoading();
    WORD wordCount;
    Get(wordCount);
    if (wordCount < kWordLengthEscape)
        return wordCount;
    DWORD count;
    Get(count);
    return count;
}

// ---- object references ----

DWORD CArchive::NextIndex()
{
    if (m_mapCount >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
    return m_mapCount++;
}

void CArchive::CheckLoadCount() const
{
    if (m_loadCount >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
}

void CArchive::OpenPin()
{
    m_pin = ObjectPins::Open();
}

void CArchive::FreeSlots::operator()(StoreSlot* slots) const
{
    std::free(slots);
}

size_t CArchive::HomeSlot(const void* key) const
{
    const std::uint64_t steps = (std::uint64_t)(uintptr_t)key >> kAddressStepBits;
    const std::uint64_t windowStart = ((steps >> kWindowBits) * kGoldenRatio64) >> 32;
    const std::uint64_t withinWindow = steps & ((std::uint64_t(1) << kWindowBits) - 1);
    // The start is taken whole, not shifted by the window's width: with a table of a power of two
    // slots a shifted start would leave every window a few places to begin at, and the windows of
    // densely packed objects would pile up on the same slots.
    return (size_t)((windowStart + withinWindow) % m_storeSize);
}

DWORD CArchive::FindStored(const void* key) const
{
    if (m_storeSize == 0)
        return 0;
    for (size_t slot = HomeSlot(key);; slot = slot + 1 == m_storeSize ? 0 : slot + 1) {
        const StoreSlot& entry = m_storeSlots[slot];
        if (entry.key == key)
            return entry.index;
        if (entry.key == nullptr)
            return 0;
    }
}

void CArchive::SetHashSize(UINT size)
{
    // Slots for size entries at half full.
    const size_t entries = std::min<size_t>(size, kMaxStoreHint);
    try {
        GrowStore(2 * entries + 1);
    } catch (const CMemoryException&) {
        // A hint that asks for more than there is: the table grows with what is written instead.
    }
}

void CArchive::GrowStore(size_t slots)
{
    slots = std::max(slots, kFirstStoreSlots);
    if (slots <= m_storeSize)
        return;
    auto* grown = static_cast<StoreSlot*>(std::calloc(slots, sizeof(StoreSlot)));
    if (grown == nullptr)
        AfxThrowMemoryException();
    std::unique_ptr<StoreSlot[], FreeSlots> old(grown);
    old.swap(m_storeSlots);
    const size_t oldSize = m_storeSize;
    m_storeSize = slots;
    m_storeUsed = 0;
    for (size_t slot = 0; slot < oldSize; slot++)
        if (old[slot].key != nullptr)
            PlaceStored(old[slot].key, old[slot].index);
}

void CArchive::PlaceStored(const void* key, DWORD index)
{
    size_t slot = HomeSlot(key);
    while (m_storeSlots[slot].key != nullptr)
        slot = slot + 1 == m_storeSize ? 0 : slot + 1;
    m_storeSlots[slot] = {key, index};
    m_storeUsed++;
}

void CArchive::AddStored(const void* key, DWORD index)
{
    // At most half full: objects packed densely in memory come in runs of neighbouring home slots, and
    // a probe for a new one (every object written is looked up first) then meets an empty slot soon.
    if ((m_storeUsed + 1) * 2 > m_storeSize)
        GrowStore(m_storeSize * 2);
    PlaceStored(key, index);
}

CArchive::LoadEntry& CArchive::LoadAt(DWORD index)
{
    return m_loadBlocks[index >> kLoadBlockBits][index & (kLoadBlockEntries - 1)];
}

void CArchive::AddLoaded(const LoadEntry& entry)
{
    if (m_loadCount == m_loadBlocks.size() * kLoadBlockEntries)
        m_loadBlocks.push_back(std::make_unique_for_overwrite<LoadEntry[]>(kLoadBlockEntries));
    m_loadBlocks[m_loadCount >> kLoadBlockBits][m_loadCount & (kLoadBlockEntries - 1)] = entry;
    m_loadCount++;
}

void CArchive::WriteIndexTag(DWORD index, bool isClass)
{
    if (index < kBigObjectTag) {
        Put((WORD)(isClass ? (kClassTag | index) : index));
    } else {
        Put(kBigObjectTag);
        Put(isClass ? (kBigClassTag | index) : index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    CheckStoring();
    if (cls == nullptr)
        AfxThrowInvalidArgException();
    if (cls->m_wSchema == kNotSerial)
        AfxThrowNotSupportedException();
    if (DWORD known = FindStored(cls)) {
        WriteIndexTag(known, true);
        return;
    }
    WORD nameLength = (WORD)std::strlen(cls->m_lpszClassName);
    Put(kNewClassTag);
    Put((WORD)cls->m_wSchema);
    Put(nameLength);
    Write(cls->m_lpszClassName, nameLength);
    AddStored(cls, NextIndex());
}

void CArchive::WriteObject(const CObject* object)
{
    CheckStoring();
    if (object == nullptr) {
        Put(kNullTag);
        return;
    }
    const void* address = dynamic_cast<const void*>(object);
    if (DWORD known = FindStored(address)) {
        WriteIndexTag(known, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    PinObjects();
    AddStored(address, NextIndex());
    const_cast<CObject*>(object)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag)
{
    CheckLoading();
    WORD tag;
    Get(tag);
    DWORD index;
    if (tag == kBigObjectTag)
        Get(index);
    else
        index = ((DWORD)(tag & kClassTag) << 16) | (tag & ~kClassTag);

    if ((index & kBigClassTag) == 0) {
        if (objectTag == nullptr)
            Throw(CArchiveException::badIndex);
        *objectTag = index;
        return nullptr;
    }

    CRuntimeClass* cls;
    if (tag == kNewClassTag) {
        WORD storedSchema, nameLength;
        Get(storedSchema);
        Get(nameLength);
        std::string name;
        ReadExactly(name, nameLength);
        cls = name.find('\0') == std::string::npos ? CRuntimeClass::FromName(name.c_str()) : nullptr;
        if (cls == nullptr || cls->m_wSchema == kNotSerial)
            Throw(CArchiveException::badClass);
        if (cls->m_wSchema != storedSchema)
            Throw(CArchiveException::badSchema);
        CheckLoadCount();
        AddLoaded({cls, nullptr, nullptr});
    } else {
        index &= ~kBigClassTag;
        // An index that is not yet defined, or that names an object, is as damaged as a wrong class.
        if (index == 0 || index >= m_loadCount || LoadAt(index).address != nullptr ||
            LoadAt(index).cls == nullptr)
            Throw(CArchiveException::badIndex);
        cls = const_cast<CRuntimeClass*>(LoadAt(index).cls);
    }
    if (requested != nullptr && !cls->IsDerivedFrom(requested))
        Throw(CArchiveException::badClass);
    if (schema != nullptr)
        *schema = cls->m_wSchema;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    CheckLoading();
    DWORD objectTag = 0;
    CRuntimeClass* cls = ReadClass(requested, nullptr, &objectTag);
    if (cls == nullptr) {
        if (objectTag == 0)
            return nullptr;
        // A back-reference: to an object read before, not to a class, not to one that failed or
        // that its reader has deleted since.
        if (objectTag >= m_loadCount || LoadAt(objectTag).object == nullptr ||
            ObjectPins::IsDeleted(LoadAt(objectTag).address))
            Throw(CArchiveException::badIndex);
        const LoadEntry& entry = LoadAt(objectTag);
        if (requested != nullptr && !entry.cls->IsDerivedFrom(requested))
            Throw(CArchiveException::badClass);
        return entry.object;
    }

    if (cls->m_pfnCreateObject == nullptr)
        Throw(CArchiveException::badClass);
    if (m_readDepth >= kMaxObjectNesting)
        Throw(CArchiveException::genericException);
    CheckLoadCount();
    PinObjects();
    CObject* object = m_objectMaker != nullptr ? m_objectMaker(cls) : nullptr;
    if (object == nullptr)
        object = cls->CreateObject();
    if (object == nullptr)
        AfxThrowMemoryException();
    const void* address = dynamic_cast<const void*>(object);
    const DWORD index = m_loadCount;
    try {
        AddLoaded({cls, object, address});
    } catch (...) {
        delete object;
        throw;
    }
    m_readDepth++;
    try {
        object->Serialize(*this);
    } catch (...) {
        // Nobody else has the object yet: it goes, and a later reference to it is a bad index.
        m_readDepth--;
        LoadAt(index).object = nullptr;
        delete object;
        throw;
    }
    m_readDepth--;
    return object;
}

CArchive& operator<<(CArchive& ar, const CObject* object)
{
    ar.WriteObject(object);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& object)
{
    object = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CString& text)
{
    ar.WriteCString(text);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& text)
{
    ar.ReadCString(text);
    return ar;
}
