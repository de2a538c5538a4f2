// Fuzz target: the archive records of the dimension classes (Serialize of CSizeObj and the classes that
// derive from it) at the archive versions of entity_record. A record that reads must store, read back
// whole and store the same bytes. What it read must draw sanely: an extension line from its gap and
// overrun has coordinates that are numbers or is not there, its value text stays a line of text, and it
// turns into plain entities.
//
// Input: the first byte picks class and version (fuzz/DimensionRecordKinds.h: CSizeObj at version 500 is
// byte 5); the rest is the record, as Serialize reads it (no class tag).
#include "core/entities/ListOwnership.h"
#include "fuzz/DimensionRecordKinds.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "tests/support/StaticGuard.h"

#include <cmath>
#include <memory>

namespace {

// The longest value text that a number can give besides its header: a double's 309 integer digits, the
// decimals the text shows at most, a sign, a point and a label.
constexpr int kLongestValue = 400;

// A dimension that takes the value settings of one read and measures a value of the test's.
class ValueProbe : public CSizeObj {
public:
    ValueProbe() : CSizeObj(0, 0, 100, 0) {}
    CString TextOf(CSizeObj& read, double measured)
    {
        m_value = measured;
        m_nScaleMode = read.m_nScaleMode;
        m_nTextLUnit = read.m_nTextLUnit;
        m_nTextLDigit = read.m_nTextLDigit;
        m_nTextLBUnit = read.m_nTextLBUnit;
        m_strTextHeader = read.m_strTextHeader;
        SetScale(read.GetScale());
        return GetScaleStr(nullptr, nullptr);
    }

protected:
    double GetScaleReal(CStroke*) override { return m_value; }
    double GetScaleShadow(CStroke*, CStroke*) override { return m_value; }
    double GetScaleAngle(CStroke*) override { return m_value; }

private:
    double m_value = 0.0;
};

bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void CheckDrawsSanely(CSizeObj& read)
{
    const CDPoint pairs[][2] = {
        {CDPoint(0.0, 10.0, 0), CDPoint(0.0, 0.0, 0)},
        {CDPoint(3.0, 4.0, 0), CDPoint(3.0, 4.0, 0)},
        {CDPoint(-1e300, 2.0, 0), CDPoint(1e300, -2.0, 0)},
    };
    for (const auto& pair : pairs) {
        CDPoint from;
        CDPoint to;
        if (read.GetSubLinePoints(pair[0], pair[1], CDPoint(), &from, &to))
            fuzz::Check(IsFinite(from) && IsFinite(to), "an extension line has coordinates that are numbers");
    }
    ValueProbe probe;
    for (double measured : {12.5, -1e308, 0.0}) {
        const CString text = probe.TextOf(read, measured);
        fuzz::Check(text.GetLength() <= read.m_strTextHeader.GetLength() + kLongestValue,
                    "a value text stays a line of text");
    }
    OwnedList lines(read.TransformIntoLines());
    fuzz::Check(lines != nullptr, "a dimension turns into a list of plain entities");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t pick = data[0] % fuzz::kDimensionKindCount;
    const CRuntimeClass* cls = fuzz::kDimensionClasses[pick / fuzz::kRecordVersionCount];
    // No view: the record takes the process-wide version, put back afterwards.
    const StaticGuard<int> version(CStroke::current_version_use_for_ocx,
                                   fuzz::kRecordVersions[pick % fuzz::kRecordVersionCount]);

    auto make = [&]() { return std::unique_ptr<CSizeObj>(static_cast<CSizeObj*>(cls->CreateObject())); };
    std::unique_ptr<CSizeObj> read = make();
    try {
        fuzz::LoadsWhole({reinterpret_cast<const char*>(data) + 1, size - 1},
                         [&](CArchive& ar) { read->Serialize(ar); });
    } catch (const CException&) {
        return 0;   // a damaged record: refused, and the dimension frees what it read
    }
    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { read->Serialize(ar); });
    std::unique_ptr<CSizeObj> again = make();
    fuzz::CheckStoresAgain(cls->m_lpszClassName, stored, *again);
    CheckDrawsSanely(*read);
    return 0;
}
