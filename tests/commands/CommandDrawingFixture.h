// The fixture of the drawing-command tests: the host's driver with helpers that put entities into the
// drawing, read what the commands left there and watch the view's raster.
#pragma once

#include "commandbase/ComBase.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostDefaults.h"
#include "host/HostMessageLog.h"
#include "host/HostView.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/commands/DrawingRasterFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

class CommandDrawingFixture : public DrawingRasterFixture {
protected:
    // A polyline of the drawing at scale 100, visible to picks once the view repaints.
    CLine* AddLine(std::vector<CDPoint> points)
    {
        auto* line = new CLine;
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        line->SetProperty(kPropScale, 100);
        Manage().AddTail(line, 0);
        Manage().CountOneUp();
        return line;
    }
    CArc* AddCircle(CDPoint centre, double radius)
    {
        auto* arc = new CArc(&centre, radius, 0, 0.0, kTwoPi);
        Manage().AddTail(arc, 0);
        Manage().CountOneUp();
        return arc;
    }
    // Takes entities out of the drawing as one deletion, so that the next case starts on clean paper.
    void Remove(std::vector<CStroke*> strokes)
    {
        Manage().ResetSnapAll(0);
        for (CStroke* stroke : strokes)
            stroke->SetSnap(1);
        Manage().EraseSnapedStroke(0, 1, 0);
        Manage().SetSnapLev(0);
        Driver().Repaint();
    }
    // The running command shows the host's guide text of that string id.
    void ExpectGuide(UINT id)
    {
        CString shown, text;
        Driver().Command()->GetGuideString(shown);
        text.LoadString(id);
        EXPECT_EQ(shown, text) << "guide " << id;
    }
    // A paper length of so many pixels of the view.
    double Pixels(double count) const { return count / View()->m_viewInfo.m_dZoom; }
    bool Holds(const CStroke* stroke) const
    {
        const std::vector<CStroke*> entities = Driver().Entities();
        return std::find(entities.begin(), entities.end(), stroke) != entities.end();
    }
    int EntryBegins() const
    {
        const std::vector<UINT> commands = View()->m_log.GetCommands();
        return (int)std::count(commands.begin(), commands.end(), ID_CAD_ENTRY_BEGIN);
    }
    // The view draws into a raster of its client size from now on, with a solid rubber-band pen that
    // shows on the white raster.
    CRasterSurface& Raster() { return RasterWithRubberBand(RGB(255, 255, 255)); }
    // The rubber band shown is taken off by one more move that only erases.
    void EraseOnlyMove(CDPoint p)
    {
        Driver().Command()->SetMoveStat(kMoveEraseOnly);
        Driver().Move(p);
    }

    CHostCommandDriver& Driver() const { return *m_driver; }
};
