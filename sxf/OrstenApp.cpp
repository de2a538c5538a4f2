/*
 * Builds one static application object at load and lends it by reference.
 */
#include "sxf/OrstenApp.h"

COrstenApp::COrstenApp() : CWinApp(nullptr, CWinApp::RegularLibrary{}) {}

namespace {

COrstenApp theApp;

}  // namespace

COrstenApp& OrstenApp() { return theApp; }
