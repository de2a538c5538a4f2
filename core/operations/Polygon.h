// Polygon building: the closed regions that a set of crossing and touching entities encloses, each
// returned as a closed polyline.
#pragma once

class CMyObList;

// Appends to result one new closed polyline (first point repeated at the end) per region enclosed by
// the entities of strokes, which stay as they are. Only polylines bound regions; other entities only
// cut them. The int argument is not used. Polygons already in result take part in the choice between
// the two faces of a piece and in the removal of duplicates and of the outer face. The new polygons carry
// the view's current line type, layer and scale.
void MakePolygon(CMyObList* strokes, int unused, CMyObList* result);
