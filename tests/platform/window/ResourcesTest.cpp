// The resource chain: the host's resources first, then the libraries in the order they registered, and
// the lookups that go through it.
#include "platform/window/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The ids are shared out so that the text a lookup returns tells which module answered: kShared
// has its own text in all three modules, kLibraryOnly in the two libraries, kSecondOnly in one.
// The libraries' strings come from the fill functions through the static registrations below, the
// host's from the fixture's SetUp.
constexpr UINT kShared = 64001;      // in the host and in both libraries
constexpr UINT kLibraryOnly = 64002; // in both libraries
constexpr UINT kSecondOnly = 64003;  // in the second library only

void FillFirst(CResourceModule& module)
{
    module.AddString(kShared, "first library");
    module.AddString(kLibraryOnly, "first library");
    BitmapResource bitmap;
    bitmap.width = 2;
    bitmap.height = 1;
    // One entry per pixel, 2 x 1 = 2; the bitmap test reads index 1 and expects RGB(4, 5, 6).
    bitmap.pixels = {RGB(1, 2, 3), RGB(4, 5, 6)};
    module.AddBitmap(64010, bitmap);
}

void FillSecond(CResourceModule& module)
{
    module.AddString(kShared, "second library");
    module.AddString(kLibraryOnly, "second library");
    module.AddString(kSecondOnly, "ソフト");
}

// Registered at load, as a library registers its resources.
CResourceRegistration g_first("zv_test_first", &FillFirst);
// Statics in one source file are constructed in the order they are defined, so this library
// registers after g_first. The tests depend on that: kLibraryOnly has to give "first library".
CResourceRegistration g_second("zv_test_second", &FillSecond);

// The modules and the resource handle outlive a test, so TearDown undoes what a test changed in
// the host and in the search order.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { AfxGetResourceModule(AfxGetInstanceHandle())->AddString(kShared, "host"); }
    void TearDown() override
    {
        AfxGetResourceModule(AfxGetInstanceHandle())->RemoveString(kShared);
        // Without this the second library would stay at the head of the chain, and a later load of
        // kShared would give "second library" instead of "host".
        AfxSetResourceHandle(AfxGetInstanceHandle());
    }
};

TEST_F(ResourcesTest, LoadStringSearchesTheHostFirstThenTheLibrariesInOrder)
{
    CString text;
    ASSERT_TRUE(text.LoadString(kShared));
    EXPECT_EQ(text, "host");
    ASSERT_TRUE(text.LoadString(kLibraryOnly));
    EXPECT_EQ(text, "first library");
    ASSERT_TRUE(text.LoadString(kSecondOnly));
    EXPECT_EQ(text, "ソフト");
    // The old text shows that a failed load empties the string instead of leaving it alone.
    text = "stale";
    EXPECT_FALSE(text.LoadString(64999));
    EXPECT_EQ(text, "");
}

TEST_F(ResourcesTest, TheResourceModuleIsSearchedFirst)
{
    HINSTANCE second = AfxGetModuleHandleByName("zv_test_second");
    AfxSetResourceHandle(second);
    EXPECT_EQ(AfxGetResourceHandle(), second);
    CString text;
    ASSERT_TRUE(text.LoadString(kShared));
    EXPECT_EQ(text, "second library");
    EXPECT_EQ(AfxFindResourceHandle(kShared, "string"), second);
    std::vector<HINSTANCE> chain = AfxGetResourceChain();
    // The second library, the host and the first library make three; a lower bound leaves room for
    // other registered libraries.
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain[0], second);
    EXPECT_EQ(chain[1], AfxGetInstanceHandle());

    AfxSetResourceHandle((HINSTANCE)0x1234);   // not a module: ignored
    EXPECT_EQ(AfxGetResourceHandle(), second);
}

TEST_F(ResourcesTest, RegisteringTheSameNameAddsToOneModule)
{
    HINSTANCE first = AfxGetModuleHandleByName("zv_test_first");
    EXPECT_EQ(AfxGetModuleHandleByName("zv_test_first"), first);
    CResourceRegistration again("zv_test_first", [](CResourceModule& m) { m.AddString(64020, "added"); });
    EXPECT_EQ(AfxGetResourceModule(first)->GetName(), "zv_test_first");
    // The handle was taken before the second registration, so finding the new string through it
    // shows that the name led to the same module.
    ASSERT_NE(AfxGetResourceModule(first)->FindString(64020), nullptr);
    AfxGetResourceModule(first)->RemoveString(64020);
    EXPECT_EQ(AfxGetResourceModule((HINSTANCE)0x1234), nullptr);
}

TEST_F(ResourcesTest, BitmapsAndDialogTemplatesAreFoundThroughTheChain)
{
    const BitmapResource* bitmap = FindBitmapResource(64010);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 2);
    EXPECT_EQ(bitmap->pixels[1], RGB(4, 5, 6));
    EXPECT_EQ(FindBitmapResource(64011), nullptr);

    struct Template {
        int controls;
    };
    CResourceModule* host = AfxGetResourceModule(AfxGetInstanceHandle());
    host->AddDialog(64030, Template{5});
    const std::any* dialog = FindDialogResource(64030);
    ASSERT_NE(dialog, nullptr);
    // The pointer form of any_cast gives null when the stored type differs, so this checks the
    // type before the next line reads through it.
    ASSERT_NE(std::any_cast<Template>(dialog), nullptr);
    EXPECT_EQ(std::any_cast<Template>(dialog)->controls, 5);
    host->RemoveDialog(64030);
    EXPECT_EQ(FindDialogResource(64030), nullptr);
}

// size counts the terminator, copied does not.
struct BufferCase {
    int size;
    const char* expected;
    int copied;
};

class LoadStringBufferTest : public ResourcesTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(LoadStringBufferTest, CopiesWholeCharactersAndTerminates)
{
    char buffer[16];
    std::memset(buffer, 'x', sizeof(buffer));
    HINSTANCE second = AfxGetModuleHandleByName("zv_test_second");
    // With size 6, five bytes are left for text: two characters take four, and the third would
    // need six, so 4 is returned. With size 2 the one free byte cannot hold half a character, so
    // the result is empty.
    EXPECT_EQ(LoadString(second, kSecondOnly, buffer, GetParam().size), GetParam().copied);
    if (GetParam().size > 0)
        EXPECT_STREQ(buffer, GetParam().expected);
    else
        EXPECT_EQ(buffer[0], 'x');   // nothing written into a buffer of no size
}

// "ソフト" is six bytes; the first character's trail byte is a backslash.
INSTANTIATE_TEST_SUITE_P(Sizes, LoadStringBufferTest,
                         ::testing::Values(BufferCase{16, "ソフト", 6}, BufferCase{7, "ソフト", 6},
                                           BufferCase{6, "ソフ", 4}, BufferCase{2, "", 0}, BufferCase{3, "ソ", 2},
                                           BufferCase{1, "", 0}, BufferCase{0, "", 0}));

TEST_F(ResourcesTest, LoadStringOfAnUnknownModuleOrIdGivesNothing)
{
    // Filled beforehand, so the empty string checked below must have been written by the failing
    // call.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(LoadString((HINSTANCE)0x999, kShared, buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), 64999, buffer, 8), 0);
    // The module and the id are both valid here, so the null buffer alone is what makes the result
    // 0.
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), kShared, nullptr, 8), 0);
}

}  // namespace
