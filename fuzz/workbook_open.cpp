// Fuzz target: the workbook engine (CWorkbookModule::Open) on any bytes as the check sheet's template,
// then the edits of the check sheet's output on what opened: header cells written, the anchor block
// copied and pasted below itself, the chart blocks below the first deleted and the charts after the
// first deleted, A1 selected, the workbook saved. A package either opens or is refused with the engine's
// exception; an edit is made or refused with it; what saved opens again.
#include "platform/office/Workbook.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

namespace {

// Each edit is its own: one the engine refuses leaves the workbook to the next.
template <class Edit>
void Try(Edit edit)
{
    try {
        edit();
    } catch (const CWorkbookException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<IWorkbook> workbook;
    try {
        workbook = CWorkbookModule::Open(data, size);
    } catch (const CWorkbookException&) {
        return 0;
    }
    fuzz::Check(workbook->SheetCount() >= 1, "an opened workbook has a worksheet");
    Try([&] { workbook->SetText(1, {3, 6, 6, 6}, "name"); });
    Try([&] { workbook->SetNumber(1, {12, 7, 12, 7}, 100.5); });
    Try([&] { workbook->Copy(1, {2, 12, 26, 13}); });
    for (int k = 1; k <= 3; ++k)
        Try([&] { workbook->Paste(1, 2, 2 * k + 12); });
    Try([&] { workbook->SetNumber(1, {18, 12, 18, 13}, 1.5); });
    Try([&] { workbook->Select(1, {1, 1, 1, 1}); });
    if (workbook->SheetCount() >= 2) {
        Try([&] { workbook->DeleteShiftUp(2, {1, 38, 10, 7400}); });
        for (int n = 2; n <= 4; ++n)
            Try([&] { workbook->DeleteChart(2, "\xE3\x82\xB0\xE3\x83\xA9\xE3\x83\x95 " + std::to_string(n)); });
    }
    std::string saved;
    try {
        saved = workbook->SaveToBytes();
    } catch (const CWorkbookException&) {
        return 0;
    }
    try {
        CWorkbookModule::Open(saved.data(), saved.size());
    } catch (const CWorkbookException& e) {
        fuzz::Fail("a saved workbook does not open again: " + e.m_reason);
    }
    return 0;
}
