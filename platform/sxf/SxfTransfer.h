// A whole SXF file held in memory as the library's calls give it, read and written through those calls:
// what the round trips of the tests, the fuzz target and the benchmark share.
#pragma once

#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfSchema.h"

#include <string>
#include <vector>

// The calls of one face of the library.
struct SxfFaceCalls {
    int (*open)(const char*, int, double, double, double, int, int, const char*, const char*, const char*,
                const char*);
    int (*close)();
    int (*writeTable)(int, const void*);
    int (*writeAssembly)(int, const void*);
    int (*writeFeature)(const char*, const void*);
    int (*readTable)(int, void*, int*);
    int (*readAssembly)(int, void**, int*);
    int (*readFeature)(char*, void**, int*);
    int (*deleteFeature)(const char*, void*);
};
const SxfFaceCalls& SxfCallsOf(SxfFace face);

struct SxfHeldFeature {
    const SxfKind* kind = nullptr;
    SxfRecordPtr record;   // null for a feature delivered with an empty record
};

struct SxfHeldAssembly {
    const SxfKind* kind = nullptr;
    int number = 0;        // what reading it answered
    SxfRecordPtr record;
    std::vector<SxfHeldFeature> features;
};

struct SxfHeldFile {
    std::vector<SxfRecordPtr> tables[8];      // by table code, in file order
    std::vector<SxfHeldAssembly> assemblies;  // the composite curves, then the figures, then the sheets
};

// Reads a whole file through a face's calls: every table, then the assemblies of types 3, 2 and 1 with
// their features, each record copied and the one given out freed by the delete calls. False when the
// file does not open (SxfLastFailure says why) or a call fails.
bool SxfReadThroughCalls(SxfFace face, const std::string& path, SxfHeldFile& file);

// Writes a held file through a face's calls in the order it holds (features with an empty record left
// out). False when a call fails (SxfLastFailure says why); the session is closed either way.
bool SxfWriteThroughCalls(SxfFace face, const std::string& path, const SxfHeldFile& file);

// True when two held files hold the same records (see SxfRecordsEqual for withinForm), features with an
// empty record compared by name.
bool SxfHeldEqual(const SxfHeldFile& a, const SxfHeldFile& b, bool withinForm);
