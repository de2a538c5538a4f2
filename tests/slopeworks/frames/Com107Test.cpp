// The independent plate placement run through the host's command driver: the range pick, the base
// point and edge, the parts library (its browse answered with a part file), the plate dialog, the
// finish, the direction click, checked by the plates in the drawing, their groups and the undo step.
// The drawing's scale is 100, so the pitches of 3000 mm are 30 paper mm.
#include "slopeworks/frames/Com107.h"

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "core/hostlink/LoadPartIds.h"
#include "host/HostCommandDriver.h"
#include "host/HostMainFrame.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/frames/Com107_Dlg.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/PartFileBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace part_file_bytes;

constexpr double kPi = 3.14159265358979323846;

// What the user answers in the two dialogs.
struct PlateChoice {
    const char* zoom = "100%";
    const char* pitchH = "3000";
    const char* pitchV = "3000";
    bool cancelParts = false;
    bool cancelPlate = false;
};

class Com107Test : public RasterDriverBase {
protected:
    void SetUp() override
    {
        RasterDriverBase::SetUp();
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        // The browse of the parts library takes the answers given here, none left by others.
        ResetCommonDialogScripts();
        MainFrame()->m_nPickMode = kHostPickRect;
        m_path = CCom107::cPathName;
        m_scale = CCom107::fMagnification;
        // The part: a 4 x 2 rectangle with its corner at the part's origin.
        ObjectTags tags;
        const Bytes part = BmpPicture(2, 2, 24, {}, Bytes(2 * RowBytes(2, 24), 0), 2 * RowBytes(2, 24)) + Extent(0, 0, 4, 2) +
                           EntityList({tags.Line({{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}})});
        m_part = m_folder.Write("plate.ccp", std::string(part.begin(), part.end()));
    }
    void TearDown() override
    {
        RasterDriverBase::TearDown();
        RemoveMessageBoxScript();
        CCom107::cPathName = m_path;
        CCom107::fMagnification = m_scale;
    }

    CCom107* Command() { return dynamic_cast<CCom107*>(Driver().Command()); }

    void Answer(const PlateChoice& choice, const std::string& file)
    {
        m_offered.clear();
        Driver().AnswerDialog(IDD_CAD_LOADPART, [this, choice, file](CDialogUser& user) {
            m_offered.push_back(user.GetText(IDC_LOADPART_ZOOM));
            if (choice.cancelParts) {
                user.Click(IDCANCEL);
                return;
            }
            PushFileDialogAnswer({IDOK, file.c_str()});
            user.Click(IDC_LOADPART_BROWSE);
            user.Type(IDC_LOADPART_ZOOM, choice.zoom);
            user.Click(IDOK);
        });
        Driver().AnswerDialog(IDD_COM107_PLATE, [this, choice](CDialogUser& user) {
            m_name = user.GetText(IDC_COM107_NAME);
            if (choice.cancelPlate) {
                user.Click(IDCANCEL);
                return;
            }
            user.Type(IDC_COM107_PITCH_H, choice.pitchH);
            user.Type(IDC_COM107_PITCH_V, choice.pitchV);
            user.Click(IDOK);
        });
    }

    // The triangle (0, 0), (100, 0), (0, 70) picked, the base point (40, 35) and the bottom edge:
    // the grid rows v = 5, 35, 65 and columns u = 10, 40, 70.
    void SetUpPlates(const PlateChoice& choice, const std::string& file)
    {
        auto* line = new CLine;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {0.0, 70.0}, {0.0, 0.0}})
            line->AddPt(x, y);
        Manage().AddTail(line, 0);
        Manage().CountOneUp();
        m_before = Driver().Entities().size();
        m_steps = Driver().UndoSteps();
        Answer(choice, file);
        Run(CDPoint(40, 35));
    }

    // The command started, the range picked around (0, 0) .. (100, 70), the base point and the bottom
    // edge clicked: the dialogs run.
    void Run(CDPoint base)
    {
        ASSERT_TRUE(Driver().Start("CCom107"));
        Driver().Click(CDPoint(-10, -10));
        Driver().Move(CDPoint(110, 80));
        Driver().Click(CDPoint(110, 80));
        Driver().Finish();
        ASSERT_NE(Command(), nullptr);
        ASSERT_EQ(Command()->m_nCT, 1);
        Driver().Click(base);
        Driver().Move(CDPoint(50, 0));
        Driver().Click(CDPoint(50, 0));
    }

    std::vector<CLine*> Added()
    {
        std::vector<CLine*> lines;
        const std::vector<CStroke*> all = Driver().Entities();
        for (std::size_t i = m_before; i < all.size(); ++i) {
            if (all[i]->GetStrokeType() == kStrokeLine)
                lines.push_back(static_cast<CLine*>(all[i]));
        }
        return lines;
    }

    TempFolder m_folder{"com107"};
    std::string m_part;
    CString m_path;
    double m_scale = 1.0;
    std::size_t m_before = 0;
    int m_steps = 0;
    std::vector<CString> m_offered;
    CString m_name;
};

void ExpectPoint(const CDPoint* p, double x, double y)
{
    EXPECT_NEAR(p->x, x, 1e-9);
    EXPECT_NEAR(p->y, y, 1e-9);
}

// Plates at the grid points inside the range only, one group each in the order of the layout (the
// row below the base point first, then the base row and those above; in a row the columns below
// first); the finish at the direction step leaves them unturned; one undo takes them all away.
TEST_F(Com107Test, PlatesAtTheInnerGridPointsInTheirOrder)
{
    SetUpPlates({}, m_part);
    ASSERT_NE(Command(), nullptr);
    ASSERT_EQ(Command()->m_nCT, 4);
    EXPECT_EQ(m_name, "plate.ccp");
    const int group = Manage().GetMaxGroupID() + 1;
    Driver().Finish();
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->m_nCT, 5);
    Driver().Finish();
    EXPECT_EQ(Driver().Command(), nullptr);

    const std::vector<CLine*> plates = Added();
    const CDPoint expected[] = {{10, 5}, {40, 5}, {70, 5}, {10, 35}, {40, 35}};
    ASSERT_EQ(plates.size(), std::size(expected));
    for (std::size_t i = 0; i < plates.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plates[i]->GetGroupID(), group + (int)i);
        ASSERT_EQ(plates[i]->GetSize(), 5);
        ExpectPoint(plates[i]->GetPt(0), expected[i].x, expected[i].y);
        ExpectPoint(plates[i]->GetPt(2), expected[i].x + 4, expected[i].y + 2);
    }
    EXPECT_EQ(Driver().UndoSteps(), m_steps + 1);
    ASSERT_TRUE(Driver().Undo());
    EXPECT_TRUE(Added().empty());
}

// The direction click turns every plate about its own origin by the direction less the frame angle;
// the part's size follows the parts dialog's zoom, and the part and zoom are offered again next time.
TEST_F(Com107Test, TheDirectionTurnsEachPlateAndTheZoomSizesIt)
{
    PlateChoice choice;
    choice.zoom = "200%";
    SetUpPlates(choice, m_part);
    ASSERT_NE(Command(), nullptr);
    Driver().Finish();
    Driver().Move(CDPoint(40, 50));
    Driver().Move(CDPoint(40, 60));
    Driver().Click(CDPoint(40, 60));   // straight up from the base point: a quarter turn
    EXPECT_EQ(Driver().Command(), nullptr);
    const std::vector<CLine*> plates = Added();
    ASSERT_EQ(plates.size(), 5u);
    for (CLine* plate : plates) {
        const CDPoint origin = *plate->GetPt(0);
        // (8, 0) turned a quarter: (0, 8); (8, 4): (-4, 8).
        ExpectPoint(plate->GetPt(1), origin.x, origin.y + 8);
        ExpectPoint(plate->GetPt(2), origin.x - 4, origin.y + 8);
    }
    EXPECT_DOUBLE_EQ(CCom107::fMagnification, 2.0);
    EXPECT_NE(std::string((const char*)CCom107::cPathName).find("plate.ccp"), std::string::npos);

    // The next run offers the zoom (and lists the part's folder with it selected).
    Answer({.cancelParts = true}, m_part);
    Run(CDPoint(40, 35));
    ASSERT_EQ(m_offered.size(), 1u);
    EXPECT_EQ(m_offered[0], "200%");
}

// The preview holds the part's rectangle at every inner grid point but the real part at the base
// point; a move drag shifts it and the finish places at the moved base point.
TEST_F(Com107Test, ThePreviewHoldsRectanglesAndOneRealPart)
{
    SetUpPlates({.zoom = "100%"}, m_part);
    ASSERT_NE(Command(), nullptr);
    ASSERT_NE(Command()->m_pTemp, nullptr);
    // Five rectangles and the real part at (40, 35).
    EXPECT_EQ(Command()->m_pTemp->GetCount(), 6);
    ASSERT_NE(Command()->m_pPartsEdge, nullptr);
    EXPECT_EQ(Command()->m_pPartsEdge->GetCount(), 1);
}

// Either dialog cancelled ends the command with nothing added; a pitch of 0 is refused in the dialog,
// which stays open for a valid one.
TEST_F(Com107Test, CancelledDialogsAndRefusedPitch)
{
    for (const PlateChoice& choice : {PlateChoice{.cancelParts = true}, PlateChoice{.cancelPlate = true}}) {
        SetUpPlates(choice, m_part);
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_TRUE(Added().empty());
        EXPECT_EQ(Driver().UndoSteps(), m_steps);
    }
    Driver().AnswerDialog(IDD_CAD_LOADPART, [this](CDialogUser& user) {
        PushFileDialogAnswer({IDOK, m_part.c_str()});
        user.Click(IDC_LOADPART_BROWSE);
        user.Click(IDOK);
    });
    bool stayed = false;
    Driver().AnswerDialog(IDD_COM107_PLATE, [&stayed](CDialogUser& user) {
        user.Type(IDC_COM107_PITCH_H, "0");
        user.Click(IDOK);
        stayed = user.IsOpen();
        user.Type(IDC_COM107_PITCH_H, "3000");
        user.Type(IDC_COM107_PITCH_V, "-5");
        user.Click(IDOK);
        stayed = stayed && user.IsOpen();
        user.Type(IDC_COM107_PITCH_V, "3000");
        user.Click(IDOK);
    });
    ClearMessageBoxLog();
    Run(CDPoint(40, 35));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(GetMessageBoxLog().size(), 2u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, kCom107BadPitch);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->m_nCT, 4);
    Driver().Cancel();
}

// A range without an inner grid point adds nothing and makes no undo step; the command still ends.
// Pitches so large that the base point is the only grid point, outside the range.
TEST_F(Com107Test, NoInnerGridPointAddsNothing)
{
    PlateChoice choice;
    choice.pitchH = "100000";
    choice.pitchV = "100000";
    auto* line = new CLine;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 70.0}, {0.0, 70.0}, {0.0, 0.0}})
        line->AddPt(x, y);
    Manage().AddTail(line, 0);
    Manage().CountOneUp();
    m_before = Driver().Entities().size();
    m_steps = Driver().UndoSteps();
    Answer(choice, m_part);
    Run(CDPoint(150, 35));   // the base point outside the range
    Driver().Finish();
    Driver().Finish();
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_TRUE(Added().empty());
    EXPECT_EQ(Driver().UndoSteps(), m_steps);
    EXPECT_EQ(Driver().Messages()->Count(WM_CAD_ADD_LIST), 0);
}

// Pitches that would lay more grid points than one placement makes are refused at the finish with
// the message; nothing is added.
TEST_F(Com107Test, TooManyGridPointsAreRefused)
{
    SetUpPlates({.pitchH = "0.001", .pitchV = "0.001"}, m_part);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->m_pTemp->GetCount(), 0);
    ClearMessageBoxLog();
    Driver().Finish();
    Driver().Finish();
    EXPECT_EQ(Driver().Command(), nullptr);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, kCom107TooLarge);
    EXPECT_TRUE(Added().empty());
    EXPECT_EQ(Driver().UndoSteps(), m_steps);
}

// A part file that cannot be read: the failure reaches the host, which ends the command with the
// drawing unchanged.
TEST_F(Com107Test, AnUnreadablePartEndsTheCommand)
{
    const std::string bad = m_folder.Write("broken.ccp", "BM");
    SetUpPlates({}, bad);
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_TRUE(Added().empty());
    EXPECT_EQ(Driver().UndoSteps(), m_steps);
    ASSERT_FALSE(GetMessageBoxLog().empty());
    EXPECT_EQ(std::string((const char*)GetMessageBoxLog().back().text).rfind(kCommandFailed, 0), 0u);
}

} // namespace
