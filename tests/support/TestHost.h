// A running host for tests: the application object, the MDI main window and one open drawing with its
// view and document, all torn down again so that the next test starts from nothing.
#pragma once

#include "host/HostDocument.h"
#include "host/HostMainFrame.h"
#include "host/HostSession.h"
#include "host/HostView.h"
#include "platform/window/Application.h"

// The host's own session (host/HostSession.h): tests open the host exactly as the programs do.
class TestHost : public CHostSession {};
