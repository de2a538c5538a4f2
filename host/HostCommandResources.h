// The host's resources for the commands of the libraries beside those in HostResources.cpp: the
// parallel-line dialog's template and a guide text for every step the commands
// name by number.
#pragma once

#include "platform/base/Types.h"

class CResourceModule;

constexpr UINT IDD_HOST_PARALLEL = 182;
// The guide strings the commands load by number.
constexpr UINT kFirstGuideString = 33000;
constexpr UINT kLastGuideString = 33155;
constexpr UINT kFirstFrameGuideString = 61447;
constexpr UINT kLastFrameGuideString = 61456;

void AddHostCommandResources(CResourceModule& module);
