// The collections: array growth, insertion and removal, list positions, out-of-range access, and the
// archive records of the stored collections byte by byte.
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

using namespace archive_test;

namespace {

// The range runs from the raw data pointer. An empty array has a null pointer and size 0, which
// gives an empty vector.
std::vector<int> Contents(const CArray<int, int>& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

// GetNext returns the value at pos and moves pos on, to null after the tail, which ends the loop.
// The cast undoes the packing done by P.
std::vector<int> Contents(const CPtrList& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back((int)(intptr_t)list.GetNext(pos));
    return out;
}

// This walks the links from tail to head. Compared with Contents, it shows a previous link that an
// edit left wrong although the forward order is right.
std::vector<int> ContentsBackwards(const CPtrList& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        out.push_back((int)(intptr_t)list.GetPrev(pos));
    return out;
}

// The number itself is carried in the pointer and must never be dereferenced. P(0) is a null
// pointer, so lists here also hold null as an ordinary value.
void* P(int value)
{
    return (void*)(intptr_t)value;
}

void Fill(CArray<int, int>& array, std::initializer_list<int> values)
{
    array.RemoveAll();
    for (int v : values)
        array.Add(v);
}

TEST(CollectionsTest, ArrayEditing)
{
    struct Case {
        const char* name;
        std::function<void(CArray<int, int>&)> edit;
        std::vector<int> expected;
    };
    // Each edit starts from {1, 2, 3}. Writing or inserting beyond the end fills the gap with
    // zeros: SetAtGrow(5, 9) gives size 6 with zeros at 3 and 4. Inserting the array into itself
    // at 1 must use its contents from before the edit, giving 1, then 1, 2, 3, then 2, 3.
    const Case cases[] = {
        {"SetSize grows with zeros", [](auto& a) { a.SetSize(5, 8); }, {1, 2, 3, 0, 0}},
        {"SetSize shrinks", [](auto& a) { a.SetSize(1); }, {1}},
        {"SetAtGrow past the end", [](auto& a) { a.SetAtGrow(5, 9); }, {1, 2, 3, 0, 0, 9}},
        {"SetAtGrow inside", [](auto& a) { a.SetAtGrow(1, 9); }, {1, 9, 3}},
        {"InsertAt front, twice", [](auto& a) { a.InsertAt(0, 7, 2); }, {7, 7, 1, 2, 3}},
        {"InsertAt end", [](auto& a) { a.InsertAt(3, 7); }, {1, 2, 3, 7}},
        {"InsertAt past the end", [](auto& a) { a.InsertAt(5, 7); }, {1, 2, 3, 0, 0, 7}},
        {"InsertAt an array", [](auto& a) {
             CArray<int, int> other;
             Fill(other, {8, 9});
             a.InsertAt(1, &other);
         }, {1, 8, 9, 2, 3}},
        {"InsertAt the array itself", [](auto& a) { a.InsertAt(1, &a); }, {1, 1, 2, 3, 2, 3}},
        {"RemoveAt middle", [](auto& a) { a.RemoveAt(1); }, {1, 3}},
        {"RemoveAt a range to the end", [](auto& a) { a.RemoveAt(1, 2); }, {1}},
        {"RemoveAt nothing", [](auto& a) { a.RemoveAt(3, 0); }, {1, 2, 3}},
        {"Append itself", [](auto& a) { EXPECT_EQ(a.Append(a), 3); }, {1, 2, 3, 1, 2, 3}},
        {"Copy", [](auto& a) {
             CArray<int, int> other;
             Fill(other, {4});
             a.Copy(other);
         }, {4}},
        {"element reference", [](auto& a) {
             a.ElementAt(0) = 5;
             a[2] += 10;
         }, {5, 2, 13}},
        {"Add an element of the array itself", [](auto& a) {
             // The hundred additions take the array from 3 to 103 elements, so its storage has to
             // grow on the way. Cutting it to 4 keeps the originals and the first added copy of
             // a[0], which is enough to compare.
             for (int i = 0; i < 100; i++)
                 a.Add(a[0]);
             a.SetSize(4);
         }, {1, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CArray<int, int> array;
        Fill(array, {1, 2, 3});
        c.edit(array);
        EXPECT_EQ(Contents(array), c.expected);
        EXPECT_EQ(array.GetUpperBound(), (int)c.expected.size() - 1);
    }
}

// With three elements, 3 is the first invalid index for access, and RemoveAt(2, 2) would need
// elements 2 and 3. A refused call must also leave the contents as they were, so arguments have to
// be checked before anything is changed. Inserting zero copies is refused, whereas removing zero
// elements at the end is accepted by the editing test.
TEST(CollectionsTest, ArrayOutOfRangeThrows)
{
    const std::pair<const char*, std::function<void(CArray<int, int>&)>> cases[] = {
        {"GetAt -1", [](auto& a) { a.GetAt(-1); }},
        {"GetAt size", [](auto& a) { a.GetAt(3); }},
        {"SetAt size", [](auto& a) { a.SetAt(3, 0); }},
        {"ElementAt size", [](auto& a) { a.ElementAt(3); }},
        {"operator[] size", [](auto& a) { a[3]; }},
        {"SetSize negative", [](auto& a) { a.SetSize(-1); }},
        {"SetAtGrow negative", [](auto& a) { a.SetAtGrow(-1, 0); }},
        {"InsertAt negative", [](auto& a) { a.InsertAt(-1, 0); }},
        {"InsertAt zero times", [](auto& a) { a.InsertAt(0, 0, 0); }},
        {"InsertAt null array", [](auto& a) { a.InsertAt(0, nullptr); }},
        {"RemoveAt past the end", [](auto& a) { a.RemoveAt(2, 2); }},
        {"RemoveAt negative", [](auto& a) { a.RemoveAt(-1); }},
        {"RemoveAt negative count", [](auto& a) { a.RemoveAt(0, -1); }},
    };
    for (const auto& [name, use] : cases) {
        SCOPED_TRACE(name);
        CArray<int, int> array;
        Fill(array, {1, 2, 3});
        EXPECT_THROW(use(array), CInvalidArgException);
        EXPECT_EQ(Contents(array), (std::vector<int>{1, 2, 3}));
    }
}

TEST(CollectionsTest, TypedArraysShareTheArrayBehaviour)
{
    CStringArray names;
    names.Add("a");
    names.Add(CString("b"));
    // Inserting at 0 shifts the others up, so the order becomes z, a, b and "b" is found at index
    // 2.
    names.InsertAt(0, "z");
    EXPECT_TRUE(names[0] == "z" && names[2] == "b");
    CPtrArray pointers;
    pointers.SetSize(2);
    EXPECT_EQ(pointers[1], nullptr);
    EXPECT_THROW(pointers.GetAt(2), CInvalidArgException);
    CUIntArray numbers;
    // Setting index 2 of an empty array creates three elements, the first two of them zero.
    numbers.SetAtGrow(2, 7u);
    EXPECT_EQ(numbers.GetSize(), 3);
    EXPECT_EQ(numbers[0], 0u);
}

// One edit of an array, applied alike to a CArray and to a std::vector that models it.
struct ArrayStep {
    // The meaning of index and count depends on the kind. For kAddOwn, index is the element copied
    // and count the number of repeats; for kSetSize, count is the new size; for kCopyFrom, it is
    // the length of the source array. Kinds that need neither leave both at 0.
    enum Kind { kAdd, kAddOwn, kSetSize, kInsert, kInsertSelf, kAppendSelf, kRemove, kFreeExtra, kRemoveAll, kCopyFrom };
    Kind kind;
    int index = 0;
    int count = 0;
};

// A plain structure of three words: its arrays take the pooled storage too.
struct Triple {
    double x;
    double y;
    int flag;
    // The doubles are compared exactly. That works because Make gives them halves and quarters,
    // which binary floating point holds without rounding, and the arrays only copy them.
    bool operator==(const Triple&) const = default;
};

// A distinct value of each type for every number (the value-initialised one for none of them).
template <class T>
T Make(int n)
{
    // Each branch must compile only for its own type, hence if constexpr. Number 2 becomes
    // "element 2", or {2.5, -2.25, 2}, or 3 for the plain types. The remainder keeps plain values
    // within 1 to 250, so they fit a BYTE and are never 0, which would look like a
    // value-initialised element; number 250 wraps back to 1.
    if constexpr (std::is_same_v<T, CString>) {
        CString text;
        text.Format("element %d", n);
        return text;
    } else if constexpr (std::is_same_v<T, Triple>) {
        return Triple{n + 0.5, -n - 0.25, n};
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<T>((std::intptr_t)(n % 250 + 1));
    } else {
        return (T)(n % 250 + 1);
    }
}

// The array and the model must hold the same elements on entry, and the caller compares them again
// afterwards. The serial is the first number passed to Make, so both sides receive equal values
// without sharing any storage.
template <class T>
void Apply(const ArrayStep& step, int serial, CArray<T>& array, std::vector<T>& model)
{
    switch (step.kind) {
    case ArrayStep::kAdd:
        for (int i = 0; i < step.count; ++i) {
            // Add returns the index of the new element, which is the model's size before its own
            // push_back. The order of these two lines therefore matters.
            EXPECT_EQ(array.Add(Make<T>(serial + i)), (int)model.size());
            model.push_back(Make<T>(serial + i));
        }
        break;
    case ArrayStep::kAddOwn:   // an element of the array itself, while the array grows
        for (int i = 0; i < step.count; ++i) {
            // The source element lies in the storage that this very addition may have to replace,
            // so its value must survive the move. The index has to be valid already, as in the
            // case that adds two elements first and then repeats element 1.
            array.Add(array[step.index]);
            model.push_back(T(model[(size_t)step.index]));
        }
        break;
    case ArrayStep::kSetSize:
        array.SetSize(step.count);
        // A growing std::vector value-initialises the new elements, which is what the array is
        // expected to do: zeros, null pointers or empty strings.
        model.resize((size_t)step.count);
        break;
    case ArrayStep::kInsert:
        array.InsertAt(step.index, Make<T>(serial), step.count);
        // std::vector cannot insert beyond its end, so the gap is filled first. With 4 elements
        // and index 6, the model grows to 6 and the new values then start at 6.
        if (step.index >= (int)model.size())
            model.resize((size_t)step.index);
        model.insert(model.begin() + step.index, (size_t)step.count, Make<T>(serial));
        break;
    case ArrayStep::kInsertSelf: {
        array.InsertAt(step.index, &array);
        // A vector may not insert a range of its own elements, so a copy serves as the source. It
        // is taken before the padding, as the array inserts only its former contents: two elements
        // inserted at 5 give the two, three value-initialised ones and the two again.
        const std::vector<T> copy = model;
        if (step.index > (int)model.size())
            model.resize((size_t)step.index);
        model.insert(model.begin() + step.index, copy.begin(), copy.end());
        break;
    }
    case ArrayStep::kAppendSelf: {
        // Append returns the index of the first appended element, that is the old size. The model
        // still has that size here, because it grows only afterwards.
        EXPECT_EQ(array.Append(array), (int)model.size());
        const std::vector<T> copy = model;
        model.insert(model.end(), copy.begin(), copy.end());
        break;
    }
    case ArrayStep::kRemove:
        array.RemoveAt(step.index, step.count);
        model.erase(model.begin() + step.index, model.begin() + step.index + step.count);
        break;
    case ArrayStep::kFreeExtra:
        // Only spare capacity may change, so the model has no counterpart and the comparison after
        // the step expects identical contents.
        array.FreeExtra();
        break;
    case ArrayStep::kRemoveAll:
        array.RemoveAll();
        model.clear();
        break;
    case ArrayStep::kCopyFrom: {
        CArray<T> other;
        // Only the model is cleared here. The array keeps its old elements until Copy, which must
        // replace them whether the source is longer, shorter or empty.
        model.clear();
        for (int i = 0; i < step.count; ++i) {
            other.Add(Make<T>(serial + i));
            model.push_back(Make<T>(serial + i));
        }
        array.Copy(other);
        break;
    }
    }
}

// Runs every case on arrays of T, the sizes measured from the number of elements whose storage still
// comes from the pools, and compares the array with its model after every step.
template <class T>
void ExpectEditsAcrossThePooledSize()
{
    // n is the largest number of elements that fits in kArrayPooledBytes, so n + 1 is the first
    // size beyond it. Dividing by the element size lets the same steps cross the boundary for
    // every T.
    const int n = (int)(kArrayPooledBytes / sizeof(T));
    using S = ArrayStep;
    // The braces hold kind, index and count. The insertion case shows the sizes: n - 1 elements
    // plus 3 make n + 2; inserting 2 at n + 5 adds a gap of three and gives n + 7; one more makes
    // n + 8; removing n leaves 8, back within the pooled size; the last step adds 2n and crosses
    // it again.
    const std::pair<const char*, std::vector<ArrayStep>> cases[] = {
        {"filled one at a time past the pooled size, then emptied",
         {{S::kAdd, 0, n + 1}, {S::kRemove, 0, n}, {S::kRemove, 0, 1}, {S::kAdd, 0, 2}}},
        {"set past the pooled size and back, FreeExtra on each side",
         {{S::kSetSize, 0, 2 * n}, {S::kFreeExtra}, {S::kAdd, 0, 1}, {S::kSetSize, 0, n / 2}, {S::kFreeExtra},
          {S::kAdd, 0, 3}, {S::kSetSize, 0, 1}, {S::kFreeExtra}}},
        {"SetSize 0 and back gives value-initialised elements",
         {{S::kAdd, 0, n + 2}, {S::kSetSize, 0, 0}, {S::kSetSize, 0, n + 2}, {S::kRemoveAll}, {S::kFreeExtra},
          {S::kSetSize, 0, 3}, {S::kSetSize, 0, 0}, {S::kFreeExtra}, {S::kAdd, 0, 1}}},
        {"insertions across the pooled size",
         {{S::kAdd, 0, n - 1}, {S::kInsert, 1, 3}, {S::kInsert, n + 5, 2}, {S::kInsert, 0, 1},
          {S::kRemove, 2, n}, {S::kInsert, 1, 2 * n}}},
        {"the array inserted into and appended to itself",
         {{S::kAdd, 0, n / 2 + 1}, {S::kInsertSelf, 1}, {S::kAppendSelf}, {S::kInsertSelf, 0},
          {S::kRemoveAll}, {S::kAdd, 0, 2}, {S::kInsertSelf, 5}}},
        {"an element of itself added while the storage moves", {{S::kAdd, 0, 2}, {S::kAddOwn, 1, n + 3}}},
        {"a copy of a larger array, then of a smaller one",
         {{S::kAdd, 0, 3}, {S::kCopyFrom, 0, 2 * n}, {S::kCopyFrom, 0, 3}, {S::kAdd, 0, 1}, {S::kCopyFrom, 0, 0}}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        CArray<T> array;
        std::vector<T> model;
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            Apply(steps[i], 1000 * (int)i, array, model);
            // The sizes are asserted first because the loop below indexes the model by the array's
            // size and would read past its end if the array were longer.
            ASSERT_EQ(array.GetSize(), (int)model.size());
            // The data pointer must be null exactly when there are no elements, also after a large
            // array has been emptied by SetSize, RemoveAt or RemoveAll.
            EXPECT_EQ(array.GetData() == nullptr, model.empty());
            for (int k = 0; k < array.GetSize(); ++k)
                ASSERT_TRUE(array[k] == model[(size_t)k]) << k;
        }
    }
}

TEST(CollectionsTest, ArrayEditsAcrossThePooledSize)
{
    // The types cover elements of one, four and eight bytes, a larger structure, and strings that
    // need real construction and destruction. A failed ASSERT leaves only the helper for that
    // type, so the following types still run.
    ExpectEditsAcrossThePooledSize<BYTE>();
    ExpectEditsAcrossThePooledSize<int>();
    ExpectEditsAcrossThePooledSize<double>();
    ExpectEditsAcrossThePooledSize<void*>();
    ExpectEditsAcrossThePooledSize<Triple>();
    ExpectEditsAcrossThePooledSize<CString>();
}

// A small array filled one element at a time keeps no room beyond the pools' 8-byte slot; a larger one
// doubles, and FreeExtra takes the spare room back. The array itself is a pointer and two ints.
TEST(CollectionsTest, SmallArraysKeepNoSpareRoom)
{
    struct Case {
        const char* name;
        size_t elementBytes;
        int adds;
        int shrinkTo;
        size_t capacity;          // after the adds
        size_t capacityShrunk;    // after shrinking to shrinkTo and FreeExtra
    };
    // Small sizes are rounded up to 8-byte slots: five ints take 20 bytes, the slot has 24, so the
    // capacity is 6. Thirty-two pointers still fit exactly, while the thirty-third doubles the
    // room to 64 and a thousand end at 1024. Shrinking gives exact room again, apart from the same
    // rounding.
    const Case cases[] = {
        {"two pointers", 8, 2, 2, 2, 2},
        {"four pointers", 8, 4, 1, 4, 1},
        {"five ints fill a 24-byte slot", 4, 5, 5, 6, 6},
        {"three bytes fill an 8-byte slot", 1, 3, 0, 8, 0},
        {"the most pointers the pools hold", 8, 32, 3, 32, 3},
        {"one more doubles", 8, 33, 33, 64, 33},
        {"far beyond", 8, 1000, 40, 1024, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The storage is passed by value, so each call works on its own empty instance. T is read
        // from operator[] with its reference removed, which lets one body serve all three element
        // types.
        auto check = [&](auto storage) {
            using T = std::remove_reference_t<decltype(storage[0])>;
            for (int i = 0; i < c.adds; ++i)
                storage.push_back(T(1));
            EXPECT_EQ(storage.capacity(), c.capacity);
            storage.resize((size_t)c.shrinkTo);
            storage.shrink_to_fit();
            EXPECT_EQ(storage.capacity(), c.capacityShrunk);
            EXPECT_EQ(storage.data() == nullptr, c.shrinkTo == 0);
        };
        if (c.elementBytes == 1)
            check(CPlainArrayStorage<BYTE>());
        else if (c.elementBytes == 4)
            check(CPlainArrayStorage<int>());
        else
            check(CPlainArrayStorage<void*>());
    }
    // With 8-byte pointers this is 24 bytes, of which the data pointer and the two 4-byte counters
    // take 16. Adding a field to the arrays can break the equality.
    EXPECT_EQ(sizeof(CPtrArray), 3 * sizeof(void*));
    EXPECT_EQ(sizeof(CArray<double>), 3 * sizeof(void*));
}

TEST(CollectionsTest, ListEditing)
{
    struct Case {
        const char* name;
        std::function<void(CPtrList&)> edit;
        std::vector<int> expected;
    };
    // FindIndex counts from zero, so on {1, 2, 3} FindIndex(1) is the position of the value 2. A
    // null position is legal for the two insertions and stands for the near end: the head for
    // InsertBefore, the tail for InsertAfter.
    const Case cases[] = {
        {"AddHead", [](auto& l) { l.AddHead(P(0)); }, {0, 1, 2, 3}},
        {"AddTail", [](auto& l) { l.AddTail(P(4)); }, {1, 2, 3, 4}},
        {"InsertBefore the head", [](auto& l) { l.InsertBefore(l.GetHeadPosition(), P(9)); }, {9, 1, 2, 3}},
        {"InsertBefore the middle", [](auto& l) { l.InsertBefore(l.FindIndex(1), P(9)); }, {1, 9, 2, 3}},
        {"InsertBefore null is AddHead", [](auto& l) { l.InsertBefore(nullptr, P(9)); }, {9, 1, 2, 3}},
        {"InsertAfter the tail", [](auto& l) { l.InsertAfter(l.GetTailPosition(), P(9)); }, {1, 2, 3, 9}},
        {"InsertAfter the middle", [](auto& l) { l.InsertAfter(l.FindIndex(1), P(9)); }, {1, 2, 9, 3}},
        {"InsertAfter null is AddTail", [](auto& l) { l.InsertAfter(nullptr, P(9)); }, {1, 2, 3, 9}},
        {"RemoveAt the head", [](auto& l) { l.RemoveAt(l.GetHeadPosition()); }, {2, 3}},
        {"RemoveAt the middle", [](auto& l) { l.RemoveAt(l.FindIndex(1)); }, {1, 3}},
        {"RemoveAt the tail", [](auto& l) { l.RemoveAt(l.GetTailPosition()); }, {1, 2}},
        {"RemoveHead", [](auto& l) { EXPECT_EQ(l.RemoveHead(), P(1)); }, {2, 3}},
        {"RemoveTail", [](auto& l) { EXPECT_EQ(l.RemoveTail(), P(3)); }, {1, 2}},
        {"SetAt", [](auto& l) { l.SetAt(l.FindIndex(2), P(7)); }, {1, 2, 7}},
        {"AddTail a list", [](auto& l) {
             CPtrList other;
             other.AddTail(P(4));
             other.AddTail(P(5));
             l.AddTail(&other);
         }, {1, 2, 3, 4, 5}},
        {"AddHead a list", [](auto& l) {
             CPtrList other;
             other.AddTail(P(4));
             other.AddTail(P(5));
             // The added list keeps its own order in front of the old elements: 4, 5, not 5, 4 as
             // two separate AddHead calls would give.
             l.AddHead(&other);
         }, {4, 5, 1, 2, 3}},
        {"MoveTail a list, whose positions then are this list's", [](auto& l) {
             CPtrList other;
             other.AddTail(P(4));
             // This position is taken while the node belongs to the other list. After MoveTail the
             // same position must work in the receiving list, which removes the 5 through it and
             // ends as 1, 2, 3, 4, 6.
             POSITION moved = other.AddTail(P(5));
             other.AddTail(P(6));
             l.MoveTail(&other);
             EXPECT_TRUE(other.IsEmpty());
             EXPECT_EQ(other.GetHeadPosition(), nullptr);
             l.RemoveAt(moved);
             // The receiving list's tail is now the moved 6. Its former owner must refuse that
             // position, so ownership has to pass along with the nodes.
             EXPECT_THROW(other.RemoveAt(l.GetTailPosition()), CInvalidArgException);
             other.AddTail(P(9));   // the emptied list still works
             EXPECT_EQ(Contents(other), std::vector<int>{9});
         }, {1, 2, 3, 4, 6}},
        {"MoveTail the list itself, or an empty list", [](auto& l) {
             CPtrList empty;
             // Moving a list onto itself must change nothing; appending its nodes and then
             // emptying the source would lose them all. An empty source must not disturb the tail
             // either.
             l.MoveTail(&l);
             l.MoveTail(&empty);
         }, {1, 2, 3}},
        {"MoveTail into an emptied list, then add", [](auto& l) {
             CPtrList other;
             other.AddTail(P(4));
             // With no tail to link to, the moved node has to become both head and tail. The
             // following AddTail shows that the tail was set, since 5 must come after 4.
             l.RemoveAll();
             l.MoveTail(&other);
             l.AddTail(P(5));
         }, {4, 5}},
        {"AddTail the list itself", [](auto& l) { l.AddTail(&l); }, {1, 2, 3, 1, 2, 3}},
        {"AddHead the list itself", [](auto& l) { l.AddHead(&l); }, {1, 2, 3, 1, 2, 3}},
        {"RemoveAll", [](auto& l) { l.RemoveAll(); }, {}},
        {"remove all one by one, then add", [](auto& l) {
             // Removing the last node must clear both ends of the list, or the AddHead below would
             // link to a removed node.
             while (!l.IsEmpty())
                 l.RemoveTail();
             l.AddHead(P(8));
         }, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtrList list;
        for (int v : {1, 2, 3})
            list.AddTail(P(v));
        c.edit(list);
        EXPECT_EQ(Contents(list), c.expected);
        // The expected values reversed are what a walk from the tail must give, so each case
        // checks the links in both directions.
        std::vector<int> backwards(c.expected.rbegin(), c.expected.rend());
        EXPECT_EQ(ContentsBackwards(list), backwards);
        EXPECT_EQ(list.GetCount(), (int)c.expected.size());
        EXPECT_EQ(list.GetSize(), list.GetCount());
    }
}

// Many nodes of a list whose values own memory: removed ones are taken again by later additions, and
// moving the list to another keeps every value and its order.
TEST(CollectionsTest, LongListsReuseAndMoveTheirNodes)
{
    CStringList first(4);
    std::vector<CString> expected;
    for (int i = 0; i < 3000; ++i)
        first.AddTail(CString(std::to_string(i).c_str()) + " a text longer than a short string holds");
    // This removes every second element: the first is removed, the next is skipped, and so on. Of
    // 3000 texts the 1500 with odd numbers remain. The position is advanced before RemoveAt
    // because a removed node can no longer lead to its successor.
    for (POSITION pos = first.GetHeadPosition(); pos != nullptr;) {
        POSITION at = pos;
        first.GetNext(pos);
        first.RemoveAt(at);
        if (pos != nullptr)
            first.GetNext(pos);
    }
    // These additions follow 1500 removals, so there are enough freed nodes for all of them. They
    // bring the count to 1500 + 1000 = 2500, with "-999" at the head.
    for (int i = 0; i < 1000; ++i)
        first.AddHead(CString(std::to_string(-i).c_str()));
    // The order is recorded before the move, since the first list is empty afterwards.
    for (POSITION pos = first.GetHeadPosition(); pos != nullptr;)
        expected.push_back(first.GetNext(pos));
    ASSERT_EQ(first.GetCount(), 2500);

    CStringList second;
    second.AddTail("head");
    second.MoveTail(&first);
    EXPECT_TRUE(first.IsEmpty());
    ASSERT_EQ(second.GetCount(), 2501);
    std::vector<CString> moved;
    // Index 1 skips the "head" element that the second list already had, so the rest must equal
    // the recorded values one for one.
    for (POSITION pos = second.FindIndex(1); pos != nullptr;)
        moved.push_back(second.GetNext(pos));
    EXPECT_EQ(moved, expected);
    // Taking nodes off one at a time down to the original element, then adding another, shows that
    // the joined list still keeps its tail right.
    while (second.GetCount() > 1)
        second.RemoveTail();
    second.AddTail("tail");
    EXPECT_TRUE(second.GetHead() == "head");
    EXPECT_TRUE(second.GetTail() == "tail");
}

TEST(CollectionsTest, ListSearching)
{
    CPtrList list;
    POSITION first = list.AddTail(P(5));
    list.AddTail(P(6));
    POSITION third = list.AddTail(P(5));
    EXPECT_EQ(list.Find(P(5)), first);
    // The search starts after the given position, not at it. From the first 5 it therefore finds
    // the third element, and from the third it finds nothing.
    EXPECT_EQ(list.Find(P(5), first), third);
    EXPECT_EQ(list.Find(P(5), third), nullptr);
    EXPECT_EQ(list.Find(P(7)), nullptr);
    EXPECT_EQ(list.FindIndex(2), third);
    // An index outside the list, above or below, yields null instead of an exception, so callers
    // have to test the result before using it.
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.GetHead(), P(5));
    EXPECT_EQ(list.GetTail(), P(5));
    EXPECT_EQ(list.GetAt(list.FindIndex(1)), P(6));

    CStringList names;
    names.AddTail("b");
    names.AddHead("a");
    // Strings are found by their text: the literal passed here is not the stored object, yet it
    // matches.
    EXPECT_NE(names.Find("b"), nullptr);
    EXPECT_TRUE(names.GetHead() == "a");
}

TEST(CollectionsTest, ListMisuseThrows)
{
    CPtrList other;
    // This is a valid position, but of another list. The lists under test must recognise that it
    // is not theirs.
    POSITION foreign = other.AddTail(P(1));
    // Every case runs on a fresh, empty list. The cast on the null list selects the overload that
    // adds a whole list; an uncast null could be taken as a void* element, which is a legal value.
    const std::pair<const char*, std::function<void(CPtrList&)>> cases[] = {
        {"GetHead of an empty list", [](auto& l) { l.GetHead(); }},
        {"GetTail of an empty list", [](auto& l) { l.GetTail(); }},
        {"RemoveHead of an empty list", [](auto& l) { l.RemoveHead(); }},
        {"RemoveTail of an empty list", [](auto& l) { l.RemoveTail(); }},
        {"GetAt null", [](auto& l) { l.GetAt(nullptr); }},
        {"GetNext null", [](auto& l) {
             // GetNext advances its argument through a reference, so the null has to be in a
             // variable.
             POSITION pos = nullptr;
             l.GetNext(pos);
         }},
        {"RemoveAt null", [](auto& l) { l.RemoveAt(nullptr); }},
        {"RemoveAt a position of another list", [&](auto& l) { l.RemoveAt(foreign); }},
        {"InsertAfter a position of another list", [&](auto& l) { l.InsertAfter(foreign, P(2)); }},
        {"AddTail a null list", [](auto& l) { l.AddTail((CPtrList*)nullptr); }},
        {"MoveTail a null list", [](auto& l) { l.MoveTail(nullptr); }},
    };
    for (const auto& [name, use] : cases) {
        SCOPED_TRACE(name);
        CPtrList list;
        EXPECT_THROW(use(list), CInvalidArgException);
    }
    // The refused calls must not have removed the foreign node or linked a new one to it.
    EXPECT_EQ(other.GetCount(), 1);
}

class CollectionsArchiveTest : public ::testing::Test {
protected:
    // TearDown runs after the test body, even when an ASSERT ended it early. Test objects on the
    // stack have by then been destroyed and have left the set, so only objects from the heap, such
    // as those created by loading, remain to be deleted.
    void TearDown() override { DeleteLiveObjects(); }
};

TEST_F(CollectionsArchiveTest, ObjectListAndArrayRecords)
{
    CArcTestItem a(1, "x"), b(2, "");
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    list.AddTail((CObject*)nullptr);
    CObArray array;
    array.Add(&b);
    array.Add(&a);
    // Both collections go into one archive, so the array can refer back to objects that the list
    // has already written.
    Bytes bytes = Stored([&](CArchive& ar) {
        list.Serialize(ar);
        array.Serialize(ar);
    });
    // A class met for the first time is written as the mark 0xFFFF, its schema 1, the length 12 of
    // its name and the name.
    Bytes itemClass = Le16(0xFFFF) + Le16(1) + Le16(12) + Chars("CArcTestItem");
    // Classes and objects share one numbering: the class takes 1, a takes 2 and b takes 3. The
    // second item names its class as 0x8001, the high bit marking a class. After that only numbers
    // are needed: 2 for a again, 0 for null, then the array's count of 2 with 3 and 2.
    Bytes expected = Le16(4) + itemClass + Le32(1) + Bytes{1, 'x'} + Le16(0x8001) + Le32(2) + Bytes{0} +
                     Le16(0x0002) + Le16(0x0000) + Le16(2) + Le16(0x0003) + Le16(0x0002);
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        CObList list;
        list.AddTail((CObject*)nullptr); // loading appends to a list
        list.Serialize(ar);
        CObArray array;
        array.Add(nullptr);              // and replaces the contents of an array
        array.Serialize(ar);
        // One null was there before loading and four elements are appended, so the loaded ones
        // start at index 1.
        ASSERT_EQ(list.GetCount(), 5);
        ASSERT_EQ(array.GetSize(), 2);
        CObject* first = list.GetAt(list.FindIndex(1));
        CObject* second = list.GetAt(list.FindIndex(2));
        EXPECT_EQ(static_cast<CArcTestItem*>(first)->m_value, 1);
        // A repeated reference must load as the same object, not as an equal copy. The array
        // checks below extend this across the two collections.
        EXPECT_EQ(list.GetAt(list.FindIndex(3)), first);
        EXPECT_EQ(list.GetTail(), nullptr);
        EXPECT_EQ(array[0], second);
        EXPECT_EQ(array[1], first);
    });
}

TEST_F(CollectionsArchiveTest, ValueArrayRecords)
{
    CStringArray names;
    names.Add("ab");
    names.Add("");
    CDWordArray dwords;
    dwords.Add(0x01020304);
    CWordArray words;
    words.Add(0xBEEF);
    words.Add(1);
    CByteArray bytesArray;
    bytesArray.Add(0x7F);
    Bytes bytes = Stored([&](CArchive& ar) {
        names.Serialize(ar);
        dwords.Serialize(ar);
        words.Serialize(ar);
        bytesArray.Serialize(ar);
    });
    // Each array is a 16-bit count followed by its elements in little-endian order. A short string
    // is a length byte and its characters, so the empty one is a single 0.
    Bytes expected = Le16(2) + Bytes{2, 'a', 'b', 0} + Le16(1) + Le32(0x01020304) + Le16(2) + Le16(0xBEEF) +
                     Le16(1) + Le16(1) + Bytes{0x7F};
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        CStringArray names;
        CDWordArray dwords;
        CWordArray words;
        CByteArray bytesArray;
        // The records carry no type of their own, so the arrays must be read in the order in which
        // they were stored.
        names.Serialize(ar);
        dwords.Serialize(ar);
        words.Serialize(ar);
        bytesArray.Serialize(ar);
        ASSERT_EQ(names.GetSize(), 2);
        EXPECT_TRUE(names[0] == "ab");
        EXPECT_TRUE(names[1].IsEmpty());
        ASSERT_EQ(dwords.GetSize(), 1);
        EXPECT_EQ(dwords[0], 0x01020304u);
        ASSERT_EQ(words.GetSize(), 2);
        EXPECT_EQ(words[0], 0xBEEF);
        ASSERT_EQ(bytesArray.GetSize(), 1);
        EXPECT_EQ(bytesArray[0], 0x7F);
    });
}

TEST_F(CollectionsArchiveTest, LargeArrayUsesTheLongCount)
{
    CByteArray big;
    // 70000 does not fit in 16 bits, so the count is written as 0xFFFF followed by 32 bits. That
    // makes a header of 2 + 4 = 6 bytes before the data.
    big.SetSize(70000);
    // Marking the last element shows after loading that the data was carried through to its end.
    big[69999] = 9;
    Bytes bytes = Stored([&](CArchive& ar) { big.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 6u + 70000u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), Le16(0xFFFF) + Le32(70000));
    Load(bytes, [](CArchive& ar) {
        CByteArray back;
        back.Serialize(ar);
        ASSERT_EQ(back.GetSize(), 70000);
        EXPECT_EQ(back[69999], 9);
    });
}

TEST_F(CollectionsArchiveTest, CountLargerThanTheStreamEndsInEndOfFile)
{
    // The count announces almost 2^32 elements, but only nine zero bytes follow. They make nine
    // empty strings, two dwords or four null object references before the data runs out. Loading
    // must report the end of the file there; reserving room for the whole count first could fail
    // for lack of memory instead.
    const Bytes hugeCount = Le16(0xFFFF) + Le32(0xFFFFFFF0) + Repeat({0}, 9);
    const std::pair<const char*, std::function<void(CArchive&)>> cases[] = {
        {"object list", [](CArchive& ar) { CObList().Serialize(ar); }},
        {"object array", [](CArchive& ar) { CObArray().Serialize(ar); }},
        {"string array", [](CArchive& ar) { CStringArray().Serialize(ar); }},
        {"dword array", [](CArchive& ar) { CDWordArray().Serialize(ar); }},
        {"word array", [](CArchive& ar) { CWordArray().Serialize(ar); }},
        {"byte array", [](CArchive& ar) { CByteArray().Serialize(ar); }},
    };
    for (const auto& [name, read] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadFailure(hugeCount, read), CArchiveException::endOfFile);
    }
}

} // namespace
