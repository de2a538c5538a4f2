// The library's start-up: registered in the chain of extension libraries at load, its resources and
// serial classes found, and the exported start-up function adding registrations harmlessly.
#include "core/ipc/LibraryStartup.h"

#include "core/entities/Line.h"
#include "core/widgets/Darvex2Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Checks that the library stands in the chain of extension libraries once it is loaded and that a
// second and third start-up only lengthen that chain. Both tests count the chain entries whose
// module handle is the library's own. The chain belongs to the whole process and nothing here
// takes an entry out, so the second test compares counts with a starting value and not with a
// fixed number.
HMODULE Darvex2Module() { return AfxGetModuleHandleByName(kDarvex2ResourceModule); }

int RegistrationsOfDarvex2()
{
    std::vector<CDynLinkLibrary*> libraries = AfxGetExtensionLibraries();
    return (int)std::count_if(libraries.begin(), libraries.end(),
                              [](CDynLinkLibrary* library) { return library->m_hModule == Darvex2Module(); });
}

TEST(LibraryStartupTest, TheLoadedLibraryIsInTheChainWithItsResourcesAndClasses)
{
    EXPECT_TRUE(Darvex2ExtensionModule().bInitialized);
    EXPECT_EQ(Darvex2ExtensionModule().hModule, Darvex2Module());
    // At least one and not exactly one: the other test adds two registrations in the same process
    // and may have run before.
    EXPECT_GE(RegistrationsOfDarvex2(), 1);
    for (CDynLinkLibrary* library : AfxGetExtensionLibraries())
        EXPECT_FALSE(library->m_bSystem);

    EXPECT_EQ(AfxFindResourceHandle(IDD_PROGRESS, "dialog"), Darvex2Module());
    ASSERT_NE(FindStringResource(IDS_PRODUCT_NAME), nullptr);

    // An archive finds an entity's class by the name stored in it.
    CRuntimeClass* lineClass = CRuntimeClass::FromName("CLine");
    ASSERT_EQ(lineClass, RUNTIME_CLASS(CLine));
    std::unique_ptr<CObject> line(lineClass->CreateObject());
    EXPECT_TRUE(line->IsKindOf(RUNTIME_CLASS(CStroke)));
}

TEST(LibraryStartupTest, InitialisingAgainAddsARegistrationAndChangesNothingElse)
{
    const int before = RegistrationsOfDarvex2();
    const std::vector<HINSTANCE> chain = AfxGetResourceChain();

    CDynLinkLibrary* first = _InitDarvex2Dll();
    CDynLinkLibrary* second = _InitDarvex2Dll();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_hModule, Darvex2Module());
    EXPECT_EQ(RegistrationsOfDarvex2(), before + 2);

    EXPECT_EQ(AfxGetResourceChain(), chain);
    // The counted copy predates the two calls, but the line above found it equal to the present
    // chain, so repeated registrations leave one entry for the module.
    EXPECT_EQ(std::count(chain.begin(), chain.end(), Darvex2Module()), 1);
    EXPECT_EQ(AfxFindResourceHandle(IDD_PROGRESS, "dialog"), Darvex2Module());
}

}  // namespace
