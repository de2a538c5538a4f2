// The document record of the object manager read back: good records join the list; damaged ones (an
// element of another class, a null element, an entity named twice, a cut or garbled record) are
// refused whole and leave nothing.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/linetypes/Layer.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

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
