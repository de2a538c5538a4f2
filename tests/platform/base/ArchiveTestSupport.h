// Helpers of the archive and collection tests: small serial classes whose live instances are counted,
// beside the byte builders and memory-file round trips every archive test shares.
#pragma once

#include "platform/base/Archive.h"
#include "platform/base/Collections.h"
#include "tests/support/ArchiveBytes.h"

#include <set>

namespace archive_test {

using namespace archive_bytes;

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
