// The host's own resources, which the libraries load through the resource chain: the settings sheet's
// caption and page templates, the value box's template, the toolbars that carry the libraries' combos,
// and the status bar's panes.
#pragma once

#include "platform/base/Types.h"

// Toolbar resources of the main frame and the bars' window ids.
constexpr UINT IDR_HOST_POINT_BAR = 140;
constexpr UINT IDR_HOST_SCALE_BAR = 141;
constexpr UINT IDR_HOST_LTYPE_BAR = 142;
constexpr UINT IDW_HOST_POINT_BAR = 0xE810;
constexpr UINT IDW_HOST_SCALE_BAR = 0xE811;
constexpr UINT IDW_HOST_LTYPE_BAR = 0xE812;
// The status bar's second pane, where the libraries' progress bar appears.
constexpr UINT ID_HOST_PROGRESS_PANE = 59200;

// Adds the resources to the host's module; later calls do nothing.
void RegisterHostResources();
