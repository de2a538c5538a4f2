// The dimensions of a DXF file just read, as the host's view shows them: a dimension's value text and
// marks are placed by its painting, which a DIMENSION entity has not had yet.
#pragma once

class CHostView;

// Paints every dimension of the drawing view shows once, off screen, as the view paints a drawing it has
// just read: measured values fill their value texts, the texts and marks take the places they are seen
// at, so that the summary's extent and the DXF output hold them where the pictures show them.
void PlaceDimensionsAsPainted(CHostView* view);
