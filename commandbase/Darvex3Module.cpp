// darvex3's place in the host's resource chain, taken when the library is loaded. The library carries
// no resources of its own: the menu, templates and strings its commands load are the host's.
#include "platform/window/ExtensionLibrary.h"

namespace {

void AddDarvex3Resources(CResourceModule&) {}

CResourceRegistration darvex3Resources("darvex3", &AddDarvex3Resources);

} // namespace
