// Tests of the two spline classes read from damaged archives: streams cut short end at their end, and
// splines whose stored fit points are no usable numbers still build, box, pick and cut without harm.
#include "core/entities/MyObList.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Spline.h"
#include "core/entities/Vect.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace archive_bytes;

using Points = std::vector<std::pair<double, double>>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHuge = 1e308;

template <class T>
std::unique_ptr<T> MakeSpline(const Points& points)
{
    auto spline = std::make_unique<T>();
    for (auto [x, y] : points)
        spline->AddPt(x, y);
    return spline;
}

// Everything a document does with a spline it has just read and not drawn yet; the number of fit
// points of the pieces a cut at one point makes.
int UseSpline(CSpline& spline)
{
    spline.GetMinMax();
    CDPoint probe(1.0, 1.0);
    int found = 0;
    int inSegment = 0;
    int index = 0;
    double dist = 0.0;
    spline.GetOnlineNear(&probe, found, dist, inSegment, nullptr, index);
    CVect seg(-5.0, -5.0, 5.0, 5.0);
    spline.IsStrokeCross(&seg, 0.0);
    std::unique_ptr<CLine> edge(spline.GetEdgeLine());
    CDPArray cuts;
    cuts.AddPt(new CDPoint(2.0, 2.0));
    std::unique_ptr<CMyObList> pieces(spline.Cut(&cuts));
    int piecePoints = 0;
    for (POSITION pos = pieces ? pieces->GetHeadPosition() : nullptr; pos;)
        piecePoints += static_cast<CSpline*>(pieces->GetNext(pos))->GetSize();
    if (pieces)
        pieces->DeleteAll();
    cuts.DeleteAll();
    return piecePoints;
}

class SplineArchiveTest : public ::testing::Test {
protected:
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

template <class T>
void ExpectTruncatedStreamsFail()
{
    for (int version : {100, 500}) {
        CStroke::current_version_use_for_ocx = version;
        auto spline = MakeSpline<T>({{0, 0}, {10, 10}, {20, 0}, {30, -10}, {0, 0}});
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(spline.get()); });
        for (size_t size = 0; size < bytes.size(); ++size) {
            int failure = -1;
            std::unique_ptr<T> read = LoadObject<T>(Bytes(bytes.begin(), bytes.begin() + (long)size), failure);
            EXPECT_EQ(read, nullptr) << "version " << version << ", " << size << " bytes";
            EXPECT_EQ(failure, (int)CArchiveException::endOfFile) << "version " << version << ", " << size << " bytes";
        }
    }
}

template <class T>
void ExpectDamagedFitPointsAreHarmless()
{
    CStroke::current_version_use_for_ocx = 500;
    const struct {
        const char* what;
        Points points;
    } cases[] = {
        {"no numbers", {{kNaN, 0}, {1, kNaN}, {2, 2}, {kNaN, kNaN}}},
        {"infinities", {{-kInf, 0}, {kInf, kInf}, {3, -kInf}}},
        {"the ends of the number range", {{kHuge, -kHuge}, {-kHuge, kHuge}, {kHuge, kHuge}, {0, 0}}},
        {"all one point", {{4, 4}, {4, 4}, {4, 4}, {4, 4}}},
        {"a single point", {{1, 1}}},
        {"no points", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto spline = MakeSpline<T>(c.points);
        int failure = -1;
        std::unique_ptr<T> read = LoadObject<T>(Stored([&](CArchive& ar) { ar.WriteObject(spline.get()); }), failure);
        EXPECT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetSize(), (int)c.points.size());
        // The pieces hold the fit points, the cut point twice and at most a repeated end: a point that is
        // no number must not be taken once for every curve point of its span.
        EXPECT_LE(UseSpline(*read), (int)c.points.size() + 3);
    }
}

} // namespace

TEST_F(SplineArchiveTest, TruncatedStreamsFailAtTheirEnd)
{
    ExpectTruncatedStreamsFail<CSpline>();
    ExpectTruncatedStreamsFail<CClosedSpline>();
}

TEST_F(SplineArchiveTest, DamagedFitPointsAreHarmless)
{
    ExpectDamagedFitPointsAreHarmless<CSpline>();
    ExpectDamagedFitPointsAreHarmless<CClosedSpline>();
}
