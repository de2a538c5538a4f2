// Outlines of the figures surveyors draw that the slope area tests measure, in paper millimetres: saws,
// combs, circles and curves flattened into short sides, long strips. Each is closed (its last point its
// first) and made from its measures alone; the tests choose the measures.
#pragma once

#include "core/geometry/DPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

using FigurePoints = std::vector<CDPoint>;

inline FigurePoints Closed(FigurePoints corners)
{
    corners.push_back(corners.front());
    return corners;
}

inline FigurePoints Rectangle(double x0, double y0, double x1, double y1)
{
    return Closed({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A comb of teeth hanging from a bar: each tooth width wide and length long from y = 0, gap apart, the
// first at x = 0; the bar barHeight high on top of them, reaching left beyond the first and right beyond
// the last.
inline FigurePoints Comb(int teeth, double width, double gap, double length, double left, double right,
                         double barHeight)
{
    FigurePoints corners;
    for (int k = 0; k < teeth; ++k) {
        const double x = k * (width + gap);
        corners.insert(corners.end(), {{x, length}, {x, 0}, {x + width, 0}, {x + width, length}});
    }
    const double east = corners.back().x + right, west = -left, top = length + barHeight;
    corners.insert(corners.end(), {{east, length}, {east, top}, {west, top}, {west, length}});
    return Closed(corners);
}

// A rectangle from (0, 0), width wide and height high, with a run of teeth on its top side: from
// x = start + teeth x 2 steps back to start a corner every step, every other one depth above the top.
inline FigurePoints Saw(double width, double height, double start, int teeth, double step, double depth)
{
    FigurePoints outline = {{0, 0}, {width, 0}, {width, height}};
    for (int k = 0; k <= 2 * teeth; ++k)
        outline.emplace_back(start + (2 * teeth - k) * step, height + (k % 2 == 1 ? depth : 0.0));
    outline.emplace_back(0, height);
    return Closed(outline);
}

// A circle round centre flattened into corners equal sides, the first at the angle phase.
inline FigurePoints Circle(CDPoint centre, double radius, int corners, double phase)
{
    FigurePoints outline;
    for (int k = 0; k < corners; ++k) {
        const double angle = phase + 2 * M_PI * k / corners;
        outline.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    return Closed(outline);
}

// A curved band round the origin between the radii inner and inner + width over angle radians from the
// x axis, each arc flattened into sides of step along it (the last one shorter), its two ends straight.
inline FigurePoints CurvedBand(double inner, double width, double angle, double step)
{
    FigurePoints outline;
    auto arc = [&](double radius, bool outwards) {
        const int sides = std::max(1, (int)std::ceil(radius * angle / step));
        for (int k = 0; k <= sides; ++k) {
            const double along = outwards ? std::min(k * step / radius, angle)
                                          : std::max(angle - k * step / radius, 0.0);
            outline.emplace_back(radius * std::cos(along), radius * std::sin(along));
        }
    };
    arc(inner, true);
    arc(inner + width, false);
    return Closed(outline);
}

// A strip from (x0, y0), length long and width wide, whose top side has a corner every step from its right
// end to its left, every other one lifted by lift (a trace that wavers by the snap).
inline FigurePoints Strip(double x0, double y0, double width, double length, double step, double lift)
{
    FigurePoints outline = {{x0, y0}, {x0 + length, y0}};
    for (int k = 0; k * step < length; ++k)
        outline.emplace_back(x0 + length - k * step, y0 + width + (k % 2 == 1 ? lift : 0.0));
    outline.emplace_back(x0, y0 + width);
    return Closed(outline);
}
