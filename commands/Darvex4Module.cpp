// darvex4's place in the host's resource chain, taken when the library is loaded. The menus and strings
// its commands load are the host's; the library carries the templates of its own dialogs.
#include "commands/Com51_Dlg.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

// The scale dialog of the resize command.
void AddResizeResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM51_RATE, Com51RateDialogTemplate());
}

void AddDarvex4Resources(CResourceModule& module)
{
    AddResizeResources(module);
}

CResourceRegistration darvex4Resources("darvex4", &AddDarvex4Resources);

} // namespace
