// The chain of extension-library registrations.
#include "platform/window/ExtensionLibrary.h"

#include <mutex>

namespace {

struct ExtensionChain {
    // Taken for each access to libraries, so libraries loaded on different threads can register at
    // once.
    std::mutex mutex;
    std::vector<CDynLinkLibrary*> libraries;   // kept for the life of the process

    static ExtensionChain& Get()
    {
        // Allocated once and never deleted, so the chain stays usable while static objects are
        // being destroyed at exit.
        static ExtensionChain* chain = new ExtensionChain;
        return *chain;
    }
};

}  // namespace

ZV_IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (!AfxGetResourceModule(hModule))
        return FALSE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

// Copies the handles out of state, so AfxInitExtensionModule has to fill it first; later changes
// to state are not seen here.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    ExtensionChain& chain = ExtensionChain::Get();
    std::lock_guard<std::mutex> lock(chain.mutex);
    chain.libraries.push_back(this);
}

std::vector<CDynLinkLibrary*> AfxGetExtensionLibraries()
{
    ExtensionChain& chain = ExtensionChain::Get();
    std::lock_guard<std::mutex> lock(chain.mutex);
    // The caller gets a copy made under the lock and can walk it while another registration is
    // added.
    return chain.libraries;
}
