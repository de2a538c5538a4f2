// CArchive: the class library's binary archive on a CFile, byte-compatible with its stored files:
// little-endian values, length-prefixed strings, counts, and object references with class tags.
#pragma once

#include "platform/base/Exception.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class CFile;

static_assert(std::endian::native == std::endian::little, "archives copy values in host byte order");

// Storing fills a buffer and hands it to the file a block at a time; loading reads the file ahead a
// block at a time. Failures throw CArchiveException (truncated input: endOfFile).
//
// Object references: an archive remembers every object it writes or reads so that a second reference
// to it is stored as an index. It keeps the memory of those objects until Close (or destruction), even
// if they are deleted meanwhile, so that a new object at a freed address is never taken for an earlier
// one (ObjectPins). Objects written by address that do not live on the heap (locals, members) must
// outlive the archive.
class CArchive {
public:
    enum Mode : UINT {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
    };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    // Closes the archive unless bNoFlushOnDelete was given; errors are dropped here.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsStoring() const { return m_storing; }
    BOOL IsLoading() const { return !m_storing; }
    CFile* GetFile() const { return m_file; }

    // Storing: hands the buffered bytes to the file. Loading: gives back the bytes read ahead, so that
    // the file stands at the archive's position.
    void Flush();
    // Flushes and detaches from the file (which stays open); the objects held are let go.
    void Close();
    // Detaches without flushing.
    void Abort();

    // Raw bytes. Read returns fewer bytes than asked only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    // Fixed-size values, little-endian. UINT and LONG are the same types as DWORD and int.
    CArchive& operator<<(BYTE value) { Put(value); return *this; }
    CArchive& operator<<(char value) { Put(value); return *this; }
    CArchive& operator<<(WORD value) { Put(value); return *this; }
    CArchive& operator<<(short value) { Put(value); return *this; }
    CArchive& operator<<(int value) { Put(value); return *this; }
    CArchive& operator<<(DWORD value) { Put(value); return *this; }
    CArchive& operator<<(LONGLONG value) { Put(value); return *this; }
    CArchive& operator<<(ULONGLONG value) { Put(value); return *this; }
    CArchive& operator<<(float value) { Put(value); return *this; }
    CArchive& operator<<(double value) { Put(value); return *this; }

    CArchive& operator>>(BYTE& value) { Get(value); return *this; }
    CArchive& operator>>(char& value) { Get(value); return *this; }
    CArchive& operator>>(WORD& value) { Get(value); return *this; }
    CArchive& operator>>(short& value) { Get(value); return *this; }
    CArchive& operator>>(int& value) { Get(value); return *this; }
    CArchive& operator>>(DWORD& value) { Get(value); return *this; }
    CArchive& operator>>(LONGLONG& value) { Get(value); return *this; }
    CArchive& operator>>(ULONGLONG& value) { Get(value); return *this; }
    CArchive& operator>>(float& value) { Get(value); return *this; }
    CArchive& operator>>(double& value) { Get(value); return *this; }

    // Number of elements of a collection: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
    void WriteCount(DWORD count);
    DWORD ReadCount();

    // Object references. WriteObject stores null, a back-reference, or the class reference and the
    // object's own record. ReadObject returns null, an object read before, or a new object of a class
    // that is requested or derived from it (any class when requested is null).
    void WriteObject(const CObject* object);
    CObject* ReadObject(const CRuntimeClass* requested);
    // A class reference alone. ReadClass throws badIndex on an object tag unless objectTag is given,
    // which then receives it (and null is returned).
    void WriteClass(const CRuntimeClass* cls);
    CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);
    // The index the next new class or object gets: one more than the classes and objects written or
    // read so far. A ReadObject that leaves it unchanged returned null or an object read before.
    DWORD GetMapCount() const { return m_storing ? m_mapCount : m_loadCount; }
    // Storing: makes room at once for this many classes and objects, for a caller that knows how many
    // it writes (the table of written objects then does not grow step by step). A hint only.
    void SetHashSize(UINT size);
    // Loading: how new objects are made. A maker, when set, is offered each class first; where it returns
    // null, the class's own factory makes the object. It is for a reader whose records set everything
    // that a cheaper construction leaves out of the default one; null restores the factories.
    using ObjectMaker = CObject* (*)(const CRuntimeClass* cls);
    void SetObjectMaker(ObjectMaker maker) { m_objectMaker = maker; }
    ObjectMaker GetObjectMaker() const { return m_objectMaker; }

private:
    // A text with its length prefix; reading also accepts texts stored as UTF-16 and converts them.
    friend CArchive& operator<<(CArchive& ar, const CString& text);
    friend CArchive& operator>>(CArchive& ar, CString& text);
    void WriteCString(const CString& text);
    void ReadCString(CString& text);

    template <class T>
    void Put(T value)
    {
        if (m_writeLimit - m_cur < (std::ptrdiff_t)sizeof(T))
            MakeRoom();
        std::memcpy(m_cur, &value, sizeof(T));
        m_cur += sizeof(T);
    }
    template <class T>
    void Get(T& value)
    {
        if (m_readLimit - m_cur < (std::ptrdiff_t)sizeof(T))
            FillBuffer(sizeof(T));
        std::memcpy(&value, m_cur, sizeof(T));
        m_cur += sizeof(T);
    }

    [[noreturn]] void Throw(int cause) const;
    void CheckOpen() const;
    void CheckStoring() const;
    void CheckLoading() const;
    // Storing: empties the buffer into the file.
    void MakeRoom();
    void WriteBuffer();
    // Loading: makes at least needed bytes available at m_cur, or throws endOfFile.
    void FillBuffer(UINT needed);
    // Reads exactly count bytes into text, growing it with the data actually read, or throws endOfFile.
    void ReadExactly(std::string& text, ULONGLONG count);
    void WriteIndexTag(DWORD index, bool isClass);
    DWORD NextIndex();                // storing: the index of the next class or object
    void CheckLoadCount() const;      // loading: the load array indexes them
    // Opens the archive's pin (ObjectPins) before its first object is mapped; Abort closes it.
    void PinObjects()
    {
        if (m_pin == 0)
            OpenPin();
    }
    void OpenPin();
    // Storing: the index of a class record or object written before, 0 when there is none; mapping one.
    DWORD FindStored(const void* key) const;
    void AddStored(const void* key, DWORD index);
    void GrowStore(size_t slots);             // to this many slots, when it has fewer
    void PlaceStored(const void* key, DWORD index);
    size_t HomeSlot(const void* key) const;   // where the probe for key starts
    // Loading: the entry of an index below m_loadCount; appending one.
    struct LoadEntry;
    LoadEntry& LoadAt(DWORD index);
    void AddLoaded(const LoadEntry& entry);

    CFile* m_file;
    bool m_storing;
    UINT m_mode;
    std::string m_fileName;

    std::unique_ptr<BYTE[]> m_ownBuffer;
    BYTE* m_buffer;
    UINT m_bufferSize;
    BYTE* m_cur;          // next byte to write or read
    BYTE* m_writeLimit;   // storing: end of the buffer; otherwise the buffer start (no room)
    BYTE* m_readLimit;    // loading: end of the bytes read ahead; otherwise the buffer start

    // Indexes of classes and objects share one counter; 0 stands for null.
    DWORD m_mapCount = 1;                                 // storing
    // Storing: class records and objects written, by address, in an open-addressing table (linear
    // probing) at most half full; an empty slot has a null key. Writing a document maps every
    // entity. The slots come zeroed from calloc, so that pages of a large table that no entry reaches
    // are never touched.
    struct StoreSlot {
        const void* key;
        DWORD index;
    };
    struct FreeSlots {
        void operator()(StoreSlot* slots) const;
    };
    std::unique_ptr<StoreSlot[], FreeSlots> m_storeSlots;
    size_t m_storeSize = 0;                               // slots
    size_t m_storeUsed = 0;
    // Loading: classes and objects by index (entry 0 is null), in blocks that are never moved or copied
    // as the table grows.
    struct LoadEntry {
        const CRuntimeClass* cls;   // the class, or the class of the object
        CObject* object;            // null for a class entry and for an object whose reading failed
        const void* address;        // the complete object; null for a class entry
    };
    std::vector<std::unique_ptr<LoadEntry[]>> m_loadBlocks;
    DWORD m_loadCount = 0;
    std::uint64_t m_pin = 0;              // open while objects are mapped; 0 before the first one
    int m_readDepth = 0;                  // objects being read inside one another
    ObjectMaker m_objectMaker = nullptr;  // loading: tried before the class's factory
};

// Object references through the stream operators, and texts.
CArchive& operator<<(CArchive& ar, const CObject* object);
CArchive& operator>>(CArchive& ar, CObject*& object);
CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
