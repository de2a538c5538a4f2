// The fixture of the parallel and perpendicular line tests: a driven host with helpers that put
// entities into the drawing, read back what a command handed over, and watch the view's raster.
#pragma once

#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "host/HostCommandDriver.h"
#include "host/HostDefaults.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/commands/DrawingRasterFixture.h"

#include <memory>
#include <set>
#include <vector>

class LineCommandFixture : public DrawingRasterFixture {
protected:
    // Entities of the drawing, visible to picks once the view repaints.
    CLine* AddLine(std::vector<CDPoint> points, int group = 0)
    {
        auto* line = new CLine;
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        line->SetGroupID(group);
        return Add(line);
    }
    CArc* AddCircle(CDPoint centre, double radius) { return Add(new CArc(&centre, radius)); }
    CText* AddText(CDPoint origin)
    {
        return Add(new CText(CString("ABC"), origin, 5.0, 5.0, 0.0, 0.0, 1));
    }
    template <class Entity>
    Entity* Add(Entity* entity)
    {
        Manage().AddTail(entity, 0);
        Manage().CountOneUp();
        Driver().Repaint();
        return entity;
    }

    // The entities added to the drawing after the first count.
    std::vector<CStroke*> AddedSince(std::size_t count)
    {
        std::vector<CStroke*> all = Driver().Entities();
        return count < all.size() ? std::vector<CStroke*>(all.begin() + (long)count, all.end())
                                  : std::vector<CStroke*>{};
    }
    int ViewMessages(UINT message) const { return View()->m_log.Count(message); }

    // The view draws into a raster of its client size from now on, its rubber band with a solid pen of
    // its own colour so that a preview left behind shows as pixels of a colour nothing else leaves.
    CRasterSurface& Raster() { return RasterWithRubberBand(RGB(0, 255, 0)); }
    // The colours of the raster.
    std::set<uint32_t> Colours() const
    {
        std::vector<uint32_t> pixels = m_surface->Snapshot();
        return std::set<uint32_t>(pixels.begin(), pixels.end());
    }
    // Pixels neither of the background (the colour of the raster's corner) nor of the entities' black:
    // those a preview leaves.
    int ForeignPixels() const
    {
        const uint32_t background = m_surface->Pixel(0, 0) & 0xFFFFFFu;
        const uint32_t black = 0;
        int count = 0;
        for (uint32_t colour : m_surface->Snapshot())
            count += (colour & 0xFFFFFFu) != background && (colour & 0xFFFFFFu) != black;
        return count;
    }
};
