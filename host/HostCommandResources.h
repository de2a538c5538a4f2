// The host's resources for the commands of the libraries: the commands' context menu, the parts
// library's and the parallel-line dialog's templates, the caption of the range frame build's progress
// dialog and the guide texts the commands show at each step.
#pragma once

#include "platform/base/Types.h"

class CResourceModule;

constexpr UINT IDR_HOST_COMMAND_MENU = 167;
constexpr UINT IDD_HOST_LOADPART = 166;
constexpr UINT IDD_HOST_PARALLEL = 182;
constexpr UINT IDS_HOST_RANGE_PROGRESS = 130;
// The guide strings the commands load by number.
constexpr UINT kFirstGuideString = 33000;
constexpr UINT kLastGuideString = 33155;
constexpr UINT kFirstFrameGuideString = 61447;
constexpr UINT kLastFrameGuideString = 61456;

void AddHostCommandResources(CResourceModule& module);
