// Extension libraries: a library that runs in its host's state registers itself in the host's chain of
// libraries when it is loaded, through which its resources are found (Resources.h). Its serial classes
// register in the process-wide class registry when it is loaded (Object.h), so the chain adds nothing
// for them here.
#pragma once

#include "platform/base/Object.h"
#include "platform/window/Resources.h"

#include <vector>

// What an extension library knows of its own module.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

// Records the library's module; FALSE (and nothing recorded) for a handle that is no module of the
// resource registry. A second call for the same module is harmless.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);

// One registration of an extension library in the chain. Registrations live for the rest of the
// process: the chain keeps them and nothing removes them. A module registered twice stays once in the
// resource chain.
class CDynLinkLibrary : public CObject {
    ZV_DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule = nullptr;
    HMODULE m_hResource = nullptr;
    BOOL m_bSystem = FALSE;
};

// The registrations made so far, in the order they were made.
std::vector<CDynLinkLibrary*> AfxGetExtensionLibraries();
