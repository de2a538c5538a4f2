// Tests of the paper-millimetre point (equality by distance, flags through arithmetic) and of the
// point-pointer array (sharing, searching, sorting contents, flag selection).
#include "core/geometry/DPoint.h"

#include "core/geometry/Constants.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Points owned by the test, handed to arrays by pointer.
class PointPool {
public:
    CDPoint* Make(double x, double y, int flag = 0)
    {
        m_points.push_back(std::make_unique<CDPoint>(x, y, flag));
        return m_points.back().get();
    }

private:
    std::vector<std::unique_ptr<CDPoint>> m_points;
};

void ExpectPoint(const CDPoint& p, double x, double y, int flag)
{
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_EQ(p.flag, flag);
}

}  // namespace

TEST(DPointTest, ConstructionAndCopies)
{
    ExpectPoint(CDPoint(), 0, 0, 0);
    ExpectPoint(CDPoint(1.5, -2.5, 7), 1.5, -2.5, 7);
    ExpectPoint(CDPoint(1.5, -2.5), 1.5, -2.5, 0);
    CDPoint source(3, 4, 9);
    ExpectPoint(CDPoint(source), 3, 4, 9);
    ExpectPoint(CDPoint(&source), 3, 4, 9);
    ExpectPoint(CDPoint(static_cast<const CDPoint*>(nullptr)), 0, 0, 0);

    std::unique_ptr<CDPoint> copy(source.Copy());
    ASSERT_NE(copy.get(), &source);
    ExpectPoint(*copy, 3, 4, 9);

    CDPoint p(1, 1, 5);
    p.SetXY(8, 9);
    ExpectPoint(p, 8, 9, 5);
    p.SetFlag(-3);
    EXPECT_EQ(p.GetFlag(), -3);
}

TEST(DPointTest, EqualityIsADistanceBelowTheTolerance)
{
    struct Case {
        CDPoint a;
        CDPoint b;
        bool equal;
    };
    const Case cases[] = {
        {{0, 0}, {0.00007, 0.00007}, true},              // distance about 0.000099
        {{0, 0}, {0.0001, 0}, false},                    // exactly the tolerance differs
        {{0, 0}, {0, -0.0001}, false},
        {{0, 0}, {0.0000999, 0}, true},
        {{0, 0}, {0.00008, 0.00008}, false},             // each coordinate below, the distance not
        {{100, 200, 1}, {100, 200, 2}, true},            // the flag takes no part
        {{-5.5, 3}, {-5.5, 3.00005}, true},
        {{1e6, 1e6}, {1e6 + 0.001, 1e6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << ", " << c.a.y << ") vs (" << c.b.x << ", " << c.b.y << ")");
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    // Not transitive: a == b and b == c, yet a != c.
    CDPoint a(0, 0), b(0.00006, 0), c(0.00012, 0);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == c);
    EXPECT_FALSE(a == c);
}

TEST(DPointTest, ArithmeticKeepsTheLeftFlag)
{
    const CDPoint a(6, 8, 5);
    const CDPoint b(2, -4, 7);
    struct Case {
        const char* name;
        CDPoint result;
        double x, y;
    };
    const Case cases[] = {
        {"a + b", a + b, 8, 4},
        {"a - b", a - b, 4, 12},
        {"a * 0.5", a * 0.5, 3, 4},
        {"a * -1.0 negates", a * -1.0, -6, -8},
        {"a / 2", a / 2.0, 3, 4},
        {"a * b component-wise", a * b, 12, -32},
        {"a / b component-wise", a / b, 3, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoint(c.result, c.x, c.y, 5);
    }

    CDPoint sum = a;
    CDPoint& returned = (sum += b);
    EXPECT_EQ(&returned, &sum);
    ExpectPoint(sum, 8, 4, 5);
    sum -= b;
    ExpectPoint(sum, 6, 8, 5);

    CDPoint assigned(1, 1, 5);
    assigned = b;
    ExpectPoint(assigned, 2, -4, 7);   // assignment takes the right operand's flag
}

// ---------------------------------------------------------------------------------------------
// CDPArray

TEST(DPArrayTest, AccessOutsideTheArrayThrows)
{
    PointPool pool;
    CDPArray array;
    EXPECT_EQ(array.AddPt(pool.Make(1, 1)), 0);
    EXPECT_EQ(array.AddPt(pool.Make(2, 2)), 1);
    for (int index : {-1, 2, 100}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(array.GetPt(index), CInvalidArgException);
        EXPECT_THROW(array.SetPt(index, pool.Make(0, 0)), CInvalidArgException);
    }
    CDPoint* replaced = array.GetPt(1);
    array.SetPt(1, pool.Make(9, 9));
    ExpectPoint(*replaced, 2, 2, 0);   // not deleted: the pool still owns it
    ExpectPoint(*array.GetPt(1), 9, 9, 0);
}

TEST(DPArrayTest, AppendingSharesThePoints)
{
    PointPool pool;
    CDPArray source;
    for (int i = 0; i < 4; i++)
        source.AddPt(pool.Make(i, 0));
    {
        CDPArray copy;
        copy.AddPt(pool.Make(-1, 0));
        EXPECT_EQ(copy.AddPt(&source, -1), 5);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(copy.GetPt(i + 1), source.GetPt(i));
        EXPECT_EQ(copy.AddPt(&source, 2), 7);
        EXPECT_EQ(copy.GetPt(6), source.GetPt(1));
        EXPECT_EQ(copy.AddPt(&source, 0), 7);
    }
    // The copy is gone; the points it shared are untouched (the sanitizer build would see otherwise).
    ExpectPoint(*source.GetPt(3), 3, 0, 0);

    CDPArray target;
    target.AddPt(pool.Make(7, 7));
    for (int n : {5, -2}) {
        SCOPED_TRACE(n);
        EXPECT_THROW(target.AddPt(&source, n), CInvalidArgException);
        EXPECT_EQ(target.GetSize(), 1) << "a bad count leaves the array as it was";
    }
    EXPECT_THROW(target.AddPt(nullptr, -1), CInvalidArgException);

    // Appending an array to itself doubles it.
    EXPECT_EQ(source.AddPt(&source, -1), 8);
    EXPECT_EQ(source.GetPt(5), source.GetPt(1));
}

TEST(DPArrayTest, DeleteAllDeletesEachPointOnce)
{
    CDPArray owner;
    CDPoint* shared = new CDPoint(1, 2, 0);
    owner.AddPt(shared);
    owner.AddPt(new CDPoint(3, 4, 0));
    owner.AddPt(shared);      // held twice: deleting it twice would corrupt the heap
    owner.AddPt(nullptr);
    CDPArray view;
    view.AddPt(&owner, -1);
    owner.DeleteItem();
    EXPECT_EQ(owner.GetSize(), 0);
    EXPECT_EQ(view.GetSize(), 4) << "other arrays keep their (now dangling) pointers; they must not delete them";
    view.RemoveAll();
    owner.DeleteAll();        // an empty array: nothing to do
}

TEST(DPArrayTest, SearchingByTheToleranceAndByDistance)
{
    PointPool pool;
    CDPArray array;
    CDPoint probe(0, 0);
    EXPECT_EQ(array.SerchNear(&probe), nullptr) << "empty array";
    EXPECT_EQ(array.Serch(&probe), -1);

    array.AddPt(pool.Make(5, 0));
    array.AddPt(pool.Make(0.00005, 0));
    array.AddPt(pool.Make(-3, 0));
    array.AddPt(pool.Make(0, 3));
    array.AddPt(pool.Make(0, 0));
    struct Case {
        CDPoint target;
        int serch;       // Serch: first equal by the tolerance
        int nearest;     // SerchNear: index of the nearest, the first of equally near ones
    };
    const Case cases[] = {
        {{0, 0}, 1, 4},
        {{5, 0.00001}, 0, 0},
        {{0, 1.5}, -1, 3},       // 0,3 and 0,0 at exactly 1.5; 0.00005,0 a hair farther
        {{-1.5, 1.5}, -1, 2},    // -3,0 and 0,3 are equally near: the lower index wins
        {{1e9, 0}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y);
        CDPoint target = c.target;
        EXPECT_EQ(array.Serch(&target), c.serch);
        EXPECT_EQ(array.SerchNear(&target), array.GetPt(c.nearest));
    }
    EXPECT_EQ(array.SerchNear(nullptr), nullptr);
    EXPECT_EQ(array.Serch(nullptr), -1);
}

TEST(DPArrayTest, SortingMovesContentsNotPointers)
{
    PointPool pool;
    CDPArray array;
    array.AddPt(pool.Make(9, 0, 9));
    array.AddPt(pool.Make(1, 0, 1));
    array.AddPt(pool.Make(5, 0, 5));
    array.AddPt(pool.Make(3, 0, 3));
    array.AddPt(pool.Make(-100, 0, 100));   // beyond n: not sorted
    std::vector<CDPoint*> before;
    for (int i = 0; i < array.GetSize(); i++)
        before.push_back(array.GetPt(i));
    CDPArray sharing;
    sharing.AddPt(&array, -1);

    CDPoint origin(0, 0);
    array.SortPoints(&origin, 4);
    const double expectedX[] = {1, 3, 5, 9, -100};
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(array.GetPt(i), before[i]) << "the pointers stay where they were";
        ExpectPoint(*array.GetPt(i), expectedX[i], 0, (int)(expectedX[i] < 0 ? 100 : expectedX[i]));
        EXPECT_EQ(sharing.GetPt(i)->x, expectedX[i]) << "an array sharing the points sees the new order";
    }

    // n below 2, or no reference point: nothing moves.
    CDPoint far(100, 0);
    array.SortPoints(&far, 1);
    array.SortPoints(nullptr, 4);
    EXPECT_EQ(array.GetPt(0)->x, 1);
    // n beyond the size: refused before anything moves.
    EXPECT_THROW(array.SortPoints(&far, 6), CInvalidArgException);
    EXPECT_EQ(array.GetPt(0)->x, 1);
    array.AddPt(nullptr);
    EXPECT_THROW(array.SortPoints(&far, 6), CInvalidArgException);
    EXPECT_EQ(array.GetPt(0)->x, 1);
}

TEST(DPArrayTest, SortingEqualDistancesKeepsTheFirstInPlace)
{
    PointPool pool;
    CDPArray array;
    array.AddPt(pool.Make(0, 2, 1));
    array.AddPt(pool.Make(2, 0, 2));
    array.AddPt(pool.Make(-2, 0, 3));
    CDPoint origin(0, 0);
    array.SortPoints(&origin, 3);
    // Only a strictly smaller distance exchanges.
    EXPECT_EQ(array.GetPt(0)->flag, 1);
    EXPECT_EQ(array.GetPt(1)->flag, 2);
    EXPECT_EQ(array.GetPt(2)->flag, 3);
}

// The exchange sort the entities order their cut points with: by any key, slots without a point stay
// where they are and the points around them are still ordered.
TEST(DPArrayTest, SortingByAKeyPassesOverEmptySlots)
{
    PointPool pool;
    CDPArray array;
    array.AddPt(pool.Make(0, 3, 3));
    array.AddPt(nullptr);
    array.AddPt(pool.Make(0, 1, 1));
    array.AddPt(pool.Make(0, 2, 2));
    SortPointContents(array, array.GetSize(), [](const CDPoint& p) { return p.y; });
    EXPECT_EQ(array.GetPt(0)->flag, 1);
    EXPECT_EQ(array.GetPt(1), nullptr);
    EXPECT_EQ(array.GetPt(2)->flag, 2);
    EXPECT_EQ(array.GetPt(3)->flag, 3);
}

TEST(DPArrayTest, FlagsSetAndSelected)
{
    PointPool pool;
    CDPArray array;
    for (int flag : {0, 2, 2, 1})
        array.AddPt(pool.Make(flag, flag, flag));
    CDPArray out;
    out.AddPt(pool.Make(42, 42));   // emptied first
    EXPECT_EQ(array.GetFlagMatching(&out, 2), 2);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out.GetPt(0), array.GetPt(1));
    EXPECT_EQ(out.GetPt(1), array.GetPt(2));
    EXPECT_EQ(array.GetFlagMatching(&out, 7), 0);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_THROW(array.GetFlagMatching(nullptr, 0), CInvalidArgException);

    // Selecting into the array itself keeps the matching points.
    CDPArray self;
    self.AddPt(&array, -1);
    EXPECT_EQ(self.GetFlagMatching(&self, 2), 2);
    EXPECT_EQ(self.GetPt(1), array.GetPt(2));

    array.SetFlag(6);
    for (int i = 0; i < array.GetSize(); i++)
        EXPECT_EQ(array.GetPt(i)->GetFlag(), 6);
    EXPECT_EQ(array.GetFlagMatching(&out, 6), 4);
}
