// A preview window for drawing tests: it answers a drawing call's pen, view-transform, line-type and
// layer queries as the view's preview window does, and records them.
#pragma once

#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// The colour of the pen the window hands out for a draw mode and line-type id, unless a test sets its own.
inline COLORREF PreviewPenColour(int mode, int id) { return RGB(10 + mode, 100 + id, 7); }

class PreviewWnd : public CWnd {
public:
    struct Query {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    // Creates the window and points its answers at the given view transform, line types and layers.
    BOOL Open(CViewInfo* view, CLTypeArray* types, CLayerActivation* layerTable)
    {
        viewInfo = view;
        lineTypes = types;
        layers = layerTable;
        return CreateEx(0, "Preview", "preview", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CAD_GET_PEN: {
            queries.push_back({message, wParam, lParam});
            std::unique_ptr<CPen>& pen = pens[{(int)wParam, (int)lParam}];
            if (!pen)
                pen = std::make_unique<CPen>(PS_SOLID, 1, penColour((int)wParam, (int)lParam));
            return (LRESULT)pen.get();
        }
        case WM_CAD_GET_VIEWINFO:
            queries.push_back({message, wParam, lParam});
            return (LRESULT)viewInfo;
        case WM_CAD_GET_LTYPES:
            queries.push_back({message, wParam, lParam});
            return (LRESULT)lineTypes;
        case WM_CAD_GET_LAYERS:
            queries.push_back({message, wParam, lParam});
            return (LRESULT)layers;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

    // The messages of the recorded queries, in the order they came.
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> messages;
        for (const Query& q : queries)
            messages.push_back(q.message);
        return messages;
    }

    COLORREF (*penColour)(int mode, int id) = PreviewPenColour;
    CViewInfo* viewInfo = nullptr;
    CLTypeArray* lineTypes = nullptr;
    CLayerActivation* layers = nullptr;
    std::vector<Query> queries;
    std::map<std::pair<int, int>, std::unique_ptr<CPen>> pens;
};
