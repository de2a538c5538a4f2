// CCom100, the slope area command. For now it holds only the line-type setting that the range frame
// command reads: the outline edges drawn in it are centre lines of the perimeter frame.
#pragma once

class CCom100 {
public:
    // One of the slope area command's line-type settings (an index into the line-type table), given
    // to the strokes it builds; 2 at load. Exported: it can be changed from outside for the life of
    // the process.
    static int defLType2;
};
