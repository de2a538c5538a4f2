// The survey line label and the point marker run as the user runs them: the leader text dialog
// answered through the dialog driver, the two clicks with the pointer between them; the label's text
// segment, the settings kept for the next run, the marks, the undo steps and the command's end read
// back from the drawing.
#include "commands/Com34_Dlg.h"
#include "commands/Com58.h"
#include "commands/Com60.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/PointMark.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutLine.h"
#include "tests/commands/LineCommandFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Answers the leader text dialog with a text and a separation, and keeps what it showed first.
DialogScript Accept(const char* text, const char* hanare, std::string* shownText = nullptr,
                    std::string* shownHanare = nullptr, std::string* caption = nullptr)
{
    // The capture copies the pointers, not what they point to: the script runs later, when the
    // dialog opens, so the texts and the output strings must live until then. Literals, and locals
    // of the test declared before Start, do.
    return [=](CDialogUser& user) {
        // Each output is optional, null meaning not wanted. The fields are read before anything is
        // typed, so they still hold what the command itself put there.
        if (shownText)
            *shownText = user.GetText(IDC_PULLOUT_TEXT).GetString();
        if (shownHanare)
            *shownHanare = user.GetText(IDC_PULLOUT_HANARE).GetString();
        if (caption) {
            CString title;
            user.GetDialog()->GetWindowText(title);
            *caption = title.GetString();
        }
        user.Type(IDC_PULLOUT_TEXT, text);
        user.Type(IDC_PULLOUT_HANARE, hanare);
        user.Click(IDOK);
    };
}

} // namespace

// The leader settings are statics of CCom58 that outlive a single command, so one run feeds the
// next. GoogleTest builds a new fixture for each test, which gives the guards below the lifetime
// of one test.
class SurveyLineTest : public LineCommandFixture {
protected:
    // The newest entity as a label, or null when the drawing is empty or its last entity is of
    // another kind. The kind is checked first because the cast itself checks nothing.
    CPulloutLine* LastLabel()
    {
        const std::vector<CStroke*> entities = Driver().Entities();
        if (entities.empty() || entities.back()->GetStrokeType() != kStrokePullout)
            return nullptr;
        return static_cast<CPulloutLine*>(entities.back());
    }

    // Needs a running command, since it asks that command for its guide; call it before the click
    // that ends the command.
    void ExpectGuide(UINT id)
    {
        CString shown, text;
        Driver().Command()->GetGuideString(shown);
        text.LoadString(id);
        EXPECT_EQ(shown, text) << "guide " << id;
    }

    StaticGuard<double> m_hanare{CCom58::hanare};
    StaticGuard<double> m_length{CCom58::length};
    StaticGuard<CString> m_text{CCom58::s_strStationText};
};

TEST_F(SurveyLineTest, TheLabelContinuesTheLineBeyondTheSecondClick)
{
    // The start lies the separation beyond the second click, along the unit vector from the first.
    // Slanting: (30, 40) is 50 long, so the direction is (0.6, 0.8); 10 times that is (6, 8), and
    // (130, 140) becomes (136, 148).
    const struct {
        const char* name;
        CDPoint first, second;
        const char* text;
        const char* hanare;
        CDPoint start;        // the text segment's start
        CDPoint direction;    // and its direction
        double width;         // 0: the text's width
    } cases[] = {
        {"downwards, 5 beyond", CDPoint(100, 100), CDPoint(100, 80), "NO.1", "5", CDPoint(100, 75),
         CDPoint(0, -1), 0.0},
        {"slanting, 10 beyond", CDPoint(100, 100), CDPoint(130, 140), "NO.2 +10.00", "10", CDPoint(136, 148),
         CDPoint(0.6, 0.8), 0.0},
        {"an empty text keeps the segment 10 long", CDPoint(100, 100), CDPoint(120, 100), "", "5",
         CDPoint(125, 100), CDPoint(1, 0), 10.0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The cases share one drawing, which keeps the labels of earlier cases, so every count is
        // compared with its value before this case.
        const std::size_t before = Driver().Entities().size();
        const int operations = Manage().GetOpCount();
        const int ended = Driver().EndedCommands();
        std::string caption;
        // The answer has to be in place before Start, because the dialog opens during Start: the
        // caption is already filled in when it returns.
        Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, Accept(entry.text, entry.hanare, nullptr, nullptr, &caption));
        ASSERT_TRUE(Driver().Start("CCom58"));
        EXPECT_EQ(caption, "測線の文字設定");
        ExpectGuide(IDS_COM58_GUIDE_POINT);
        Driver().Click(entry.first);
        ExpectGuide(IDS_COM58_GUIDE_DIRECTION);
        // A detour 3 off in both axes comes first, so a label built from an earlier pointer
        // position would miss the expected start.
        Driver().Move(CDPoint(entry.second.x + 3, entry.second.y + 3));
        Driver().Move(entry.second);
        Driver().Click(entry.second);

        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().EndedCommands(), ended + 1);
        ASSERT_EQ(Driver().Entities().size(), before + 1);
        EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        // Read after the command is gone: the label is the drawing's alone.
        CPulloutLine* label = LastLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->m_pText->GetString().GetString()), entry.text);
        ASSERT_EQ(label->m_pLine->GetSize(), 2);
        ASSERT_NE(label->m_pMark, nullptr);
        EXPECT_EQ(label->m_pMark->m_type, 0);
        // The empty text has no width to measure, so its fixed 10 is used: the segment runs from
        // (125, 100) to (135, 100).
        const double width = entry.width > 0 ? entry.width : label->GetTextWidth();
        // With a width of zero both ends would coincide and the end point checks below would prove
        // nothing.
        EXPECT_GT(width, 0.0);
        const CDPoint* a = label->m_pLine->GetPt(0);
        const CDPoint* b = label->m_pLine->GetPt(1);
        EXPECT_NEAR(a->x, entry.start.x, 1e-6);
        EXPECT_NEAR(a->y, entry.start.y, 1e-6);
        EXPECT_NEAR(b->x, entry.start.x + width * entry.direction.x, 1e-6);
        EXPECT_NEAR(b->y, entry.start.y + width * entry.direction.y, 1e-6);
        // The next run's preview uses the width of this label's text.
        EXPECT_NEAR(CCom58::length, width, 1e-9);
    }
}

TEST_F(SurveyLineTest, TheNextRunStartsWithTheLastTextAndDistance)
{
    Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, Accept("NO.3 +5.50", "7.5"));
    ASSERT_TRUE(Driver().Start("CCom58"));
    Driver().Click(CDPoint(100, 100));
    Driver().Click(CDPoint(150, 100));
    ASSERT_EQ(Driver().Command(), nullptr);

    std::string shownText, shownHanare;
    Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, Accept("NO.4", "7.5", &shownText, &shownHanare));
    ASSERT_TRUE(Driver().Start("CCom58"));
    EXPECT_EQ(shownText, "NO.3 +5.50");
    // Compared as a number, so the way the field formats its decimals doesn't matter.
    EXPECT_DOUBLE_EQ(std::atof(shownHanare.c_str()), 7.5);
    Driver().Cancel();
}

TEST_F(SurveyLineTest, ASecondClickOnTheFirstPointIsIgnored)
{
    Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, Accept("NO.5", "5"));
    ASSERT_TRUE(Driver().Start("CCom58"));
    const std::size_t before = Driver().Entities().size();
    Driver().Click(CDPoint(100, 100));
    // Two equal points give no direction to continue in, so the command must stay at its second
    // step.
    Driver().Click(CDPoint(100, 100));
    ASSERT_NE(Driver().Command(), nullptr);
    // Valid only while the command runs; the last click below ends it, and the pointer isn't used
    // after that.
    auto* command = static_cast<CCom58*>(Driver().Command());
    EXPECT_EQ(command->m_nCT, 1);
    EXPECT_EQ(Driver().Entities().size(), before);
    // The preview still follows the pointer.
    Driver().Move(CDPoint(140, 100));
    EXPECT_NEAR(command->m_pt2.x, 140.0, 1e-6);
    // The separation of 5 added to the pointer's 140 along the horizontal.
    EXPECT_NEAR(command->m_pt3.x, 145.0, 1e-6);
    Driver().Click(CDPoint(140, 100));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), before + 1);
}

TEST_F(SurveyLineTest, CancellingTheDialogEndsTheCommandWithoutALabel)
{
    const std::size_t before = Driver().Entities().size();
    const int ended = Driver().EndedCommands();
    Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, [](CDialogUser& user) { user.Click(IDCANCEL); });
    // The command is started and ended within this one call, so the checks look at what is left
    // afterwards.
    Driver().Start("CCom58");
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().EndedCommands(), ended + 1);
    EXPECT_EQ(Driver().Entities().size(), before);
}

TEST_F(SurveyLineTest, ThePreviewComesOffPixelForPixel)
{
    Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, Accept("NO.6", "5"));
    ASSERT_TRUE(Driver().Start("CCom58"));
    Raster();
    Driver().Click(CDPoint(100, 100));
    // Taken after the first click and before any move, so it holds the view without a moving
    // preview.
    const std::vector<uint32_t> clicked = m_surface->Snapshot();
    for (CDPoint p : {CDPoint(130, 110), CDPoint(90, 140), CDPoint(70, 95)})
        Driver().Move(p);
    // Proves that a preview was drawn at all; otherwise the final comparison would pass with
    // nothing to remove.
    EXPECT_GT(ForeignPixels(), 0);
    Driver().Command()->SetMoveStat(kMoveEraseOnly);
    // The same point as the last move, now in erase-only mode: the old preview goes and no new one
    // takes its place.
    Driver().Move(CDPoint(70, 95));
    EXPECT_EQ(m_surface->Snapshot(), clicked);
    Driver().Cancel();
}

TEST_F(SurveyLineTest, PointMarkerPlacesOneMarkPerClick)
{
    const int operations = Manage().GetOpCount();
    const std::size_t before = Driver().Entities().size();
    ASSERT_TRUE(Driver().Start("CCom60"));
    ExpectGuide(IDS_COM60_GUIDE);
    EXPECT_EQ(Driver().Command()->GetEnBack(), 0);
    const CDPoint clicks[] = {CDPoint(120, 130), CDPoint(160, 110), CDPoint(140, 150)};
    int n = 0;
    for (const CDPoint& p : clicks) {
        ++n;
        SCOPED_TRACE(n);
        EXPECT_NE(Driver().Click(p), 0u);
        // Unlike the label, the marker stays active after an entry and takes the next click.
        ASSERT_NE(Driver().Command(), nullptr);
        const std::vector<CStroke*> added = AddedSince(before);
        ASSERT_EQ(added.size(), (std::size_t)n);
        ASSERT_EQ(added.back()->GetStrokeType(), (UINT)kStrokePointMark);
        auto* mark = static_cast<CPointMark*>(added.back());
        // Measured against the position the driver reports, not the raw click point.
        EXPECT_NEAR(mark->GetPosition().x, Driver().LastPosition().x, 1e-6);
        EXPECT_NEAR(mark->GetPosition().y, Driver().LastPosition().y, 1e-6);
        // One operation per mark, so three clicks make three operations rather than one for the
        // whole run.
        EXPECT_EQ(Manage().GetOpCount(), operations + n);
    }
    // No back step: the marks stay.
    Driver().Back();
    EXPECT_EQ(AddedSince(before).size(), 3u);
    Driver().Cancel();
}
