// The state the library keeps between the host's calls: one SXF file at a time. Nothing of it is reset
// when a file is closed.
#pragma once

#include <string>

class CStroke;

// 0 at load; 1 while (and after) a feature-comment file (.sfc, .SFC) was opened, 2 for any other file.
// Every call of the SXF common library goes to the face this names (SxfLibraryCalls.h).
extern int sxfFileKind;

// For each host layer its 0-based position among the layers the drawing uses, or -1 (0 at load).
constexpr int kSxfHostLayers = 256;
extern int sxfLayerMap[kSxfHostLayers];

// The SXF layer code of an entity on host layer: its position in the layer map + 1. A layer the map
// marks -1, or one outside 0-255 (entities of blocks and of drawn pieces), takes layer code 1.
int SxfLayerCode(int layer);

// The first write call the library refused since the file was opened (SxfOpen clears it), as the
// library named it; empty while none was. Every write call after it is passed over (SxfLibraryCalls.h)
// and the writers stop.
extern std::string sxfWriteRefusal;
// The entity being written when that came: its place (from 1) in the list the host gave the
// outermost export, and the entity itself; 0 and null when it came outside the entity writers.
extern long long sxfRefusedIndex;
extern CStroke* sxfRefusedEntity;
