// The update notice.
#include "updatecheck/ReviskoDlg.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/Menu.h"
#include "platform/window/Resources.h"
#include "platform/window/Shell.h"
#include "updatecheck/AboutDlg.h"
#include "updatecheck/ReviskoConfig.h"
#include "updatecheck/ReviskoResources.h"
#include "updatecheck/ReviskoTexts.h"
#include "updatecheck/VersionFiles.h"

#include <boost/property_tree/ini_parser.hpp>

#include <algorithm>
#include <vector>

namespace {

using namespace Revisko;

// Layout of the notice, in pixels.
constexpr int kMinWidth = 520;
constexpr int kMinHeight = 270;
// The text starts at kTextLeft, 160, so 30 pixels remain to the right of the widest line.
constexpr int kExtraWidth = 190;     // beside the widest line
constexpr int kExtraHeight = 160;    // around the lines
constexpr int kHeadingGap = 15;      // counted once for the two heading lines
constexpr int kButtonRowFromBottom = 45;
constexpr int kOkFromRight = 20;     // plus two button widths
constexpr int kCancelFromRight = 15; // plus one button width
constexpr int kCheckLeft = 10;
constexpr int kCheckBelowButtons = 17;
constexpr int kTextLeft = 160;
constexpr int kTextTop = 70;
constexpr int kAfterHeadings = 21;
constexpr int kBetweenLines = 3;
constexpr int kLabelFromCheck = 8;
constexpr int kStatusBand = 50;      // the bottom band the timer does not repaint
constexpr int kCaptionBand = 32;     // the top band that moves the window
constexpr UINT kRefreshTimer = 0;
constexpr UINT kRefreshMs = 100;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// The notice's font: Meiryo, bold, of the given height.
void CreateNoticeFont(CFont& font, int height)
{
    font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN, LayerText(kNoticeFont));
}

// The server's message cut at line feeds; carriage returns are dropped and a last line without a line
// feed counts when it is not empty.
std::vector<CStringW> MessageLines(const CStringW& message)
{
    std::vector<CStringW> lines;
    std::u16string line;
    for (char16_t c : message.str()) {
        // "A\r\n\r\nB" gives "A", an empty line and "B"; "A\n" gives only "A".
        if (c == u'\n') {
            lines.push_back(CStringW(line));
            line.clear();
        } else if (c != u'\r') {
            line.push_back(c);
        }
    }
    if (!line.empty())
        lines.push_back(CStringW(line));
    return lines;
}

} // namespace

CReviskoDlg::CReviskoDlg(CWnd* pParent) : CDialog(kIdNoticeDialog, pParent)
{
    RegisterReviskoResources();
    // The icon is looked up by its id, so the resources are registered first.
    m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kIdIcon));
}

// To be called before DoModal: OnInitDialog sizes the window from these values, and OnPaint and
// Save go on using them while the notice is open.
void CReviskoDlg::SetUpdateInfo(const UpdateInfo& local, const UpdateInfo& server, bool ignored, bool force, bool newer)
{
    m_local = local;
    m_server = server;
    m_ignored = ignored;
    m_force = force;
    m_newer = newer;
}

bool CReviskoDlg::IsMandatory() const
{
    return m_server.updateType.Compare(kUpdateTypeNecessary) == 0;
}

// Shared by OnInitDialog, which measures it, and OnPaint, which draws it, so the width fits the
// text shown.
CStringW CReviskoDlg::AvailableLine() const
{
    CStringW line;
    line.Format(kAvailableFormat, m_local.softname.GetString());
    return line;
}

CStringW CReviskoDlg::VersionsLine() const
{
    CStringW line;
    line.Format(kVersionsFormat, m_local.ver.GetString(), m_server.ver.GetString());
    return line;
}

void CReviskoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdIgnoreCheck, m_check);
}

BOOL CReviskoDlg::OnInitDialog()
{
    // The base call comes first: as in MFC it runs DoDataExchange, which ties m_check to its
    // control before the code below uses it.
    CDialog::OnInitDialog();
    SetWindowText(LayerText(kTitle));

    // The space the message and the heading need.
    int widest = 0;
    int linesHeight = 0;
    {
        // The inner block frees the device context and the font as soon as the measuring is done.
        // The font is the one OnPaint uses, so the extents match what is drawn later.
        CClientDC dc(this);
        CFont font;
        CreateNoticeFont(font, kTextHeight);
        CFont* previous = dc.SelectObject(&font);
        for (const CStringW& line : MessageLines(m_server.msg)) {
            CSize size = dc.GetTextExtent(LayerText(line));
            widest = std::max(widest, (int)size.cx);
            linesHeight += size.cy;
        }
        // The heading is measured with the mandatory mark whether or not the update is mandatory,
        // so the mark has room beside it.
        CSize heading = dc.GetTextExtent(LayerText(AvailableLine() + kMandatoryMark));
        widest = std::max(widest, (int)heading.cx);
        linesHeight += heading.cy + kHeadingGap;
        // A font must not be destroyed while it is selected into a device context, so the previous
        // one goes back in first.
        dc.SelectObject(previous);
    }

    // A widest line of 400 pixels gives a width of 590; up to 330 the minimum of 520 holds. In the
    // same way the height stays at 270 until the lines need more than 110.
    const int width = std::max(widest + kExtraWidth, kMinWidth);
    const int height = std::max(linesHeight + kExtraHeight, kMinHeight);
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The buttons keep their sizes and sit in the bottom row, right-aligned.
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CRect okRect;
    ok->GetClientRect(&okRect);
    const int buttonWidth = okRect.Width();
    const int buttonTop = height - kButtonRowFromBottom;
    // Both positions use the width of the OK button. With a window width of 520 and buttons 75
    // wide, OK stands at 350 and Cancel at 430: 5 pixels between them and 15 to the right edge.
    ok->SetWindowPos(nullptr, width - 2 * buttonWidth - kOkFromRight, buttonTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    cancel->SetWindowPos(nullptr, width - buttonWidth - kCancelFromRight, buttonTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Without a newer version the notice appears only when it was forced, and there is no update
    // to accept: just the closing button remains.
    if (!m_newer) {
        ok->ShowWindow(SW_HIDE);
        cancel->SetWindowText(LayerText(kClose));
        // Enter, or a run without anybody to answer, must not press the hidden button.
        SetDefID(IDCANCEL);
    }

    m_check.SetWindowPos(nullptr, kCheckLeft, buttonTop + kCheckBelowButtons, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_check.SetCheck(m_ignored ? BST_CHECKED : BST_UNCHECKED);

    CString aboutText;
    aboutText.LoadString(kIdAboutMenuText);
    if (!aboutText.IsEmpty()) {
        if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, kIdAboutCommand, aboutText);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // A mandatory update cannot be ignored. With the box hidden, OnPaint also leaves out its
    // label.
    if (IsMandatory())
        m_check.ShowWindow(SW_HIDE);

    // OnTimer repaints the text area ten times a second for as long as the notice is open.
    SetTimer(kRefreshTimer, kRefreshMs, nullptr);
    return TRUE;
}

LRESULT CReviskoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCPAINT:
        return 0; // the notice has no frame to paint
    case WM_NCHITTEST: {
        // The window is moved by its top band.
        LRESULT hit = CDialog::WindowProc(message, wParam, lParam);
        CRect window;
        GetWindowRect(&window);
        // Screen coordinates are negative on a monitor above or left of the main one, so the word
        // is read as signed: 0xFFF6 is -10, not 65526.
        const int y = (short)HIWORD(lParam);
        // Reporting the caption makes Windows drag the window. The places of the close button and
        // the system menu count as caption too.
        if (hit == HTCLOSE || hit == HTMENU || y - window.top < kCaptionBand)
            return HTCAPTION;
        return hit;
    }
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}

void CReviskoDlg::OnPaint()
{
    CPaintDC dc(this);
    if (IsIconic())
        return;

    CRect client;
    GetClientRect(&client);

    // The background picture first.
    CDC pictureDC;
    pictureDC.CreateCompatibleDC(&dc);
    CBitmap picture;
    picture.LoadBitmap(kIdBackground);
    CBitmap* previousPicture = pictureDC.SelectObject(&picture);
    // The picture is copied unscaled from its top left corner, and it has to come first because
    // the texts are drawn over it.
    dc.BitBlt(0, 0, client.Width(), client.Height(), &pictureDC, 0, 0, SRCCOPY);
    pictureDC.SelectObject(previousPicture);

    CFont font;
    CreateNoticeFont(font, kTextHeight);
    CFont* previousFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);

    // A text in a colour; returns its extent.
    auto draw = [&dc](int x, int y, const CStringW& text, COLORREF color) {
        const CString bytes = LayerText(text);
        dc.SetTextColor(color);
        dc.TextOut(x, y, bytes);
        return dc.GetTextExtent(bytes);
    };

    int y = kTextTop;
    if (m_newer) {
        const bool mandatory = IsMandatory();
        for (const CStringW& heading : {AvailableLine(), VersionsLine()}) {
            CSize size = draw(kTextLeft, y, heading, kWhite);
            // The mark is a separate text because of its colour; the heading's width puts it
            // directly behind.
            if (mandatory)
                draw(kTextLeft + size.cx, y, kMandatoryMark, kYellow);
            y += size.cy;
        }
        y += kAfterHeadings;
        for (const CStringW& line : MessageLines(m_server.msg))
            y += draw(kTextLeft, y, line, kWhite).cy + kBetweenLines;
    } else {
        draw(kTextLeft, y, m_local.softname + kUpToDate, kWhite);
        m_check.ShowWindow(SW_HIDE);
    }

    // The label is painted here, not by the check box, so it has to follow the box's visibility.
    if (m_newer && m_check.IsWindowVisible()) {
        CRect check;
        m_check.GetWindowRect(&check);
        // GetWindowRect gives screen coordinates, while drawing needs those of the client area.
        ScreenToClient(&check);
        CFont labelFont;
        CreateNoticeFont(labelFont, kLabelHeight);
        dc.SelectObject(&labelFont);
        const CPoint labelAt(check.right + kLabelFromCheck, check.top - 1);
        CSize labelSize = draw(labelAt.x, labelAt.y, kIgnoreLabel, kWhite);
        // Kept for OnLButtonDown, which gets its point in the same client coordinates and treats a
        // click in this rectangle as one on the box.
        m_labelRect = CRect(labelAt, labelSize);
        // labelFont is destroyed at the end of this block, so it must leave the device context
        // before that.
        dc.SelectObject(&font);
    }
    dc.SelectObject(previousFont);
}

BOOL CReviskoDlg::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased keeps Windows from filling it before each repaint, which
    // would flicker at the timer's pace.
    return TRUE; // the picture covers everything
}

void CReviskoDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The painted label stands for the check box's own text.
    if (m_labelRect.PtInRect(point))
        m_check.SetCheck(m_check.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    CDialog::OnLButtonDown(nFlags, point);
}

void CReviskoDlg::OnTimer(UINT_PTR nIDEvent)
{
    CRect client;
    GetClientRect(&client);
    // The buttons start 45 pixels above the window's bottom and the check box 28, so a band of 50
    // keeps both out of the regular repaint.
    client.bottom -= kStatusBand;
    InvalidateRect(&client, TRUE);
    CDialog::OnTimer(nIDEvent);
}

void CReviskoDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // the comparison.
    if ((nID & 0xFFF0) == kIdAboutCommand) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

HCURSOR CReviskoDlg::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

// IDOK travels through DoModal to InitInstance, which then ends the process with exit code 1. Save
// comes before EndDialog, while the check box can still be asked for its state.
void CReviskoDlg::OnOK()
{
    ShellExecuteW(nullptr, u"open", m_server.url, nullptr, nullptr, SW_SHOWNORMAL);
    Save();
    EndDialog(IDOK);
}

// Closing without the update still stores the state of the check box.
void CReviskoDlg::OnCancel()
{
    Save();
    EndDialog(IDCANCEL);
}

void CReviskoDlg::OnClose()
{
    Save();
    CDialog::OnClose();
}

void CReviskoDlg::Save()
{
    const bool checked = m_check.GetCheck() == BST_CHECKED;
    // Stored in code page 932 because RunUpdateCheck compares the setting with the server's
    // version in that same form; the two conversions have to stay alike. An unticked box
    // overwrites the entry, so an earlier choice does not linger.
    m_tree.put(kIgnoreVersionKey, checked ? m_server.ver.ToCp932() : std::string());
    try {
        boost::property_tree::write_ini(GetIniPath().ToUtf8(), m_tree);
    } catch (const boost::property_tree::ptree_error&) {
        // A folder the user may not write to: the choice is not kept, the notice still closes.
    }
}
