// Views and documents: a view draws its document through OnDraw; a document keeps the views that show it.
#include "platform/window/Window.h"

#include "platform/gdi/Dc.h"

#include <algorithm>

// ---- Views and documents ---------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView()
{
    // Takes the view off the document's list, which would otherwise keep a dangling pointer.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnDraw(CDC*) {}

// The first update has no sender and no hint, so an OnUpdate override must accept null for both.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The document is asked only after the view's own handlers decline the command.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The creation parameter is cast unchecked: whoever creates a view must pass a CCreateContext
    // or null.
    CCreateContext* context = lpCreateStruct ? (CCreateContext*)lpCreateStruct->lpCreateParams : nullptr;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::OnDestroy()
{
    // PostNcDestroy deletes the view later, so the frame must drop its pointer to it now.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

// The view owns itself once its window exists, so it has to be allocated with new.
void CView::PostNcDestroy() { delete this; }

ZV_IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views are not deleted with their document; clearing the pointer keeps their destructors from
    // calling a dead one.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName;
    // ReverseFind gives -1 when the character is absent, so the maximum is the last separator of
    // either kind. "a/b\c.txt" gives 3 and the title "c.txt"; a bare "c.txt" gives -1 and is taken
    // whole.
    int slash = std::max(m_strPathName.ReverseFind('/'), m_strPathName.ReverseFind('\\'));
    SetTitle(m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    // A view belongs to one document at most. RemoveView clears m_pDocument, so it must run before
    // the new pointer is set.
    if (pView->m_pDocument && pView->m_pDocument != this)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A position is the view's index plus one, which leaves null free to mean the end: three views
    // give 1, 2, 3, then null.
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>((uintptr_t)1);
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    uintptr_t index = reinterpret_cast<uintptr_t>(rPosition);
    // Also ends the walk when views were removed and the position now lies past the list.
    if (index == 0 || index > m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* view = m_viewList[index - 1];
    rPosition = index < m_viewList.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return view;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Walks a copy because OnUpdate may add or remove views, which would break iteration over
    // m_viewList itself.
    std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}
