// Tests of the dimension base's archive record: its bytes at the versions whose header differs, the
// record read back, parts the record leaves out, a dimension inside a list record, and damaged streams.
#include "core/dimensions/SizeObj.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "host/exchange/DocumentFile.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ArchiveRecords.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace archive_bytes;

// A dimension whose every field differs from its default, its parts in its properties (group 9, line
// type 2, layer 4, scale 250, as SampleEntityHeader stores them).
std::unique_ptr<CSizeObj> SampleDimension()
{
    // The constructor takes line type, layer, scale and group in that order, the same order as the
    // later constructions with 0, 0, 100, 0.
    auto dim = std::make_unique<CSizeObj>(2, 4, 250, 9);
    dim->Set2ndProperty(kPropLineType, 2);
    dim->SetProperty(kPropLayer, 4);
    dim->SetProperty(kPropScale, 250);
    dim->SetProperty(kPropGroup, 9);
    dim->SetEntName("dm");
    dim->m_nDirectType = 2;
    dim->m_dSizeExt = 7.5;
    dim->m_dSubExt = 1.25;
    dim->m_dSubBlk = 0.75;
    // Negative on purpose of the check: -3 is stored as the 32-bit value 0xFFFFFFFD, so a reader
    // that lost the sign would fail ExpectSample.
    dim->m_nTextPos = -3;
    dim->m_dTextDist = -0.5;
    dim->m_strTextHeader = "L=";
    dim->m_nTextLBUnit = 1;
    dim->m_nTextLUnit = 2;
    dim->m_nTextLDigit = 3;
    dim->m_nScaleMode = 1;
    dim->m_pMarkS->m_type = -3;
    dim->m_pMarkS->m_position = CDPoint(1.0, 2.0, 0);
    dim->m_pMarkS->m_length = 3.0;
    dim->m_pMarkS->m_direction = 0.5;
    dim->m_pMarkS->m_halfAngle = 0.25;
    dim->m_pMarkE->m_type = 7;
    dim->m_pMarkE->m_position = CDPoint(11.0, 2.0, 0);
    dim->m_pMarkE->m_length = 0.5;
    dim->m_pMarkE->m_direction = 1.5;
    dim->m_pMarkE->m_halfAngle = 0.0;
    dim->m_pText->SetString("12.5");
    dim->m_pText->SetOrg(CDPoint(6.0, 2.5, 0));
    dim->m_pText->SetFontName("Arial");
    return dim;
}

// The parts carry the same group, line type, layer and scale as the dimension, but an empty name:
// "dm" is given to the dimension alone.
Bytes PartHeader(int version) { return SampleEntityHeader(version, ""); }

// The dimension's own fields in stored order, each integer four bytes and each double eight. The
// three Le32(1) after the doubles are the presence flags of start mark, end mark and text. They
// come before the remaining fields, while the parts themselves follow after all of them.
Bytes SampleFields()
{
    return Le32(2) + Double(7.5) + Double(1.25) + Double(0.75) + Le32(1) + Le32(1) + Le32(1) + Le32(0xFFFFFFFD) +
           Double(-0.5) + ShortText("L=") + Le32(1) + Le32(2) + Le32(3) + Le32(1);
}

// The parts in the order of their presence flags: start mark, end mark, text. A point is stored as
// x and y only, so its z of 0 never appears in the bytes.
Bytes SampleParts(int version)
{
    const Bytes markS = PartHeader(version) + Le32(0xFFFFFFFD) + Double(1.0) + Double(2.0) + Double(3.0) +
                        Double(0.5) + Double(0.25);
    const Bytes markE = PartHeader(version) + Le32(7) + Double(11.0) + Double(2.0) + Double(0.5) + Double(1.5) +
                        Double(0.0);
    // SampleDimension sets only the origin and the two strings. The other numbers are what the
    // text of a newly built dimension holds, so a change to those defaults changes these expected
    // bytes too.
    const Bytes text = PartHeader(version) + Double(6.0) + Double(2.5) + Double(2.5) + Double(2.5) + Double(0.0) +
                       Double(0.0) + Le32(14) + ShortText("12.5") + ShortText("Arial") + Le32(1);
    return markS + markE + text;
}

// Leaves out the entity name, because records below version 500 do not hold it; a caller that
// cares checks it separately. A failing ASSERT here ends only this helper, and the calling test
// goes on.
void ExpectSample(CSizeObj& read)
{
    EXPECT_EQ(read.GetLineType(), 2);
    EXPECT_EQ(read.GetProperty(kPropLayer), 4);
    EXPECT_EQ(read.GetScale(), 250);
    EXPECT_EQ(read.GetGroupID(), 9);
    EXPECT_EQ(read.m_nDirectType, 2);
    EXPECT_EQ(read.m_dSizeExt, 7.5);
    EXPECT_EQ(read.m_dSubExt, 1.25);
    EXPECT_EQ(read.m_dSubBlk, 0.75);
    EXPECT_EQ(read.m_nTextPos, -3);
    EXPECT_EQ(read.m_dTextDist, -0.5);
    EXPECT_EQ(read.m_strTextHeader, "L=");
    EXPECT_EQ(read.m_nTextLBUnit, 1);
    EXPECT_EQ(read.m_nTextLUnit, 2);
    EXPECT_EQ(read.m_nTextLDigit, 3);
    EXPECT_EQ(read.m_nScaleMode, 1);
    ASSERT_NE(read.m_pMarkS, nullptr);
    EXPECT_EQ(read.m_pMarkS->m_type, -3);
    EXPECT_EQ(read.m_pMarkS->m_position, CDPoint(1.0, 2.0, 0));
    EXPECT_EQ(read.m_pMarkS->m_halfAngle, 0.25);
    ASSERT_NE(read.m_pMarkE, nullptr);
    EXPECT_EQ(read.m_pMarkE->m_type, 7);
    EXPECT_EQ(read.m_pMarkE->m_direction, 1.5);
    ASSERT_NE(read.m_pText, nullptr);
    EXPECT_EQ(read.m_pText->GetString(), "12.5");
    EXPECT_EQ(read.m_pText->GetOrg(), CDPoint(6.0, 2.5, 0));
    EXPECT_EQ(read.GetFontName(), "Arial");
    // The second line type has no field of its own in SampleFields, nor in what SampleParts puts
    // after each part's header.
    EXPECT_EQ(read.Get2ndProperty(kPropLineType), 2);
    EXPECT_EQ(read.m_pMarkE->GetProperty(kPropLayer), 4);
}

class SizeObjArchiveTest : public ::testing::Test {
protected:
    // The version is a static shared by the whole process. The tests assign it and never put it
    // back themselves; that is left to this guard, which lives as long as the fixture gtest builds
    // for each test.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

// Checks both directions at each version: the written bytes against a record built by hand, then
// the object read from them, then that object written again. The last step catches a field that is
// read wrongly but that ExpectSample does not look at.
TEST_F(SizeObjArchiveTest, RecordBytesAtTheVersionsWhoseHeaderDiffers)
{
    for (int version : {100, 150, 300, 400, 500}) {
        SCOPED_TRACE(version);
        CStroke::current_version_use_for_ocx = version;
        auto dim = SampleDimension();
        // WriteObject puts the class tag before the record, which LoadObject needs to know what to
        // create. The tests that call Serialize directly have no tag in their bytes.
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
        EXPECT_EQ(bytes, NewClassTag("CSizeObj") + SampleEntityHeader(version, "dm") + SampleFields() +
                             SampleParts(version));

        int failure = 0;
        std::unique_ptr<CSizeObj> read = LoadObject<CSizeObj>(bytes, failure);
        // -1 means the load raised no archive exception. The variable starts at 0, so a load that
        // never set it would fail here.
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        ExpectSample(*read);
        // The name is part of the header only from version 500 on, so at 400 a dimension named
        // "dm" comes back with an empty name.
        EXPECT_EQ(read->GetEntName(), CString(version >= 500 ? "dm" : ""));
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(SizeObjArchiveTest, PartsTheRecordLeavesOutKeepWhatTheConstructorMade)
{
    CStroke::current_version_use_for_ocx = 500;
    auto dim = SampleDimension();
    // The dimension owns its parts, so the pointer is cleared after the delete; otherwise
    // Serialize and the destructor would use freed memory.
    delete dim->m_pMarkE;
    dim->m_pMarkE = nullptr;
    delete dim->m_pText;
    dim->m_pText = nullptr;
    const Bytes bytes = Stored([&](CArchive& ar) { dim->Serialize(ar); });
    // Same as SampleFields except for the flags, now 1, 0, 0: only the start mark follows the
    // fields.
    const Bytes fields = Le32(2) + Double(7.5) + Double(1.25) + Double(0.75) + Le32(1) + Le32(0) + Le32(0) +
                         Le32(0xFFFFFFFD) + Double(-0.5) + ShortText("L=") + Le32(1) + Le32(2) + Le32(3) + Le32(1);
    const Bytes markS = PartHeader(500) + Le32(0xFFFFFFFD) + Double(1.0) + Double(2.0) + Double(3.0) +
                        Double(0.5) + Double(0.25);
    ASSERT_EQ(bytes, SampleEntityHeader(500, "dm") + fields + markS);

    // Must stand before the construction of read, whose text takes its width from this default.
    // The 4.0 found after loading then shows that the constructor's text was kept.
    const StaticGuard<double> width(CSizeObj::defTextXSize, 4.0);
    CSizeObj read(0, 0, 100, 0);
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_NE(read.m_pText, nullptr);
    EXPECT_EQ(read.m_pText->GetString(), "");
    EXPECT_EQ(read.m_pText->GetCharWidth(), 4.0);
    ASSERT_NE(read.m_pMarkE, nullptr);
    EXPECT_EQ(read.m_pMarkE->m_type, CSizeObj::defMarkEType);
    EXPECT_EQ(read.m_pMarkS->m_type, -3);
}

// A dimension that gave up a part still reads a record that holds it: into a new part, not through a
// null pointer.
TEST_F(SizeObjArchiveTest, RecordOfAPartTheDimensionLacksReadsIntoANewOne)
{
    CStroke::current_version_use_for_ocx = 150;
    auto dim = SampleDimension();
    const Bytes bytes = Stored([&](CArchive& ar) { dim->Serialize(ar); });

    CSizeObj read(0, 0, 100, 0);
    delete read.m_pMarkS;
    read.m_pMarkS = nullptr;
    delete read.m_pMarkE;
    read.m_pMarkE = nullptr;
    delete read.m_pText;
    read.m_pText = nullptr;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ExpectSample(read);
}

TEST_F(SizeObjArchiveTest, DimensionsTravelInAListRecord)
{
    CStroke::current_version_use_for_ocx = 500;
    CMyObList read;
    // Calls SampleDimension for each of the two entities, so they are separate objects with equal
    // contents.
    const Bytes bytes = ListRecordReadBack(SampleDimension, 2, read);
    const std::vector<CStroke*> entities = ListEntities(read);
    ASSERT_EQ(entities.size(), 2u);
    for (CStroke* entity : entities) {
        EXPECT_EQ(entity->GetStrokeType(), 7u);
        auto* dim = dynamic_cast<CSizeObj*>(entity);
        ASSERT_NE(dim, nullptr);
        ExpectSample(*dim);
    }
    // Each dimension must have a text of its own, since each deletes its text. The static casts
    // rely on the dynamic_cast checks in the loop above.
    EXPECT_NE(static_cast<CSizeObj*>(entities[0])->m_pText, static_cast<CSizeObj*>(entities[1])->m_pText);
    EXPECT_EQ(Stored([&](CArchive& ar) { read.Serialize(ar); }), bytes);
    read.DeleteAll();
}

TEST_F(SizeObjArchiveTest, DamagedRecordsAreRefused)
{
    CStroke::current_version_use_for_ocx = 500;
    auto dim = SampleDimension();
    const Bytes whole = Stored([&](CArchive& ar) { dim->Serialize(ar); });

    // Cut anywhere: the end of the file, and the dimension can still be deleted.
    ExpectEveryCutEndsTheFile(whole, [](const Bytes& cut) {
        auto read = std::make_unique<CSizeObj>(0, 0, 100, 0);
        return LoadFailure(cut, [&](CArchive& ar) { read->Serialize(ar); });
    });

    // A presence flag that is neither 0 nor 1.
    const size_t flagsAt = SampleEntityHeader(500, "dm").size() + 4 + 3 * 8;
    // flagsAt skips the header, the four-byte direct type and three doubles, 28 bytes after the
    // header. The flags of start mark, end mark and text therefore begin at 28, 32 and 36.
    for (size_t flag = 0; flag < 3; ++flag) {
        for (BYTE value : {BYTE(2), BYTE(0xFF)}) {
            SCOPED_TRACE(testing::Message() << flag << " " << (int)value);
            Bytes damaged = whole;
            // Integers are stored low byte first, so replacing the first byte turns a flag of 1
            // into 2 or 255.
            damaged[flagsAt + 4 * flag] = value;
            CSizeObj read(0, 0, 100, 0);
            // The expected cause is the generic one, not the end of the file: the flag itself has
            // to be rejected, before a wrong value can shift the reading of what follows.
            EXPECT_EQ(LoadFailure(damaged, [&](CArchive& ar) { read.Serialize(ar); }),
                      CArchiveException::genericException);
        }
    }
}

class SizeObjDocumentTest : public HostFixture {};

// A drawing holds its dimensions: saved and loaded at every version whose entity header differs, each
// comes back with its settings, parts and second line type.
TEST_F(SizeObjDocumentTest, SavedDimensionsLoadBack)
{
    const std::string path = ::testing::TempDir() + "sizeobj_document.zv";
    for (int version : {500, 300, 100}) {
        SCOPED_TRACE(version);
        CObjManage& manage = Document()->m_manage;
        manage.GetStrokeList()->DeleteAll();
        // Here the version is set on the document, both its document and its archive version, and
        // not through the static the tests above assign.
        Document()->m_nDocumentVersion = version;
        Document()->m_nArchiveVersion = version;
        // release() hands the dimension over to the drawing's list, which DeleteAll empties later.
        manage.AddTail(SampleDimension().release(), 0);
        ASSERT_TRUE(SaveDocumentFile(*Document(), path.c_str()));
        // Emptied before loading, so that the single entity found afterwards can only have come
        // from the file.
        manage.GetStrokeList()->DeleteAll();

        ASSERT_TRUE(LoadDocumentFile(*Document(), path.c_str()));
        const std::vector<CStroke*> entities = ListEntities(*manage.GetStrokeList());
        ASSERT_EQ(entities.size(), 1u);
        auto* dim = dynamic_cast<CSizeObj*>(entities[0]);
        ASSERT_NE(dim, nullptr);
        ExpectSample(*dim);
    }
    std::remove(path.c_str());
}
