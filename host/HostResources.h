// The host's own resources, which the libraries load through the resource chain: the settings sheet's
// caption and page templates, the value box's template, the toolbars that carry the libraries' combos,
// the status bar's panes, and the commands' context menu, guide texts and captions.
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

// The context menu of the libraries' commands: popup 1 while a command takes points, popup 2 while it
// waits for a selection (popup 0 is the drawing's own).
constexpr UINT IDR_HOST_COMMAND_MENU = 167;
// The caption of the range frame build's progress dialog.
constexpr UINT IDS_HOST_FRAME_PROGRESS = 130;
// Guide texts of the closed polyline command and of the polygon pick: before the first vertex, after.
constexpr UINT IDS_HOST_POLYGON_GUIDE_FIRST = 33102;
constexpr UINT IDS_HOST_POLYGON_GUIDE_NEXT = 33103;

// Adds the resources to the host's module; later calls do nothing.
void RegisterHostResources();
