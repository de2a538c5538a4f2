// The host's drawing view: answers the libraries' private messages from its document's drawing and from
// state that the host (or a test) sets, and records every private message and command it receives.
#pragma once

#include "core/geometry/ViewInfo.h"
#include "host/HostDocument.h"
#include "host/HostMessageLog.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Window.h"

#include <map>
#include <memory>
#include <utility>

class CHostView : public CView {
    ZV_DECLARE_DYNCREATE(CHostView)
public:
    CHostView();

    CHostDocument* GetHostDocument() const;

    // The pen handed out for a draw mode and line-type id. The first call for a pair makes an empty
    // pen that the caller creates (Pen(0, 3).CreatePen(...)); the view owns it.
    CPen& Pen(int drawMode, int lineTypeId);
    // The answer to WM_CAD_GET_PEN: the pen made for the pair; else the line type's standard pen for
    // normal drawing and its reverse pen for highlighting; else the default pen of the draw mode (the
    // normal one for modes the host does not know).
    CPen* GetPen(int drawMode, int lineTypeId);
    // The tables answered to WM_CAD_GET_LTYPES and WM_CAD_GET_LAYERS and the object manager answered
    // to WM_CAD_GET_MANAGE: the document's (its own drawing, unless a test set others, null included);
    // null without a document. Views of one document share its drawing.
    CLTypeArray* GetLineTypes();
    CLayerActivation* GetLayers();
    CObjManage* GetManage();

    // Messages and WM_COMMAND go to the log first, then the private messages are answered here and
    // everything else takes the window's usual route.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Sizes the transform to the client area and fits the document's sheet into it.
    void OnInitialUpdate() override;
    // Keeps the transform's output size with the client area (zoom and centre stay).
    void OnSize(UINT nType, int cx, int cy) override;

    CViewInfo m_viewInfo;
    int m_nCursorType = 0;            // last cursor asked for with WM_CAD_SET_CURSOR
    int m_nMenuState = 0;             // WM_CAD_GET_MENU_STATE
    CString m_strLastCommand;         // WM_CAD_GET_LAST_COMMAND; empty answers null
    CString m_strGuide;               // last guide text shown
    CDPoint m_origin;                 // origin of relative point input
    // The drawing's coordinate origin as the transform hands it to point-file input: its place on
    // the paper (millimetres) and its full-size coordinates (metres).
    CDPoint m_originPaper;
    CDPoint m_originReal;
    double m_dEnteredValue = 0.0;     // last value typed into a value box
    int m_nEnteredUnit = -1;          // its unit index, -1 for none
    // What the running command's OnInputParam is handed for it: with a unit, the length in paper
    // millimetres at the drawing's scale (a scale of 0 counting as 1); with -1 the value as typed.
    double m_dInputParam = 0.0;
    CHostMessageLog m_log;

private:
    LRESULT AnswerCadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_CAD_ADD_STROKE and WM_CAD_ADD_LIST: entities go to the object manager as one new operation;
    // other objects are kept by the document so that they are still freed.
    void AddStroke(CObject* object);
    void AddList(CObList* list);

    std::map<std::pair<int, int>, std::unique_ptr<CPen>> m_pens;
    CPen m_defaultPens[kHostDrawModeCount];
};
