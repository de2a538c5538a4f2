// The host's SXF output of a drawing whose writing the SXF library refuses: the first entity refused is
// named once (its place, its kind, the library's reason), nothing is written, and the message is the
// same however many entities come after it.
#include "core/dimensions/SizeLine.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "host/HostView.h"
#include "host/exchange/SxfFormat.h"
#include "tests/host/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

CLine* LineAt(double y)
{
    auto* line = new CLine;
    line->AddPt(0.0, y);
    line->AddPt(50.0, y);
    return line;
}

// A text of more than a name field's bytes.
CStroke* LongText() { return new CText(std::string(300, 'A').c_str(), CDPoint(0.0, 0.0), 3.0, 3.0, 0.0, 0.0, kTextLeft + kTextBottom); }

// A dimension whose value text has 300 digits, as a side of 1e300 gives.
CStroke* HugeDimension()
{
    auto* dimension = new CSizeLine;
    dimension->m_ptSubS = CDPoint(0.0, 0.0);
    dimension->m_ptSubE = CDPoint(40.0, 0.0);
    dimension->m_ptSizeS = CDPoint(0.0, 10.0);
    dimension->m_ptSizeE = CDPoint(40.0, 10.0);
    dimension->m_nDirectType = 1;
    dimension->SetIsAuto(0);
    if (dimension->m_pText != nullptr)
        dimension->m_pText->SetString(("1" + std::string(300, '0')).c_str());
    return dimension;
}

}  // namespace

TEST(SxfFormatTest, TheFirstRefusedEntityIsNamedOnceAndNothingIsWritten)
{
    const struct {
        const char* kind;
        std::function<CStroke*()> make;
    } refused[] = {{"text", LongText}, {"dimension (linear)", HugeDimension}};
    TempFolder folder("zelva-sxf-refused");
    for (const auto& entity : refused) {
        for (const char* name : {"refused.sfc", "refused.p21"}) {
            SCOPED_TRACE(std::string(entity.kind) + " in " + name);
            const std::string path = folder.PathOf(name);
            std::string messages[2];
            for (int run = 0; run < 2; ++run) {
                TestHost host;
                ASSERT_TRUE(host.Open());
                CObjManage* manage = host.View()->GetManage();
                manage->AddTail(LineAt(0.0), 0);
                CStroke* made = entity.make();
                ASSERT_NE(made, nullptr);
                manage->AddTail(made, 0);
                for (int i = 0; i < (run == 0 ? 10 : 3000); ++i)
                    manage->AddTail(LineAt(i + 1.0), 0);
                CString error;
                EXPECT_FALSE(WriteSxfDrawing(host.View(), path.c_str(), error));
                EXPECT_FALSE(std::filesystem::exists(path));
                messages[run] = error.GetString();
            }
            const std::string& message = messages[1];
            EXPECT_EQ(messages[0], message) << "the entities after the refused one do not lengthen the message";
            EXPECT_NE(message.find(std::string(name) + ": entity 2 (" + entity.kind + ") cannot be written as SXF ("),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find("257 bytes without a terminating zero"), std::string::npos) << message;
            EXPECT_LT(message.size(), 300u) << message;
        }
    }
}
