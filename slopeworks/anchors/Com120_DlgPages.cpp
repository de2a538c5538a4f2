// The anchor dialog's 規格一覧表 and タイプ別集計表 pages and its output-column settings dialogs.
#include "slopeworks/anchors/Com120_DlgPages.h"

#include "platform/dialogs/Dialog.h"

#if __has_include("slopeworks/anchors/Com120_Dlg_2.h")
#include "slopeworks/anchors/Com120_Dlg_2.h"
// Chooses between two sets of functions with the same signatures. With the macro they forward to
// the page class; without it they do nothing and the page is a null pointer, so callers build and
// link the same way in both cases.
#define ZV_COM120_LIST_PAGE 1
#endif
#if __has_include("slopeworks/anchors/Com120_Dlg_3.h")
#include "slopeworks/anchors/Com120_Dlg_3.h"
#define ZV_COM120_TYPE_PAGE 1
#endif

#ifdef ZV_COM120_LIST_PAGE
CCom120_Dlg_2* MakeListPage(CWnd* parent) { return new CCom120_Dlg_2(parent); }
// The delete must stand where the class is fully defined; callers know it only by a forward
// declaration, through which its destructor would not run.
void DeleteListPage(CCom120_Dlg_2* page) { delete page; }
void SetListPageArray(CCom120_Dlg_2* page, CAncArray* grid, CAncTypeArray* types, CAncSettei* settei)
{
    page->SetArray(grid, types, settei);
}
void UpdateListPage(CCom120_Dlg_2* page, int bSave)
{
    // Before its window is made the page has no controls to store or show, so the call is skipped.
    if (page->m_hWnd != nullptr)
        page->UpdatePage(bSave);
}
// The conversion to the base class also needs the full definition, so callers get their CDialog
// pointer from here.
CDialog* ListPageDialog(CCom120_Dlg_2* page) { return page; }
#else
// A null page is a normal result here, and the functions below accept it.
CCom120_Dlg_2* MakeListPage(CWnd*) { return nullptr; }
void DeleteListPage(CCom120_Dlg_2*) {}
void SetListPageArray(CCom120_Dlg_2*, CAncArray*, CAncTypeArray*, CAncSettei*) {}
void UpdateListPage(CCom120_Dlg_2*, int) {}
CDialog* ListPageDialog(CCom120_Dlg_2*) { return nullptr; }
#endif

#ifdef ZV_COM120_TYPE_PAGE
CCom120_Dlg_3* MakeTypePage(CWnd* parent) { return new CCom120_Dlg_3(parent); }
void DeleteTypePage(CCom120_Dlg_3* page) { delete page; }
void SetTypePageArray(CCom120_Dlg_3* page, CAncArray* grid, CAncTypeArray* types, CAncSettei* settei)
{
    page->SetArray(grid, types, settei);
}
void UpdateTypePage(CCom120_Dlg_3* page, int bSave)
{
    if (page->m_hWnd != nullptr)
        page->UpdatePage(bSave);
}
CDialog* TypePageDialog(CCom120_Dlg_3* page) { return page; }
#else
CCom120_Dlg_3* MakeTypePage(CWnd*) { return nullptr; }
void DeleteTypePage(CCom120_Dlg_3*) {}
void SetTypePageArray(CCom120_Dlg_3*, CAncArray*, CAncTypeArray*, CAncSettei*) {}
void UpdateTypePage(CCom120_Dlg_3*, int) {}
CDialog* TypePageDialog(CCom120_Dlg_3*) { return nullptr; }
#endif

void RunOutputSetteiDialog(CWnd* parent, CAncSettei* settei, bool list)
{
    (void)settei;
    CDialog dialog(list ? 201u : 246u, parent);
    dialog.DoModal();
}
