// The net's development drawing, net type by net type, from the example net parts.
#include "slopeworks/nets/Com130Setting.h"

#include "core/dimensions/SizeLine.h"
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/leaders/PulloutLine.h"
#include "core/operations/Hatch.h"
#include "tests/slopeworks/nets/NetPartsFolder.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Snapshot of one drawing that the tests compare with their expected tables. It holds copies of
// names, numbers and texts and no entity pointers, so it stays usable after the drawing is
// destroyed.
struct Tally {
    std::map<std::string, int> count;       // by entity name (Shift-JIS bytes)
    // Sums over the ropes of one name, not single lengths. Lines without a name are summed under
    // the empty key, although count leaves them out.
    std::map<std::string, double> metres;   // rope lengths by name
    std::map<UINT, int> kinds;              // by stroke type
    std::vector<CString> leaders;           // leader texts in order
};

// Walks the list once in drawing order, which is why the leader texts can be compared as a
// sequence. The stroke type is tested before each cast because the cast itself checks nothing.
Tally TallyOf(CMyObList& list)
{
    Tally t;
    for (CStroke* e : ListEntities(list)) {
        ++t.kinds[e->GetStrokeType()];
        const std::string name = e->GetEntName().str();
        if (!name.empty())
            ++t.count[name];
        // Lengths are paper millimetres, so the scale turns them into real millimetres and 1000
        // into metres: 200 mm at 1:200 gives 200 * 200 / 1000 = 40 m.
        if (e->GetStrokeType() == kStrokeLine)
            t.metres[name] += static_cast<CLine*>(e)->GetLength() * e->GetScale() / 1000.0;
        if (e->GetStrokeType() == kStrokePullout)
            t.leaders.push_back(static_cast<CPulloutLine*>(e)->m_pText->GetString());
    }
    return t;
}

class NetDrawingTest : public ::testing::Test {
protected:
    // Draws the current design and hands the list to the caller, so one test can change the
    // setting and draw again while earlier drawings are still alive.
    OwnedList Make()
    {
        OwnedList list(setting.MakeBlockData());
        // The returned OwnedList is now the owner; the setting must not keep a pointer to a list
        // that ends with the caller's variable.
        setting.m_blockData = nullptr;
        return list;
    }

    // Members are built in this order and destroyed in reverse, so the version and the parts
    // folder are in place before the setting is constructed and until it is gone.
    StaticGuard<int> version{g_archiveVersionForOcx, 500};
    NetPartsFolder folder;
    CCom130Setting setting;
};

} // namespace

// Redraws one setting for each form and size and compares the tally with a row of the table. In
// each row the five kinds add up to the entity count, for example 127 + 18 + 12 + 9 + 2 = 168, so
// an entity of another kind would show.
TEST_F(NetDrawingTest, EveryNetTypeByItsTables)
{
    struct Rope {
        const char* name;
        int count;
        double metres;
    };
    struct Part {
        const char* name;
        int count;
    };
    // The rope metres follow from the default net of 6 vertical and 4 horizontal main ropes. In
    // form 0 the main ropes give 6 * 40 + 4 * 30 = 360 m; in form 1 the verticals are 10 m
    // shorter, giving 300 m, and 6 hanging ropes of 10 m make up the other 60 m.
    const struct Case {
        int form, size;
        int entities, blocks, lines, sizes, leaders;
        std::vector<Rope> ropes;
        const char* mesh;
        // May be left empty: the row then checks its ropes and mesh but no part counts.
        std::vector<Part> parts;
    } cases[] = {
        {0, 0, 168, 127, 18, 12, 9,
         {{"ROPE#φ12#MAIN", 10, 360.0}, {"ROPE#φ12#SUB", 8, 210.0}},
         "NET#φ2.6×50",
         {{"クロスクリップ#CR-1#MAIN", 62}, {"クロスクリップ#CR-2#SUB", 15}, {"グリップ#φ12#MAIN", 20},
          {"グリップ#φ14#SUB", 16}, {"アンカー#D25", 14}}},
        {0, 1, 168, 127, 18, 12, 9, {{"ROPE#φ16#MAIN", 10, 360.0}, {"ROPE#φ12#SUB", 8, 210.0}}, "NET#φ3.2×50", {}},
        {0, 2, 168, 127, 18, 12, 9, {{"ROPE#φ16#MAIN", 10, 360.0}, {"ROPE#φ12#SUB", 8, 210.0}}, "NET#φ4.0×50", {}},
        {1, 0, 152, 108, 21, 10, 11,
         {{"ROPE#φ14#MAIN", 10, 300.0}, {"ROPE#φ14#HUNG", 6, 60.0}, {"ROPE#φ12#SUB", 5, 150.0}},
         "NET#φ3.2×50",
         {{"クロスクリップ#CR-1#MAIN", 22}, {"クロスクリップ#CR-3#EXT", 16}, {"グリップ#φ12#MAIN", 32},
          {"グリップ#φ14#SUB", 10}, {"アンカー#D25", 14}, {"支柱", 6}, {"ターンバックル#M16", 8}}},
        {1, 1, 152, 108, 21, 10, 11,
         {{"ROPE#φ16#MAIN", 10, 300.0}, {"ROPE#φ16#HUNG", 6, 60.0}, {"ROPE#φ12#SUB", 5, 150.0}}, "NET#φ4.0×50", {}},
        {1, 2, 152, 108, 21, 10, 11,
         {{"ROPE#φ18#MAIN", 10, 300.0}, {"ROPE#φ18#HUNG", 6, 60.0}, {"ROPE#φ14#SUB", 5, 150.0}}, "NET#φ5.0×50", {}},
    };
    for (const Case& c : cases) {
        setting.SetPatternID(c.form, c.size);
        OwnedList list = Make();
        ASSERT_NE(list, nullptr);
        const Tally t = TallyOf(*list);
        // Net type number used to label failures, three sizes to a form: form 1, size 2 is 5.
        const std::string which = std::to_string(c.form * 3 + c.size);
        EXPECT_EQ(list->GetCount(), c.entities) << which;
        // at() throws when a kind is missing, which also fails the test.
        EXPECT_EQ(t.kinds.at(kStrokeBlock), c.blocks) << which;
        EXPECT_EQ(t.kinds.at(kStrokeLine), c.lines) << which;
        EXPECT_EQ(t.kinds.at(kStrokeSize), c.sizes) << which;
        EXPECT_EQ(t.kinds.at(kStrokePullout), c.leaders) << which;
        EXPECT_EQ(t.kinds.at(kStrokeHatch), 2) << which;
        EXPECT_EQ(t.count.at(CString(c.mesh).str()), 2) << which;
        for (const Rope& r : c.ropes) {
            // The literal goes through CString to get the same bytes as the tally's keys.
            const std::string name = CString(r.name).str();
            // A missing name counts as 0, so it is reported as a wrong number along with its name
            // instead of ending the test with an exception.
            EXPECT_EQ(t.count.count(name) ? t.count.at(name) : 0, r.count) << which << ' ' << r.name;
            EXPECT_NEAR(t.metres.count(name) ? t.metres.at(name) : 0.0, r.metres, 1e-6) << which << ' ' << r.name;
        }
        for (const Part& p : c.parts) {
            const std::string name = CString(p.name).str();
            EXPECT_EQ(t.count.count(name) ? t.count.at(name) : 0, p.count) << which << ' ' << p.name;
        }
        // Centred on the origin.
        CDPoint low, high;
        list->GetMinMax(&low, &high);
        EXPECT_NEAR(low.x + high.x, 0.0, 1e-6) << which;
        EXPECT_NEAR(low.y + high.y, 0.0, 1e-6) << which;
    }
    EXPECT_DOUBLE_EQ(setting.m_width, 20.0);
    EXPECT_DOUBLE_EQ(setting.m_height, 30.0);
}

// Compares whole sequences, so a leader that is missing, added or moved fails.
TEST_F(NetDrawingTest, LeadersNameTheElementsInOrder)
{
    OwnedList covered = Make();
    ASSERT_NE(covered, nullptr);
    EXPECT_EQ(TallyOf(*covered).leaders,
              (std::vector<CString>{"アンカー", "縦主ロープ", "ワイヤグリップ", "クロスクリップ", "縦補助ロープ", "横主ロープ",
                                    "アンカー", "横補助ロープ", "金網"}));
    setting.SetPatternID(1, 0);
    OwnedList pocket = Make();
    ASSERT_NE(pocket, nullptr);
    EXPECT_EQ(TallyOf(*pocket).leaders,
              (std::vector<CString>{"吊りロープ", "アンカー", "ポケット式支柱", "ターンバックル", "縦主ロープ", "ワイヤグリップ",
                                    "クロスクリップ", "縦補助ロープ", "横主ロープ", "アンカー", "金網"}));
    // Posts and turnbuckles stand on the ropes: the top dimension names the overhang in words.
    int manual = 0;
    for (CStroke* e : ListEntities(*pocket)) {
        // Scale mode 1 picks out the dimension that carries its own wording; its 10.0m is the
        // length of one hanging rope, 60 m over 6 ropes.
        if (e->GetStrokeType() == kStrokeSize && static_cast<CSizeLine*>(e)->m_nScaleMode == 1) {
            ++manual;
            EXPECT_EQ(static_cast<CSizeLine*>(e)->m_pText->GetString(), "10.0m");
        }
    }
    EXPECT_EQ(manual, 1);
}

// Relies on drawing order: the first main rope in the list must be a vertical one, and the first
// two main grips must be its bottom and top ones.
TEST_F(NetDrawingTest, PartsSitAtTheirPointsOnTheRopes)
{
    OwnedList list = Make();
    ASSERT_NE(list, nullptr);
    // The first vertical main rope runs from its top (x 0, y H + ov1) down; the first anchor stands on its
    // top with the bottom centre of its box, the first grip hangs below it with its top centre.
    CLine* rope = nullptr;
    CBlock* anchor = nullptr;
    std::vector<CBlock*> grips;
    for (CStroke* e : ListEntities(*list)) {
        const CString name = e->GetEntName();
        if (!rope && name == "ROPE#φ12#MAIN")
            rope = static_cast<CLine*>(e);
        if (!anchor && name == "アンカー#D25")
            anchor = static_cast<CBlock*>(e);
        if (name == "グリップ#φ12#MAIN")
            grips.push_back(static_cast<CBlock*>(e));
    }
    ASSERT_TRUE(rope && anchor && grips.size() >= 2);
    const CDPoint top = *rope->GetFirstPoint();
    const CDPoint bottom = *rope->GetLastPoint();
    EXPECT_NEAR(top.y - bottom.y, 200.0, 1e-9) << "40 m at 1:200";
    const CVect a = anchor->GetMinMax();
    EXPECT_NEAR((a.start.x + a.end.x) / 2.0, top.x, 1e-9);
    EXPECT_NEAR(a.start.y, top.y, 1e-9);
    EXPECT_NEAR(a.end.y - a.start.y, 6.5, 1e-9) << "plate, bar and eye";
    EXPECT_EQ(anchor->GetLineType(), 0) << "the vertical main rope's line type";
    // Grips 1.5 mm inside the rope's ends: the first stands on the bottom end, the second hangs from the top.
    const CVect g0 = grips[0]->GetMinMax();
    const CVect g1 = grips[1]->GetMinMax();
    EXPECT_NEAR(g0.start.y, bottom.y + 1.5, 1e-9);
    EXPECT_NEAR(g1.end.y, top.y - 1.5, 1e-9);
    EXPECT_NEAR((g1.start.x + g1.end.x) / 2.0, top.x, 1e-9);
}

TEST_F(NetDrawingTest, DesignVariations)
{
    // Without the turnbuckles a pocket net has no hanging ropes, and its vertical main ropes run up to
    // H + ov1.
    setting.SetPatternID(1, 0);
    // The first index is the net type, form * 3 + size, so form 1, size 0 is row 3. The table is
    // static and outlives this setting, hence the reset further down.
    CCom130Setting::c130_buhinOn[3][kPartTurnbuckle] = 0;
    OwnedList noTurnbuckle = Make();
    ASSERT_NE(noTurnbuckle, nullptr);
    Tally t = TallyOf(*noTurnbuckle);
    EXPECT_EQ(t.count.count(CString("ROPE#φ14#HUNG").str()), 0u);
    EXPECT_NEAR(t.metres.at(CString("ROPE#φ14#MAIN").str()), 6 * 40.0 + 4 * 30.0, 1e-6);
    CCom130Setting::ResetNetTables();

    // One horizontal rope: no pitch dimensions, no leader on the second rope, no auxiliary ropes.
    setting.SetPatternID(0, 0);
    setting.m_hCount = 1;
    OwnedList oneRope = Make();
    ASSERT_NE(oneRope, nullptr);
    t = TallyOf(*oneRope);
    EXPECT_EQ(t.kinds.at(kStrokeSize), 7);
    EXPECT_EQ(std::count(t.leaders.begin(), t.leaders.end(), CString("横主ロープ")), 0);
    // Horizontal auxiliary ropes go with the gaps between horizontal main ropes, so one main rope
    // leaves none of the usual three; the five vertical ones are still drawn, with zero length.
    EXPECT_EQ(t.count.at(CString("ROPE#φ12#SUB").str()), 5) << "the vertical auxiliary ropes of no height";
    setting.m_hCount = 4;

    // A net lower than 6.5 m shrinks the mesh patches by H / 10.
    setting.m_hPitch = 2.0;
    OwnedList low = Make();
    ASSERT_NE(low, nullptr);
    for (CStroke* e : ListEntities(*low)) {
        if (e->GetStrokeType() == kStrokeHatch) {
            const CVect box = static_cast<CHatch*>(e)->GetMinMax();
            // Four horizontal ropes 2 m apart give H = 3 * 2 = 6 m and a factor of 0.6, so the
            // patch is 5.5 * 0.6 * 1000 / 200 = 16.5 mm wide and 19.5 mm high.
            EXPECT_NEAR(box.end.x - box.start.x, 5.5 * 0.6 * 1000.0 / 200.0, 1e-6);
            EXPECT_NEAR(box.end.y - box.start.y, 6.5 * 0.6 * 1000.0 / 200.0, 1e-6);
        }
    }
}

TEST_F(NetDrawingTest, ScaleBelowOneIsOne)
{
    for (double scale : {0.0, -5.0, 0.5}) {
        setting.SetScale(scale);
        EXPECT_DOUBLE_EQ(setting.m_scale, 1.0) << scale;
    }
    // The scale divides real lengths into paper lengths, so a zero that got through would show up
    // as extents that are not finite.
    setting.SetScale(0.0);
    OwnedList list = Make();
    ASSERT_NE(list, nullptr);
    CDPoint low, high;
    list->GetMinMax(&low, &high);
    EXPECT_TRUE(std::isfinite(low.x) && std::isfinite(high.y));
    setting.SetScale(250.0);
    EXPECT_DOUBLE_EQ(setting.m_scale, 250.0);
}
