// Fuzz target: the net's quantity list (CRocknetSuuryouData::Calc, MakeHyou) over entities with fuzzed
// names and points. The rows keep at most 20 distinct names and count every name they hold; the names
// left out are counted; the table draws a grid of one line per named row more and a text of each named
// row's first three columns; the top cells of the mesh are those that testing every pair finds.
//
// Input: entities, each a kind byte (0 polyline, 1 hatch, 2 block), a name length byte and the name, a
// point count byte and as many points of two doubles (polylines only); at most 64 entities of at most 16
// points.
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/operations/Hatch.h"
#include "fuzz/FuzzSupport.h"
#include "slopeworks/nets/RocknetSuuryouData.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kMaxEntities = 64;
constexpr int kMaxPoints = 16;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_at < m_size; }
    int Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    double Double()
    {
        double value = 0.0;
        if (m_at + sizeof value <= m_size)
            std::memcpy(&value, m_data + m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    CString Text(int length)
    {
        const std::size_t n = std::min<std::size_t>((std::size_t)length, m_size - std::min(m_at, m_size));
        CString text(reinterpret_cast<const char*>(m_data + m_at), (int)n);
        m_at += n;
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    OwnedList list(new CMyObList);
    std::set<std::string> names;
    for (int i = 0; i < kMaxEntities && in.More(); ++i) {
        const int kind = in.Byte() % 3;
        const CString name = in.Text(in.Byte() % 40);
        CStroke* entity = nullptr;
        if (kind == 0) {
            auto* line = new CLine(0, 0, 100, 0);
            const int points = in.Byte() % (kMaxPoints + 1);
            for (int p = 0; p < points; ++p) {
                const double x = in.Double();
                line->AddPt(x, in.Double());
            }
            entity = line;
        } else if (kind == 1) {
            entity = new CHatch(0, 0, 100, 0);
        } else {
            entity = new CBlock("P");
        }
        entity->SetEntName(name);
        list->AddTail(entity);
        if (!name.IsEmpty())
            names.insert(name.str());
    }

    CRocknetSuuryouData quantities;
    quantities.m_gripsMain = 2;
    quantities.m_foldOn = 1;
    quantities.Calc(list.get(), 1);
    std::set<std::string> rows;
    int named = 0;
    for (const ROCKNET_SUURYOU_ITEM& item : quantities.m_item) {
        if (item.m_name.IsEmpty())
            continue;
        ++named;
        fuzz::Check(rows.insert(item.m_name.str()).second, "a name has one row");
        fuzz::Check(names.count(item.m_name.str()) == 1, "a row holds a name of the entities");
    }
    fuzz::Check(named == (int)std::min<std::size_t>(names.size(), CRocknetSuuryouData::kItems), "every name a row while rows last");
    fuzz::Check(named + quantities.m_namesLeftOut == (int)names.size(), "the names left out are counted");

    // The top cells found through the index are those that testing every other cell finds.
    OwnedList cells(new CMyObList);
    quantities.CalcNetArea(list.get(), cells.get());
    std::vector<CLine*> found;
    for (CStroke* cell : ListEntities(*cells))
        found.push_back(static_cast<CLine*>(cell));
    const std::vector<bool> top = CRocknetSuuryouData::FindTopCells(found);
    for (size_t i = 0; i < found.size(); ++i)
        fuzz::Check(top[i] == (quantities.IsTopCell(found[i], cells.get()) == 1), "the index finds the top cells");

    OwnedList table(quantities.MakeHyou());
    fuzz::Check(table->GetTypeCount(kStrokeLine) == named + 2 + 6, "one grid line a named row more");
    fuzz::Check(table->GetTypeCount(kStrokeText) >= 5 + 3 * named, "the titles and three texts a row");
    return 0;
}
