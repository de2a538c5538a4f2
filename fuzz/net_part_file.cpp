// Fuzz target: the net parts library reading a part file (CCom130Setting::CreateParts2) from the parts
// folder beside the program. A file gives a block named after its kind and spec, or no part (its list is
// empty or does not start with a block), or the archive's or file's exception; in every case the version
// 300 is announced afterwards. A block that reads places as the net drawing places its parts.
//
// Input: a whole file.
#include "core/entities/Block.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/hostlink/ArchiveVersion.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/window/Application.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/nets/Com130Setting.h"
#include "tests/support/StaticGuard.h"

#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Damaged pictures are reported in message boxes: answered by their default buttons, off the terminal.
    static const bool quiet = (SetMessageBoxScript({}), true);
    (void)quiet;
    ClearMessageBoxLog();
    // The program in the scratch folder: its parts folder holds the input as an anchor.
    static const bool placed = [] {
        AfxSetModuleFileName(fuzz::ScratchPath("zelva").c_str());
        std::filesystem::create_directories(fuzz::ScratchPath("RocknetParts"));
        return true;
    }();
    (void)placed;
    const std::string file = fuzz::ScratchPath("RocknetParts") + "/" + Utf8FromCp932(CString("アンカー#fuzz.ccp").str());
    fuzz::WriteFileBytes(file, {reinterpret_cast<const char*>(data), size});
    const StaticGuard<int> version(g_archiveVersionForOcx, 500);

    CCom130Setting setting;
    std::unique_ptr<CBlock> part;
    try {
        part.reset(setting.CreateParts2(kPartAnchor, "fuzz", kAlignCentre | kAlignBottom, 0.5, 1.5));
    } catch (const CException&) {
        fuzz::Check(g_archiveVersionForOcx == kVersionOfBanner300, "a refused part leaves version 300 announced");
        return 0;
    }
    fuzz::Check(g_archiveVersionForOcx == kVersionOfBanner300, "a part read leaves version 300 announced");
    if (part == nullptr)
        return 0;
    fuzz::Check(part->GetStrokeType() == kStrokeBlock, "a part is a block");
    fuzz::Check(part->GetEntName() == "アンカー#fuzz", "a part is named by its kind and spec");
    fuzz::Check(part->m_dScaleX == 1.5 && part->m_dRotate == 0.5, "a part is scaled and turned");
    // Placed as the drawing places it, and drawn as plain entities.
    CDPoint origin(0.0, 0.0);
    std::unique_ptr<CBlock> placedPart(part->Clone(origin, origin, 0.5, 1.5));
    std::unique_ptr<CMyObList> shown(placedPart->CreateShowStrokes());
    if (shown)
        shown->DeleteAll();
    return 0;
}
