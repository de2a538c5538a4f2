// IDrawingFormat: one kind of whole-drawing file the host reads and writes (DXF, the drawing document),
// with what reading one reports and the settings the exchange takes.
#pragma once

#include "platform/base/String.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CHostView;
class FileWriter;

// What reading one file found.
struct HostReadReport {
    std::map<std::string, int> read;     // DXF entity name (LINE, ARC, ...) -> entities read
    std::map<std::string, int> skipped;  // DXF entity name -> entities of kinds the libraries do not read
    std::map<std::string, int> dropped;  // DXF entity name -> entities their reader refused (a polyline
                                         // of fewer than two points, a spline of fewer than two fit
                                         // points; an MLINE always, its reader takes no geometry)
    std::map<std::string, int> projected;  // DXF entity name -> entities read (counted in read too) as the
                                           // plan view of a plane that leaves the Z axis
    int lineTypes = 0;                   // line types read from TABLES
    int layers = 0;                      // layers read from TABLES
    int layersAdded = 0;                 // names of layers the entities use that the LAYER table lacks,
                                         // each given a layer of its own
    int layersOnLastLayer = 0;           // such names past the host's count of layers, on the last layer
    int blocks = 0;                      // block definitions read from BLOCKS
    int blocksRefused = 0;               // block definitions the block reader refused (a block of
                                         // another file, a name read before): their entities are not read
    std::vector<std::string> blocksRefusedNames;  // their names, in the order of the file
    int layouts = 0;                     // the blocks of the model space and of paper-space layouts
                                         // (*Model_Space, *Paper_Space, *Paper_Space0, ...), which every
                                         // file of release 2000 or later holds: no block definitions,
                                         // passed over and neither read nor refused
    int layoutEntities = 0;              // entities those blocks held, not read: those of the layouts
                                         // other than the active one, whose entities stand in ENTITIES
    std::int64_t placed = 0;             // entities the INSERTs of the drawing placed (read["INSERT"]
                                         // counts those INSERTs; the INSERTs inside block definitions
                                         // count in neither, their copies are in those of the blocks; an
                                         // INSERT of a block that is not there is dropped)
    std::vector<std::string> missingPictures;  // pictures an image of the file names that were not found
                                               // or could not be read (the image keeps its frame)
};

// Called now and then while a file is read or written: bytes (or entities) done, and the total.
using HostProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Entities between two progress reports of a reader or writer that counts its entities.
constexpr int kProgressEveryEntities = 512;

// How the drawing's coordinates meet the file's.
struct DrawingExchangeSettings {
    int scale = 0;            // drawing-scale denominator the entities take
    double unitFactor = 0.0;  // paper millimetres per DXF unit before the division by the scale
};

class IDrawingFormat {
public:
    virtual ~IDrawingFormat() = default;

    // The name the registry and the program know the format by ("DXF", "document").
    virtual const char* Name() const = 0;
    // What its files are, for a message that names the kinds the host reads ("a DXF file").
    virtual std::string FileKind() const = 0;
    // Whether the first bytes of a file (count of them, at least one) start one of its files.
    virtual bool Recognizes(const unsigned char* head, std::size_t count) const = 0;
    // Whether reading counts the entities by the kind the file names them (read, skipped, dropped).
    virtual bool CountsEntityKinds() const = 0;

    // Reads path into the drawing of view's document. The drawing is replaced only when the whole file
    // has been read; on failure it stays as it was, the result is false and error holds one line
    // naming the file.
    virtual bool Read(CHostView* view, const char* path, const DrawingExchangeSettings& settings,
                      HostReadReport& report, CString& error, const HostProgress& progress) const = 0;
    // Writes the drawing view shows to path; false with a one-line error when it cannot, and nothing
    // new is then left under path.
    virtual bool Write(CHostView* view, const char* path, const DrawingExchangeSettings& settings, CString& error,
                       const HostProgress& progress) const = 0;
    // The same into out, a file being written whole that stays open: out.Name() is the name the file is
    // to have, which the error names (and, where the format puts its own name inside, the file).
    virtual bool WriteInto(CHostView* view, FileWriter& out, const DrawingExchangeSettings& settings,
                           CString& error, const HostProgress& progress) const = 0;
};
