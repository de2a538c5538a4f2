// The templates of the anchor management dialog's list and type pages and of the small dialogs they
// open, the right-click menu of the anchor grids, and the pictures of the help dialogs, registered in
// darvex5's module when the library is loaded.
#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/AncHelpPictures.h"
#include "slopeworks/anchors/Com120_AncDockDlg.h"
#include "slopeworks/anchors/Com120_Dlg_2.h"
#include "slopeworks/anchors/Com120_Dlg_3.h"
#include "slopeworks/anchors/Com120_HokanDlg.h"
#include "slopeworks/anchors/Com120_InputHanDlg.h"
#include "slopeworks/anchors/Com120_InputKou.h"
#include "slopeworks/anchors/Com120_InputNameDlg.h"
#include "slopeworks/anchors/Com120_KaisetuHaitiDlg.h"
#include "slopeworks/anchors/Com120_KaisetuHokanDlg.h"
#include "slopeworks/anchors/Com120_KaisetuItiranDlg.h"
#include "slopeworks/anchors/Com120_SetteiDlg.h"
#include "slopeworks/anchors/Com120_SetteiDlg_2.h"
#include "slopeworks/anchors/Com120_TogoDlg.h"
#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

// Collects the dialog templates, the menu and the pictures of the anchor pages under their
// resource ids. A static registration object holds the module and a callback, and the callback
// adds the resources to the module it is given. The menu is built as a tree of popups whose
// entries come from this helper, where id 0 yields a separator and a non-zero id a text entry.
MenuResourceItem Item(UINT id, const char* text)
{
    return MenuResourceItem{id, text, id == 0 ? (UINT)MF_SEPARATOR : (UINT)MF_STRING, {}};
}

// Menu 132: the right-click menus of the slope-works grids; the anchor pages use the third popup.
MenuResource GridMenus()
{
    MenuResource menu;
    // The popup itself has id 0, as only its children stand for commands. Its name is not an entry
    // the user chooses.
    MenuResourceItem spread{0, "OnSpread", MF_POPUP, {}};
    spread.children = {Item(32771, "行挿入"), Item(32772, "行削除"), Item(0, ""), Item(32778, "コピー"),
                       Item(32779, "貼り付け")};
    MenuResourceItem list{0, "OnDlg3List", MF_POPUP, {}};
    list.children = {Item(32775, "ﾌﾞﾛｯｸ名変更"), Item(0, ""), Item(32773, "切り取り"), Item(32774, "挿入"),
                     Item(0, ""), Item(32776, "求積表を一体化する"), Item(32777, "求積表の一体化解除")};
    MenuResourceItem anc{0, "OnSpreadAnc", MF_POPUP, {}};
    anc.children = {Item(ID_ANC_GRID_CUT, "切り取り(&T)"), Item(ID_ANC_GRID_COPY, "コピー(&C)"),
                    Item(ID_ANC_GRID_PASTE, "貼り付け(&P)")};
    // The order counts: TrackAncSpreadMenu picks its popup by position, so a new popup placed
    // before the anchor one would make the anchor grids show the wrong menu.
    menu.items = {spread, list, anc};
    return menu;
}

// Each template is built at the moment it is registered, and its id has to be the one the dialog's
// constructor passes to CDialog, as CCom120_AncDockDlg does with IDD_COM120_ANCDOCK.
void AddAnchorPageResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM120_2, Com120Dlg2Template());
    RegisterDialogTemplate(module, IDD_COM120_3, Com120Dlg3Template());
    RegisterDialogTemplate(module, IDD_COM120_ANCDOCK, Com120AncDockTemplate());
    RegisterDialogTemplate(module, IDD_COM120_INPUTKOU, Com120InputKouTemplate());
    RegisterDialogTemplate(module, IDD_COM120_INPUTHAN, Com120InputHanTemplate());
    RegisterDialogTemplate(module, IDD_COM120_INPUTNAME, Com120InputNameTemplate());
    RegisterDialogTemplate(module, IDD_COM120_HOKAN, Com120HokanTemplate());
    RegisterDialogTemplate(module, IDD_COM120_SETTEI, Com120SetteiTemplate());
    RegisterDialogTemplate(module, IDD_COM120_SETTEI_2, Com120Settei2Template());
    RegisterDialogTemplate(module, IDD_COM120_TOGO, Com120TogoTemplate());
    RegisterDialogTemplate(module, IDD_COM120_KAISETU_ITIRAN, Com120KaisetuItiranTemplate());
    RegisterDialogTemplate(module, IDD_COM120_KAISETU_HAITI, Com120KaisetuHaitiTemplate());
    RegisterDialogTemplate(module, IDD_COM120_KAISETU_HOKAN, Com120KaisetuHokanTemplate());
    // The same id that TrackAncSpreadMenu loads.
    module.AddMenu(IDR_ANC_GRID_MENU, GridMenus());
    module.AddBitmap(IDB_ANC_SECTION, AncSectionPicture());
    module.AddBitmap(IDB_ANC_HOKAN_PLAN, AncHokanPlanPicture());
}

// Its constructor runs during static initialisation, so the callback must not rely on static
// objects of other source files being ready.
CResourceRegistration anchorPageResources(kDarvex5ResourceModule, &AddAnchorPageResources);

} // namespace
