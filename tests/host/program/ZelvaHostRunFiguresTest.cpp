// zelva-host run on scripts that draw figures at 1:100 and run the figure command on them: each ends
// with the area table's total, or with status 1 and the one line of its refusal, naming what it refuses.
#include "platform/base/String.h"
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text that follows the total's label 合計 in a written DXF file (the label and the total are the
// area table's last row): the value of the next text entity's group 1; empty without a table.
std::string TotalInDxf(const std::string& dxf)
{
    const std::vector<std::string> lines = Lines(dxf);
    auto trimmed = [](std::string line) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        while (!line.empty() && line.front() == ' ')
            line.erase(line.begin());
        return line;
    };
    bool labelSeen = false;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (trimmed(lines[i]) != "1")
            continue;
        const std::string value = trimmed(lines[i + 1]);
        if (labelSeen)
            return value;
        labelSeen = value == "合計";
    }
    return "";
}

}  // namespace

// The figures of the slope area command as users draw them. Loose lines bound a figure beside other
// outlines as alone, and as polylines; a line from a ring's outer side to its hole divides it; a hole
// whose corner comes within the tolerance of the outline touches it there; a sliver under a diagonal is
// cut otherwise; needles whose rounded sides would not close are cut otherwise; a grid of dividing lines
// is cut at the cost of its triangles while their rows, each rounded up, keep the total within its bound.
// The refusals end with status 1 and name the figure: the corner ceiling, an outline left open (with its
// gap), an outline thinner than the tolerance, and a grid so fine that no table of its cells comes within
// the total's bound.
TEST_F(ZelvaHostRunTest, FiguresGiveTheirAreaOrARefusalThatNamesThem)
{
    const struct Case {
        const char* script;
        const char* total;     // the table's total; empty when refused
        const char* refusal;   // the start of the refusal's line on standard error
        const char* naming;    // what the refusal's line names (after its start)
    } cases[] = {
        {"rectangle-of-lines-between-bars", "360.00", "", ""},
        {"rectangle-of-lines-alone", "60.00", "", ""},
        {"five-figures-as-lines", "52.00", "", ""},
        {"five-figures-as-polylines", "52.00", "", ""},
        {"ring-line-left", "100.29", "", ""},
        // The hole's corner 0.006 mm from the outline touches it: the ring covers 130.13 m².
        {"ring-hole-near-outline", "130.23", "", ""},
        {"thin-strip", "1.00", "", ""},
        {"twenty-corner-polygon", "225.54", "", ""},
        {"polygon-14-order-a", "213.70", "", ""},
        {"polygon-14-order-b", "213.70", "", ""},
        {"traced-twice-slip", "240.00", "", ""},
        {"near-corners-order-a", "65.06", "", ""},
        {"near-corners-order-b", "65.06", "", ""},
        // Copies slipped ten times the tolerance apart leave slivers between them, each cut into rows
        // within their rounding (the three cover 303.18 m²).
        {"pentagon-drawn-three-times", "304.17", "", ""},
        // A copy slipped twice the tolerance apart: the faces between the copies are no hairlines left
        // out, whichever copy is drawn first.
        {"heptagon-slipped-copy-first", "64.53", "", ""},
        {"heptagon-slipped-copy-last", "64.53", "", ""},
        {"grid-16", "404.60", "", ""},
        // A circle of 800 corners, simplified within half a centimetre, cut by its own diagonals into the
        // rows nearest their triangles: 19.98 for the 19.63 m² it covers, whichever way round it is drawn.
        {"circle-800-corners", "19.98", "", ""},
        {"circle-800-corners-backwards", "19.98", "", ""},
        // Each copy covers 167.30 m², the two 167.49; their slivers are cut finer until every row is
        // within the rounding.
        {"triangle-drawn-twice-slipped", "167.75", "", ""},
        {"thin-triangle-at-100000", "", "外周線が認識できないため数値の代入ができません",
         "頂点 (100000.000, 100000.000) から始まる外周線は面を囲まない"},
        {"polygon-301", "", "外周線の頂点が多すぎるため数値の代入ができません", "から始まる 301 角の図形"},
        {"almost-closed", "", "外周線が認識できないため数値の代入ができません",
         "頂点 (-300.000, 0.000) から始まる外周線が閉じていない (gap 0.300 mm)"},
        {"outline-thinner-than-tolerance", "", "外周線が認識できないため数値の代入ができません",
         "頂点 (0.000, 0.000) から始まる外周線は面を囲まない"},
        // 2,178 rows of cells 0.6 m wide, each rounded up, list 413.82 for the 400 m² they cover.
        {"grid-32", "", "図形が辺を 0.01 m に丸めて測るには細かすぎるか細すぎるため数値の代入ができません",
         "頂点 (0.000, 0.000) から始まる 4 角の図形"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string script = (fs::path(ZELVA_FIXTURES) / "figures" / (std::string(c.script) + ".run")).string();
        const std::string dxf = PathOf("out.dxf");
        fs::remove(dxf);
        const RunResult run = Run({"run", script, "--dxf", dxf}, "", 120);
        if (std::string(c.total).empty()) {
            // The refusal's line (the design's text, then what it names), then the count of failures.
            EXPECT_EQ(run.status, 1) << run.out;
            const std::vector<std::string> lines = Lines(run.err);
            ASSERT_EQ(lines.size(), 2u) << run.err;
            const std::string refusal = Utf8FromCp932(c.refusal), naming = Utf8FromCp932(c.naming);
            const std::size_t at = lines[0].find(": failure: " + refusal);
            EXPECT_NE(at, std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(naming, at), std::string::npos) << lines[0];
            EXPECT_NE(lines[1].find("the commands reported 1 failure"), std::string::npos) << lines[1];
            EXPECT_EQ(TotalInDxf(ReadAll(dxf)), "") << "no table";
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(TotalInDxf(ReadAll(dxf)), Utf8FromCp932(c.total)) << run.out;
    }
}
