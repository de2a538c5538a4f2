// Tests of the list record of the entity list: the bytes at the versions that change it, the leader
// seam, loading (appending, the typed read) and damaged input.
#include "core/entities/MyObList.h"
#include "core/entities/Line.h"
#include "core/entities/Stroke.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "tests/support/ArchiveRecords.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <random>

using namespace archive_bytes;

// A point mark as the list record sees it: an entity of stroke type 9 with the base record.
class CListTestMark : public CStroke {
    ZV_DECLARE_SERIAL(CListTestMark)
public:
    UINT GetStrokeType() override { return kStrokePointMark; }
};
ZV_IMPLEMENT_SERIAL(CListTestMark, CStroke, 1)

// A leader as the list record sees it: stroke type 6, a balloon or not.
class CListTestLeader : public CStroke {
    ZV_DECLARE_SERIAL(CListTestLeader)
public:
    UINT GetStrokeType() override { return kStrokePullout; }
    int balloon = 0;
};
ZV_IMPLEMENT_SERIAL(CListTestLeader, CStroke, 1)

namespace {

// A line that counts the living lines of its kind; written as a plain line.
class CountedLine : public CLine {
public:
    CountedLine(double x) : CLine(0, 1, 100, 0)
    {
        AddPt(x, 0.0);
        AddPt(x + 1.0, 2.0);
        ++alive;
    }
    ~CountedLine() override { --alive; }
    static int alive;
};
int CountedLine::alive = 0;

// The seam as the leader classes answer it: a balloon becomes two lines.
CMyObList* TestBalloonLines(CStroke* leader)
{
    auto* test = dynamic_cast<CListTestLeader*>(leader);
    if (!test || !test->balloon)
        return nullptr;
    auto* lines = new CMyObList;
    lines->AddTail(new CountedLine(100.0));
    lines->AddTail(new CountedLine(200.0));
    return lines;
}

CLine* SampleLine(double x)
{
    auto* line = new CLine(2, 3, 100, 0);
    line->AddPt(x, 1.0);
    line->AddPt(x + 5.0, 6.0);
    return line;
}

// A class written the first time: the new-class tag, schema, name.
Bytes NewClass(const std::string& name)
{
    return Le16(0xFFFF) + Le16(1) + Le16((unsigned)name.size()) + Chars(name);
}

// A class written before, by its index in the archive's map.
Bytes OldClass(unsigned index)
{
    return Le16(0x8000 | index);
}

class MyObListArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CountedLine::alive = 0;
        m_list.AddTail(SampleLine(0.0));
        m_list.AddTail(new CListTestMark);
        m_balloon = new CListTestLeader;
        m_balloon->balloon = 1;
        m_list.AddTail(m_balloon);
        m_list.AddTail(SampleLine(10.0));
    }
    void TearDown() override
    {
        m_list.DeleteAll();
        EXPECT_EQ(CountedLine::alive, 0) << "lines leaked";
    }

    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
    StaticGuard<CMyObList::BalloonLinesFn> m_seam{CMyObList::balloonLines, &TestBalloonLines};
    CMyObList m_list;
    CListTestLeader* m_balloon = nullptr;
};

CStroke* At(CMyObList& list, int k)
{
    return static_cast<CStroke*>(list.GetAt(list.FindIndex(k)));
}

} // namespace

TEST_F(MyObListArchiveTest, RecordBytesByVersion)
{
    for (int version : {100, 149, 150, 399, 400, 500}) {
        CStroke::current_version_use_for_ocx = version;
        CLine* first = static_cast<CLine*>(At(m_list, 0));
        CLine* last = static_cast<CLine*>(At(m_list, 3));
        CountedLine balloonA(100.0), balloonB(200.0);
        CStroke& mark = *At(m_list, 1);

        // Classes and objects share the archive's map: a new class takes an index, then its object.
        Bytes want;
        if (version < 150) {
            want = Le16(4) + NewClass("CLine") + WriteRecord(*first, version) + OldClass(1) +
                   WriteRecord(balloonA, version) + OldClass(1) + WriteRecord(balloonB, version) + OldClass(1) +
                   WriteRecord(*last, version);
        } else if (version < 400) {
            want = Le16(5) + NewClass("CLine") + WriteRecord(*first, version) + NewClass("CListTestMark") +
                   WriteRecord(mark, version) + OldClass(1) + WriteRecord(balloonA, version) + OldClass(1) +
                   WriteRecord(balloonB, version) + OldClass(1) + WriteRecord(*last, version);
        } else {
            want = Le16(4) + NewClass("CLine") + WriteRecord(*first, version) + NewClass("CListTestMark") +
                   WriteRecord(mark, version) + NewClass("CListTestLeader") + WriteRecord(*m_balloon, version) +
                   OldClass(1) + WriteRecord(*last, version);
        }
        EXPECT_EQ(Stored([&](CArchive& ar) { m_list.Serialize(ar); }), want) << version;
        // The temporary lines of the balloon are gone again (the two above are the test's own).
        EXPECT_EQ(CountedLine::alive, 2) << version;
        EXPECT_EQ(m_list.GetCount(), 4);
    }
}

TEST_F(MyObListArchiveTest, LeadersStayAsTheyAreWithoutTheSeamOrWhenNoBalloon)
{
    CStroke::current_version_use_for_ocx = 300;
    CMyObList::BalloonLinesFn seams[] = {nullptr, &TestBalloonLines};
    for (CMyObList::BalloonLinesFn seam : seams) {
        CMyObList::balloonLines = seam;
        m_balloon->balloon = seam ? 0 : 1;
        Bytes stored = Stored([&](CArchive& ar) { m_list.Serialize(ar); });
        CMyObList read;
        Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
        ASSERT_EQ(read.GetCount(), 4);
        EXPECT_STREQ(At(read, 2)->GetRuntimeClass()->m_lpszClassName, "CListTestLeader");
        read.DeleteAll();
    }
}

TEST_F(MyObListArchiveTest, LoadingAppendsEveryEntity)
{
    CStroke::current_version_use_for_ocx = 500;
    Bytes stored = Stored([&](CArchive& ar) { m_list.Serialize(ar); });
    CMyObList read;
    read.AddTail(SampleLine(-1.0));
    Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetCount(), 5);
    EXPECT_STREQ(At(read, 2)->GetRuntimeClass()->m_lpszClassName, "CListTestMark");
    EXPECT_STREQ(At(read, 3)->GetRuntimeClass()->m_lpszClassName, "CListTestLeader");
    auto* line = static_cast<CLine*>(At(read, 4));
    ASSERT_STREQ(line->GetRuntimeClass()->m_lpszClassName, "CLine");
    EXPECT_EQ(line->GetProperty(kPropLayer), 3);
    EXPECT_EQ(line->GetMinMax().start.x, 10.0);
    read.DeleteAll();
}

TEST_F(MyObListArchiveTest, ListAsAnObjectReadsBackTypedAndRefusesOtherClasses)
{
    CStroke::current_version_use_for_ocx = 500;
    Bytes stored = Stored([&](CArchive& ar) { ar << static_cast<CObject*>(&m_list); });
    CMyObList* read = nullptr;
    Load(stored, [&](CArchive& ar) { ar >> read; });
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCount(), 4);
    read->DeleteAll();
    delete read;

    CLine line(0, 0, 100, 0);
    Bytes notAList = Stored([&](CArchive& ar) { ar << static_cast<CObject*>(&line); });
    EXPECT_EQ(LoadFailure(notAList, [&](CArchive& ar) { ar >> read; }), CArchiveException::badClass);
}

TEST_F(MyObListArchiveTest, TruncatedAndGarbageInputFailsCleanly)
{
    CStroke::current_version_use_for_ocx = 500;
    const Bytes stored = Stored([&](CArchive& ar) { m_list.Serialize(ar); });
    auto readInto = [](const Bytes& bytes) {
        CMyObList read;
        bool failed = false;
        try {
            Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
        } catch (const CException&) {
            failed = true;
        }
        read.DeleteAll();
        return failed;
    };
    for (size_t length = 0; length < stored.size(); length++)
        EXPECT_TRUE(readInto(Bytes(stored.begin(), stored.begin() + (long)length))) << length;
    EXPECT_FALSE(readInto(stored));

    std::mt19937 random(25);
    for (int round = 0; round < 200; round++) {
        Bytes garbage = stored;
        for (int flips = 0; flips < 4; flips++)
            garbage[random() % garbage.size()] = (BYTE)random();
        readInto(garbage);       // may load or fail; never crash
    }
    // A huge count over little data.
    EXPECT_TRUE(readInto(Le16(0xFFFF) + Le32(0x7FFFFFFF) + Le16(0)));
}
