// Fuzz target: the SXF library reading feature-comment files (SXFopen_part21 and the read calls) on
// whole files, with the promise of SxfReadPromise.h.
#include "fuzz/SxfReadPromise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::CheckSxfRead(SxfFace::FeatureComment, ".sfc", data, size);
}
