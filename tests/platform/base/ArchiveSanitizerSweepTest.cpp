// Damaged archives: seeded random streams, mutated and truncated valid streams read as objects, texts,
// counts and collections. Only the archive exception may come out; no crash, hang or stray read.
// They assert only which exception comes out: stray reads and overflows are for ASan/UBSan (ZELVA_SANITIZE=ON).
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace archive_test;

namespace {

// Valid streams to start from: nested objects with shared and cyclic references, texts and counts.
std::vector<Bytes> Seeds()
{
    std::vector<Bytes> seeds;
    seeds.push_back(Stored([](CArchive& ar) {
        CArcTestItem item(7, "ソ表");
        CArcTestDerived derived;
        derived.m_name = CString('n', 300);
        CArcTestOther other;
        CArcTestNode inner, outer;
        inner.m_child = &outer; // a cycle through a back-reference
        outer.m_child = &item;
        outer.m_list.AddTail(&derived);
        outer.m_list.AddTail(&other);
        outer.m_list.AddTail((CObject*)nullptr);
        outer.m_list.AddTail(&item);
        outer.m_list.AddTail(&inner);
        ar << &outer << &derived << (CObject*)nullptr;
    }));
    seeds.push_back(Stored([](CArchive& ar) {
        ar << CString("short") << CString('x', 255) << CString('y', 70000);
        ar.WriteCount(3);
        ar.WriteCount(0x10000);
        CStringArray names;
        names.Add("a");
        names.Add("表");
        names.Serialize(ar);
    }));
    // A UTF-16 text among multibyte ones.
    seeds.push_back(Bytes{0x02, 'a', 'b', 0xFF, 0xFE, 0xFF, 0x02, 0xBD, 0x30, 0x41, 0x00, 0x00});
    return seeds;
}

using Reader = std::function<void(CArchive&)>;

std::vector<Reader> Readers()
{
    return {
        [](CArchive& ar) {
            for (int i = 0; i < 64; i++)
                ar.ReadObject(nullptr);
        },
        [](CArchive& ar) {
            for (int i = 0; i < 8; i++)
                ar.ReadObject(RUNTIME_CLASS(CArcTestItem));
        },
        [](CArchive& ar) {
            CString text;
            for (int i = 0; i < 16; i++)
                ar >> text;
        },
        [](CArchive& ar) {
            for (int i = 0; i < 4; i++) {
                ar.ReadCount();
                CString text;
                ar >> text;
            }
        },
        [](CArchive& ar) {
            CObList list;
            list.Serialize(ar);
            CStringArray names;
            names.Serialize(ar);
            CDWordArray numbers;
            numbers.Serialize(ar);
        },
    };
}

// Reads bytes with every reader; returns false if anything but the archive exception came out.
bool ReadsSafely(const Bytes& bytes, const std::vector<Reader>& readers)
{
    bool safe = true;
    for (const Reader& read : readers) {
        try {
            Load(bytes, read, 64);
        } catch (const CArchiveException&) {
        } catch (...) {
            safe = false;
        }
        DeleteLiveObjects();
    }
    return safe;
}

TEST(ArchiveSanitizerSweepTest, EveryTruncationOfValidStreams)
{
    const std::vector<Reader> readers = Readers();
    for (const Bytes& seed : Seeds()) {
        // Every cut in the first bytes, where tags and prefixes lie; the long texts only here and there.
        for (size_t length = 0; length < seed.size(); length += (length < 1000 ? 1 : seed.size() / 50)) {
            Bytes cut(seed.begin(), seed.begin() + length);
            ASSERT_TRUE(ReadsSafely(cut, readers)) << "length " << length;
        }
    }
}

TEST(ArchiveSanitizerSweepTest, MutatedValidStreams)
{
    const std::vector<Reader> readers = Readers();
    const std::vector<Bytes> seeds = Seeds();
    const BYTE interesting[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFE, 0xFF};
    std::mt19937 random(20240611);
    for (int round = 0; round < 1500; round++) {
        Bytes bytes = seeds[round % seeds.size()];
        if (bytes.size() > 4000)
            bytes.resize(600 + random() % 400); // keep the long-text seed small
        int changes = 1 + (int)(random() % 4);
        for (int i = 0; i < changes; i++) {
            size_t at = random() % bytes.size();
            bytes[at] = (random() % 2) ? interesting[random() % sizeof interesting] : (BYTE)random();
        }
        if (random() % 3 == 0)
            bytes.resize(random() % (bytes.size() + 1));
        ASSERT_TRUE(ReadsSafely(bytes, readers)) << "round " << round;
    }
}

TEST(ArchiveSanitizerSweepTest, RandomStreams)
{
    const std::vector<Reader> readers = Readers();
    // Bytes that form tags, lengths and class indexes more often than uniform noise would.
    const BYTE interesting[] = {0x00, 0x01, 0x02, 0x03, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
    std::mt19937 random(7);
    for (int round = 0; round < 1500; round++) {
        Bytes bytes(random() % 80);
        for (BYTE& b : bytes)
            b = (random() % 2) ? interesting[random() % sizeof interesting] : (BYTE)random();
        ASSERT_TRUE(ReadsSafely(bytes, readers)) << "round " << round;
    }
}

} // namespace
