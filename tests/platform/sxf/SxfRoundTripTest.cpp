// Round trips through feature-comment files: every table, assembly type and feature written with
// values its checks take reads back equal within what the file shows, and a file read and written again
// gives the same bytes.
#include "tests/platform/sxf/SxfTestSupport.h"

#include "tests/platform/sxf/SxfEveryRecord.h"

namespace {

using namespace sxf_every;

class SxfRoundTripTest : public SxfTest {};

TEST_F(SxfRoundTripTest, EveryRecordWrittenReadsBackEqual)
{
    const SxfHeldFile written = EveryRecord();
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::FeatureComment, PathOf("every.sfc"), written)) << Failure();
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, PathOf("every.sfc"), read)) << Failure();

    ExpectReadsBackEqual(written, read);
    // A thousand points stay a thousand.
    const auto* polyline = static_cast<const SxfPolylineFeature*>(read.assemblies.back().features[8].record.get());
    EXPECT_EQ(polyline->count, 1000);
    EXPECT_EQ(polyline->y.GetSize(), 1000);
}

TEST_F(SxfRoundTripTest, FileReadAndWrittenAgainKeepsItsBytes)
{
    const SxfHeldFile written = EveryRecord();
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::FeatureComment, PathOf("first.sfc"), written)) << Failure();
    for (const char* source : {"first.sfc", "every-feature.sfc"}) {
        SCOPED_TRACE(source);
        std::string path = PathOf(source);
        if (std::string(source) == "every-feature.sfc")
            WriteBytes(path, Fixture(source));
        SxfHeldFile once;
        ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, path, once)) << Failure();
        // Written under one name twice, so that the headers agree.
        const std::string again = PathOf("again.sfc");
        ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::FeatureComment, again, once)) << Failure();
        const std::string firstBytes = Bytes(again);
        SxfHeldFile twice;
        ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, again, twice)) << Failure();
        ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::FeatureComment, again, twice)) << Failure();
        EXPECT_TRUE(Bytes(again) == firstBytes);
        // What the first reading held, but the features no record holds.
        for (SxfHeldAssembly& assembly : once.assemblies)
            std::erase_if(assembly.features, [](const SxfHeldFeature& feature) { return feature.kind->emptyRecord; });
        EXPECT_TRUE(SxfHeldEqual(once, twice, true));
    }
}

}  // namespace
