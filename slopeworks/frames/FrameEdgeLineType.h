// The line type that marks the outline edges on which a range frame's perimeter frame is centred (the
// others carry its outer edge). It is a setting of the slope area command, a floor above this one,
// which hands its setting here when the library is loaded.
#pragma once

// The setting's place; null leaves the line type at its load value.
void SetFrameEdgeLineTypeSource(const int* setting);
// The setting's current value; 2, its value at load, while no place was handed over.
int FrameEdgeLineType();
