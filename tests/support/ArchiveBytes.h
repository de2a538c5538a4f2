// Byte strings for archive tests, built value by value as an archive lays them out, and the round trip
// through a memory file: the bytes a store leaves, a load over given bytes, the object a load reads, and
// the cause a load fails with.
#pragma once

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace archive_bytes {

using Bytes = std::vector<BYTE>;

inline Bytes Le16(unsigned value)
{
    return {(BYTE)value, (BYTE)(value >> 8)};
}

inline Bytes Le32(unsigned long value)
{
    return {(BYTE)value, (BYTE)(value >> 8), (BYTE)(value >> 16), (BYTE)(value >> 24)};
}

// The eight bytes of value as the archive writes a double.
inline Bytes Double(double value)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// The bytes of text, no prefix.
inline Bytes Chars(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A text of fewer than 255 bytes as the archive stores it: one length byte, then the bytes.
inline Bytes ShortText(const std::string& text)
{
    Bytes bytes(1 + text.size());
    bytes[0] = (BYTE)text.size();
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The entity header the archive tests' samples store (group 9, line type 2, layer 4, scale 250) at
// version: the fill colour (none) from 150 on, the name from 500 on.
inline Bytes SampleEntityHeader(int version, const std::string& name)
{
    Bytes header = Le32(9) + Le32(2) + Le32(4) + Le32(250);
    if (version >= 150)
        header = header + Le32(0xFFFFFFFF);
    if (version >= 500)
        header = header + ShortText(name);
    return header;
}

inline Bytes Repeat(const Bytes& unit, size_t times)
{
    Bytes out;
    for (size_t i = 0; i < times; i++)
        out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

// The bytes an archive leaves in a memory file after write and Close.
inline Bytes Stored(const std::function<void(CArchive&)>& write, int bufferSize = 4096)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, bufferSize);
        write(ar);
        ar.Close();
    }
    Bytes bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Runs read on a loading archive over a copy of bytes (closing it afterwards).
inline void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read, int bufferSize = 4096)
{
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load, bufferSize);
    read(ar);
    ar.Close();
}

// The bytes WriteObject puts before the first object of a class: the new-class tag, the schema and the
// class name with its length.
inline Bytes NewClassTag(const std::string& className, unsigned schema = 1)
{
    return Le16(0xFFFF) + Le16(schema) + Le16((unsigned)className.size()) + Chars(className);
}

// The object that >> reads from bytes (null when it reads none).
template <class T>
std::unique_ptr<T> LoadObject(const Bytes& bytes)
{
    std::unique_ptr<T> read;
    Load(bytes, [&](CArchive& ar) {
        T* object = nullptr;
        ar >> object;
        read.reset(object);
    });
    return read;
}

// As above for streams that may be damaged: failure is the cause of the archive exception the read
// raised (then the result is null), -1 when it raised none.
template <class T>
std::unique_ptr<T> LoadObject(const Bytes& bytes, int& failure)
{
    failure = -1;
    try {
        return LoadObject<T>(bytes);
    } catch (const CArchiveException& e) {
        failure = e.m_cause;
    }
    return nullptr;
}

// The cause of the archive exception that read raises; -1 when it raises none.
inline int LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        Load(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace archive_bytes
