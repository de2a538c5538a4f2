// CArchive: the exact bytes of values, texts, counts and object references, reading them back, and
// the archive exception with its cause for damaged streams.
#include "ArchiveTestSupport.h"

#include "platform/base/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace archive_test;

namespace {

// The bytes that introduce a class at its first use: the tag 0xFFFF, the schema, the length of the
// name and the name without a terminator. Later uses of the class are a tag with the high bit set
// and the class index.
const Bytes kItemClass = Le16(0xFFFF) + Le16(1) + Le16(12) + Chars("CArcTestItem");
const Bytes kNodeClass = Le16(0xFFFF) + Le16(1) + Le16(12) + Chars("CArcTestNode");
const Bytes kEmptyClass = Le16(0xFFFF) + Le16(1) + Le16(13) + Chars("CArcTestEmpty");
const Bytes kOtherClass = Le16(0xFFFF) + Le16(3) + Le16(13) + Chars("CArcTestOther");

// TearDown runs after the test body has ended, so instances on the stack have already left the
// live set and only heap objects made by loading remain to be deleted. A test must not call
// DeleteLiveObjects itself while it has local instances.
class ArchiveTest : public ::testing::Test {
protected:
    void TearDown() override { DeleteLiveObjects(); }
};

TEST_F(ArchiveTest, FixedSizeValuesAreLittleEndianWithoutPadding)
{
    Bytes bytes = Stored([](CArchive& ar) {
        ar << (BYTE)0xAB << 'z' << (WORD)0x1234 << (short)-2 << -2 << (DWORD)0x89ABCDEF << (LONG)0x01020304
           << (UINT)7 << (LONGLONG)-3 << (ULONGLONG)0x0102030405060708ULL << 1.5f << -2.25;
    });
    // Negative values appear in two's complement, so (short)-2 is 0xFFFE. Eight-byte values are
    // spelled as two halves, low half first: -3 is 0xFFFFFFFD then 0xFFFFFFFF, and -2.25 is a zero
    // half followed by 0xC0020000.
    Bytes expected = Bytes{0xAB, 'z'} + Le16(0x1234) + Le16(0xFFFE) + Le32(0xFFFFFFFE) + Le32(0x89ABCDEF) +
                     Le32(0x01020304) + Le32(7) + Le32(0xFFFFFFFD) + Le32(0xFFFFFFFF) + Le32(0x05060708) +
                     Le32(0x01020304) + Le32(0x3FC00000) + Le32(0) + Le32(0xC0020000);
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        BYTE b;
        char c;
        WORD w;
        short s;
        int i;
        DWORD d;
        LONG l;
        UINT u;
        LONGLONG ll;
        ULONGLONG ull;
        float f;
        double x;
        ar >> b >> c >> w >> s >> i >> d >> l >> u >> ll >> ull >> f >> x;
        EXPECT_EQ(b, 0xAB);
        EXPECT_EQ(c, 'z');
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(i, -2);
        EXPECT_EQ(d, 0x89ABCDEFu);
        EXPECT_EQ(l, 0x01020304);
        EXPECT_EQ(u, 7u);
        EXPECT_EQ(ll, -3);
        EXPECT_EQ(ull, 0x0102030405060708ULL);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(x, -2.25);
    });
}

TEST_F(ArchiveTest, TextLengthPrefixes)
{
    struct Case {
        int length;
        Bytes prefix;
    };
    // The lengths sit on both sides of each change of form. One byte serves up to 254; from 255 a
    // 0xFF is followed by a WORD. 0xFFFE already needs the DWORD form, because as a WORD it would
    // give FF FE FF, the mark that opens a UTF-16 text.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, Bytes{0xFF, 0xFF, 0xFF} + Le32(0xFFFE)},
        {70000, Bytes{0xFF, 0xFF, 0xFF} + Le32(70000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string body;
        for (int i = 0; i < c.length; i++)
            body += (char)('a' + i % 26);
        CString text(body.c_str(), c.length);
        Bytes bytes = Stored([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(bytes, c.prefix + Chars(body));
        // Read from a buffer that holds the text and from one that does not.
        for (int bufferSize : {16, 4096}) {
            Load(
                bytes,
                [&](CArchive& ar) {
                    CString back;
                    ar >> back;
                    EXPECT_TRUE(back == text) << "buffer " << bufferSize;
                },
                bufferSize);
        }
    }
}

TEST_F(ArchiveTest, TextsAcrossTheEdgesOfTheBuffer)
{
    // Texts of every length up to beyond the buffer, one after another, so that each edge of the buffer
    // falls before, inside and after a text; a NUL inside a text is kept.
    std::vector<CString> texts;
    // Each record takes length + 2 bytes, so the start of a text moves against the 16-byte buffer.
    // The text of length 4, for instance, has its prefix at offset 14 and its letters at 15 to 18,
    // across offset 16.
    for (int length = 0; length <= 40; length++) {
        std::string body;
        for (int i = 0; i < length; i++)
            body += i == length / 2 ? '\0' : (char)('a' + (length + i) % 26);
        // The string_view carries the length; a plain C string would end at the embedded NUL.
        texts.emplace_back(std::string_view(body));
    }
    const Bytes bytes = Stored([&](CArchive& ar) {
        for (const CString& text : texts)
            ar << text << (BYTE)0x5A;
    });
    Load(
        bytes,
        [&](CArchive& ar) {
            for (const CString& text : texts) {
                CString back;
                // The marker after each text shows at once when a read took a byte too many or too
                // few.
                BYTE marker = 0;
                ar >> back >> marker;
                EXPECT_TRUE(back == text) << text.GetLength();
                EXPECT_EQ(back.GetLength(), text.GetLength());
                EXPECT_EQ(marker, 0x5A);
            }
        },
        16);
}

TEST_F(ArchiveTest, ShiftJisTextKeepsItsBytes)
{
    Bytes bytes = Stored([](CArchive& ar) { ar << CString("ソ表") << "x"; });
    // The prefix counts bytes, not characters: two double-byte characters give 4. Both have 0x5C,
    // the backslash code, as their second byte, which must come through unchanged.
    EXPECT_EQ(bytes, (Bytes{0x04, 0x83, 0x5C, 0x95, 0x5C, 0x01, 'x'}));
}

TEST_F(ArchiveTest, Utf16TextsAreReadAsShiftJis)
{
    // Spells UTF-16 code units with the low byte first, as the stream holds them.
    auto units = [](std::u16string text) {
        Bytes out;
        for (char16_t unit : text)
            out = out + Le16(unit);
        return out;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        CString expected;
    };
    // After the mark FF FE FF the length follows in the same staged forms, but counts code units:
    // 0x2C, 0x01 is 300 units, which take 600 bytes. The last case uses the DWORD form for a
    // length of 3, so a longer form than needed must be accepted too.
    const Case cases[] = {
        {"short", Bytes{0xFF, 0xFE, 0xFF, 0x03} + units(u"Aソb"), CString("Aソb")},
        {"empty", Bytes{0xFF, 0xFE, 0xFF, 0x00}, CString("")},
        {"word length", Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01} + units(std::u16string(300, u'q')),
         CString('q', 300)},
        {"dword length", Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF} + Le32(3) + units(u"表ab"), CString("表ab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second, ordinary text follows each case, so a reader that consumed the wrong number of
        // bytes fails on it.
        Load(c.bytes + Bytes{0x01, 'z'}, [&](CArchive& ar) {
            CString text, next;
            ar >> text >> next;
            EXPECT_TRUE(text == c.expected) << text.GetString();
            EXPECT_TRUE(next == "z");
        });
    }
}

TEST_F(ArchiveTest, CountForms)
{
    struct Case {
        DWORD count;
        Bytes bytes;
    };
    // 0xFFFF as a WORD announces the DWORD form, so the count 0xFFFF can't be written short, and
    // 0xFFFE is the largest short one.
    const Case cases[] = {
        {0, Le16(0)},
        {0xFFFE, Le16(0xFFFE)},
        {0xFFFF, Le16(0xFFFF) + Le32(0xFFFF)},
        {0x12345, Le16(0xFFFF) + Le32(0x12345)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
        Load(c.bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST_F(ArchiveTest, ObjectReferencesNewClassClassIndexBackReferenceAndNull)
{
    CArcTestItem first(7, "ab");
    CArcTestItem second(8, "");
    // The second item names its class by 0x8001, the class bit with index 1, and its empty name is
    // a single zero byte. Writing the first item again gives only its index, 0x0002, and the null
    // pointer gives 0x0000.
    Bytes bytes = Stored([&](CArchive& ar) { ar << &first << &second << &first << (CObject*)nullptr; });
    // The class takes index 1, the objects 2 and 3.
    Bytes expected = kItemClass + Le32(7) + Bytes{2, 'a', 'b'} + Le16(0x8001) + Le32(8) + Bytes{0} +
                     Le16(0x0002) + Le16(0x0000);
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        CObject* a;
        CObject* b;
        CObject* c;
        CObject* d;
        ar >> a >> b >> c >> d;
        // An ASSERT here leaves only the lambda, not the test; Load then still closes the archive.
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        // The back-reference must give the same pointer, not an equal copy.
        EXPECT_EQ(c, a);
        EXPECT_EQ(d, nullptr);
        ASSERT_TRUE(a->IsKindOf(RUNTIME_CLASS(CArcTestItem)));
        EXPECT_EQ(static_cast<CArcTestItem*>(a)->m_value, 7);
        EXPECT_TRUE(static_cast<CArcTestItem*>(a)->m_name == "ab");
        EXPECT_EQ(static_cast<CArcTestItem*>(b)->m_value, 8);
    });
}

// Reading an item where the stream holds an object of an unrelated class: refused as a bad class.
void ExpectUnrelatedClassRefused(CArchive& ar)
{
    CArcTestItem* wrong = nullptr;
    try {
        ar >> wrong;
        // Recording a failure raises nothing here, so it doesn't get mixed up with the exception
        // expected below.
        ADD_FAILURE() << "an unrelated class was accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

// A maker that makes items marked by their construction and leaves every other class to its factory.
std::vector<const CRuntimeClass*>& ClassesOffered()
{
    // The maker is a plain function without a context of its own, so what it was offered is kept
    // in a static list. A test has to clear the list before it counts.
    static std::vector<const CRuntimeClass*> offered;
    return offered;
}

CObject* MakeMarkedItems(const CRuntimeClass* cls)
{
    // The offer is noted before the choice, so classes that the maker declines are listed too.
    ClassesOffered().push_back(cls);
    if (cls != RUNTIME_CLASS(CArcTestItem))
        return nullptr;
    // The value -1 and the name "made" must be gone after loading, since the record is read into
    // this object.
    return new CArcTestItem(-1, "made");
}

TEST_F(ArchiveTest, ObjectMakerIsOfferedEachNewObjectFirst)
{
    CArcTestItem item(7, "ab");
    CArcTestEmpty empty;
    CArcTestOther other;
    const Bytes bytes = Stored([&](CArchive& ar) {
        EXPECT_EQ(ar.GetObjectMaker(), nullptr);
        ar.SetObjectMaker(&MakeMarkedItems);   // storing makes nothing
        // In order: a new item, a new object of another class, a back-reference to the item, and
        // an object that the reader will refuse.
        ar << &item << &empty << &item << &other;
    });
    // The list outlives a single test run, so only offers made by the load below are compared.
    ClassesOffered().clear();
    Load(bytes, [](CArchive& ar) {
        ar.SetObjectMaker(&MakeMarkedItems);
        EXPECT_EQ(ar.GetObjectMaker(), &MakeMarkedItems);
        CObject* made = nullptr;
        CObject* factoryMade = nullptr;
        CObject* again = nullptr;
        ar >> made >> factoryMade >> again;
        // The maker's object, then its record read into it.
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CArcTestItem));
        // 7 and "ab" instead of -1 and "made" show that the record was read over the maker's
        // values.
        EXPECT_EQ(static_cast<CArcTestItem*>(made)->m_value, 7);
        EXPECT_TRUE(static_cast<CArcTestItem*>(made)->m_name == "ab");
        // A class the maker leaves: its factory's object.
        ASSERT_NE(factoryMade, nullptr);
        EXPECT_EQ(factoryMade->GetRuntimeClass(), RUNTIME_CLASS(CArcTestEmpty));
        // A back-reference makes nothing.
        EXPECT_EQ(again, made);
        // A class refused by the caller is never made.
        ExpectUnrelatedClassRefused(ar);
    });
    // Four references were read but only two offers were made: neither the back-reference nor the
    // refused class reached the maker.
    const std::vector<const CRuntimeClass*> expected = {RUNTIME_CLASS(CArcTestItem), RUNTIME_CLASS(CArcTestEmpty)};
    EXPECT_EQ(ClassesOffered(), expected);
}

TEST_F(ArchiveTest, ClassReferencesAlone)
{
    Bytes bytes = Stored([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CArcTestItem));
        ar.WriteClass(RUNTIME_CLASS(CArcTestItem));
    });
    // A class written alone takes an index just as one written with an object does, so the second
    // reference is 0x8001.
    EXPECT_EQ(bytes, kItemClass + Le16(0x8001));
    Load(bytes, [](CArchive& ar) {
        UINT schema = 0;
        EXPECT_EQ(ar.ReadClass(nullptr, &schema), RUNTIME_CLASS(CArcTestItem));
        EXPECT_EQ(schema, 1u);
        // The requested class may be a base of the one in the stream.
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CArcTestBase)), RUNTIME_CLASS(CArcTestItem));
    });
    // The tag 0 stands for a null object. It names no class, so reading a class refuses it.
    EXPECT_EQ(LoadFailure(Le16(0x0000), [](CArchive& ar) { ar.ReadClass(); }), CArchiveException::badIndex);
}

TEST_F(ArchiveTest, TypedExtractionAcceptsTheClassAndItsDerivedClasses)
{
    CArcTestDerived derived;
    derived.m_value = 3;
    derived.m_extra = 0.5;
    CArcTestOther other;
    Bytes bytes = Stored([&](CArchive& ar) { ar << &derived << &other; });
    Load(bytes, [](CArchive& ar) {
        CArcTestItem* item = nullptr;
        ar >> item;
        ASSERT_NE(item, nullptr);
        // The pointer is of the base type, but the object is built from the class in the stream.
        EXPECT_EQ(item->GetRuntimeClass(), RUNTIME_CLASS(CArcTestDerived));
        EXPECT_EQ(item->m_value, 3);
        // The field of the derived class shows that its whole record was read, which also leaves
        // the archive at the start of the next object.
        EXPECT_EQ(static_cast<CArcTestDerived*>(item)->m_extra, 0.5);
        ExpectUnrelatedClassRefused(ar);
    });
}

TEST_F(ArchiveTest, LargeIndexForm)
{
    // Class 1, then objects 2 .. 0x8001: the last two back-references straddle the WORD form.
    const int objectCount = 0x8000;
    // The objects stay alive together, so no two share an address and none can be written as a
    // reference to another.
    std::vector<std::unique_ptr<CArcTestEmpty>> objects;
    for (int i = 0; i < objectCount; i++)
        objects.push_back(std::make_unique<CArcTestEmpty>());
    CArcTestOther firstOther, secondOther;
    firstOther.m_word = 0x1111;
    secondOther.m_word = 0x2222;

    Bytes bytes = Stored([&](CArchive& ar) {
        for (auto& object : objects)
            ar << object.get();
        // An object's index is its position plus 2. 0x7FFE still fits the WORD form, but 0x7FFF as
        // a WORD is the tag that announces a DWORD index, so this one takes the large form.
        ar << objects[0x7FFC].get() << objects[0x7FFD].get(); // indexes 0x7FFE and 0x7FFF
        ar << &firstOther << &secondOther << &firstOther;      // class 0x8002, objects 0x8003, 0x8004
    });
    // In the large form the class bit moves to the top of the DWORD: class 0x8002 becomes
    // 0x80008002, while object 0x8003 stays as it is. A new class is still introduced by the WORD
    // 0xFFFF, whatever index it receives.
    Bytes expected = kEmptyClass + Repeat(Le16(0x8001), objectCount - 1) + Le16(0x7FFE) + Le16(0x7FFF) +
                     Le32(0x7FFF) + kOtherClass + Le16(0x1111) + Le16(0x7FFF) + Le32(0x80008002) +
                     Le16(0x2222) + Le16(0x7FFF) + Le32(0x8003);
    // Sizes are compared first and contents as a single truth value, so that a mismatch doesn't
    // print tens of thousands of bytes.
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);

    Load(bytes, [&](CArchive& ar) {
        std::vector<CObject*> read(objectCount);
        for (auto& object : read)
            ar >> object;
        CObject *low, *high, *a, *b, *again;
        ar >> low >> high >> a >> b >> again;
        EXPECT_EQ(low, read[0x7FFC]);
        EXPECT_EQ(high, read[0x7FFD]);
        ASSERT_TRUE(a->IsKindOf(RUNTIME_CLASS(CArcTestOther)));
        ASSERT_TRUE(b->IsKindOf(RUNTIME_CLASS(CArcTestOther)));
        // The second object was reached through a large class index, so its value proves that the
        // index led to the right class.
        EXPECT_EQ(static_cast<CArcTestOther*>(b)->m_word, 0x2222);
        EXPECT_EQ(again, a);
    });
}

TEST_F(ArchiveTest, DamagedStreamsRaiseTheirCause)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const CRuntimeClass* requested;
        int objects;   // how many object references the reader takes
        int cause;
    };
    // A complete record that reads without error. It puts the class at index 1 and the object at
    // index 2, which the last two cases then use in the wrong role.
    const Bytes item = kItemClass + Le32(7) + Bytes{0};
    // Cases that start with a valid item take two references, so the first succeeds and the second
    // raises. The name with a NUL is 14 characters long and would match a real class if compared
    // only up to the NUL. The text length 0xFFFFFFF0 must end as a plain end of file, although the
    // stream holds no such text.
    const Case cases[] = {
        {"empty stream", {}, nullptr, 1, CArchiveException::endOfFile},
        {"half a tag", {0xFF}, nullptr, 1, CArchiveException::endOfFile},
        {"truncated class name", Le16(0xFFFF) + Le16(1) + Le16(12) + Chars("CArcTest"), nullptr, 1,
         CArchiveException::endOfFile},
        {"truncated record", kItemClass + Le32(7), nullptr, 1, CArchiveException::endOfFile},
        {"truncated text length", kItemClass + Le32(7) + Bytes{0xFF, 0x10}, nullptr, 1,
         CArchiveException::endOfFile},
        {"text longer than the stream", kItemClass + Le32(7) + Bytes{0xFF, 0xFF, 0xFF} + Le32(0xFFFFFFF0),
         nullptr, 1, CArchiveException::endOfFile},
        {"big tag without its index", Le16(0x7FFF) + Bytes{1, 2}, nullptr, 1, CArchiveException::endOfFile},
        {"unknown class", Le16(0xFFFF) + Le16(1) + Le16(7) + Chars("CNoSuch"), nullptr, 1,
         CArchiveException::badClass},
        {"class name with NUL", Le16(0xFFFF) + Le16(1) + Le16(14) + Chars(std::string("CArcTestItem\0x", 14)),
         nullptr, 1, CArchiveException::badClass},
        {"wrong schema", Le16(0xFFFF) + Le16(2) + Le16(12) + Chars("CArcTestItem"), nullptr, 1,
         CArchiveException::badSchema},
        {"class not the requested one", kOtherClass + Le16(5), RUNTIME_CLASS(CArcTestItem), 1,
         CArchiveException::badClass},
        {"base class where a derived one is requested", item, RUNTIME_CLASS(CArcTestDerived), 1,
         CArchiveException::badClass},
        {"back-reference to an object not yet read", Le16(0x0005), nullptr, 1, CArchiveException::badIndex},
        {"big back-reference not yet read", Le16(0x7FFF) + Le32(0x12345), nullptr, 1,
         CArchiveException::badIndex},
        {"class index not yet defined", Le16(0x8003), nullptr, 1, CArchiveException::badIndex},
        {"class index 0", Le16(0x8000), nullptr, 1, CArchiveException::badIndex},
        {"big class index not yet defined", Le16(0x7FFF) + Le32(0x80000009), nullptr, 1,
         CArchiveException::badIndex},
        {"back-reference to a class", item + Le16(0x0001), nullptr, 2, CArchiveException::badIndex},
        {"class index of an object", item + Le16(0x8002) + Le32(1) + Bytes{0}, nullptr, 2,
         CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int cause = LoadFailure(c.bytes, [&](CArchive& ar) {
            for (int i = 0; i < c.objects; i++)
                ar.ReadObject(c.requested);
        });
        EXPECT_EQ(cause, c.cause);
        // Objects from reads that succeeded are freed before the next case. No test object lives
        // on the stack here, which this call requires.
        DeleteLiveObjects();
    }

    // A back-reference must meet the requested class too.
    int cause = LoadFailure(kItemClass + Le32(7) + Bytes{0} + Le16(0x0002), [](CArchive& ar) {
        ar.ReadObject(nullptr);
        // Index 2 is valid, so only the check of the class can refuse it.
        ar.ReadObject(RUNTIME_CLASS(CArcTestOther));
    });
    EXPECT_EQ(cause, CArchiveException::badClass);
}

TEST_F(ArchiveTest, ExceptionCarriesTheFileName)
{
    // The array must be writable, because mkstemp replaces the X's with the name it chose.
    char path[] = "/tmp/zvArchiveTestXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the empty file is needed; CFile opens it again by its path.
    close(fd);
    CFile file(path, CFile::modeRead);
    try {
        CArchive ar(&file, CArchive::load);
        int value;
        ar >> value;
        ADD_FAILURE() << "an empty file gave a value";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_strFileName, std::string(file.GetFilePath().GetString()));
    }
    // The archive was destroyed at the end of the try block, so the file is closed only after it.
    file.Close();
    CFile::Remove(path);
}

TEST_F(ArchiveTest, ObjectThatFailsToLoadIsDeletedAndCannotBeReferenced)
{
    // A node whose list holds an object of an unknown class, then a reference back to that node.
    Bytes bytes = kNodeClass + Le16(0x0000) + Le16(1) + Le16(0xFFFF) + Le16(1) + Le16(7) + Chars("CNoSuch") +
                  Le16(0x0002);
    // -1 stands for no exception, so a read that wrongly succeeds fails the comparison at the end.
    int first = -1, second = -1;
    Load(bytes, [&](CArchive& ar) {
        try {
            ar.ReadObject(nullptr);
        } catch (const CArchiveException& e) {
            first = e.m_cause;
        }
        // The node was already built when its list failed, so it has to be deleted on the way out.
        EXPECT_TRUE(LiveObjects().empty());
        try {
            // The node had index 2. The reference to it must be refused instead of giving a
            // pointer to the deleted node.
            ar.ReadObject(nullptr);
        } catch (const CArchiveException& e) {
            second = e.m_cause;
        }
    });
    EXPECT_EQ(first, CArchiveException::badClass);
    EXPECT_EQ(second, CArchiveException::badIndex);
}

TEST_F(ArchiveTest, BackReferenceToAnObjectDeletedByItsReaderIsRefused)
{
    Bytes bytes = kItemClass + Le32(1) + Bytes{0} + Le16(0x0002);
    int cause = LoadFailure(bytes, [](CArchive& ar) {
        // The archive's table still has an entry for this object when the reference to index 2
        // follows. It must be refused, not returned as a dangling pointer.
        delete ar.ReadObject(nullptr);
        ar.ReadObject(nullptr);
    });
    EXPECT_EQ(cause, CArchiveException::badIndex);
}

TEST_F(ArchiveTest, DeeplyNestedObjectsAreRefusedWithoutExhaustingTheStack)
{
    // Each 0x8001 is a new node that is the child of the one before, so reading would recurse
    // about 100000 levels deep.
    Bytes bytes = kNodeClass + Repeat(Le16(0x8001), 100000);
    EXPECT_EQ(LoadFailure(bytes, [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::genericException);
    // The nodes built before the limit was reached must have been deleted while the exception
    // passed through them.
    EXPECT_TRUE(LiveObjects().empty());

    // Moderate nesting reads fine.
    Bytes nested = kNodeClass + Repeat(Le16(0x8001), 99) + Le16(0) + Repeat(Le16(0), 100);
    // One introduced node and 99 more make 100. The next zero is the null child of the innermost
    // node, and the 100 zeros after it are the empty list counts, written from the innermost node
    // outwards.
    Load(nested, [](CArchive& ar) {
        CObject* node = ar.ReadObject(nullptr);
        int depth = 0;
        for (; node != nullptr; node = static_cast<CArcTestNode*>(node)->m_child)
            depth++;
        EXPECT_EQ(depth, 100);
    });
}

TEST_F(ArchiveTest, ObjectDeletedAfterWritingIsNotMistakenForALaterOne)
{
    // Each item is written and deleted at once; a new item may be allocated where the last one was.
    Bytes bytes = Stored([](CArchive& ar) {
        // An archive recognises a repeated object by its address. If a new item got the address of
        // a deleted one, it would be written as a back-reference and its record would be lost.
        for (int i = 0; i < 50; i++) {
            CArcTestItem* item = new CArcTestItem(i, "");
            ar << item;
            delete item;
        }
    });
    // Fifty full records are expected, with values 0 to 49 and no back-reference among them.
    Bytes expected = kItemClass + Le32(0) + Bytes{0};
    for (int i = 1; i < 50; i++)
        expected = expected + Le16(0x8001) + Le32(i) + Bytes{0};
    EXPECT_EQ(bytes, expected);
}

// Two archives open at once, opened in either order: what each writes and deletes keeps its memory until
// every archive open at the deletion has closed, so that neither archive takes a later item for one it
// wrote before, not even after the other has closed.
TEST_F(ArchiveTest, DeletedObjectsStayAwayUntilEveryArchiveOpenAtTheDeletionCloses)
{
    constexpr int kEach = 40;
    // Writes kEach items with consecutive values from first on, and deletes each before the next
    // is made, which invites reuse of its memory.
    auto writeAndDelete = [](CArchive& ar, int first) {
        for (int i = first; i < first + kEach; i++) {
            CArcTestItem* item = new CArcTestItem(i, "");
            ar << item;
            delete item;
        }
    };
    // The bytes of one whole archive: the class is introduced once, then named by its index for
    // the remaining items.
    auto expected = [](int first, int count) {
        Bytes bytes = kItemClass + Le32(first) + Bytes{0};
        for (int i = first + 1; i < first + count; i++)
            bytes = bytes + Le16(0x8001) + Le32(i) + Bytes{0};
        return bytes;
    };
    for (bool keptOpenFirst : {true, false}) {
        SCOPED_TRACE(keptOpenFirst ? "the archive kept open opened first" : "it opened second");
        // The files are declared before the archives, so they are destroyed after them.
        CMemFile keptFile, closedFile;
        std::unique_ptr<CArchive> kept, closed;
        // The archive that opens first also writes before the other exists, so some deletions
        // happen with one archive open and later ones with two.
        if (keptOpenFirst) {
            kept = std::make_unique<CArchive>(&keptFile, CArchive::store);
            writeAndDelete(*kept, 0);
            closed = std::make_unique<CArchive>(&closedFile, CArchive::store);
        } else {
            closed = std::make_unique<CArchive>(&closedFile, CArchive::store);
            writeAndDelete(*closed, 1000);
            kept = std::make_unique<CArchive>(&keptFile, CArchive::store);
            writeAndDelete(*kept, 0);
        }
        // In the second order this archive has already written 1000 to 1039, so it goes on at 1040
        // to keep its values consecutive.
        writeAndDelete(*closed, keptOpenFirst ? 1000 : 1000 + kEach);
        writeAndDelete(*kept, kEach);
        closed->Close();
        closed.reset();
        // New items now: memory that only the closed archive held may be reused, the kept one's not.
        writeAndDelete(*kept, 2 * kEach);
        kept->Close();
        kept.reset();

        // The closed archive wrote once in the first order and twice in the second; the kept one
        // wrote three times in both.
        const int closedCount = keptOpenFirst ? kEach : 2 * kEach;
        Bytes keptBytes((size_t)keptFile.GetLength()), closedBytes((size_t)closedFile.GetLength());
        keptFile.SeekToBegin();
        closedFile.SeekToBegin();
        keptFile.Read(keptBytes.data(), (UINT)keptBytes.size());
        closedFile.Read(closedBytes.data(), (UINT)closedBytes.size());
        // A reused address would show as a two-byte back-reference in place of a record, so the
        // bytes would differ.
        EXPECT_TRUE(keptBytes == expected(0, 3 * kEach));
        EXPECT_TRUE(closedBytes == expected(1000, closedCount));
    }
}

TEST_F(ArchiveTest, BackReferenceToAnObjectDeletedWhileAnotherArchiveCloses)
{
    // One item at index 2, then two references to it: one is read with the other archive open, the
    // other after it has closed.
    Bytes bytes = kItemClass + Le32(1) + Bytes{0} + Le16(0x0002) + Le16(0x0002);
    CMemFile otherFile;
    auto other = std::make_unique<CArchive>(&otherFile, CArchive::store);
    CArcTestItem written(5, "");
    *other << &written;
    std::vector<int> causes;
    Load(bytes, [&](CArchive& ar) {
        // The deletion happens while both archives are open.
        delete ar.ReadObject(nullptr);
        for (int round = 0; round < 2; round++) {
            try {
                ar.ReadObject(nullptr);
                causes.push_back(-1);
            } catch (const CArchiveException& e) {
                causes.push_back(e.m_cause);
            }
            // The other archive closing does not let the deleted object's memory go.
            other.reset();
        }
    });
    EXPECT_EQ(causes, (std::vector<int>{CArchiveException::badIndex, CArchiveException::badIndex}));
}

// Thousands of objects, then a reference back to each: the object tables grow many times over (or are
// made big at once, or too small, by a size hint) and still give every object its own index, storing and
// loading; GetMapCount follows them.
TEST_F(ArchiveTest, ObjectTablesGrowWithoutLosingAnIndex)
{
    // With the class at index 1, the objects take the indexes 2 to 5001.
    constexpr int kCount = 5000;
    std::vector<std::unique_ptr<CArcTestEmpty>> objects;
    for (int i = 0; i < kCount; i++)
        objects.push_back(std::make_unique<CArcTestEmpty>());
    Bytes expected = kEmptyClass + Repeat(Le16(0x8001), kCount - 1);
    // The references run backwards, from 5001 down to 2, so they don't simply follow the order of
    // insertion.
    for (int i = kCount - 1; i >= 0; i--)
        expected = expected + Le16(2 + i);   // the class has index 1
    expected = expected + Le16(0);

    Bytes bytes;
    // No hint, one far too small, one that fits the class and the objects, and the largest UINT,
    // which must not lead to a failed allocation.
    for (UINT hint : {0u, 10u, (UINT)kCount + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(hint);
        std::vector<DWORD> storedCounts;
        bytes = Stored([&](CArchive& ar) {
            if (hint != 0)
                ar.SetHashSize(hint);
            storedCounts.push_back(ar.GetMapCount());
            for (auto& object : objects)
                ar << object.get();
            storedCounts.push_back(ar.GetMapCount());
            for (int i = kCount - 1; i >= 0; i--)
                ar << objects[i].get();
            ar << (CObject*)nullptr;
            storedCounts.push_back(ar.GetMapCount());
        });
        ASSERT_EQ(bytes.size(), expected.size());
        EXPECT_TRUE(bytes == expected);
        // An unused archive already counts 1, for the null reference at index 0. The class and
        // 5000 objects bring it to 5002, and neither the back-references nor the null pointer add
        // to it.
        EXPECT_EQ(storedCounts, (std::vector<DWORD>{1, 2 + kCount, 2 + kCount}));
    }

    Load(bytes, [&](CArchive& ar) {
        EXPECT_EQ(ar.GetMapCount(), 1u);
        std::vector<CObject*> read(kCount);
        for (auto& object : read)
            ar >> object;
        EXPECT_EQ(ar.GetMapCount(), 2u + kCount);
        // Mismatches are added up so that a broken table gives one failure, not thousands.
        int mismatches = 0;
        for (int i = kCount - 1; i >= 0; i--) {
            CObject* again = nullptr;
            ar >> again;
            mismatches += again != read[i];
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(ar.ReadObject(nullptr), nullptr);
        EXPECT_EQ(ar.GetMapCount(), 2u + kCount);
    });
}

// After a grown table: references at its last entry and just beyond, in both index forms.
TEST_F(ArchiveTest, BackReferencesAtTheEndOfAGrownTable)
{
    constexpr int kCount = 3000;
    const Bytes objects = kEmptyClass + Repeat(Le16(0x8001), kCount - 1);
    // 3001 here. Index 3002 is therefore the first that has not been given out.
    const DWORD last = 1 + kCount;   // the class has index 1, the objects 2 .. kCount + 1
    struct Case {
        const char* name;
        Bytes reference;
        int cause;   // -1: it reads the last object
    };
    // The large form must also be accepted for an index that would fit a WORD. With the class bit
    // set, the same number asks for a class, and the entry there is an object, so it is refused.
    const Case cases[] = {
        {"the last object", Le16(last), -1},
        {"the last object, large form", Le16(0x7FFF) + Le32(last), -1},
        {"one beyond the last", Le16(last + 1), CArchiveException::badIndex},
        {"one beyond the last, large form", Le16(0x7FFF) + Le32(last + 1), CArchiveException::badIndex},
        {"the largest index there is", Le16(0x7FFF) + Le32(0x7FFFFFFF), CArchiveException::badIndex},
        {"the last object as a class", Le16(0x8000 | last), CArchiveException::badIndex},
        {"the last object as a class, large form", Le16(0x7FFF) + Le32(0x80000000 | last),
         CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObject* lastRead = nullptr;
        CObject* referenced = nullptr;
        // LoadFailure gives -1 when nothing is raised, which matches the cause stored in the valid
        // cases.
        int cause = LoadFailure(objects + c.reference, [&](CArchive& ar) {
            for (int i = 0; i < kCount; i++)
                lastRead = ar.ReadObject(nullptr);
            referenced = ar.ReadObject(nullptr);
        });
        EXPECT_EQ(cause, c.cause);
        if (c.cause == -1) {
            EXPECT_EQ(referenced, lastRead);
        }
        // Each case loads 3000 objects, so they are freed before the next one starts.
        DeleteLiveObjects();
    }
}

TEST_F(ArchiveTest, RegistryFindsClassesByNameAndKeepsTheFirstOfAName)
{
    // Has the name of a registered class but another schema and no factory. It is static so that
    // it stays valid after this test, as it has been handed to the registry.
    static CRuntimeClass impostor = {"CArcTestItem", 1, 9, nullptr, &CObject::GetThisClass};
    CRuntimeClass::Register(&impostor);
    // The lookup must still find the first class registered under the name.
    EXPECT_EQ(CRuntimeClass::FromName("CArcTestItem"), RUNTIME_CLASS(CArcTestItem));
    EXPECT_EQ(CRuntimeClass::FromName("CArcTestBase"), nullptr); // not serial: never registered
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);

    struct Case {
        const CRuntimeClass* cls;
        const CRuntimeClass* base;
        BOOL derived;
    };
    // A class counts as derived from itself. Two classes with a common base are not derived from
    // each other, and a null base gives FALSE.
    const Case cases[] = {
        {RUNTIME_CLASS(CArcTestDerived), RUNTIME_CLASS(CArcTestDerived), TRUE},
        {RUNTIME_CLASS(CArcTestDerived), RUNTIME_CLASS(CArcTestItem), TRUE},
        {RUNTIME_CLASS(CArcTestDerived), RUNTIME_CLASS(CObject), TRUE},
        {RUNTIME_CLASS(CArcTestItem), RUNTIME_CLASS(CArcTestDerived), FALSE},
        {RUNTIME_CLASS(CArcTestOther), RUNTIME_CLASS(CArcTestItem), FALSE},
        {RUNTIME_CLASS(CArcTestItem), nullptr, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cls->IsDerivedFrom(c.base), c.derived) << c.cls->m_lpszClassName;
    CArcTestDerived derived;
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CArcTestItem)));
    EXPECT_TRUE(derived.IsSerializable());
    // The base class is declared dynamic only, so it has runtime class information but can't be
    // written to an archive.
    EXPECT_FALSE(CArcTestBase().IsSerializable());
}

TEST_F(ArchiveTest, CallersBufferIsUsed)
{
    // Declared before the archive, so the buffer outlives it.
    BYTE buffer[32] = {};
    CMemFile file;
    CArchive ar(&file, CArchive::store, sizeof buffer, buffer);
    ar << (DWORD)0xA1B2C3D4;
    // The value lies in the caller's buffer while the file is still empty; only Close moves the
    // four bytes on.
    EXPECT_EQ(Bytes(buffer, buffer + 4), Le32(0xA1B2C3D4));
    EXPECT_EQ(file.GetLength(), 0u);
    ar.Close();
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST_F(ArchiveTest, ClassWithoutSchemaCannotBeWritten)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CArcTestBase notSerial;
    // This is a different exception type from the archive's own: the fault is in the class, not in
    // the stream.
    EXPECT_THROW(ar << &notSerial, CNotSupportedException);
}

// A file that hands out at most three bytes per read, as a pipe may.
class CTricklingFile : public CMemFile {
public:
    CTricklingFile(BYTE* buffer, UINT size) : CMemFile(buffer, size) {}
    // Smaller requests pass unchanged, and 0 comes back only at the real end, so a short count
    // alone does not mean that the data is over.
    UINT Read(void* buffer, UINT count) override { return CMemFile::Read(buffer, count < 3 ? count : 3); }
};

// A file that counts the writes it receives.
class CCountingFile : public CMemFile {
public:
    void Write(const void* buffer, UINT count) override
    {
        writes++;
        CMemFile::Write(buffer, count);
    }
    int writes = 0;
};

TEST_F(ArchiveTest, ShortReadsOfTheFileAreNotTheEnd)
{
    // An int, a count in the DWORD form, a text and ten raw bytes. At three bytes a read, the int
    // alone needs at least two reads.
    Bytes bytes = Le32(0x01020304) + Le16(0xFFFF) + Le32(0x10000) + Bytes{5, 'h', 'e', 'l', 'l', 'o'} +
                  Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CTricklingFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load, 16);
    int value;
    ar >> value;
    EXPECT_EQ(value, 0x01020304);
    EXPECT_EQ(ar.ReadCount(), 0x10000u);
    CString text;
    ar >> text;
    EXPECT_TRUE(text == "hello");
    BYTE raw[12] = {};
    // Twelve bytes are asked for and ten are left. The archive must keep reading until the file
    // gives nothing more, then return the smaller count without raising.
    EXPECT_EQ(ar.Read(raw, sizeof raw), 10u);
    EXPECT_EQ(raw[9], 10);
}

TEST_F(ArchiveTest, StoringHandsTheFileWholeBuffers)
{
    // The file counts calls to Write, not bytes, which shows how well the archive gathers small
    // values.
    CCountingFile file;
    {
        CArchive ar(&file, CArchive::store, 4096);
        for (int i = 0; i < 10000; i++)
            ar << i;
        ar.Close();
    }
    EXPECT_EQ(file.GetLength(), 40000u);
    // 40000 bytes in buffers of 4096 fill nine and part of a tenth, so ten writes are enough.
    EXPECT_LE(file.writes, 10);
}

TEST_F(ArchiveTest, RawBytesAroundASmallBuffer)
{
    Bytes block(100);
    for (size_t i = 0; i < block.size(); i++)
        block[i] = (BYTE)(i * 7);
    Bytes bytes = Stored(
        [&](CArchive& ar) {
            ar << (BYTE)1;
            ar.Write(block.data(), 10);
            // The first block fits the 16-byte buffer beside the single byte, 11 in all. This one
            // is larger than the whole buffer and must still land after the bytes that are waiting
            // there.
            ar.Write(block.data(), (UINT)block.size());
            ar << (WORD)2;
        },
        16);
    Bytes tenBytes(block.begin(), block.begin() + 10);
    EXPECT_EQ(bytes, Bytes{1} + tenBytes + block + Le16(2));
    Load(
        bytes,
        [&](CArchive& ar) {
            BYTE first;
            ar >> first;
            Bytes a(10), b(100);
            EXPECT_EQ(ar.Read(a.data(), 10), 10u);
            EXPECT_EQ(ar.Read(b.data(), 100), 100u);
            WORD last;
            ar >> last;
            EXPECT_EQ(a, tenBytes);
            EXPECT_EQ(b, block);
            EXPECT_EQ(last, 2);
            // At the end of the data Read returns 0, whereas extracting a value there raises an
            // exception.
            EXPECT_EQ(ar.Read(a.data(), 10), 0u);
        },
        16);
}

TEST_F(ArchiveTest, FlushWhileLoadingGivesBackTheBytesReadAhead)
{
    Bytes bytes = Le32(5) + Bytes{0x11, 0x22, 0x33} + Repeat({0x44}, 200);
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    int value;
    ar >> value;
    // The archive may have read past the int into its buffer. Flushing has to drop those bytes and
    // move the file back to just behind what was extracted.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 4u);
    BYTE direct = 0;
    ASSERT_EQ(file.Read(&direct, 1), 1u);
    EXPECT_EQ(direct, 0x11);
    BYTE next = 0;
    // The direct read moved the file to position 5, so the archive must fill its buffer from there
    // and not from bytes it held before.
    ar >> next;
    EXPECT_EQ(next, 0x22);
}

TEST_F(ArchiveTest, WrongDirectionAndClosedArchivesRaise)
{
    struct Case {
        const char* name;
        UINT mode;
        bool closed;
        std::function<void(CArchive&)> use;
        int cause;
    };
    // A wrong direction is reported as readOnly or writeOnly. The closed archives are used in
    // their right direction, so only being closed can be the cause, and that gives
    // genericException.
    const Case cases[] = {
        {"value into a loading archive", CArchive::load, false, [](CArchive& ar) { ar << 1; },
         CArchiveException::readOnly},
        {"text into a loading archive", CArchive::load, false, [](CArchive& ar) { ar << CString("a"); },
         CArchiveException::readOnly},
        {"object into a loading archive", CArchive::load, false,
         [](CArchive& ar) { ar << (CObject*)nullptr; }, CArchiveException::readOnly},
        {"value from a storing archive", CArchive::store, false,
         [](CArchive& ar) {
             int v;
             ar >> v;
         },
         CArchiveException::writeOnly},
        {"count from a storing archive", CArchive::store, false, [](CArchive& ar) { ar.ReadCount(); },
         CArchiveException::writeOnly},
        {"value into a closed archive", CArchive::store, true, [](CArchive& ar) { ar << 1.0; },
         CArchiveException::genericException},
        {"value from a closed archive", CArchive::load, true,
         [](CArchive& ar) {
             BYTE b;
             ar >> b;
         },
         CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sixteen zero bytes are enough for each of the reads, so none can fail for lack of data.
        Bytes content = Repeat({0}, 16);
        CMemFile file(content.data(), (UINT)content.size());
        CArchive ar(&file, c.mode);
        if (c.closed)
            ar.Close();
        // Stays -1 if the use raises nothing, which none of the cases expects.
        int cause = -1;
        try {
            c.use(ar);
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, c.cause);
    }
}

TEST_F(ArchiveTest, DestructionFlushesUnlessTold)
{
    for (bool noFlush : {false, true}) {
        SCOPED_TRACE(noFlush);
        CMemFile file;
        {
            // bNoFlushOnDelete is passed without a direction and the archive still stores, as the
            // insertion below needs.
            CArchive ar(&file, noFlush ? (UINT)CArchive::bNoFlushOnDelete : (UINT)CArchive::store);
            ar << 42;
        }
        // The archive is destroyed without Close. By default the destructor writes the four
        // buffered bytes; with the flag they are dropped and the file stays empty.
        EXPECT_EQ(file.GetLength(), noFlush ? 0u : 4u);
    }
}

} // namespace
