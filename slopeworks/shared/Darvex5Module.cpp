// darvex5's place in the host's resource chain, taken when the library is loaded. Each floor adds the
// templates of its own dialogs to the module through a registration of its own.
#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/window/ExtensionLibrary.h"

namespace {

void AddSharedResources(CResourceModule&) {}

CResourceRegistration darvex5SharedResources(kDarvex5ResourceModule, &AddSharedResources);

} // namespace
