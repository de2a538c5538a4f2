// Fuzz target: the SXF library reading feature-comment files (SXFopen_part21 and the read calls) on
// whole files. A file that does not read gives its reason on one line. A file that reads writes back
// through the write calls; the written file reads to the same records (within what the form shows,
// the features that no record holds left out), and written again gives the same bytes.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Time.h"
#include "platform/sxf/SxfTransfer.h"

#include <string>

namespace {

constexpr SxfFace kFace = SxfFace::FeatureComment;

std::string Reason() { return SxfLastFailure(kFace); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The time stamp of the written files stands still, so that two writings compare byte for byte.
    static ManualClock clock;
    SetClock(&clock);
    const std::string input = fuzz::ScratchPath("input.sfc");
    fuzz::WriteFileBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));

    SxfHeldFile first;
    if (!SxfReadThroughCalls(kFace, input, first)) {
        fuzz::Check(!Reason().empty() && Reason().find('\n') == std::string::npos,
                    "a file that does not read gives no reason on one line");
        return 0;
    }
    for (SxfHeldAssembly& assembly : first.assemblies)
        std::erase_if(assembly.features, [](const SxfHeldFeature& feature) { return feature.kind->emptyRecord; });

    const std::string written = fuzz::ScratchPath("written.sfc");
    if (!SxfWriteThroughCalls(kFace, written, first))
        fuzz::Fail("a file that reads does not write: " + Reason());
    const std::string bytes = fuzz::FileBytes(written);
    SxfHeldFile second;
    if (!SxfReadThroughCalls(kFace, written, second))
        fuzz::Fail("the file written does not read: " + Reason());
    fuzz::Check(SxfHeldEqual(first, second, true), "the file written reads to other records");
    if (!SxfWriteThroughCalls(kFace, written, second))
        fuzz::Fail("the file written and read does not write: " + Reason());
    fuzz::Check(fuzz::FileBytes(written) == bytes, "a file read and written again changes its bytes");
    return 0;
}
