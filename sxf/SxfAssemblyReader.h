// Reading an SXF assembly: every feature of the assembly given out last turned into host entities,
// the basic features through the converters of SxfReaderTables.h, dimensions, labels, balloons,
// composite-figure placements, fills and hatches through the converters here. Composite curves and
// composite figures are read first, each into a block (a curve under "CCURVE_ORG%d" with its number, a
// figure under its own name); the sheet then goes straight into the drawing's list, where fills and
// placements copy those blocks.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/String.h"

#include <string>
#include <vector>

class CBlock;
class CMarkPoint;

extern "C" {
// Reads the features of the assembly given out last. With blocks (the sheet) the entities go to
// target and curves, figures and patterns are looked up in blocks; without (a figure or a curve) a new
// block named name takes them, look-ups go to target and the block is appended to target. Every
// feature is released after its conversion. Always 0.
int Transe_SFigTable(CObList* target, CString name, CObList* blocks);
// A new block of one of the two predefined hatch symbols ("sxf_hatch_style_7_symbol",
// "sxf_hatch_style_8_symbol"), the caller's; null for any other name.
CBlock* CreateExternallyDefinedSymbol(CString name);
}

// The tip of a dimension or leader from an SXF arrow code 0-11 and scale; a code outside 0-11 gives
// no mark (type 0). A scale whose length is past the largest number gives the largest length.
void SetArrowSxf(CMarkPoint* mark, int code, double scale, int lineType);

int Transe_LinearDim(CObList* target, void* record);
int Transe_AngularDim(CObList* target, void* record);
int Transe_RadiusDim(CObList* target, void* record);
int Transe_DiameterDim(CObList* target, void* record);
int Transe_Label(CObList* target, void* record);
int Transe_Balloon(CObList* target, void* record);
// A placement of a composite figure; blocks holds the figures read.
int Transe_FigLocate(CObList* target, void* record, CObList* blocks);
// A fill or hatch of the feature named (the four fill features); blocks holds the curves and patterns.
int Transe_Hatch(CObList* target, const char* name, void* record, CObList* blocks);

// Whether a feature of that name becomes entities; the others ("EXTERNALLY_DEFINED_SYMBOL",
// "ATTRIBUTE", any other name) are released without one.
bool IsSxfFeatureConverted(const char* name);

// The block of that name in the list, null when none.
CBlock* FindBlockByName(CObList* blocks, const CString& name);

// The folder of the SXF file being read (with its closing separator): a raster placement's picture is
// looked for there. Set when the file is opened.
extern CString sxfFileFolder;
// The most entities the placements of one reading may place (1,000,000); a placement that would pass
// it places nothing and names its figure in sxfPlacementRefused, and the reading is to be refused.
extern int sxfMaxPlacedEntities;
extern long long sxfPlacedEntities;
extern std::string sxfPlacementRefused;

// Starts the counts of a reading: no entities placed, no placement refused, no picture missing.
void ResetSxfReading();

// The picture names of raster placements whose picture was not found or could not be read since
// ReadSxfTables; their images keep their frames.
extern std::vector<std::string> sxfMissingPictures;
