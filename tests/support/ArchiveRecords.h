// Records of the drawing's classes through a memory file at a given archive version: the bytes an
// object's Serialize stores, a fresh object loaded from bytes by its Serialize, entities travelling in
// a list record, and records cut short.
#pragma once

#include "core/entities/MyObList.h"
#include "core/hostlink/ArchiveVersion.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>

namespace archive_bytes {

// The record object stores at version (the fallback version: these tests run without a view). The
// process-wide version is put back afterwards.
template <class T>
Bytes WriteRecord(T& object, int version)
{
    StaticGuard<int> guard(g_archiveVersionForOcx, version);
    return Stored([&](CArchive& ar) { object.Serialize(ar); });
}

// A default-made T that has loaded bytes as a record of version; the archive exception of a damaged
// record comes out.
template <class T>
std::unique_ptr<T> ReadRecord(const Bytes& bytes, int version)
{
    StaticGuard<int> guard(g_archiveVersionForOcx, version);
    auto object = std::make_unique<T>();
    Load(bytes, [&](CArchive& ar) { object->Serialize(ar); });
    return object;
}

// Stores count entities, each a new one from make(), in a list record, and loads the record into read
// (an empty list; its entities are the caller's to delete). The bytes of the record.
template <class Make>
Bytes ListRecordReadBack(Make make, int count, CMyObList& read)
{
    CMyObList list;
    for (int i = 0; i < count; ++i)
        list.AddTail(make().release());
    const Bytes bytes = Stored([&](CArchive& ar) { list.Serialize(ar); });
    list.DeleteAll();
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    return bytes;
}

// Every cut of whole short of its end (its first 0 .. size - 1 bytes) fails to load with the archive's
// end of file; loadFailure loads the bytes it is given into a new object and answers LoadFailure's cause.
inline void ExpectEveryCutEndsTheFile(const Bytes& whole, const std::function<int(const Bytes&)>& loadFailure)
{
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes cut(whole.begin(), whole.begin() + (std::ptrdiff_t)length);
        EXPECT_EQ(loadFailure(cut), CArchiveException::endOfFile);
    }
}

} // namespace archive_bytes
