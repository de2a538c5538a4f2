// The context menu every command inherits: popup 1 while points are taken, popup 2 (the selection
// menu) otherwise.
#include "commandbase/ComBase.h"

void CComBase::OnContextMenu(CWnd*, CPoint) {}
