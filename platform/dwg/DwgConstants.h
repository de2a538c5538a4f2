// Fixed values of the drawing database and of the DXF files it writes: release, code page, defaults,
// the line weights the formats know and the dash patterns of the line types the entities name.
#pragma once

inline constexpr const char* kDxfRelease = "AC1015";         // DXF of release 2000
inline constexpr const char* kDxfCodePage = "ANSI_932";      // Shift-JIS text
inline constexpr double kDwgDefaultTextSize = 0.2;           // height of a text before it is set
inline constexpr double kDxfEmptyExtent = 1e20;              // extents of a drawing without entities
// DXF angles are degrees. The angles handed to the database are radians of the drawings' circle
// constant 3.141592654 (a full circle ends at 6.283185308), and the DXF readers turn degrees into such
// radians with that constant: the file's degrees are made with it too, so that an angle read and written
// again stays as it was read (with the exact pi, every cycle of reading and writing would raise it by
// 1.3e-10 of itself).
inline constexpr double kDegreesPerRadian = 180.0 / 3.141592654;

// The line weights (1/100 mm) a DXF file may hold besides -1 (by layer), -2 (by block), -3 (default).
inline constexpr int kDxfLineWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                          53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The dashed line types the entities name, made in a drawing when an entity first uses them.
// An entity with the paper pattern p (millimetres) at the drawing scale 1:s gets the line-type scale
// sum(p) x factor / divisor x s / 100. The patterns are the system's default paper patterns sized so
// that this scale reproduces the paper dashes in drawing units of metres (p x s / 1000): each element
// is p(i) x 0.1 x divisor / (factor x sum(p)), 0.1 being 100 / 1000.
struct DwgLinetypeDefinition {
    const char16_t* name;
    const char16_t* description;
    double scaleFactor;
    int scaleDivisor;
    int count;
    double paperPattern[6];    // dash, gap, dash, gap, ... in paper millimetres
};

inline constexpr DwgLinetypeDefinition kDwgLinetypes[] = {
    {u"HIDDEN", u"Hidden __ __ __ __ __", 0.048, 6, 2, {5, 1}},
    {u"DOT", u"Dot . . . . . . . .", 0.075, 6, 2, {1, 1}},
    {u"DASHDOT", u"Dash dot __ . __ . __", 0.016, 8, 4, {5, 1, 1, 1}},
    {u"DIVIDE", u"Divide __ . . __ . . __", 0.017, 10, 6, {5, 1, 1, 1, 1, 1}},
};
