// The example anchor file examples/slope-anchors.cak: the anchors of the example slope plan (its four rows
// of three on the layer ANCHOR) as a grid of 4 tiers by 3 columns on the survey lines No.1 to No.3, with
// this project's own anchor material. Each tier has an input anchor at both ends; the middle anchors are
// interpolated, and the types are built, merged and named as the anchor dialog does with the default
// settings. Written through the anchor dialog's WriteAnc; examples/anchor-management.run makes the same
// file through the dialog.
#pragma once

#include "slopeworks/anchors/Com120_Dlg.h"

#include <exception>
#include <filesystem>
#include <string>

namespace example_parts {

constexpr int kSlopeAnchorTiers = 4;
constexpr int kSlopeAnchorColumns = 3;

// The soil lengths of the input anchors by tier (from 1), at the left and the right end: the lower the
// tier, the deeper the clay and sand above the soft rock; the right end meets gravel as well. With the
// thickness of 0.5 m every free length lies on the 0.5 m step within the limits, so that the tiers
// interpolate.
struct SlopeAnchorSoils {
    double leftNensa;
    double rightNensa;
};
constexpr SlopeAnchorSoils kSlopeAnchorSoils[kSlopeAnchorTiers] = {{5.0, 3.8}, {4.5, 3.3}, {4.0, 2.8}, {3.5, 2.3}};
constexpr double kSlopeAnchorHan = 0.5;
constexpr double kSlopeAnchorReki = 1.2;
constexpr double kSlopeAnchorNangan = 3.0;

// The data as the anchor dialog makes them (examples/anchor-management.run enters them): the layout,
// the material, the input anchors' thickness and soil lengths, the hole numbers in the default letters,
// the interpolation, and the types built, merged and named with the default settings.
inline void BuildSlopeAnchors(CAncArray& grid, CAncTypeArray& types)
{
    grid.RemoveAllAnc();
    grid.Init();
    grid.m_dYotyou = 1.2;
    grid.m_dAncTai = 3.0;
    grid.m_dKajyuu = 300.0;
    grid.m_nSakukoukei = 115;
    grid.m_strKouzai = "PCより線";
    grid.m_strKouhou = "ZLアンカー工法";
    grid.m_strKikaku = "ZL-F70";
    grid.m_strYobina = "F70TA";
    grid.m_nKakudo = 30;
    grid.Resize(kSlopeAnchorTiers, kSlopeAnchorColumns);
    for (int retu = 1; retu <= kSlopeAnchorColumns; retu++) {
        CString line;
        line.Format("No.%d", retu);
        grid.SetSokusen(retu, line);
    }
    for (int i = 0; i < grid.GetSize(); i++) {
        CAnchor* anchor = grid.GetAnc(i);
        anchor->m_strKouNo.Format("%c－%d", 'A' + anchor->m_dan - 1, anchor->m_retu);
        if (anchor->m_retu == 2)
            continue;
        const SlopeAnchorSoils& soils = kSlopeAnchorSoils[anchor->m_dan - 1];
        anchor->m_kind = ANC_KIND_INPUT;
        anchor->m_dHan = kSlopeAnchorHan;
        anchor->m_dSoil[SOIL_NENSA] = anchor->m_retu == 1 ? soils.leftNensa : soils.rightNensa;
        anchor->m_dSoil[SOIL_REKI] = anchor->m_retu == 1 ? ANC_NODATA : kSlopeAnchorReki;
        anchor->m_dSoil[SOIL_NANGAN] = kSlopeAnchorNangan;
        grid.CalcAncLength(i);
    }
    grid.SortAnc(ANC_SORT_DAN);
    grid.CalcHokan();
    grid.m_bHokanDone = 1;

    const CAncSettei settei;
    types.MakeFromAnchors(grid);
    types.TogoAll(settei.hanTogo, settei.sakuTogo);
    types.SetNames(settei.ancName, settei.yobina, settei.eda);
    types.SortType(0);
}

// Writes folder/slope-anchors.cak. False with the cause in why.
inline bool WriteSlopeAnchorsFile(const std::filesystem::path& folder, std::string& why)
{
    CCom120_Dlg dialog;
    CAncArray grid;
    CAncTypeArray types;
    BuildSlopeAnchors(grid, types);
    CAncSettei settei;
    dialog.SetAncData(&grid, &types, &settei, 0);
    try {
        dialog.WriteAnc((folder / "slope-anchors.cak").string().c_str());
    } catch (const CException& e) {
        why = e.Describe();
        return false;
    }
    return true;
}

} // namespace example_parts
