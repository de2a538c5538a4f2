// The modules the layer opens beside itself when first asked (the picture module, the workbook engine):
// found in the folder of libplatform.so, opened once and never closed.
#pragma once

#include <string>

// The folder libplatform.so was loaded from, with its slash; empty when it cannot be told.
std::string LayerFolder();
// Opens the module file and returns its entry point; throws nothing: null with the reason in reason.
void* OpenLayerModule(const std::string& file, const char* entry, std::string& reason);
