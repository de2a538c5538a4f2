// The start-up of the darvex2 library: its registration in the chain of extension libraries at load.
#include "core/ipc/LibraryStartup.h"

#include "core/widgets/Darvex2Resources.h"

namespace {

// Done once when the library is loaded: the module initialised (its result is not looked at: a
// failed initialisation is not reported) and registered.
struct Darvex2Startup {
    Darvex2Startup()
    {
        AFX_EXTENSION_MODULE& module = Darvex2ExtensionModule();
        AfxInitExtensionModule(module, AfxGetModuleHandleByName(kDarvex2ResourceModule));
        new CDynLinkLibrary(module);   // the chain keeps it
    }
};

Darvex2Startup darvex2Startup;

}  // namespace

AFX_EXTENSION_MODULE& Darvex2ExtensionModule()
{
    static AFX_EXTENSION_MODULE module;
    return module;
}

extern "C" CDynLinkLibrary* _InitDarvex2Dll()
{
    return new CDynLinkLibrary(Darvex2ExtensionModule());
}
