// The dimensions of a DXF file just read, as the host's view shows them: a dimension's value text and
// marks are placed by its painting, which a DIMENSION entity has not had yet.
#pragma once

class CHostView;
struct HostReadReport;

// Paints every dimension of the drawing view shows once, off screen, as the view paints a drawing it has
// just read: measured values fill their value texts, the texts and marks take the places they are seen
// at, so that the summary's extent and the DXF output hold them where the pictures show them.
// A dimension that then gives no line, mark or text at all (a radius of 0 or no number, every point at
// one place) is refused as other degenerate geometry is: taken out of the drawing and counted in report
// as a dropped DIMENSION, so that the summary and every output hold the same dimensions.
void PlaceDimensionsAsPainted(CHostView* view, HostReadReport& report);
