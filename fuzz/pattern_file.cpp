// Fuzz target: the part and hatch pattern file reader (ReadPatternFile) on whole files, and the tiling
// of what it read over a hatch's outline. A file that reads leaves the fallback version at 300 and gives
// a list of distinct new entities; one that fails leaves it at 100 (only the first banner went out). The
// tiling of what was read ends with 1 or 0. Tilings of more than kFuzzedCells cells or kFuzzedCopies
// copies are left out: the hatch's own bounds allow a quarter of a million cells and half a million
// copies, which take seconds under the sanitizers and the coverage, and the unit tests show those
// bounds; what is fuzzed here is the clipping of whatever entities a file holds.
//
// Input: a whole file.
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/operations/Hatch.h"
#include "core/operations/PatternFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/window/MessageBox.h"
#include "tests/support/StaticGuard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

namespace {

// The outline the patterns are tiled over: a square of 20 mm.
constexpr double kOutlineSide = 20.0;
// The most cells a fuzzed tiling visits and the most copies of entities it makes: clipping a tile costs
// in proportion to the points of its entities, so a few hundred cells of what a file holds are enough.
constexpr double kFuzzedCells = 400.0;
constexpr double kFuzzedCopies = 20000.0;

// The entities one copy of list makes, those that blocks and hatches hold included.
double CopiesOf(CMyObList& list)
{
    double count = 0.0;
    for (CStroke* entity : ListEntities(list)) {
        count += 1.0;
        if (entity->GetStrokeType() == kStrokeBlock && static_cast<CBlock*>(entity)->GetSourceList())
            count += CopiesOf(*static_cast<CBlock*>(entity)->GetSourceList());
        else if (entity->GetStrokeType() == kStrokeHatch)
            count += 1.0 + CopiesOf(*static_cast<CHatch*>(entity)->m_pHatchList);
    }
    return count;
}

bool AllDistinct(CMyObList& list)
{
    std::unordered_set<const CStroke*> seen;
    for (CStroke* entity : ListEntities(list)) {
        if (entity == nullptr || !seen.insert(entity).second)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Damaged pictures are reported in message boxes: answered by their default buttons, off the terminal.
    static const bool quiet = (SetMessageBoxScript({}), true);
    (void)quiet;
    ClearMessageBoxLog();
    // No view: the reader sets the process-wide version, put back afterwards.
    const StaticGuard<int> version(CStroke::current_version_use_for_ocx, 500);

    const fuzz::MemoryFile file({reinterpret_cast<const char*>(data), size});
    CVect extent;
    OwnedList pattern;
    try {
        pattern.reset(ReadPatternFile(file.Path(), extent));
    } catch (const CArchiveException&) {
        fuzz::Check(CStroke::current_version_use_for_ocx == 100, "a failed reading leaves version 100 announced");
        return 0;
    }
    fuzz::Check(pattern != nullptr, "a file that reads gives a list");
    fuzz::Check(CStroke::current_version_use_for_ocx == 300, "a file read leaves version 300 announced");
    fuzz::Check(AllDistinct(*pattern), "the list read holds each of its entities once");

    // Tiled as GeneratePat tiles it, at scale 1, without the progress dialog.
    const double width = std::fabs(extent.start.x - extent.end.x);
    const double height = std::fabs(extent.start.y - extent.end.y);
    const double cells = (std::floor(kOutlineSide / width) + 1.0) * (std::floor(kOutlineSide / height) + 1.0);
    if (!(cells <= kFuzzedCells) || !(cells * std::max(1.0, CopiesOf(*pattern)) <= kFuzzedCopies))
        return 0;
    CHatch hatch(0, 0, 100, 0);
    auto outline = std::make_unique<CLine>(0, 0, 100, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {kOutlineSide, 0.0}, {kOutlineSide, kOutlineSide}, {0.0, kOutlineSide},
                        {0.0, 0.0}})
        outline->AddPt(x, y);
    const int result = hatch.GeneratePatFromBlock(outline.release(), pattern.get(), width, height, width / 2.0,
                                                  height / 2.0, 1.0, 0);
    fuzz::Check(result == 0 || result == 1, "a tiling answers 0 or 1");
    if (result == 0)
        fuzz::Check(hatch.m_pHatchList->GetCount() == 0, "a refused tiling adds nothing");
    return 0;
}
