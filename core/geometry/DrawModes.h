// The two raster modes of interactive drawing: XOR for rubber bands (drawing twice removes the image)
// and plain copy for everything else.
#pragma once

class CDC;

// Sets the raster operation of dc to R2_XORPEN. A null dc: nothing happens.
void XORmode(CDC* dc);
// Sets the raster operation of dc to R2_COPYPEN. A null dc: nothing happens.
void PSETmode(CDC* dc);
