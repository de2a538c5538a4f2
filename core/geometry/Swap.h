// Exchanging two numbers, or the contents (x, y and flag) of two point objects.
#pragma once

#include "core/geometry/DPoint.h"

// The platform's LONG is a 32-bit int, so the int overload also exchanges LONG values.
void Swap(int& a, int& b);
void Swap(double& a, double& b);
void Swap(CDPoint& a, CDPoint& b);
// Exchanges what the two objects hold; the pointers themselves stay. A null pointer: nothing happens.
void Swap(CDPoint* a, CDPoint* b);
