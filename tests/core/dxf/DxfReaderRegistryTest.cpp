// The registry of DXF entity readers: a reader is found by the exact name it was registered under, the
// first reader of a name stays, and a name nobody registered finds nothing.
#include "core/dxf/DxfReaderRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// A reader that reads nothing: the tests know it by its address.
class NullReader : public IDxfEntityReader {
public:
    DxfEntityRead Read(CStdioFile*, dxfLTypes*, CString&, const DxfEntityProperties&) const override { return {}; }
};

TEST(DxfReaderRegistryTest, FindsAReaderByTheNameItWasRegisteredUnder)
{
    CDxfReaderRegistry registry;
    auto line = std::make_unique<NullReader>();
    auto arc = std::make_unique<NullReader>();
    const IDxfEntityReader* lineReader = line.get();
    const IDxfEntityReader* arcReader = arc.get();
    ASSERT_TRUE(registry.Register("LINE", std::move(line)));
    ASSERT_TRUE(registry.Register("ARC", std::move(arc)));

    EXPECT_EQ(registry.Find("LINE"), lineReader);
    EXPECT_EQ(registry.Find("ARC"), arcReader);
    // Names match as the file spells them, whole.
    for (const char* other : {"line", "LINE ", "LIN", "LINES", "", "TEXT"})
        EXPECT_EQ(registry.Find(other), nullptr) << "'" << other << "'";
    EXPECT_EQ(registry.Find(nullptr), nullptr);
}

TEST(DxfReaderRegistryTest, TheFirstReaderOfANameStays)
{
    CDxfReaderRegistry registry;
    auto first = std::make_unique<NullReader>();
    const IDxfEntityReader* firstReader = first.get();
    ASSERT_TRUE(registry.Register("SPLINE", std::move(first)));
    EXPECT_FALSE(registry.Register("SPLINE", std::make_unique<NullReader>()));
    EXPECT_EQ(registry.Find("SPLINE"), firstReader);

    // Neither a reader without a name nor a name without a reader is registered.
    EXPECT_FALSE(registry.Register("", std::make_unique<NullReader>()));
    EXPECT_FALSE(registry.Register(nullptr, std::make_unique<NullReader>()));
    EXPECT_FALSE(registry.Register("ARC", nullptr));
    EXPECT_EQ(registry.Find(""), nullptr);
    EXPECT_EQ(registry.Find("ARC"), nullptr);
}

}  // namespace
