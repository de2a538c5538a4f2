// Where the tests find their fixtures, the examples and the programs they run. The build names them
// in one small file linked into every test program (TestPaths.cpp), and this header, given to every
// test source by the build, turns the names the tests use into calls of it: no other object then holds
// a path of the checkout, so the compiler cache serves a clone in any folder.
#pragma once

namespace zelva_test_paths {

enum Which { kFixtures, kExamples, kHostProgram, kVeldorPeer, kAnchorPeer, kOcctStepCheck, kExitProbe };

// The path the build named for which (empty when the build made no such program).
const char* Get(Which which);

}  // namespace zelva_test_paths

#define ZELVA_FIXTURES (::zelva_test_paths::Get(::zelva_test_paths::kFixtures))
#define ZELVA_EXAMPLES (::zelva_test_paths::Get(::zelva_test_paths::kExamples))
#define ZELVA_HOST_PROGRAM (::zelva_test_paths::Get(::zelva_test_paths::kHostProgram))
#define ZELVA_VELDOR_PEER (::zelva_test_paths::Get(::zelva_test_paths::kVeldorPeer))
#define ZELVA_ANCHOR_PEER (::zelva_test_paths::Get(::zelva_test_paths::kAnchorPeer))
#define ZELVA_EXIT_PROBE (::zelva_test_paths::Get(::zelva_test_paths::kExitProbe))
// Only where the build made Open CASCADE's checker (the tests that run it look for the name).
#ifdef ZELVA_TEST_HAS_OCCT_STEP_CHECK
#define ZELVA_OCCT_STEP_CHECK (::zelva_test_paths::Get(::zelva_test_paths::kOcctStepCheck))
#endif
