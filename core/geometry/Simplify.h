// Simplifying a run of points, or a closed loop of them, Douglas–Peucker style within a tolerance, so
// that neither the order the points were drawn in nor their direction changes which stay.
#pragma once

#include "core/geometry/DPoint.h"

#include <vector>

// Marks in dropped the points of the run between its two ends that go: the point farthest from the line
// between the ends of a stretch stays while it lies tolerance or farther from it, and the two halves it
// parts are taken alike. A point tolerance or farther from the line between its neighbours stays whatever
// the rest does (the run is parted there first, so that a comb of many teeth costs no more than its
// points). The run is taken from its end of lesser coordinates (one that closes on itself, from the side
// of its lesser second point), so that its direction changes nothing; dropped holds one flag per point.
void SimplifyRun(const std::vector<CDPoint>& run, double tolerance, std::vector<char>& dropped);

// The points of a closed loop (its first point not repeated at the end) that go, one flag per point: the
// loop is taken from its least point (smallest x, then y) to the point farthest from it both ways round,
// each way simplified as a run, and those two points go too where they lie within tolerance of the line
// their neighbours left draw. Three points stay at least.
std::vector<char> SimplifyLoop(const std::vector<CDPoint>& loop, double tolerance);
