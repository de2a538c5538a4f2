// Fuzz target: the colour buttons' palette read from the application profile (CColorBtn::Load) out of
// a whole INI file. A palette that loads stores and loads again unchanged; one that does not is the
// reset palette; whatever order was read, a custom colour finds a cell of the palette.
#include "core/widgets/ColorBtn.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchProfile.h"
#include "platform/window/Application.h"

#include <array>
#include <string>

namespace {

CWinApp& App()
{
    return fuzz::ScratchProfileApp("colour.ini", "fuzzcolour");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = App().GetProfilePath().str();
    fuzz::WriteFileBytes(path, text);

    const int loaded = CColorBtn::Load();
    const auto table = CColorBtn::m_colorTable;
    const auto order = CColorBtn::m_mruOrder;
    if (loaded == 0) {
        CColorBtn::Reset();
        fuzz::Check(table == CColorBtn::m_colorTable && order == CColorBtn::m_mruOrder,
                    "a palette that does not load is not the reset palette");
    } else {
        fuzz::Check(loaded == 1, "Load answers 1 or 0");
        // Stored into a profile that parses, the palette loads back as it was.
        if (CColorBtn::Store() == 1) {
            CColorBtn::Reset();
            fuzz::Check(CColorBtn::Load() == 1, "a stored palette does not load");
            fuzz::Check(table == CColorBtn::m_colorTable && order == CColorBtn::m_mruOrder,
                        "a stored palette loads as another one");
        }
    }

    const int cell = LeastRecentPaletteCell();
    fuzz::Check(cell >= 0 && cell < kPaletteCells, "a custom colour has no cell of the palette");
    PromotePaletteCell(cell);
    fuzz::Check(CColorBtn::m_mruOrder[(size_t)cell] == 1, "the chosen cell does not come first");
    CColorBtn::Reset();
    return 0;
}
