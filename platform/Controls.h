// The controls of dialogs, toolbars and status bars in one include.
#pragma once

#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"
#include "platform/ListCtrl.h"
#include "platform/ProgressCtrl.h"
#include "platform/ScrollBar.h"
#include "platform/SliderCtrl.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/Static.h"
#include "platform/StatusBar.h"
#include "platform/TabCtrl.h"
#include "platform/ToolBar.h"
