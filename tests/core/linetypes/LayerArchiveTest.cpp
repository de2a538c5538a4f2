// Layer records in the archive by version: the bytes written at versions 150, 300 and 304, what loading
// each keeps, and damaged records.
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace archive_bytes;

// "レイヤ" in Shift-JIS.
const std::string kLayerWord = "\x83\x8C\x83\x43\x83\x84";

// Two layers: "A" exported as "X" with line type 3, hidden; "レイヤ" exported as "E", disabled.
void MakeSample(CLayerActivation& table)
{
    // A new table already holds 256 default layers. Without this call the two layers would land at
    // 256 and 257, and the indexes below would change defaults instead.
    table.DeleteAll();
    table.AddNewLayer("A", "X");
    table.AddNewLayer(kLayerWord.c_str(), "E");
    table.GetLayer(0)->SetDependLinetypeId(3);
    table.SetVisible(0, 0);
    table.SetEnable(1, 0);
    // The active layer is also the disabled one. The record carries the stored flag, so layer 1
    // still writes 0 for enable although IsEnable answers 1 for an active layer.
    table.SetActive(1);
    // All three host settings differ from the defaults 1, 1 and 0, so a load that skips one shows.
    // The third has four different bytes, which also pins their order.
    table.m_hostSetting1 = 5;
    table.m_hostSetting2 = -2;
    table.m_hostSetting3 = 0x01020304;
}

class LayerArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(GetViewPtr(), nullptr) << "these records take the version without a view"; }
    // The version is static and outlives a test, while gtest builds a new fixture, and so a new
    // guard, for each one.
    StaticGuard<int> m_versionGuard{CStroke::current_version_use_for_ocx};
};

TEST_F(LayerArchiveTest, TableRecordByVersion)
{
    const Bytes names150 = ShortText("A") + ShortText(kLayerWord);
    // Each layer is name, export name, line type, visible, enable: "A" ends in 3, 0, 1 and the
    // second layer in 0, 1, 0.
    const Bytes layers300 = ShortText("A") + ShortText("X") + Le32(3) + Le32(0) + Le32(1) +
                            ShortText(kLayerWord) + ShortText("E") + Le32(0) + Le32(1) + Le32(0);
    // The active index comes first, then the first two host settings.
    const Bytes settings300 = Le32(1) + Le32(5) + Le32(-2);
    // 299/300 and 303/304 straddle the two format changes; 100 and 500 show that nothing else
    // changes further out.
    const struct {
        int version;
        Bytes bytes;
    } cases[] = {
        {100, Le32(2) + names150},
        {150, Le32(2) + names150},
        {299, Le32(2) + names150},
        {300, Le32(2) + layers300 + settings300},
        {303, Le32(2) + layers300 + settings300},
        {304, Le32(2) + layers300 + settings300 + Le32(0x01020304)},
        {500, Le32(2) + layers300 + settings300 + Le32(0x01020304)},
    };
    CLayerActivation table;
    MakeSample(table);
    for (const auto& c : cases) {
        CStroke::current_version_use_for_ocx = c.version;
        EXPECT_EQ(Stored([&](CArchive& ar) { table.Serialize(ar); }), c.bytes) << c.version;
    }
}

TEST_F(LayerArchiveTest, LoadingAtEachVersion)
{
    CLayerActivation sample;
    MakeSample(sample);
    for (int version : {150, 300, 304}) {
        SCOPED_TRACE(version);
        // The record starts with the layer count and holds no version, so storing and loading must
        // both run under the same static value.
        CStroke::current_version_use_for_ocx = version;
        const Bytes bytes = Stored([&](CArchive& ar) { sample.Serialize(ar); });

        CLayerActivation loaded;   // 256 default layers, active 0, host settings 1, 1, 0
        // 77 is neither the default nor the stored value, so it survives only if loading leaves
        // the setting untouched.
        loaded.m_hostSetting3 = 77;
        Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        ASSERT_EQ(loaded.GetCount(), 2);
        const CLayer* first = loaded.GetLayer(0);
        const CLayer* second = loaded.GetLayer(1);
        // Ids are not in the record; loading numbers the layers by position.
        EXPECT_EQ(first->m_id, 0);
        EXPECT_EQ(second->m_id, 1);
        EXPECT_EQ(std::string(first->m_name), "A");
        EXPECT_EQ(std::string(second->m_name), kLayerWord);
        // The short name is not stored either. The word takes six bytes, within the limit of
        // twelve, so it stays whole.
        EXPECT_EQ(std::string(second->m_shortName), kLayerWord);
        if (version < 300) {
            // Only the names: export names follow them, flags and line types keep their defaults.
            EXPECT_EQ(std::string(first->GetExportName()), "A");
            EXPECT_EQ(first->m_visible, 1);
            EXPECT_EQ(first->GetDependLinetypeId(), 0);
            EXPECT_EQ(second->m_enable, 1);
            EXPECT_EQ(loaded.GetActive(), 0);
            EXPECT_EQ(loaded.m_hostSetting1, 1);
        } else {
            EXPECT_EQ(std::string(first->GetExportName()), "X");
            EXPECT_EQ(first->m_visible, 0);
            EXPECT_EQ(first->GetDependLinetypeId(), 3);
            EXPECT_EQ(second->m_enable, 0);
            EXPECT_EQ(loaded.GetActive(), 1);
            EXPECT_EQ(loaded.m_hostSetting1, 5);
            EXPECT_EQ(loaded.m_hostSetting2, -2);
        }
        // The third host setting only from 304 on; before, the table keeps its own.
        EXPECT_EQ(loaded.m_hostSetting3, version >= 304 ? 0x01020304 : 77);
    }
}

TEST_F(LayerArchiveTest, SingleLayerRecord)
{
    CStroke::current_version_use_for_ocx = 300;
    CLayer layer("name");
    layer.SetExportName("exp");
    layer.SetDependLinetypeId(-1);
    // A layer on its own has neither count nor table settings. The two closing ones are the
    // visible and enable flags of a new layer.
    EXPECT_EQ(Stored([&](CArchive& ar) { layer.Serialize(ar); }),
              ShortText("name") + ShortText("exp") + Le32(-1) + Le32(1) + Le32(1));

    // Loading a layer that had other values: a version-150 record sets the name and the export name.
    CStroke::current_version_use_for_ocx = 150;
    CLayer loaded("old");
    loaded.SetExportName("oldexp");
    loaded.m_visible = 0;
    Load(ShortText("ABCDEFGHIJKLMN"), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(std::string(loaded.GetExportName()), "ABCDEFGHIJKLMN");
    // The old record has no flags, and loading does not reset them to their defaults.
    EXPECT_EQ(loaded.m_visible, 0);
    // Fourteen letters exceed twelve bytes, so A to L remain, followed by the two Shift-JIS bytes
    // of the ellipsis.
    EXPECT_EQ(std::string(loaded.m_shortName), "ABCDEFGHIJKL\x81\x63");
}

TEST_F(LayerArchiveTest, TruncatedRecordsRaiseEndOfFile)
{
    CStroke::current_version_use_for_ocx = 304;
    CLayerActivation sample;
    MakeSample(sample);
    const Bytes bytes = Stored([&](CArchive& ar) { sample.Serialize(ar); });
    // Every proper prefix is tried, from no bytes at all to one byte short of the whole record.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const Bytes cut(bytes.begin(), bytes.begin() + (long)length);
        CLayerActivation loaded;
        EXPECT_EQ(LoadFailure(cut, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException::endOfFile)
            << length;
        // This holds for the empty record too, so the 256 default layers must be gone before
        // reading the count fails.
        EXPECT_LE(loaded.GetCount(), 2);
    }
}

TEST_F(LayerArchiveTest, GarbageCountsEndAtTheEndOfTheData)
{
    CStroke::current_version_use_for_ocx = 304;
    // A negative count loads as zero layers, and the four numbers after it are still read as
    // active index and host settings. With the huge count the data ends after the first name, so
    // the end of the data stops the loop, not the count.
    const struct {
        const char* what;
        Bytes bytes;
        int layers;        // -1: the archive must raise endOfFile
    } cases[] = {
        {"huge count, one layer", Le32(0x7FFFFFFF) + ShortText("A"), -1},
        {"negative count", Le32(-5) + Le32(0) + Le32(1) + Le32(1) + Le32(0), 0},
        {"zero layers", Le32(0) + Le32(0) + Le32(1) + Le32(1) + Le32(0), 0},
        {"text longer than the data", Le32(1) + Bytes{0xFF, 0x00, 0x10} + ShortText("short"), -1},
        {"long text prefix", Le32(1) + Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, -1},
    };
    for (const auto& c : cases) {
        CLayerActivation loaded;
        // Stays -1 unless Load returns, so the final comparison also tells a raised exception from
        // a table loaded with zero layers.
        int layers = -1;
        try {
            Load(c.bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
            layers = loaded.GetCount();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.what;
        }
        EXPECT_EQ(layers, c.layers) << c.what;
    }
}

}  // namespace
