// Tests of balloon leaders in list records and documents: the entity list writes them as their plain
// entities below version 400 and as themselves from 400, byte by byte; the temporary entities never come
// back as another object's back-reference; a document of many balloons saved at 300 loads back whole.
#include "core/leaders/PulloutBalloon.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/PointMark.h"
#include "core/entities/Text.h"
#include "host/exchange/DocumentFile.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveRecords.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace archive_bytes;

std::unique_ptr<CLine> Polyline(std::initializer_list<CDPoint> points)
{
    auto line = std::make_unique<CLine>(0, 0, 1, 0);
    for (CDPoint p : points)
        line->AddPt(p.x, p.y);
    return line;
}

CPulloutBalloon* NewBalloon(double x, int type)
{
    auto line = Polyline({{x, 0}, {x, 30}, {x + 20, 30}});
    auto* balloon = new CPulloutBalloon(line.get(), 2, CString(), CString(), CString());
    balloon->SetPulloutStr("AB", "12", 1);
    balloon->SetBalloonType(type);
    return balloon;
}

// An owned list that deletes its entities.
struct OwnedList : CMyObList {
    ~OwnedList() override { DeleteAll(); }
};

// Appends the plain entities that stand for balloon to list (handing them over).
void AppendExploded(CMyObList& list, CPulloutBalloon& balloon)
{
    CMyObList* lines = balloon.TransformIntoLines();
    list.AddTailList(lines, 0);
    delete lines;
}

} // namespace

TEST(PulloutBalloonListRecordTest, BalloonsAreTheirLinesBelow400AndThemselvesFrom400)
{
    OwnedList list;
    auto first = Polyline({{-5, -5}, {-1, -1}});
    list.AddTail(new CLine(first.get()));
    list.AddTail(new CPointMark(0, 0, 1, 0));
    list.AddTail(NewBalloon(0, kBalloonCircle));
    list.AddTail(NewBalloon(50, kBalloonTriangle));
    list.AddTail(new CLine(first.get()));

    for (int version : {100, 149, 150, 300, 399, 400, 500}) {
        SCOPED_TRACE(version);
        // What the version holds, in the list's order: balloons exploded below 400, point marks left
        // out below 150.
        OwnedList expected;
        CDPoint zero;
        POSITION position = list.GetHeadPosition();
        while (position) {
            auto* entity = static_cast<CStroke*>(list.GetNext(position));
            if (auto* balloon = dynamic_cast<CPulloutBalloon*>(entity); balloon && version < 400)
                AppendExploded(expected, *balloon);
            else if (entity->GetStrokeType() == kStrokePointMark && version < 150)
                continue;
            else
                expected.AddTail(entity->Copy(&zero));
        }
        const Bytes bytes = WriteRecord(list, version);
        EXPECT_EQ(bytes, WriteRecord(expected, version));
        // The count is the number of entities written.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0] | (bytes[1] << 8), expected.GetCount());
        EXPECT_EQ(list.GetCount(), 5);

        OwnedList read;
        StaticGuard<int> guard(g_archiveVersionForOcx, version);
        Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_EQ(read.GetCount(), expected.GetCount());
        int balloons = 0;
        for (POSITION p = read.GetHeadPosition(); p;)
            balloons += dynamic_cast<CPulloutBalloon*>(read.GetNext(p)) != nullptr;
        EXPECT_EQ(balloons, version < 400 ? 0 : 2);
    }
}

// Every balloon record written below 400 makes and deletes its entities inside the open archive; new
// entities at the addresses of deleted ones must still be written as new objects.
TEST(PulloutBalloonListRecordTest, TemporaryEntitiesNeverComeBackAsBackReferences)
{
    constexpr int kBalloons = 500;
    std::vector<std::unique_ptr<CPulloutBalloon>> balloons;
    for (int i = 0; i < kBalloons; ++i)
        balloons.emplace_back(NewBalloon(i * 40.0, i % 3));
    const Bytes bytes = [&] {
        StaticGuard<int> guard(g_archiveVersionForOcx, 300);
        return Stored([&](CArchive& ar) {
            for (auto& balloon : balloons)
                balloon->Serialize(ar);
        });
    }();

    // Read back as the lists they are: every entity is new, and each balloon's lists hold its own.
    StaticGuard<int> guard(g_archiveVersionForOcx, 300);
    std::vector<OwnedList> lists(kBalloons);
    Load(bytes, [&](CArchive& ar) {
        for (OwnedList& list : lists)
            list.Serialize(ar);
    });
    std::set<CObject*> seen;
    for (int i = 0; i < kBalloons; ++i) {
        CMyObList* own = balloons[i]->TransformIntoLines();
        EXPECT_EQ(lists[i].GetCount(), own->GetCount()) << i;
        own->DeleteAll();
        delete own;
        for (POSITION p = lists[i].GetHeadPosition(); p;)
            EXPECT_TRUE(seen.insert(lists[i].GetNext(p)).second) << "balloon " << i << " shares an entity";
    }
}

class PulloutBalloonDocumentTest : public HostFixture {};

TEST_F(PulloutBalloonDocumentTest, TenThousandBalloonsSavedAt300LoadBackAsTheirLines)
{
    constexpr int kBalloons = 10000;
    const std::string path = ::testing::TempDir() + "balloons_300.zv";
    CObjManage& manage = Document()->m_manage;
    manage.GetStrokeList()->DeleteAll();
    std::map<std::string, int> want;
    for (int i = 0; i < kBalloons; ++i) {
        CPulloutBalloon* balloon = NewBalloon(i * 40.0, i % 3);
        CMyObList* lines = balloon->TransformIntoLines();
        for (POSITION p = lines->GetHeadPosition(); p;)
            ++want[lines->GetNext(p)->GetRuntimeClass()->m_lpszClassName];
        lines->DeleteAll();
        delete lines;
        manage.AddTail(balloon, 0);
    }
    Document()->m_nDocumentVersion = 300;
    ASSERT_TRUE(SaveDocumentFile(*Document(), path.c_str()));
    EXPECT_EQ(manage.GetStrokeList()->GetCount(), kBalloons);   // the document keeps its balloons

    CString error;
    ASSERT_TRUE(LoadDocumentFile(*Document(), path.c_str(), &error)) << error.GetString();
    std::map<std::string, int> got;
    std::set<CObject*> distinct;
    for (POSITION p = manage.GetStrokeList()->GetHeadPosition(); p;) {
        CObject* entity = manage.GetStrokeList()->GetNext(p);
        distinct.insert(entity);
        ++got[entity->GetRuntimeClass()->m_lpszClassName];
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(distinct.size(), (size_t)manage.GetStrokeList()->GetCount());
    EXPECT_EQ(got.count("CPulloutBalloon"), 0u);
    manage.GetStrokeList()->DeleteAll();
    std::remove(path.c_str());
}
