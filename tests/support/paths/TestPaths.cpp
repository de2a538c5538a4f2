// The paths of TestPaths.h as the build named them for this checkout (ZELVA_PATH_* definitions given to
// this file alone).
#include "tests/support/paths/TestPaths.h"

#ifndef ZELVA_PATH_HOST_PROGRAM
#define ZELVA_PATH_HOST_PROGRAM ""
#endif
#ifndef ZELVA_PATH_VELDOR_PEER
#define ZELVA_PATH_VELDOR_PEER ""
#endif
#ifndef ZELVA_PATH_ANCHOR_PEER
#define ZELVA_PATH_ANCHOR_PEER ""
#endif
#ifndef ZELVA_PATH_OCCT_STEP_CHECK
#define ZELVA_PATH_OCCT_STEP_CHECK ""
#endif
#ifndef ZELVA_PATH_EXIT_PROBE
#define ZELVA_PATH_EXIT_PROBE ""
#endif

namespace zelva_test_paths {

const char* Get(Which which)
{
    switch (which) {
    case kFixtures: return ZELVA_PATH_FIXTURES;
    case kExamples: return ZELVA_PATH_EXAMPLES;
    case kHostProgram: return ZELVA_PATH_HOST_PROGRAM;
    case kVeldorPeer: return ZELVA_PATH_VELDOR_PEER;
    case kAnchorPeer: return ZELVA_PATH_ANCHOR_PEER;
    case kOcctStepCheck: return ZELVA_PATH_OCCT_STEP_CHECK;
    case kExitProbe: return ZELVA_PATH_EXIT_PROBE;
    }
    return "";
}

}  // namespace zelva_test_paths
