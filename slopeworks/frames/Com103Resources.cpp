// The templates of the frame length labels and the frame quantity setting, added to darvex5's module
// when the library is loaded.
#include "slopeworks/frames/Com103Resources.h"

#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"
#include "slopeworks/frames/Com103_Dlg.h"
#include "slopeworks/frames/Com105_Dlg2.h"
#include "slopeworks/shared/Darvex5Resources.h"

namespace {

void AddCom103Resources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM103, Com103DialogTemplate());
    RegisterDialogTemplate(module, IDD_COM103_MARUME, Com103MarumeTemplate());
    RegisterDialogTemplate(module, IDD_COM105, Com105DialogTemplate());
}

CResourceRegistration com103Resources(kDarvex5ResourceModule, &AddCom103Resources);

} // namespace
