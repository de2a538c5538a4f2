// Sample anchor data for the tests: anchors and grids made from a few values, and a small grid with its
// type list whose anchor file bytes are composed here value by value, as the records lay them out.
#pragma once

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncTypeArray.h"
#include "tests/support/ArchiveBytes.h"

#include <string>
#include <vector>

namespace anchor_samples {

using archive_bytes::Bytes;
using archive_bytes::operator+;

// A text with the archive's length prefix: a byte below 255, else 0xFF and 16 bits, else 0xFF 0xFFFF and
// 32 bits.
inline Bytes Text(const std::string& text)
{
    Bytes prefix;
    if (text.size() < 255)
        prefix = Bytes{(BYTE)text.size()};
    else if (text.size() < 0xFFFE)
        prefix = Bytes{0xFF} + archive_bytes::Le16((unsigned)text.size());
    else
        prefix = Bytes{0xFF, 0xFF, 0xFF} + archive_bytes::Le32(text.size());
    return prefix + archive_bytes::Chars(text);
}

inline Bytes Int(int value)
{
    return archive_bytes::Le32((unsigned long)(unsigned)value);
}

inline Bytes Doubles(std::initializer_list<double> values)
{
    Bytes out;
    for (double value : values)
        out = out + archive_bytes::Double(value);
    return out;
}

// n copies of a two-byte character (and one more ASCII byte when odd is set).
inline std::string WideText(const char* character, int n, bool odd = false)
{
    std::string text;
    for (int i = 0; i < n; i++)
        text += character;
    if (odd)
        text += "x";
    return text;
}

// An anchor of a grid with thickness and soil lengths (ANC_NODATA where unset).
inline CAnchor* MakeAnchor(int dan, int retu, int kind, double han, std::vector<double> soils)
{
    auto* anchor = new CAnchor(dan, retu);
    anchor->m_kind = kind;
    anchor->m_dHan = han;
    for (int i = 0; i < SOIL_COUNT && i < (int)soils.size(); i++)
        anchor->m_dSoil[i] = soils[i];
    return anchor;
}

// A grid of nDan x nRetu with the common lengths 1.2 and 3.0.
inline void MakeGrid(CAncArray& grid, int nDan, int nRetu)
{
    grid.RemoveAllAnc();
    grid.Init();
    grid.m_dYotyou = 1.2;
    grid.m_dAncTai = 3.0;
    grid.Resize(nDan, nRetu);
}

// The file sample: one tier of two columns. The first anchor is complete, without a hole number (a text
// of 0 bytes), with remarks of 254 bytes and a survey line of 255 bytes (the longer prefix); the second
// is not set (every marker). The steel type takes 300 bytes. One type and its totals.
const std::string kSampleBikou = WideText("法", 127);
const std::string kSampleSokusen = WideText("測", 127, true);
const std::string kSampleKouzai = WideText("鋼", 150);

inline void SampleGrid(CAncArray& grid)
{
    grid.RemoveAllAnc();
    grid.Init();
    grid.m_dYotyou = 1.25;
    grid.m_dAncTai = 3.0;
    grid.m_nDan = 1;
    grid.m_nRetu = 2;
    CAnchor* first = MakeAnchor(1, 1, ANC_KIND_INPUT, 0.35, {3.0, 4.25, ANC_NODATA, ANC_NODATA, ANC_NODATA});
    first->m_strBikou = kSampleBikou.c_str();
    first->m_strSokusen = kSampleSokusen.c_str();
    grid.Add(first);
    grid.CalcAncLength(0);
    grid.SetHokanDetail(0);
    CAnchor* second = new CAnchor(1, 2);
    second->m_kind = ANC_KIND_NONE;
    second->m_strKouNo = "B";
    grid.Add(second);
    grid.m_dKajyuu = 450.5;
    grid.m_nSakukoukei = 135;
    grid.m_strKouzai = kSampleKouzai.c_str();
    grid.m_strKouhou = "SEEE";
    grid.m_strKikaku = "F100";
    grid.m_strYobina = "F100TA";
    grid.m_strKouji = "法面工事";
    grid.m_dSemento = 1220.0;
    grid.m_dMizu = 549.0;
    grid.m_bHokanDone = 1;
}

inline void SampleTypes(CAncTypeArray& types, CAncArray& grid)
{
    types.MakeFromAnchors(grid);
    types.SetNames(1, " タイプ", 1);
}

// The bytes of the sample's file, composed from the record layouts.
inline Bytes SampleFileBytes(int version = 1)
{
    const double u = ANC_NODATA;
    const Bytes none = Int(ANC_NODATA_INT);
    // The first anchor: 3.0 + 4.25 = 7.25 drilled, 7.6 long, 8.85 in all, 4.6 free.
    const double ancLen = 0.1 * 76;
    const Bytes first = Int(1) + Int(1) + Int(ANC_KIND_INPUT) + Text("") +
                        Doubles({ancLen, ancLen + 1.25, 1.25, ancLen - 3.0, 3.0, 0.35, 7.25}) + Text(kSampleBikou) +
                        Text(kSampleSokusen) + Doubles({3.0, 4.25, u, u, u}) + Doubles({ancLen - 3.0}) +
                        Doubles({3.0, 4.25, u, u, u}) + Doubles({7.25}) + Doubles({3.0, 4.25, u, u, u});
    const Bytes second = Int(1) + Int(2) + Int(ANC_KIND_NONE) + Text("B") + Doubles({u, u, u, u, u, u, u}) + Text("") +
                         Text("") + Doubles({u, u, u, u, u}) + Doubles({u}) + Doubles({u, u, u, u, u}) + Doubles({u}) +
                         Doubles({u, u, u, u, u});
    const Bytes grid = Doubles({1.25, 3.0, 0.5, 30.0, 4.0}) + Int(1) + Int(2) + Int(2) + first + second +
                       Doubles({450.5}) + Int(135) + Text(kSampleKouzai) + Text("SEEE") + Text("F100") +
                       Text("F100TA") + none + Text("法面工事") + Doubles({1220.0, 549.0, u}) + none +
                       Doubles({2.2}) + Int(1);
    const Bytes total = Text("合計") + Int(1) + Doubles({u, u, u, u, u, u, u, u, u}) +
                        Doubles({ancLen, ancLen + 1.25, 0.35, 7.25, 3.0, 4.25, 0.0, 0.0, 0.0});
    const Bytes type = Text("7.6m タイプ") + Int(1) + Doubles({ancLen, ancLen + 1.25, 0.35, 7.25, 3.0, 4.25, u, u, u}) +
                       Doubles({ancLen, ancLen + 1.25, 0.35, 7.25, 3.0, 4.25, u, u, u});
    return Text("ZELVA5_VELDOR_FILE_TOVEN") + Int(version) + grid + total + Int(1) + type;
}

}  // namespace anchor_samples
