// The range frame command's build run without its dialogs, for the fuzz target and the benchmark: the
// outlines are put into the drawing and selected, the command takes its range from the selection as the
// pick tool hands it over, gets the settings the dialogs would give, shows its preview and builds under
// its progress dialog. A watcher on the progress bar keeps every position the build gives it, with the
// time it came.
#pragma once

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/widgets/Darvex2Resources.h"
#include "core/widgets/ProgressDlg.h"
#include "platform/controls/ControlDefs.h"
#include "platform/window/Wnd.h"
#include "platform/window/WindowFunctions.h"
#include "slopeworks/frames/Com102.h"
#include "slopeworks/frames/FrameEdgeLineType.h"

#include <time.h>
#include <memory>
#include <utility>
#include <vector>

// The settings of one build, in paper millimetres.
struct RangeFrameSettings {
    double width = 3.0;
    double pitchV = 15.0;
    double pitchH = 15.0;
    int anchor = 1;
    int stagger = 1;
    int subAnc = 1;
    int subAncCount = 2;
    int hanti = 1;
    int mizukiri = 1;
    int centerLine = 1;
    double ancDiameter = 2.0;
    double hantiSize = 1.41;
    double mizukiriHeight = 2.0;
};

// The positions the progress bar is given during a build, each with its time since the watch began.
class CProgressBarWatch : public CWnd {
public:
    static double Now()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
    }

    std::vector<std::pair<int, double>> positions;
    double start = Now();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PBM_SETPOS)
            positions.emplace_back((int)wParam, Now() - start);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CRangeFrameRun : public CCom102 {
public:
    // The outlines go into the drawing of the view, selected; the command takes its range from them.
    // False when the selection gives no range.
    bool TakeRange(std::vector<CLine*> outlines)
    {
        CObjManage* manage = GetManage();
        if (manage == nullptr) {
            for (CLine* line : outlines)
                delete line;
            return false;
        }
        for (CLine* line : outlines) {
            manage->AddTail(line, 0);
            line->SetSnap(1);
        }
        SetSelectEnter();
        return m_pEdge != nullptr;
    }

    // The settings as the dialogs give them, the base point and the frame angle; then the preview.
    void Set(const RangeFrameSettings& settings, CDPoint origin, double angle)
    {
        m_dWidth = settings.width;
        m_dPitchV = settings.pitchV;
        m_dPitchH = settings.pitchH;
        m_bAnchor = settings.anchor;
        m_nAncLayout = settings.stagger;
        m_bStagger = settings.stagger;
        m_bSubAnc = settings.subAnc;
        m_nSubAncCount = settings.subAncCount;
        m_bHanti = settings.hanti;
        m_bMizukiri = settings.mizukiri;
        m_bCenterLine = settings.centerLine;
        m_dAncDiameter = settings.ancDiameter;
        m_dHanti = settings.hantiSize;
        m_dMizukiri = settings.mizukiriHeight;
        m_ptOrigin = m_ptSymbol = origin;
        m_dAngle = angle;
        delete m_pInner;
        m_pInner = SpecialParaLine(m_pEdge, FrameEdgeLineType(), 0);
        m_nCT = 4;
        SetTempData(m_dAngle, CDPoint(0.0, 0.0));
        SetEnough();
    }

    // One move of a drag: the preview rebuilt for the base point moved by offset.
    void DragPreview(CDPoint offset) { SetTempData(m_dAngle, offset); }

    // The build, the progress bar watched from its first position on when a watch is given: a probe
    // posted before the build arrives at its first pump, once the progress window is shown. The
    // messages the build leaves (its end) are taken off the queue afterwards.
    void Build(CProgressBarWatch* watch)
    {
        CBarProbe probe(this, watch);
        if (watch != nullptr && probe.CreateEx(0, "Probe", "probe", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr))
            probe.PostMessage(kProbeMessage);
        OnEntryStroke();
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (probe.m_hWnd != nullptr)
            probe.DestroyWindow();
    }

    CMyObList* Preview() const { return m_pTemp; }

private:
    static constexpr UINT kProbeMessage = WM_APP + 22;

    class CBarProbe : public CWnd {
    public:
        CBarProbe(CRangeFrameRun* run, CProgressBarWatch* watch) : m_run(run), m_watch(watch) {}
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message != kProbeMessage)
                return CWnd::WindowProc(message, wParam, lParam);
            CProgressDlg* progress = m_run->m_pProgress;
            if (m_watch->m_hWnd == nullptr && progress != nullptr && progress->m_hWnd != nullptr)
                m_watch->SubclassDlgItem(IDC_PROGRESS_BAR, progress);
            return 0;
        }

    private:
        CRangeFrameRun* m_run;
        CProgressBarWatch* m_watch;
    };
};
