// The polyline from a point file: the file dialog, the reading of the point lines and their conversion
// to paper millimetres, and the entry of the polyline.
#include "commands/Com61.h"

#include "core/entities/Line.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kPointFileFilter = "CSVﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*||";
constexpr DWORD kPointFileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
// A polyline needs two points: a file with fewer gives nothing to draw.
constexpr std::size_t kFewestPoints = 2;

void PostEnd()
{
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

} // namespace

bool ReadPointFileLine(const char* line, double& x, double& y)
{
    if (line == nullptr)
        return false;
    double a = 0.0;
    double b = 0.0;
    if (std::sscanf(line, "%lf ,%lf", &a, &b) != 2 || !std::isfinite(a) || !std::isfinite(b))
        return false;
    x = a;
    y = b;
    return true;
}

CDPoint PointFileToPaper(double x, double y, const PointFileOrigin& origin)
{
    return CDPoint((x - origin.real.x) / origin.scale * 1000.0 + origin.paper.x,
                   (y - origin.real.y) / origin.scale * 1000.0 + origin.paper.y);
}

bool ReadPointFile(CStdioFile& file, const PointFileOrigin& origin, std::vector<CDPoint>& points)
{
    points.clear();
    CString line;
    while (file.ReadString(line)) {
        const char* text = line.GetString();
        double x = 0.0;
        double y = 0.0;
        // A NUL byte within the line: the file is no text, whatever the bytes before it say.
        const bool textOnly = std::strlen(text) == (std::size_t)line.GetLength();
        if (!textOnly || !ReadPointFileLine(text, x, y)) {
            points.clear();
            return false;
        }
        const CDPoint paper = PointFileToPaper(x, y, origin);
        if (!std::isfinite(paper.x) || !std::isfinite(paper.y)) {
            points.clear();
            return false;
        }
        points.push_back(paper);
    }
    return true;
}

CCom61::CCom61()
{
    m_bContinue = 0;
}

CCom61::~CCom61()
{
    delete m_pStroke;
}

void CCom61::OnCommandChoice()
{
    OnEntryStroke();
}

CStroke* CCom61::OnEntryStroke()
{
    CFileDialog dialog(TRUE, "csv", nullptr, kPointFileDialogFlags, kPointFileFilter, GetMainWndPtr());
    if (dialog.DoModal() != IDOK) {
        PostEnd();
        return nullptr;
    }
    CStdioFile file;
    if (!file.Open(dialog.GetPathName().GetString(), CFile::modeRead | CFile::typeText)) {
        PostEnd();
        return nullptr;
    }
    CWnd* view = GetViewPtr();
    if (view == nullptr) {
        file.Close();
        PostEnd();
        return nullptr;
    }
    PointFileOrigin origin;
    if (auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0))) {
        // A host that sets no origin pair has the origin at the paper's zero point.
        if (vi->m_pOriginPaper != nullptr)
            origin.paper = *vi->m_pOriginPaper;
        if (vi->m_pOriginReal != nullptr)
            origin.real = *vi->m_pOriginReal;
    }
    origin.scale = (double)view->SendMessage(WM_CAD_GET_PROPERTY, 2, 0);
    // The host counts a drawing scale of 0 as 1.
    if (origin.scale == 0.0)
        origin.scale = 1.0;

    std::vector<CDPoint> points;
    bool read = false;
    try {
        read = ReadPointFile(file, origin, points);
    } catch (const CException&) {
        // A file that fails while being read (a folder, a device error) is no point file either.
        read = false;
    }
    file.Abort();
    // Fewer than two points make no polyline: such a file is refused like one that does not read.
    if (!read || points.size() < kFewestPoints) {
        AfxMessageBox(kPointFileUnreadable, MB_OK);
        PostEnd();
        return nullptr;
    }

    auto* line = new CLine;
    for (const CDPoint& p : points)
        line->AddPt(new CDPoint(p));
    delete m_pStroke;
    m_pStroke = line;
    line->SetProperty();
    CClientDC dc(view);
    CComBase::OnEntryStroke();
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)line, 0);
    CDPoint none;
    line->Draw(&dc, view, 0, &none, 1);
    return OnEntryStrokeAfter();
}

CString CCom61::GetComCaption()
{
    return "CSVから連続線追加";
}
