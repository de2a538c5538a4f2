// Fuzz target: the frame lengths and their numbering on texts and geometry from a drawing. Each input
// line is one entity: "c R" a full circle and "a R" an arc of radius R, "l X Y X Y ..." a polyline,
// anything else a balloon leader whose main text is the line (a "|" starts its label, "\n" typed as the
// two characters "\n" a line break). The frame quantity dialog counts the circles and balloons; the
// frame length display labels the polylines; the numbering style takes every line as a start.
#include "fuzz/FuzzSupport.h"
#include "slopeworks/frames/Com103.h"
#include "slopeworks/frames/Com105_Dlg2.h"

#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// At most this many entities of one input.
constexpr int kMaxEntities = 400;

// The command's label building opened up for the target.
class Labels : public CCom103 {
public:
    void Take(CMyObList* lines)
    {
        m_pLineList = MakeLineList(lines);
    }
    void Build(CDPoint cursor) { SetTextList(&cursor); }
};

CString Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return CString(out.c_str());
}

bool Finite(const CDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void CheckQuantities(CMyObList& list, int circles, int leaders)
{
    CCom105_Dlg2 dialog;
    dialog.SetData(&list);
    fuzz::Check(dialog.m_nCircles == circles, "every circle is counted");
    fuzz::Check(dialog.m_nStrings == leaders, "every leader is counted");
    fuzz::Check(dialog.m_nGridPoints <= circles && dialog.m_nMainAnchors <= circles &&
                    dialog.m_nSubAnchors <= circles,
                "no mark kind counts more than the circles");
    fuzz::Check(dialog.m_nRows == dialog.m_rows.GetSize() && dialog.m_nRows <= leaders,
                "one row per counted balloon");
    // The rows are a permutation of the counted balloons, and the total the sum of their lengths. The
    // dialog adds them as it meets them in the list, before it sorts the rows by their labels; the sum
    // is taken in that order too, since another order may round the last bit otherwise. Each length is
    // read from its text by the dialog's own rule, which cuts the lines where the text entity does.
    std::set<CObject*> seen;
    for (int i = 0; i < dialog.m_rows.GetSize(); ++i)
        fuzz::Check(seen.insert(dialog.m_rows[i]).second, "no row twice");
    double total = 0.0;
    for (CStroke* entity : ListEntities(list)) {
        if (seen.count(entity) == 0)
            continue;
        auto* balloon = static_cast<CPulloutBalloon*>(entity);
        const double length = FrameLengthOfText(balloon->m_pText->GetString(), 0);
        if (length > 0.0)
            total += length;
    }
    fuzz::Check(total == dialog.m_dTotal || (std::isnan(total) && std::isnan(dialog.m_dTotal)),
                "the total is the sum of the rows");
    fuzz::Check(dialog.m_nMode == 0 || dialog.m_nMode == 1, "the initial mode is 0 or 1");
    (void)BuildTotalFormat(g_nMaxLengthDecimals);
}

void CheckLabels(CMyObList& lines, int count, bool drawable)
{
    Labels labels;
    labels.Take(&lines);
    const int usable = labels.m_pLineList->GetCount();
    fuzz::Check(usable <= count, "no more usable lines than lines");
    for (int onePoint : {0, 1}) {
        CCom103::bONEPOINT = onePoint;
        labels.Build(CDPoint(1.0, 2.0));
        const int expected = usable == 0 ? 0 : (onePoint ? 1 : usable);
        fuzz::Check(labels.m_pTextList->GetCount() == expected, "one label per line, or one in all");
        // Within coordinates a drawing holds, the leader's points are numbers.
        for (CStroke* entity : ListEntities(*labels.m_pTextList)) {
            auto* balloon = static_cast<CPulloutBalloon*>(entity);
            for (int i = 0; drawable && i < balloon->m_pLine->GetSize(); ++i)
                fuzz::Check(Finite(*balloon->m_pLine->GetPt(i)), "the leader's points are numbers");
        }
    }
    CCom103::bONEPOINT = 0;
}

void CheckNumbering(const std::vector<std::string>& texts)
{
    for (int kind = 1; kind <= 3; ++kind) {
        CBangouSettei style;
        style.m_nKind = kind;
        for (const std::string& text : texts) {
            style.SetStartFrom(CString(text.c_str()), 1);
            fuzz::Check(style.m_nStartNo >= 1 && style.m_nStartNo <= kBangouMaxStartNo, "the start stays in range");
            for (int index : {0, 1, 47, 1000}) {
                const CString label = style.GetBangouString(index, 0);
                fuzz::Check(style.IsBangouString(label) == 1, "a label is of its kind");
            }
            style.AdvanceStart((int)text.size());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    CMyObList quantities, lines;
    std::vector<std::string> texts;
    int circles = 0, leaders = 0, polylines = 0;
    bool drawable = true;
    std::string line;
    for (int n = 0; n < kMaxEntities && std::getline(input, line); ++n) {
        texts.push_back(line);
        if (line.size() >= 2 && (line[0] == 'c' || line[0] == 'a') && line[1] == ' ') {
            CDPoint centre(0.0, 0.0);
            const double radius = std::atof(line.c_str() + 2);
            quantities.AddTail(new CArc(&centre, radius, line[0] == 'a' ? 1 : 0, 0.0, line[0] == 'a' ? 1.0 : 6.28));
            ++circles;
        } else if (line.size() >= 2 && line[0] == 'l' && line[1] == ' ') {
            std::istringstream numbers(line.substr(2));
            auto* polyline = new CLine;
            double x = 0.0, y = 0.0;
            while (polyline->GetSize() < 64 && numbers >> x >> y) {
                polyline->AddPt(x, y);
                drawable = drawable && std::fabs(x) < 1e100 && std::fabs(y) < 1e100;
            }
            polyline->SetProperty(kPropScale, 100);
            lines.AddTail(polyline);
            ++polylines;
        } else {
            const std::size_t bar = line.find('|');
            CLine leg;
            leg.AddPt(0.0, 0.0);
            leg.AddPt(5.0, (double)(n % 7) - 3.0);
            const CString text = Unescape(line.substr(0, bar));
            const CString label = bar == std::string::npos ? CString() : CString(line.substr(bar + 1).c_str());
            quantities.AddTail(new CPulloutBalloon(&leg, 1, text, label, ""));
            ++leaders;
        }
    }
    CheckQuantities(quantities, circles, leaders);
    CheckLabels(lines, polylines, drawable);
    CheckNumbering(texts);
    quantities.DeleteAll();
    lines.DeleteAll();
    return 0;
}
