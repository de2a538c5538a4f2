// The archive version lookup: the view's answer while there is a view, the process-wide fallback
// without one, and the version banners that set the view's version.
#include "core/entities/Stroke.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

using ArchiveVersionTest = HostFixture;

TEST_F(ArchiveVersionTest, TheViewAnswers)
{
    StaticGuard<int> fallback(CStroke::current_version_use_for_ocx, 150);
    EXPECT_EQ(GetArchiveVersion(), kArchiveVersionCurrent);
    Document()->m_nArchiveVersion = 304;
    EXPECT_EQ(GetArchiveVersion(), 304);
    const HostMessage* query = View()->m_log.Last(WM_CAD_GET_FILE_VERSION);
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->wParam, 0u);
    EXPECT_EQ(query->lParam, 0);
}

TEST_F(ArchiveVersionTest, WithoutAViewTheFallbackAnswers)
{
    StaticGuard<int> fallback(CStroke::current_version_use_for_ocx);
    Host().CloseDrawings();
    EXPECT_EQ(GetArchiveVersion(), kArchiveVersionCurrent);
    CStroke::current_version_use_for_ocx = 300;
    EXPECT_EQ(GetArchiveVersion(), 300);
    Host().CloseMainWindow();
    CStroke::current_version_use_for_ocx = 100;
    EXPECT_EQ(GetArchiveVersion(), 100);
    // The entity base class's setting is the same value: a pattern reader that sets it without a view
    // changes the version of every later archive.
    CStroke::current_version_use_for_ocx = 300;
    EXPECT_EQ(GetArchiveVersion(), 300);
    EXPECT_EQ(CStroke::current_version_use_for_ocx, 300);
}

// Each banner sets the version it stands for; anything else leaves the version as it was.
TEST_F(ArchiveVersionTest, BannersSetTheViewsVersion)
{
    struct Case {
        const char* name;
        const char* banner;
        int before;
        int after;
        LRESULT answer;
    };
    const Case cases[] = {
        {"old banner", "ZELVA5 ver1.04 DATE 1998/03/17", 500, 100, TRUE},
        {"newer banner", "ZELVA5 ver4.00 DATE 2005/06/08", 100, 300, TRUE},
        {"newer banner again", "ZELVA5 ver4.00 DATE 2005/06/08", 300, 300, TRUE},
        {"unknown banner", "ZELVA5 ver5.00 DATE 2010/01/01", 304, 304, FALSE},
        {"banner with trailing blank", "ZELVA5 ver1.04 DATE 1998/03/17 ", 500, 500, FALSE},
        {"banner cut short", "ZELVA5 ver1.04", 500, 500, FALSE},
        {"empty text", "", 400, 400, FALSE},
        {"no text", nullptr, 400, 400, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document()->m_nArchiveVersion = c.before;
        LRESULT answer = View()->SendMessage(WM_CAD_SET_FILE_VERSION, (WPARAM)c.banner, 0);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(GetArchiveVersion(), c.after);
        const HostMessage* sent = View()->m_log.Last(WM_CAD_SET_FILE_VERSION);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->text, c.banner ? c.banner : "");
    }
}

TEST(ArchiveVersionBannerTest, BannerTextsAndTheirVersions)
{
    EXPECT_STREQ(kVersionBanner100, "ZELVA5 ver1.04 DATE 1998/03/17");
    EXPECT_STREQ(kVersionBanner300, "ZELVA5 ver4.00 DATE 2005/06/08");
    EXPECT_EQ(ArchiveVersionOfBanner(kVersionBanner100), 100);
    EXPECT_EQ(ArchiveVersionOfBanner(kVersionBanner300), 300);
    EXPECT_EQ(ArchiveVersionOfBanner("zelva5 ver1.04 date 1998/03/17"), 0);
    EXPECT_EQ(ArchiveVersionOfBanner(nullptr), 0);
}
