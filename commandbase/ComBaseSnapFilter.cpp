// The pick switches of the entity classes, set and read by the commands that restrict picking.
#include "commandbase/ComBase.h"

void CComBase::SetSnapFilter(const int* const) {}

void CComBase::GetSnapFilter(int* const) {}
