// The promise of the fuzz targets that read SXF files through one face of the library: a file that
// does not read gives its reason on one line; a file that reads writes back through the write calls
// (the features that no record holds left out), the written file reads to the same records within what
// the form shows, and read and written again gives the same bytes.
#pragma once

#include "fuzz/FuzzSupport.h"
#include "platform/base/Time.h"
#include "platform/sxf/SxfTransfer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// extension: the file names' ending, with its dot, which the face serves.
inline int CheckSxfRead(SxfFace face, const char* extension, const std::uint8_t* data, std::size_t size)
{
    const auto reason = [face] { return SxfLastFailure(face); };
    // The time stamp of the written files stands still, so that two writings compare byte for byte.
    static ManualClock clock;
    SetClock(&clock);
    const std::string input = ScratchPath((std::string("input") + extension).c_str());
    WriteFileBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));

    SxfHeldFile first;
    if (!SxfReadThroughCalls(face, input, first)) {
        Check(!reason().empty() && reason().find('\n') == std::string::npos,
              "a file that does not read gives no reason on one line");
        return 0;
    }
    for (SxfHeldAssembly& assembly : first.assemblies)
        std::erase_if(assembly.features, [](const SxfHeldFeature& feature) { return feature.kind->emptyRecord; });

    const std::string written = ScratchPath((std::string("written") + extension).c_str());
    if (!SxfWriteThroughCalls(face, written, first))
        Fail("a file that reads does not write: " + reason());
    const std::string bytes = FileBytes(written);
    SxfHeldFile second;
    if (!SxfReadThroughCalls(face, written, second))
        Fail("the file written does not read: " + reason());
    Check(SxfHeldEqual(first, second, true), "the file written reads to other records");
    if (!SxfWriteThroughCalls(face, written, second))
        Fail("the file written and read does not write: " + reason());
    Check(FileBytes(written) == bytes, "a file read and written again changes its bytes");
    return 0;
}

}  // namespace fuzz
