// Fuzz target: the anchor settings read from the profile (CAncSettei::LoadSettei on any "Anc_Settei"
// section), then both anchor tables drawn with them and the types named with them. Loading again reads
// the same settings; the tables have one frame per page; every name is the length, "m" and the suffix;
// the hole-number style made from them labels every tier with a label of its kind.
#include "fuzz/AnchorTables.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchProfile.h"
#include "slopeworks/anchors/Com120_InputKou.h"
#include "platform/window/Application.h"

#include <string>

namespace {

CWinApp& App()
{
    return fuzz::ScratchProfileApp("anchors.ini", "fuzzanchors");
}

// The process-wide grid: two tiers of 25 anchors, every fifth one edited without soils, and its types.
void MakeAnchors()
{
    CAncArray& grid = CCom120::m_anchor;
    grid.RemoveAllAnc();
    grid.Init();
    grid.m_dYotyou = 1.25;
    grid.m_dAncTai = 3.0;
    grid.m_strKouhou = "工法";
    grid.m_strKikaku = "規格";
    grid.Resize(2, 25);
    for (int i = 0; i < grid.GetSize(); i++) {
        CAnchor* anchor = grid.GetAnc(i);
        anchor->m_kind = i % 5 == 4 ? ANC_KIND_EDIT : ANC_KIND_INPUT;
        if (anchor->m_kind == ANC_KIND_INPUT) {
            anchor->m_dHan = 0.5;
            anchor->m_dSoil[i % SOIL_COUNT] = 4.0 + 0.5 * (i % 7);
        }
        grid.CalcAncLength(i);
    }
    CCom120::m_ancType.MakeFromAnchors(grid);
}

bool SameSettings(const CAncSettei& a, const CAncSettei& b)
{
    auto same = [](const int* x, const int* y, int n) {
        for (int i = 0; i < n; i++) {
            if (x[i] != y[i])
                return false;
        }
        return true;
    };
    return a.useKind == b.useKind && a.start_Num == b.start_Num && a.start_alpha == b.start_alpha &&
           a.start_iroha == b.start_iroha && a.small == b.small && a.katakana == b.katakana &&
           a.ancName == b.ancName && a.yobina == b.yobina && a.eda == b.eda && a.hanTogo == b.hanTogo &&
           a.sakuTogo == b.sakuTogo && same(a.ancCad1, b.ancCad1, kAncCad1Count) &&
           same(a.ancCad2, b.ancCad2, kAncCad2Count) && same(a.ancCad3, b.ancCad3, kAncCad3Count) &&
           same(a.TypeCad1, b.TypeCad1, kTypeCad1Count) && same(a.TypeCad2, b.TypeCad2, kTypeCad2Count) &&
           a.zissoku == b.zissoku;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFileBytes(App().GetProfilePath().str(), text);
    static const bool made = (MakeAnchors(), true);
    (void)made;

    CAncSettei& settei = CCom120::m_ancSettei;
    settei.LoadSettei();
    CAncSettei again;
    again.LoadSettei();
    fuzz::Check(SameSettings(settei, again), "the settings read twice differ");

    fuzz::DrawAnchorTables();

    CAncTypeArray types;
    types.Copy(CCom120::m_ancType);
    types.SetNames(settei.ancName, settei.yobina, settei.eda);
    const std::string suffix = std::string("m") + settei.yobina.GetString();
    for (int i = 0; i < types.GetSize(); i++) {
        const std::string name = types.GetType(i)->m_strTypeName.GetString();
        const std::size_t at = name.find(suffix);
        fuzz::Check(at != std::string::npos && at > 0, "a type name is not its length, \"m\" and the suffix");
    }

    // The hole numbers' tier labels as the hole-number dialog opens the style: each a label of its kind.
    CBangouSettei style = AncHoleNumberStyle(settei);
    style.CheckData();
    for (int tier = 0; tier < kMaxAncDan; tier++) {
        const CString label = style.GetBangouString(tier, 1);
        fuzz::Check(label != "*" && style.IsBangouString(label) == 1, "a tier label is not a label of its kind");
    }
    return 0;
}
