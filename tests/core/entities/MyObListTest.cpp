// Tests of the entity list as a container: it refers to its entities and deletes them only when told.
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An entity that knows how many of its kind are alive.
class CountedStroke : public CStroke {
public:
    explicit CountedStroke(int group = 0) : CStroke(0, 0, 100, group) { ++alive; }
    ~CountedStroke() override { --alive; }
    static int alive;
};
int CountedStroke::alive = 0;

// A list that knows when it is destroyed.
class WatchedList : public CMyObList {
public:
    explicit WatchedList(bool* destroyed) : m_destroyed(destroyed) {}
    ~WatchedList() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

// The group ids of the list's entries from the head, -1 for a null entry.
std::vector<int> Groups(const CMyObList& list)
{
    std::vector<int> groups;
    POSITION position = list.GetHeadPosition();
    while (position) {
        auto* stroke = static_cast<CStroke*>(list.GetNext(position));
        groups.push_back(stroke ? stroke->GetGroupID() : -1);
    }
    return groups;
}

class MyObListTest : public ::testing::Test {
protected:
    void SetUp() override { CountedStroke::alive = 0; }
    void TearDown() override { EXPECT_EQ(CountedStroke::alive, 0) << "entities leaked"; }
};

} // namespace

TEST_F(MyObListTest, DestroyingAListLeavesItsEntitiesAlive)
{
    CountedStroke a(1), b(2);
    {
        CMyObList list;
        list.AddTail(&a);
        list.AddTail(&b);
    }
    EXPECT_EQ(CountedStroke::alive, 2);
}

TEST_F(MyObListTest, DeleteAllDeletesTheEntitiesAndEmptiesTheList)
{
    CMyObList list;
    list.AddTail(new CountedStroke(1));
    list.AddTail((CObject*)nullptr);               // a null entry is only removed
    list.AddTail(new CountedStroke(2));
    EXPECT_EQ(CountedStroke::alive, 2);
    list.DeleteAll();
    EXPECT_EQ(CountedStroke::alive, 0);
    EXPECT_TRUE(list.IsEmpty());
    list.DeleteAll();                      // an empty list stays empty
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(MyObListTest, AddTailListGivesAwayOrShares)
{
    struct Case {
        int del;
        bool wantOtherDeleted;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        CMyObList list;
        list.AddTail(new CountedStroke(1));
        bool otherDestroyed = false;
        auto* other = new WatchedList(&otherDestroyed);
        other->AddTail(new CountedStroke(2));
        other->AddTail(new CountedStroke(3));

        list.AddTailList(other, c.del);
        EXPECT_EQ(Groups(list), (std::vector<int>{1, 2, 3})) << c.del;
        EXPECT_EQ(otherDestroyed, c.wantOtherDeleted) << c.del;
        if (!c.wantOtherDeleted) {
            // Both lists refer to the same entities: only one of them may delete them.
            EXPECT_EQ(Groups(*other), (std::vector<int>{2, 3}));
            EXPECT_EQ(other->GetFirstStroke(), list.GetAt(list.FindIndex(1)));
            delete other;
        }
        list.DeleteAll();
    }
}

TEST_F(MyObListTest, AddTailListOfNothingOrOfItselfChangesNothing)
{
    CMyObList list;
    list.AddTail(new CountedStroke(1));
    list.AddTailList(nullptr, 1);
    list.AddTailList(&list, 1);            // would otherwise delete itself, or hold its entities twice
    list.AddTailList(&list, 0);
    EXPECT_EQ(Groups(list), (std::vector<int>{1}));
    CMyObList empty;
    list.AddTailList(&empty, 0);
    EXPECT_EQ(Groups(list), (std::vector<int>{1}));
    list.DeleteAll();
}

TEST_F(MyObListTest, FirstStroke)
{
    CMyObList list;
    EXPECT_EQ(list.GetFirstStroke(), nullptr);
    CountedStroke a(1), b(2);
    list.AddTail(&a);
    list.AddTail(&b);
    EXPECT_EQ(list.GetFirstStroke(), &a);
    list.AddHead(&b);
    EXPECT_EQ(list.GetFirstStroke(), &b);
}

TEST_F(MyObListTest, IsTheSerialClassOfEntityLists)
{
    CRuntimeClass* cls = RUNTIME_CLASS(CMyObList);
    EXPECT_STREQ(cls->m_lpszClassName, "CMyObList");
    EXPECT_EQ(cls->m_wSchema, 1u);
    EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CObList)));
    EXPECT_EQ(CRuntimeClass::FromName("CMyObList"), cls);
    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CMyObList)));
    EXPECT_TRUE(static_cast<CMyObList*>(made)->IsEmpty());
    delete made;

    EXPECT_STREQ(RUNTIME_CLASS(CStroke)->m_lpszClassName, "CStroke");
    EXPECT_EQ(RUNTIME_CLASS(CStroke)->m_wSchema, 1u);
    EXPECT_EQ(CRuntimeClass::FromName("CStroke"), RUNTIME_CLASS(CStroke));
}
