// Records of the drawing's classes through a memory file at a given archive version: the bytes an
// object's Serialize stores, and a fresh object loaded from bytes by its Serialize.
#pragma once

#include "core/hostlink/ArchiveVersion.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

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

} // namespace archive_bytes
