// darvex4's place in the host's resource chain, taken when the library is loaded. The library carries
// no resources of its own yet: the menus, templates and strings its commands load are the host's.
#include "platform/window/ExtensionLibrary.h"

namespace {

void AddDarvex4Resources(CResourceModule&) {}

CResourceRegistration darvex4Resources("darvex4", &AddDarvex4Resources);

} // namespace
