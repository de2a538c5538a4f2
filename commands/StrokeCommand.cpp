// The end of an entry the commands share, and the entry of the commands that hand the stroke they
// built to the document as it stands.
#include "commands/StrokeCommand.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

// Builds a stroke from clicks and passes it to the document when the entry has enough input.
// AddVertex starts a polyline at step 0 and appends a point for each click; OnEntryStroke runs the
// base entry and then lets this function send or free the stroke. Until it is sent, the stroke
// belongs to the command.
CStroke* HandStrokeOver(CComBase& command, CDC& dc, CWnd* view)
{
    CStroke* stroke = command.m_pStroke;
    if (!command.GetEnough()) {
        delete stroke;
        command.m_pStroke = nullptr;
        return nullptr;
    }
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)stroke, 0);
    dc.SetBkMode(TRANSPARENT);
    CDPoint origin;
    stroke->Draw(&dc, view, kDrawNormal, &origin, 1);
    return command.OnEntryStrokeAfter();
}

CStrokeCommand::~CStrokeCommand()
{
    delete m_pStroke;
}

CStroke* CStrokeCommand::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr) {
        delete m_pStroke;
        m_pStroke = nullptr;
        return nullptr;
    }
    CClientDC dc(view);
    CStroke* stroke = m_pStroke;
    // Checked before the base entry, which therefore does not run when no stroke is being entered.
    if (stroke == nullptr)
        return nullptr;
    CComBase::OnEntryStroke();
    return HandStrokeOver(*this, dc, view);
}

CLine* CStrokeCommand::AddVertex(CDPoint point)
{
    if (m_nCT == 0) {
        // Frees a stroke left from an earlier entry before its pointer is overwritten.
        delete m_pStroke;
        m_pStroke = new CLine;
        m_nMoveStat = kMoveNothingDrawn;
        ReSetEnough();
    }
    // The cast holds only while the command keeps nothing but a CLine in m_pStroke.
    auto* line = static_cast<CLine*>(m_pStroke);
    if (line == nullptr)
        return nullptr;
    line->AddPt(new CDPoint(point));
    AddCT();
    return line;
}
