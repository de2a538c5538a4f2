// COrstenApp: the application object of the SXF exchange library. The library is a regular library
// with its own module state: its application object is kept apart from the program's and never
// becomes the process's application, whichever of the two is built first.
#pragma once

#include "platform/window/Application.h"

class COrstenApp : public CWinApp {
public:
    COrstenApp();
};

// The library's one application object, built when the library is loaded.
COrstenApp& OrstenApp();
