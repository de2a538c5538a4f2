// CArchive: buffered storing and loading of values, texts, counts and object references.
#include "platform/base/Archive.h"

#include "platform/base/File.h"
#include "platform/base/ObjectPins.h"

#include <algorithm>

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
    m_loadArray.push_back({nullptr, nullptr, nullptr});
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
    ObjectPins::Unpin(m_held);
    m_held.clear();
    m_storeMap.clear();
    m_loadArray.resize(1);
    m_mapCount = 1;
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
    if (m_loadArray.size() >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
}

void CArchive::Hold(const void* object)
{
    ObjectPins::Pin(object);
    m_held.push_back(object);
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
    auto known = m_storeMap.find(cls);
    if (known != m_storeMap.end()) {
        WriteIndexTag(known->second, true);
        return;
    }
    WORD nameLength = (WORD)std::strlen(cls->m_lpszClassName);
    Put(kNewClassTag);
    Put((WORD)cls->m_wSchema);
    Put(nameLength);
    Write(cls->m_lpszClassName, nameLength);
    m_storeMap.emplace(cls, NextIndex());
}

void CArchive::WriteObject(const CObject* object)
{
    CheckStoring();
    if (object == nullptr) {
        Put(kNullTag);
        return;
    }
    const void* address = dynamic_cast<const void*>(object);
    auto known = m_storeMap.find(address);
    if (known != m_storeMap.end()) {
        WriteIndexTag(known->second, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    m_storeMap.emplace(address, NextIndex());
    Hold(address);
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
        m_loadArray.push_back({cls, nullptr, nullptr});
    } else {
        index &= ~kBigClassTag;
        // An index that is not yet defined, or that names an object, is as damaged as a wrong class.
        if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].address != nullptr ||
            m_loadArray[index].cls == nullptr)
            Throw(CArchiveException::badIndex);
        cls = const_cast<CRuntimeClass*>(m_loadArray[index].cls);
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
        if (objectTag >= m_loadArray.size() || m_loadArray[objectTag].object == nullptr ||
            ObjectPins::IsDeleted(m_loadArray[objectTag].address))
            Throw(CArchiveException::badIndex);
        const LoadEntry& entry = m_loadArray[objectTag];
        if (requested != nullptr && !entry.cls->IsDerivedFrom(requested))
            Throw(CArchiveException::badClass);
        return entry.object;
    }

    if (cls->m_pfnCreateObject == nullptr)
        Throw(CArchiveException::badClass);
    if (m_readDepth >= kMaxObjectNesting)
        Throw(CArchiveException::genericException);
    CheckLoadCount();
    CObject* object = cls->CreateObject();
    if (object == nullptr)
        AfxThrowMemoryException();
    const void* address = dynamic_cast<const void*>(object);
    Hold(address);
    size_t index = m_loadArray.size();
    m_loadArray.push_back({cls, object, address});
    m_readDepth++;
    try {
        object->Serialize(*this);
    } catch (...) {
        // Nobody else has the object yet: it goes, and a later reference to it is a bad index.
        m_readDepth--;
        m_loadArray[index].object = nullptr;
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
