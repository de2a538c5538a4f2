// How Draw shows an entity, and the two raster modes of interactive drawing: XOR for rubber bands
// (drawing twice removes the image) and plain copy for everything else.
#pragma once

// How Draw shows an entity (passed as int).
enum DrawMode : int {
    kDrawNormal = 0,
    kDrawRubber = 1,        // rubber band and drag preview: flagged points are shown moved
    kDrawHilight = 2,       // selected
};

class CDC;

// Sets the raster operation of dc to R2_XORPEN. A null dc: nothing happens.
void XORmode(CDC* dc);
// Sets the raster operation of dc to R2_COPYPEN. A null dc: nothing happens.
void PSETmode(CDC* dc);
