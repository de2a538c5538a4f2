// The start-up of the darvex2 library: when the library is loaded it registers itself in the host's
// chain of extension libraries, through which its resources are found; its serial classes register
// in the process-wide class registry as they are loaded.
//
// The library's entry point of the original platform has no counterpart on Linux: a static
// registration object of LibraryStartup.cpp does its work at load. The exported start-up function
// `_InitDarvex2Dll@0` carries the 32-bit calling convention's decoration ("@0": no argument bytes),
// which ELF symbols do not have; it is exported here as the C symbol `_InitDarvex2Dll`.
#pragma once

#include "platform/window/ExtensionLibrary.h"

// The library's module as its start-up initialised it (the module of the resource chain named
// kDarvex2ResourceModule).
AFX_EXTENSION_MODULE& Darvex2ExtensionModule();

// Creates one more registration of darvex2 in the chain and returns it; it lives for the rest of the
// process. Calling it again is harmless: the library stays once in the resource chain.
extern "C" CDynLinkLibrary* _InitDarvex2Dll();
