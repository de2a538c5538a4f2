// One drawing request of an owner-drawn button, recorded: what its DrawItem draws for an item rectangle
// in a state, one line per primitive, and the check that it puts back the pen, brush and text colour of
// the context it was given.
#pragma once

#include "platform/controls/Button.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<std::string> RecordButtonDrawing(CButton& button, UINT id, const CRect& rect, UINT state)
{
    CRecordingSurface surface;
    CDC dc;
    EXPECT_TRUE(dc.CreateSurfaceDC(&surface));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = id;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = button.m_hWnd;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = rect;
    CPen* penBefore = dc.GetCurrentPen();
    CBrush* brushBefore = dc.GetCurrentBrush();
    const COLORREF textBefore = dc.GetTextColor();
    button.DrawItem(&item);
    EXPECT_EQ(dc.GetCurrentPen(), penBefore) << "the pen is selected back";
    EXPECT_EQ(dc.GetCurrentBrush(), brushBefore) << "the brush is selected back";
    EXPECT_EQ(dc.GetTextColor(), textBefore) << "the text colour is put back";
    return surface.Describe();
}
