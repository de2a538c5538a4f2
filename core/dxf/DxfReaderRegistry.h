// The registry of DXF entity readers by entity name: the entities register theirs, and the host's DXF
// reader and the block reader find them by the name in an entity's group 0, without the entity classes.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class CStdioFile;
struct dxfLTypes;

// What reading one entity gave.
struct DxfEntityRead {
    // The entity read, the caller's from now on; null when its reader refused it (fewer than two
    // points, an MLINE, ...).
    std::unique_ptr<CObject> entity;
    // True when the reader stopped at the next group 0 and left that group's value in value. False when
    // it took only the first groups of the entity: the caller passes over the rest up to the next group 0.
    bool stoppedAtNextEntity = true;
    // True when no entity came because the entity is of a variant its reader builds nothing for (a
    // DIMENSION of the ordinate type): the caller counts it with the kinds it skips, not as refused.
    bool skipped = false;
    // The name a skipped entity is counted under when it is not the entity's own ("POLYLINE (mesh)").
    std::string skippedAs;
    // True when the entity lay in a plane that leaves the Z axis and came as its plan view (seen from
    // above): the caller counts it as projected besides read.
    bool projected = false;
};

// What an entity's SetFromDxf answers, besides its kinds (0 and more) and a refusal (-1), for an entity
// it reads through and builds nothing for: one that does not lie in the drawing's plane (its extrusion
// leaves the Z axis) where the entity cannot hold its plan view (a circle seen as an ellipse, read
// without a place for that), counted as skipped under its name, and a POLYLINE that is a polygon or
// polyface mesh, counted as skipped under "POLYLINE (mesh)".
constexpr int kDxfReadOffPlane = -2;
constexpr int kDxfReadMesh = -3;
// Added to the kind a reader answers for an entity of a plane that leaves the Z axis, read as its plan
// view (DxfExtrusion.h).
constexpr int kDxfReadProjected = 1 << 16;

// The kind without kDxfReadProjected, and whether it was added; a negative answer stays as it is.
constexpr int DxfKindOf(int answer) { return answer >= 0 ? answer & ~kDxfReadProjected : answer; }
constexpr bool DxfProjected(int answer) { return answer >= 0 && (answer & kDxfReadProjected) != 0; }

// The properties a new entity of a DXF file starts with, before its own layer and line-type groups
// change them: the line type and layer the view gives every new entity (CStroke::SetProperty()), which
// a file reader asks once for all of its entities, and the drawing scale 1:scale. A negative layer
// is taken as layer 0.
struct DxfEntityProperties {
    int lineType = 0;
    int layer = 0;
    int scale = 1;
};

// The reader of one DXF entity kind.
class IDxfEntityReader {
public:
    virtual ~IDxfEntityReader() = default;
    // Reads the entity whose group 0 was just read (value holds its name) into a new entity object
    // with the given properties, finding line types and layers in context. The view is not asked.
    virtual DxfEntityRead Read(CStdioFile* file, dxfLTypes* context, CString& value,
                               const DxfEntityProperties& properties) const = 0;
};

class CDxfReaderRegistry {
public:
    // The registry of the running program. It is made on first use, so that the registration objects
    // of a library may fill it in whatever order the statics are made.
    static CDxfReaderRegistry& Instance();

    // Registers the reader of the DXF entity name (as the file spells it, "LINE"). False when the name
    // has a reader already: the first one stays.
    bool Register(const char* name, std::unique_ptr<IDxfEntityReader> reader);
    // The reader of the DXF entity name; null for a kind that nothing reads.
    const IDxfEntityReader* Find(const char* name) const;

private:
    std::map<std::string, std::unique_ptr<IDxfEntityReader>, std::less<>> m_readers;
};
