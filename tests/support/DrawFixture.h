// The gtest fixture of the entity drawing tests: a recording surface behind a device context, a view of
// 800 x 600 pixels at 2 pixels per millimetre, line types and layers, and the preview window that hands
// them out to the drawing calls.
#pragma once

#include "core/geometry/ViewInfo.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/support/PreviewWindow.h"

#include <gtest/gtest.h>

#include <vector>

// Line types: 0 solid, 1 dashed. The paper origin lies in the middle of the screen: paper (x, y) lands
// on pixel (400 + 2x, 300 - 2y).
class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_surface));
        m_view.m_ScreenSize = CSize(800, 600);
        m_view.m_dZoom = 2.0;
        m_lineTypes.Add(new CLineType2("solid", kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
        m_lineTypes.Add(new CLineType2("dashed", kStyleDashed, 1, RGB(0, 0, 0), RGB(255, 255, 255), 1));
        ASSERT_TRUE(m_window.Open(&m_view, &m_lineTypes, &m_layers));
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        m_lineTypes.InitLType();
    }

    // The device point of paper point (x, y).
    CPoint Dev(double x, double y) const { return m_view.PapToView(x, y); }
    CPoint Dev(const CDPoint& p) const { return m_view.PapToView(&p); }

    // The primitives of one kind recorded so far, in the order they were drawn.
    std::vector<const RecordedPrimitive*> OfKind(PrimitiveKind kind) const
    {
        std::vector<const RecordedPrimitive*> found;
        for (const RecordedPrimitive& p : m_surface.Primitives())
            if (p.kind == kind)
                found.push_back(&p);
        return found;
    }

    // Selects a pen and brush of the caller's, which a drawing call has to leave selected when it ends.
    void SelectCallersPenAndBrush()
    {
        m_dc.SelectObject(&m_callerPen);
        m_dc.SelectObject(&m_callerBrush);
    }

    CRecordingSurface m_surface{SurfaceInfo{800, 600, 96, 96, DT_RASDISPLAY}};
    CDC m_dc;
    CViewInfo m_view;
    CLTypeArray m_lineTypes;
    CLayerActivation m_layers;
    PreviewWnd m_window;
    CPen m_callerPen{PS_SOLID, 1, RGB(9, 9, 9)};
    CBrush m_callerBrush{RGB(8, 8, 8)};
};
