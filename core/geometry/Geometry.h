// The geometry functions of the drawing model in one include: points, distances, angles, feet and
// intersections, areas and the quantity rounding.
#pragma once

#include "core/geometry/Angles.h"
#include "core/geometry/Area.h"
#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/Rounding.h"
#include "core/geometry/Swap.h"
