// The fixture of the drawing command tests: the host's command driver on a running host, the counts a
// single entry changes, and a raster surface for the view to draw its previews into.
#pragma once

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "host/HostDefaults.h"
#include "host/HostDocument.h"
#include "host/HostMainFrame.h"
#include "host/HostView.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/DriverFixture.h"

#include <cstddef>
#include <memory>

class RasterDriverFixture : public RasterDriverBase {
protected:
    // The view draws into a raster of its client size from now on, with a solid rubber-band pen that
    // shows on the white raster.
    CRasterSurface& Raster()
    {
        CRasterSurface& raster = RasterDriverBase::Raster();
        View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        return raster;
    }
    // What the raster holds with nothing but stroke drawn for good on a blank view.
    std::vector<uint32_t> DrawnAlone(CStroke* stroke)
    {
        m_surface->Clear(RGB(255, 255, 255));
        CClientDC dc(View());
        dc.SetBkMode(TRANSPARENT);
        CDPoint origin;
        stroke->Draw(&dc, View(), kDrawNormal, &origin, 1);
        return m_surface->Snapshot();
    }

    // What one entry changes: entities handed over, the drawing's operation count (less what was
    // undone), undo steps, end requests of the command.
    struct Counts {
        int added;
        int operations;
        int undoSteps;
        std::size_t entities;
        int ends;
    };
    Counts Now()
    {
        return {View()->m_log.Count(WM_CAD_ADD_STROKE), Manage().GetSubOpCount(), Driver().UndoSteps(),
                Driver().Entities().size(),
                MainFrame()->m_log.Count(WM_CAD_END_COMMAND)};
    }
    // One entity handed over and one operation more, or none of either; the command never asks to end
    // and stays for the next entry.
    void ExpectEntries(const Counts& before, int entries)
    {
        const Counts after = Now();
        EXPECT_EQ(after.added, before.added + entries);
        EXPECT_EQ(after.operations, before.operations + entries);
        EXPECT_EQ(after.undoSteps, before.undoSteps + entries);
        EXPECT_EQ(after.entities, before.entities + (std::size_t)entries);
        EXPECT_EQ(after.ends, before.ends);
        EXPECT_NE(Driver().Command(), nullptr);
    }

    // The entry is one step of the drawing's history: undoing it takes the entity away again (which
    // also keeps the history below its limit over a long table of entries).
    void UndoEntries(const Counts& before, int entries)
    {
        for (int i = 0; i < entries; ++i)
            EXPECT_TRUE(Driver().Undo());
        EXPECT_EQ(Driver().Entities().size(), before.entities);
        EXPECT_EQ(Driver().UndoSteps(), before.undoSteps);
        EXPECT_EQ(Manage().GetSubOpCount(), before.operations);
    }
};
