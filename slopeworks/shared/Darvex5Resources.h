// Resource ids of the darvex5 library's shared pieces (dialog templates and their controls); the library
// registers its resources in the resource chain, under one module name, when it is loaded. Each floor of
// slopeworks/ registers its own templates under that name.
#pragma once

#include "platform/base/Types.h"

// The name of the library's module in the resource chain.
inline constexpr const char* kDarvex5ResourceModule = "darvex5";
