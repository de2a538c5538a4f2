// The quantity computation of the frame quantity dialog: from the working input, the calculation,
// quantity and spec texts of the table's rows, which rows are shown, and the note lines. All
// rounding is half up at the decimals each quantity is given with.
#include "slopeworks/frames/Com106_Dlg3.h"

#include "core/geometry/Rounding.h"
#include "slopeworks/shared/NoValue.h"

namespace {

// Table columns.
constexpr int kColKikaku = 2;
// Columns 1 and 4, the kind and the unit, are filled by SetRowTitles; the computation writes only
// 2, 3 and 5.
constexpr int kColSiki = 3;
constexpr int kColSuuryou = 5;

// Rows of the table by their role.
enum WakuRow : int {
    // The numbers are the table's row positions and must match the order of kRowTitles in
    // Com106_Dlg3.cpp.
    kRowLa = 0, kRowLb = 1, kRowLo = 2, kRowN = 3, kRowL = 4, kRowAo = 5, kRowLw = 6, kRowHw = 7,
    kRowV = 8, kRowLt = 9, kRowW = 10, kRowNa = 11, kRowNb = 12, kRowA = 13, kRowVw = 14,
};

double Round(double value, int decimals)
{
    // The decimals are passed with the sign turned: 2 decimals reach Marume45 as -2.
    return Marume45(value, -decimals, 1, 0);
}

// The arguments go through C varargs, so each must have the exact type its format names: double
// for %lf, int for %d. Bar names are CStrings and are joined with + outside the call instead.
CString Formatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return text;
}

CString BarName(int index)
{
    const DEFORMED_BAR* bar = DeformedBar(index);
    // An index without a bar, such as -1, gives an empty name.
    return bar ? CString(bar->name) : CString();
}

// Appends the note lines one after another.
class NoteWriter {
public:
    // Clears the notes of an earlier computation, so the lines start again at 0. The order of the
    // Add calls is the order of the lines.
    explicit NoteWriter(CWakuSuuryouHyouData& table) : m_table(table) { m_table.ClearNotes(); }
    void Add(const CString& note) { m_table.SetNote(m_next++, note); }

private:
    CWakuSuuryouHyouData& m_table;
    int m_next = 0;
};

} // namespace

// Expects an input that IsComplete has passed. The rounded b, h, L, Lw and hw are carried into the
// later steps, so the quantities follow from the figures printed in the formulas. Rows 0 to 4 are
// filled in every case; the others are shown or hidden with their group.
void CCom106_Dlg3::CalcTable()
{
    const WAKU_INPUTDATA& in = m_input;
    CWakuSuuryouHyouData& t = m_table;
    NoteWriter notes(t);
    auto line = [&t](int row, const CString& text) { t.SetCellText(kColSiki, row, text); };

    // 1. The frame lengths.
    const double La = in.dLa, Lb = in.dLb;
    const double Lo = La + Lb;
    line(kRowLa, Formatted("La ＝ %.2lf m", La));
    t.SetCellDouble(kColSuuryou, kRowLa, La, 2);
    line(kRowLb, Formatted("Lb ＝ %.2lf m", Lb));
    t.SetCellDouble(kColSuuryou, kRowLb, Lb, 2);
    line(kRowLo, Formatted("Lo ＝ La+Lb                 ＝ %.2lf+%.2lf", La, Lb));
    t.SetCellDouble(kColSuuryou, kRowLo, Lo, 2);

    // 2. Frame width and height in metres, the frame length without the grid points.
    const double b = Round(in.nWidth / 1000.0, 3);
    const double h = Round(in.nHeight / 1000.0, 3);
    const int N = in.nN;
    // Each grid point lies in both a vertical and a horizontal frame, so its width is taken off
    // once. With La = 100, Lb = 80, b = 0.3 and N = 50, L is 180 - 15 = 165.00 m.
    const double L = Round(Lo - N * b, 2);

    // 3.
    notes.Add(Formatted("枠幅 b＝%.3lfm、 枠高 h＝%.3lfm", b, h));

    // 4.
    line(kRowN, Formatted("N  ＝ %d ヶ所", N));
    t.SetCellInt(kColSuuryou, kRowN, N);
    line(kRowL, Formatted("L  ＝ Lo-b×N               ＝ %.2lf-%.3lf×%d", Lo, b, N));
    t.SetCellDouble(kColSuuryou, kRowL, L, 2);

    // 5. The corrections apply only with all three coefficients.
    const bool corrected = in.bHosei && in.dK != kNoValueDouble && in.dKt != kNoValueDouble &&
                           in.dKm != kNoValueDouble;
    // A coefficient of 0 turns its factor (1+K) into 1, so the same expressions serve with and
    // without corrections; only the printed formula differs.
    const double K = corrected ? in.dK : 0.0;
    const double Kt = corrected ? in.dKt : 0.0;
    const double Km = corrected ? in.dKm : 0.0;

    // 6. The sprayed material.
    if (in.bFukitsuke) {
        // With b = h = 0.3, L = 165 and K = 0.1, V is 14.85 × 1.1 = 16.335 m3.
        const double V = Round(b * h * L * (1 + K), 3);
        line(kRowV, corrected ? Formatted("V  ＝ b×h×L×(1+K)        ＝ %.3lf×%.3lf×%.2lf×(1+%.3lf)", b, h, L, K)
                              : Formatted("V  ＝ b×h×L               ＝ %.3lf×%.3lf×%.2lf", b, h, L));
        t.SetCellDouble(kColSuuryou, kRowV, V, 3);
        t.SetCellText(kColKikaku, kRowV, in.strMortar);
        t.SetShow(kRowV, 1);

        const double Lt = Round((1 + Kt) * L, 2);
        line(kRowLt, corrected ? Formatted("Lt ＝ L×(1+Kt)             ＝ %.2lf×(1+%.3lf)", L, Kt)
                               : Formatted("Lt ＝ L                     ＝ %.2lf", L));
        t.SetCellDouble(kColSuuryou, kRowLt, Lt, 2);
        t.SetCellText(kColKikaku, kRowLt, Formatted("%d×%d用", in.nWidth, in.nHeight));
        t.SetShow(kRowLt, 1);

        const double Wm = in.dWm;
        const int Nm = in.nNm;
        // Nm counts the bars of one side, hence the factor 2. The length is Lo and not L, so the
        // bars are counted through the grid points. With Lo = 180, Nm = 2, Wm = 0.995 and Km = 0,
        // 720 m of bar give 716.40 kg.
        const double W = Round(Wm * (Nm * Lo * 2) * (1 + Km), 2);
        line(kRowW, corrected
                        ? Formatted("W  ＝ Lo×Nm×2×Wm×(1+Km) ＝ %.2lf×%d×2×%.3lf×(1+%.3lf)", Lo, Nm, Wm, Km)
                        : Formatted("W  ＝ Lo×Nm×2×Wm         ＝ %.2lf×%d×2×%.3lf", Lo, Nm, Wm));
        t.SetCellDouble(kColSuuryou, kRowW, W, 2);
        const CString bar = BarName(in.nRebarIndex);
        t.SetCellText(kColKikaku, kRowW, bar + Formatted("-%d×2段", Nm));
        t.SetShow(kRowW, 1);

        notes.Add("主鉄筋(" + bar + Formatted(") 単位質量 Wm＝%.3lfkg/m、 片側本数 Nm＝%d本", Wm, Nm));
        if (corrected) {
            notes.Add(Formatted("吹付モルタルのはね返り、凹凸部、混合損失等の補正係数 K＝%.3lf", K));
            notes.Add(Formatted("型枠の凹凸部、変形部、端部等の補正係数 Kt＝%.3lf", Kt));
            notes.Add(Formatted("主鉄筋の重ね継ぎ手、凹凸部、端部切損等の補正係数 Km＝%.3lf", Km));
        }
    } else {
        // The rows are hidden, not emptied, so their cells may still hold texts of an earlier
        // computation.
        for (int row : {kRowV, kRowLt, kRowW})
            t.SetShow(row, 0);
    }

    // 7. The anchors.
    if (in.bAnchor) {
        line(kRowNa, Formatted("Na ＝ %d 本", in.nNa));
        t.SetCellInt(kColSuuryou, kRowNa, in.nNa);
        t.SetCellText(kColKikaku, kRowNa, BarName(in.nMainAnchorIndex) + Formatted("-%d", in.nMainAnchorLen));
        t.SetShow(kRowNa, 1);
        line(kRowNb, Formatted("Nb ＝ %d 本", in.nNb));
        t.SetCellInt(kColSuuryou, kRowNb, in.nNb);
        t.SetCellText(kColKikaku, kRowNb, BarName(in.nSubAnchorIndex) + Formatted("-%d", in.nSubAnchorLen));
        t.SetShow(kRowNb, 1);
    } else {
        t.SetShow(kRowNa, 0);
        t.SetShow(kRowNb, 0);
    }

    // 8. The drip concrete.
    double Lw = 0.0, hw = 0.0;
    if (in.bMizukiri) {
        const double n = in.dGradient, Lf = in.dLf;
        // Taking La from L leaves the horizontal frames without the grid points, and Lf is the
        // part without drip concrete. With L = 165, La = 100 and Lf = 10, Lw is 55.00 m.
        Lw = Round(L - La - Lf, 2);
        hw = Round(n * h, 3);
        // The section is a triangle of sides hw and h. With n = 0.5 and h = 0.3, hw is 0.150, and
        // over 55 m Vw comes to 1.2375 m3. It is not rounded here; the cell call is given 2
        // decimals.
        const double Vw = hw * h / 2 * Lw;
        line(kRowLw, Formatted("Lw ＝ L-La-Lf               ＝ %.2lf-%.2lf-%.2lf ", L, La, Lf));
        t.SetCellDouble(kColSuuryou, kRowLw, Lw, 2);
        t.SetShow(kRowLw, 1);
        line(kRowHw, Formatted("hw ＝ n×h                  ＝ %.2lf×%.3lf", n, h));
        t.SetCellDouble(kColSuuryou, kRowHw, hw, 3);
        t.SetShow(kRowHw, 1);
        line(kRowVw, Formatted("Vw ＝ hw×h/2×Lw           ＝ %.3lf×%.3lf/2×%.2lf", hw, h, Lw));
        t.SetCellDouble(kColSuuryou, kRowVw, Vw, 2);
        t.SetCellText(kColKikaku, kRowVw, in.strMizukiri);
        t.SetShow(kRowVw, 1);
        notes.Add(Formatted("のり面勾配 1:n＝1:%.2lf", n));
        notes.Add(Formatted("水切りコンクリートを計上しない横枠延長 (控除延長) Lf＝%.2lfm", Lf));
    } else {
        for (int row : {kRowLw, kRowHw, kRowVw})
            t.SetShow(row, 0);
    }

    // 9. The area inside the frames.
    if (in.bWakunai) {
        const double Ao = in.dAo;
        // Needs step 8 to have run for Lw and hw. With Ao = 300, L = 165, b = 0.3, Lw = 55 and hw
        // = 0.15, A is 300 - 49.5 - 8.25 = 242.25 m2.
        const double A = Round(Ao - L * b - Lw * hw, 2);
        line(kRowAo, Formatted("Ao ＝ %.2lf m2", Ao));
        t.SetCellDouble(kColSuuryou, kRowAo, Ao, 2);
        t.SetShow(kRowAo, 1);
        line(kRowA, in.bMizukiri
                        ? Formatted("A  ＝ Ao-L×b-Lw×hw        ＝ %.2lf-%.2lf×%.3lf-%.2lf×%.3lf", Ao, L, b, Lw, hw)
                        : Formatted("A  ＝ Ao-L×b               ＝ %.2lf-%.2lf×%.3lf", Ao, L, b));
        t.SetCellDouble(kColSuuryou, kRowA, A, 2);
        t.SetShow(kRowA, 1);
    } else {
        t.SetShow(kRowAo, 0);
        t.SetShow(kRowA, 0);
    }
}
