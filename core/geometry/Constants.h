// Numeric constants of the drawing model: the circle constant as the drawings have always used it,
// the distance below which two points are one, and the start value of nearest-point searches.
#pragma once

constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kHalfPi = 1.570796327;
// Two points closer than this (in paper millimetres) are the same point.
constexpr double kEpsilon = 0.0001;
// Farther than any point of a drawing: the starting best distance of a nearest-point search.
constexpr double kFarDistance = 8.999999828524175e20;
// A line whose x (or y) extent is below this is taken as vertical (horizontal) when a perpendicular
// is dropped onto it.
constexpr double kAxisLineTolerance = 1e-10;
// Two segments whose x extents are both below this, or whose slopes differ in size by less than this
// (with the same sign), are parallel for the intersection of segments.
constexpr double kParallelTolerance = 1e-6;
// Biases added before the truncation of the quantity rounding: up, half up and down.
constexpr double kRoundUpBias = 0.9999999;
constexpr double kRoundHalfUpBias = 0.5000001;
constexpr double kRoundDownBias = 1e-7;
// Paper units per DXF drawing unit (before the division by the drawing scale) until the host sets it.
constexpr double kDefaultDxfUnitFactor = 1000.0;
// View transform: device types (0 screen; 1 printer in 0.1 mm times the print scale, y upwards;
// 2 device in 0.1 mm with y downwards; 3 the same with y upwards; other values work as the screen).
constexpr unsigned int kDcScreen = 0;
constexpr unsigned int kDcPrinter = 1;
constexpr unsigned int kDcTenthMmYDown = 2;
constexpr unsigned int kDcTenthMmYUp = 3;
// Device units per paper millimetre of the printer and 0.1 mm devices.
constexpr double kDeviceUnitsPerMm = 10.0;
// Share of the output area that a fitted sheet fills.
constexpr double kViewFitMargin = 0.95;
// Scroll positions count the paper size in this many units.
constexpr double kScrollUnitsPerPaper = 2000.0;
// A scroll coordinate that leaves the centre as it is.
constexpr int kScrollKeep = -99999;
// Line widths in millimetres of the line width indexes 1..9 (element 0 is index 1).
constexpr double kLineWidthsMm[9] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
// A colour (COLORREF) that stands for no colour: nothing is drawn.
constexpr unsigned int kNoColor = 0xFFFFFFFF;
// Layers of a default table, and the most that a table is merged or rearranged up to.
constexpr int kLayerCount = 256;
// Most dash pattern repetitions laid along one edge; a longer edge is drawn solid, since its dashes
// would be far below a pixel.
constexpr double kMaxDashRepeatsPerEdge = 100000.0;
// Arcs of this radius (paper millimetres) or more are drawn as chains of chords, smaller ones as device
// arcs; the chord angle step is kPi / (kArcStepPerLocusPoint x locus points + kArcStepBase + radius /
// kArcStepRadiusDivisor).
constexpr double kChordArcRadius = 10.0;
constexpr double kArcStepPerLocusPoint = 9.0;
constexpr double kArcStepBase = 10.0;
constexpr double kArcStepRadiusDivisor = 10.0;
// Locus points of the shared curve resolution at load.
constexpr int kDefaultLocusPoints = 10;
// An arc's end angle is raised past its start by at most this many full turns: beyond it no drawing's
// arc lies.
constexpr int kMaxArcTurns = 1000;
// The ceiling of one curve's chords: no sampled arc or ellipse (drawn, measured, picked or turned into
// a polyline) gets more steps than this; a larger one gets longer chords. The step of the curve
// resolution reaches it for a full turn only from a radius of about 19.5 m of paper (16 times the long
// side of the largest sheet), so every curve a drawing holds keeps its chords, and no entity of a
// small file can cost more time or memory than this many points.
constexpr double kMaxArcSteps = 4096.0;
// Half the base of the equilateral triangle figure per unit of its size (sqrt(3) as drawn).
constexpr double kSqrt3 = 1.7320508;
