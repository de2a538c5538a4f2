// The toolbar combo entries: the captions the user types for point rules and scales, and the host's
// list of scales.
#include "core/document/Combo1Info.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

struct CaptionCase {
    const char* typed;
    int result;
    int mode;
    double value;
    const char* caption;
};

}  // namespace

TEST(Combo1InfoTest, PointRuleCaptions)
{
    // The entry starts as the toolbar makes it: mode 2, value 0.
    const CaptionCase cases[] = {
        {"/3", 1, 2, 3.0, "/3"},
        {"  /4.5x ", 1, 2, 4.5, "/4.5x"},
        {"150mm", 1, 3, 150.0, "150mm"},
        {"2.5m", 1, 3, 2500.0, "2.5m"},
        {"-20mm", 1, 3, -20.0, "-20mm"},
        {"abc", 0, 2, 0.0, "abc"},
        {"/", 0, 2, 0.0, "/"},
        {"mm", 0, 3, 0.0, "mm"},      // the mode is changed before the number is found missing
        {"", 0, 2, 0.0, ""},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        CCombo1Info info(c.typed, 2, 0.0);
        EXPECT_EQ(info.TranseCaption(), c.result);
        EXPECT_EQ(info.m_mode, c.mode);
        EXPECT_DOUBLE_EQ(info.m_value, c.value);
        EXPECT_EQ(info.m_caption, c.caption);
    }
}

TEST(Combo1InfoTest, ScaleCaptions)
{
    // The entry starts as the scale toolbar makes it: mode 0, value 0.
    const CaptionCase cases[] = {
        {"1:100", 1, 1, 100.0, "1:100"},
        {"100", 1, 1, 100.0, "1:100"},
        {"1: 250", 1, 1, 250.0, "1:250"},
        {" 1:12.7 ", 1, 1, 12.7, "1:12"},
        {"1:1", 1, 1, 1.0, "1:1"},
        {"2:1", 0, 2, 1.0, "2:1"},
        {"1:0.5", 0, 1, 0.5, "1:0.5"},
        {":100", 0, 0, 100.0, ":100"},
        {"x100", 0, 0, 0.0, "x100"},
        {"", 0, 0, 0.0, ""},
        // Denominators past the range of int keep their digits; an infinite one is refused.
        {"1:5000000000", 1, 1, 5e9, "1:5000000000"},
        {"1:1e999", 0, 1, HUGE_VAL, "1:1e999"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        CCombo1Info info(c.typed, 0, 0.0);
        EXPECT_EQ(info.TranseCaption2(), c.result);
        EXPECT_EQ(info.m_mode, c.mode);
        EXPECT_DOUBLE_EQ(info.m_value, c.value);
        EXPECT_EQ(info.m_caption, c.caption);
        EXPECT_EQ(info.GetScaleFromInfo(), info.m_value);
    }
    // A mode that overflows int is held at the end of the range and refused as a scale.
    CCombo1Info huge("99999999999:5", 0, 0.0);
    EXPECT_EQ(huge.TranseCaption2(), 0);
}

TEST(Combo1InfoTest, ScaleListFindsAndRefuses)
{
    auto s100 = std::make_unique<CCombo1Info>("1:100", 1, 100.0);
    auto s12 = std::make_unique<CCombo1Info>("1:12", 1, 12.7);
    auto s100again = std::make_unique<CCombo1Info>("1:100", 1, 100.0);
    {
        CCombo1Array list;
        EXPECT_EQ(list.GetCurrent(), 0);
        EXPECT_EQ(list.GetCombo1Info(), nullptr);
        list.Add(s100.get());
        list.Add(s12.get());
        list.Add(s100again.get());

        EXPECT_EQ(list.GetCombo1Info(), s100.get());
        EXPECT_DOUBLE_EQ(list.GetCurrentScale(), 100.0);
        list.SetCurrent(1);
        EXPECT_EQ(list.GetCaption(1), "1:12");
        EXPECT_EQ(list.GetCombo1Info(1), s12.get());
        EXPECT_DOUBLE_EQ(list.GetCurrentScale(), 12.7);

        // The first entry of the same mode and exactly the same value.
        const CCombo1Info probe100("", 1, 100.0), probe12("", 1, 12.0), otherMode("", 2, 100.0);
        EXPECT_EQ(list.FindScale(&probe100), 0);
        EXPECT_EQ(list.FindScale(&probe12), -1);
        EXPECT_EQ(list.FindScale(&otherMode), -1);
        EXPECT_EQ(list.FindScale(nullptr), -1);

        // Indexes that name no entry: null from the current-entry query, a refusal elsewhere.
        for (int index : {-1, 3}) {
            SCOPED_TRACE(index);
            list.SetCurrent(index);
            EXPECT_EQ(list.GetCombo1Info(), nullptr);
            EXPECT_THROW(list.GetCurrentScale(), CInvalidArgException);
            EXPECT_THROW(list.GetCaption(index), CInvalidArgException);
            EXPECT_THROW(list.GetCombo1Info(index), CInvalidArgException);
        }
    }
    // The list is gone; its entries were never its own and are still whole.
    EXPECT_EQ(s12->m_caption, "1:12");
}
