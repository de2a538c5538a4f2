// Helpers of the archive and collection tests: byte strings built value by value, storing into and
// loading from memory files, and small serial classes whose live instances are counted.
#pragma once

#include "platform/Archive.h"
#include "platform/Collections.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace archive_test {

using Bytes = std::vector<BYTE>;

Bytes Le16(unsigned value);
Bytes Le32(unsigned long value);
Bytes Chars(const std::string& text);             // the bytes of text, no prefix
Bytes operator+(Bytes a, const Bytes& b);
Bytes Repeat(const Bytes& piece, size_t times);

// The bytes an archive leaves in a memory file after write and Close.
Bytes Stored(const std::function<void(CArchive&)>& write, int bufferSize = 4096);
// Runs read on a loading archive over a copy of bytes (closing it afterwards).
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read, int bufferSize = 4096);
// The cause of the archive exception that read raises; -1 when it raises none.
int LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& read);

// Every instance of the test classes, so that a test can free what a failed load left behind.
std::set<CObject*>& LiveObjects();
void DeleteLiveObjects();

class CArcTestBase : public CObject {
    ZV_DECLARE_DYNAMIC(CArcTestBase)
public:
    CArcTestBase() { LiveObjects().insert(this); }
    ~CArcTestBase() override { LiveObjects().erase(this); }
};

// An int and a text.
class CArcTestItem : public CArcTestBase {
    ZV_DECLARE_SERIAL(CArcTestItem)
public:
    CArcTestItem() = default;
    CArcTestItem(int value, const char* name) : m_value(value), m_name(name) {}
    void Serialize(CArchive& ar) override;
    int m_value = 0;
    CString m_name;
};

// Adds a double to the item.
class CArcTestDerived : public CArcTestItem {
    ZV_DECLARE_SERIAL(CArcTestDerived)
public:
    void Serialize(CArchive& ar) override;
    double m_extra = 0;
};

// A class of schema 3 with a WORD.
class CArcTestOther : public CArcTestBase {
    ZV_DECLARE_SERIAL(CArcTestOther)
public:
    void Serialize(CArchive& ar) override;
    WORD m_word = 0;
};

// An empty record.
class CArcTestEmpty : public CArcTestBase {
    ZV_DECLARE_SERIAL(CArcTestEmpty)
};

// A reference to another object and a list of objects, neither owned (LiveObjects frees them).
class CArcTestNode : public CArcTestBase {
    ZV_DECLARE_SERIAL(CArcTestNode)
public:
    void Serialize(CArchive& ar) override;
    CObject* m_child = nullptr;
    CObList m_list;
};

} // namespace archive_test
