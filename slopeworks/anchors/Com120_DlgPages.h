// The anchor dialog's hold on its 規格一覧表 and タイプ別集計表 pages and on the output-column settings
// dialogs: made, given the working objects, stored and shown through these calls.
#pragma once

#include "platform/base/Types.h"

class CAncArray;
class CAncSettei;
class CAncTypeArray;
class CCom120_Dlg_2;
class CCom120_Dlg_3;
class CDialog;
class CWnd;

constexpr UINT kCom120ListTemplate = 177;
constexpr UINT kCom120TypeTemplate = 179;

CCom120_Dlg_2* MakeListPage(CWnd* parent);
void DeleteListPage(CCom120_Dlg_2* page);
void SetListPageArray(CCom120_Dlg_2* page, CAncArray* grid, CAncTypeArray* types, CAncSettei* settei);
void UpdateListPage(CCom120_Dlg_2* page, int bSave);
CDialog* ListPageDialog(CCom120_Dlg_2* page);

CCom120_Dlg_3* MakeTypePage(CWnd* parent);
void DeleteTypePage(CCom120_Dlg_3* page);
void SetTypePageArray(CCom120_Dlg_3* page, CAncArray* grid, CAncTypeArray* types, CAncSettei* settei);
void UpdateTypePage(CCom120_Dlg_3* page, int bSave);
CDialog* TypePageDialog(CCom120_Dlg_3* page);

// The output columns of the tier tables (list true, template 201) or of the type table (template 246),
// modal, on the settings.
void RunOutputSetteiDialog(CWnd* parent, CAncSettei* settei, bool list);
