// The settings of the slope area command that live for the process.
#include "slopeworks/area/Com100.h"

int CCom100::defLType2 = 2;
