// The document record of the object manager read back: good records join the list; damaged ones (an
// element of another class, a null element, an entity named twice, a cut or garbled record) are
// refused whole and leave nothing.
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/Layer.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace archive_bytes;

namespace {

std::unique_ptr<CLine> TwoPointLine(double x)
{
    auto line = std::make_unique<CLine>(0, 0, 100, 0);
    line->AddPt(x, 0.0);
    line->AddPt(x + 1.0, 1.0);
    return line;
}

}  // namespace

TEST(ObjManageArchiveTest, DamagedRecordsAreRefusedWhole)
{
    struct Case {
        const char* what;
        std::function<void(CArchive&)> write;
        int cause;      // -1: the record loads
        int loaded;     // entities in the list afterwards
    };
    const Case cases[] = {
        {"two entities",
         [](CArchive& ar) {
             auto a = TwoPointLine(0.0);
             auto b = TwoPointLine(5.0);
             ar.WriteCount(2);
             ar << static_cast<CObject*>(a.get()) << static_cast<CObject*>(b.get());
         },
         -1, 2},
        {"one entity twice",
         [](CArchive& ar) {
             auto a = TwoPointLine(0.0);
             ar.WriteCount(2);
             ar << static_cast<CObject*>(a.get()) << static_cast<CObject*>(a.get());
         },
         CArchiveException::badIndex, 0},
        // An object manager as an element would own the entity read before a second time.
        {"an object manager holding the entity before it",
         [](CArchive& ar) {
             auto a = TwoPointLine(0.0);
             CObjManage inner;
             inner.GetStrokeList()->AddTail(a.get());
             ar.WriteCount(2);
             ar << static_cast<CObject*>(a.get()) << static_cast<CObject*>(&inner);
             inner.GetStrokeList()->RemoveAll();
         },
         CArchiveException::badClass, 0},
        {"a layer",
         [](CArchive& ar) {
             CLayer layer("walls");
             ar.WriteCount(1);
             ar << static_cast<CObject*>(&layer);
         },
         CArchiveException::badClass, 0},
        {"a null element after an entity",
         [](CArchive& ar) {
             auto a = TwoPointLine(0.0);
             ar.WriteCount(2);
             ar << static_cast<CObject*>(a.get()) << static_cast<CObject*>(nullptr);
         },
         CArchiveException::badClass, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = Stored(c.write);
        CObjManage manage;
        EXPECT_EQ(LoadFailure(bytes, [&](CArchive& ar) { manage.Serialize(ar); }), c.cause);
        EXPECT_EQ(manage.GetStrokeList()->GetCount(), c.loaded);
    }
}

// Every cut of a good record fails with nothing loaded; a record with garbled bytes loads or fails, and
// when it fails no part of it stays behind.
TEST(ObjManageArchiveTest, CutAndGarbledRecordsLeaveNothing)
{
    const Bytes good = Stored([](CArchive& ar) {
        auto a = TwoPointLine(0.0);
        auto b = TwoPointLine(5.0);
        ar.WriteCount(2);
        ar << static_cast<CObject*>(a.get()) << static_cast<CObject*>(b.get());
    });
    // True when the record failed; loaded is the number of entities in the list afterwards.
    auto failsToLoad = [](const Bytes& bytes, int& loaded) {
        CObjManage manage;
        bool failed = false;
        try {
            Load(bytes, [&](CArchive& ar) { manage.Serialize(ar); });
        } catch (const CException&) {
            failed = true;
        }
        loaded = (int)manage.GetStrokeList()->GetCount();
        return failed;
    };
    int loaded = -1;
    ASSERT_FALSE(failsToLoad(good, loaded));
    ASSERT_EQ(loaded, 2);
    for (size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_TRUE(failsToLoad(Bytes(good.begin(), good.begin() + (long)length), loaded));
        EXPECT_EQ(loaded, 0);
    }
    std::mt19937 random(31);
    for (int round = 0; round < 200; ++round) {
        Bytes garbled = good;
        for (int flips = 0; flips < 4; ++flips)
            garbled[random() % garbled.size()] = (BYTE)random();
        SCOPED_TRACE(round);
        if (failsToLoad(garbled, loaded)) {
            EXPECT_EQ(loaded, 0);
        }
    }
}

// A manager that holds entities already: a good record joins them at the end; a refused one (an entity
// named again after others, a record cut in its last entity) takes off all it added and leaves the
// entities held before as they were, in their order.
TEST(ObjManageArchiveTest, RecordJoinsTheEntitiesHeldBeforeOrLeavesThemAlone)
{
    // Three entities, then the one at again (-1: none).
    auto record = [](int again) {
        return Stored([again](CArchive& ar) {
            std::unique_ptr<CLine> lines[] = {TwoPointLine(10.0), TwoPointLine(20.0), TwoPointLine(30.0)};
            ar.WriteCount(again < 0 ? 3 : 4);
            for (auto& line : lines)
                ar << static_cast<CObject*>(line.get());
            if (again >= 0)
                ar << static_cast<CObject*>(lines[again].get());
        });
    };
    const Bytes good = record(-1);
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;   // -1: the record loads
    };
    const Case cases[] = {
        {"three entities", good, -1},
        {"the first named again last", record(0), CArchiveException::badIndex},
        {"the second named again last", record(1), CArchiveException::badIndex},
        {"the last named again", record(2), CArchiveException::badIndex},
        {"cut in the last entity", Bytes(good.begin(), good.end() - 3), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObjManage manage;
        auto first = TwoPointLine(0.0);
        auto second = TwoPointLine(1.0);
        manage.GetStrokeList()->AddTail(first.release());
        manage.GetStrokeList()->AddTail(second.release());
        std::vector<CObject*> before;
        for (POSITION pos = manage.GetStrokeList()->GetHeadPosition(); pos;)
            before.push_back(manage.GetStrokeList()->GetNext(pos));

        EXPECT_EQ(LoadFailure(c.bytes, [&](CArchive& ar) { manage.Serialize(ar); }), c.cause);
        std::vector<CObject*> after;
        for (POSITION pos = manage.GetStrokeList()->GetHeadPosition(); pos;)
            after.push_back(manage.GetStrokeList()->GetNext(pos));
        ASSERT_EQ(after.size(), before.size() + (c.cause == -1 ? 3 : 0));
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
        for (size_t i = before.size(); i < after.size(); ++i)
            EXPECT_DOUBLE_EQ(static_cast<CLine*>(after[i])->GetPt(0)->x, 10.0 * (double)(i - 1));
    }
}

namespace {

class ObjManageViewArchiveTest : public HostFixture {};

// Gives entity the stored properties of the i-th entity of the sample, unlike anything the view gives
// (only a polygon keeps the fill colour).
void SetSampleProperties(CStroke* entity, int i)
{
    entity->SetProperty(kPropLineType, 2 + i);
    entity->SetProperty(kPropLayer, 30 + i);
    entity->SetProperty(kPropScale, 250 + i);
    entity->SetProperty(kPropGroup, 7 + i);
    entity->SetFillColor(0x00112233 + (COLORREF)i);
    entity->SetEntName(i % 2 ? "named" : "");
}

}  // namespace

TEST_F(ObjManageViewArchiveTest, TheViewIsAskedOncePerRecordAndEntitiesTakeTheirRecordsProperties)
{
    CDPoint centre(3.0, 4.0);
    for (int version : {100, 300, 500}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        Document()->m_nArchiveVersion = version;
        CObjManage saved;
        std::vector<CStroke*> entities = {new CLine(0, 0, 100, 0), new CArc(&centre, 2.0, 1, 0.5, 2.5),
                                          new CEllipse(&centre, 0.3, 1, 0.1, 3.0, 5.0, 2.0), new CSpline()};
        // A closed square, which takes a fill colour.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}, {0.0, 0.0}})
            static_cast<CLine*>(entities[0])->AddPt(x, y);
        for (double x : {0.0, 1.0, 2.5})
            static_cast<CLine*>(entities[3])->AddPt(x, x * x);
        for (int i = 0; i < (int)entities.size(); ++i) {
            SetSampleProperties(entities[i], i);
            saved.AddTail(entities[i], 0);
        }
        ASSERT_EQ(entities[0]->GetFillColor(), 0x00112233u);
        View()->m_log.Clear();
        const Bytes bytes = Stored([&](CArchive& ar) { saved.Serialize(ar); });
        EXPECT_EQ(View()->m_log.Count(WM_CAD_GET_FILE_VERSION), 1);

        View()->m_log.Clear();
        CObjManage loaded;
        Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(View()->m_log.Count(WM_CAD_GET_FILE_VERSION), 1);
        EXPECT_EQ(View()->m_log.Count(WM_CAD_GET_PROPERTY), 0);

        // Every property the record holds comes from it; those it does not hold at this version keep
        // the defaults of a new entity.
        ASSERT_EQ(loaded.GetStrokeList()->GetCount(), (int)entities.size());
        POSITION position = loaded.GetStrokeList()->GetHeadPosition();
        for (int i = 0; i < (int)entities.size(); ++i) {
            auto* entity = static_cast<CStroke*>(loaded.GetStrokeList()->GetNext(position));
            EXPECT_EQ(entity->GetRuntimeClass(), entities[i]->GetRuntimeClass());
            EXPECT_EQ(entity->GetLineType(), 2 + i);
            EXPECT_EQ(entity->GetProperty(kPropLayer), 30 + i);
            EXPECT_EQ(entity->GetScale(), 250 + i);
            EXPECT_EQ(entity->GetGroupID(), 7 + i);
            EXPECT_EQ(entity->GetFillColor(), version >= 150 ? entities[i]->GetFillColor() : 0xFFFFFFFF);
            EXPECT_EQ(entity->GetEntName(), CString(version >= 500 && i % 2 ? "named" : ""));
        }
        // Written again, the drawing gives the same bytes: the geometry came back whole.
        EXPECT_EQ(Stored([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    }
}
