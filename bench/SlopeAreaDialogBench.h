// The slope area input dialog's work per typed cell and the slope-area file, for bench_slope_area.
#pragma once

struct BenchOptions;

// Prints the figures: a cell typed into the input dialog on a block of 200 triangles (the grid read
// back, the block laid out, the preview painted), and 200 blocks of 200 triangles written to a
// slope-area file and read back.
void MeasureSlopeAreaDialogAndFile(const BenchOptions& options);
