// Intersections of entities with each other: any two entities (or a line and an entity) through their
// chords.
#include "core/operations/EntityCross.h"

#include "core/entities/Arc.h"
#include "core/entities/Vect.h"
#include "core/geometry/Distances.h"

#include <memory>

namespace {

// The entity's chords are asked for in pieces of this many fine chords first.
constexpr int kCoarseChord = 5;

// The entity behind obj, or null when obj is none.
CStroke* AsStroke(CObject* obj)
{
    return obj && obj->IsKindOf(RUNTIME_CLASS(CStroke)) ? static_cast<CStroke*>(obj) : nullptr;
}

std::unique_ptr<CVect> Chord(CStroke* entity, int first, int count)
{
    return std::unique_ptr<CVect>(entity->GetVect(first, count));
}

// Keeps the competing point nearest to the reference: the first one, then any strictly nearer one.
class NearestCrossing {
public:
    explicit NearestCrossing(CDPoint* ref) : m_ref(ref ? *ref : CDPoint(0.0, 0.0)), m_best(m_ref) {}

    void Offer(const CDPoint& p, int code)
    {
        if (!m_found || NearDist(&m_ref, &p, &m_best) == 1) {
            m_best = p;
            m_code = code;
            m_found = true;
        }
    }
    CDPoint Result(int& code) const
    {
        code = m_code;
        return m_best;
    }

private:
    CDPoint m_ref;
    CDPoint m_best;
    int m_code = 0;
    bool m_found = false;
};

} // namespace

int16_t GetObKind(CObject* obj)
{
    if (!obj)
        return 0;
    if (obj->IsKindOf(RUNTIME_CLASS(CVect)))
        return 1;
    if (obj->IsKindOf(RUNTIME_CLASS(CArc)))
        return 2;
    return 0;
}

CDPoint CrossAny(CObject* a, CObject* b, int& code, CDPoint* ref, double tol)
{
    // 1. A segment on either side: its line against the other entity.
    if (GetObKind(a) == 1) {
        std::unique_ptr<CVect> segment = Chord(static_cast<CVect*>(a), 0, 1);
        return CrossAny(segment.get(), b, code, ref, tol);
    }
    if (GetObKind(b) == 1) {
        std::unique_ptr<CVect> segment = Chord(static_cast<CVect*>(b), 0, 1);
        return CrossAny(segment.get(), a, code, ref, tol);
    }

    // 2. Coarse chords first, fine chords only under a crossing pair of coarse ones.
    NearestCrossing nearest(ref);
    CStroke* first = AsStroke(a);
    CStroke* second = AsStroke(b);
    if (first && second) {
        for (int i = 0;; i += kCoarseChord) {
            std::unique_ptr<CVect> coarseA = Chord(first, i, kCoarseChord);
            if (!coarseA)
                break;
            for (int j = 0;; j += kCoarseChord) {
                std::unique_ptr<CVect> coarseB = Chord(second, j, kCoarseChord);
                if (!coarseB)
                    break;
                CDPoint crossing;
                if (CrossLL(tol, coarseA.get(), coarseB.get(), crossing) != 3)
                    continue;
                for (int fi = i; fi < i + kCoarseChord; ++fi) {
                    std::unique_ptr<CVect> fineA = Chord(first, fi, 1);
                    if (!fineA)
                        break;
                    for (int fj = j; fj < j + kCoarseChord; ++fj) {
                        std::unique_ptr<CVect> fineB = Chord(second, fj, 1);
                        if (!fineB)
                            break;
                        CDPoint fine;
                        if (CrossLL(tol, fineA.get(), fineB.get(), fine) == 3)
                            nearest.Offer(fine, 3);
                    }
                }
            }
        }
    }
    // 3. The nearest competitor, or ref with code 0.
    return nearest.Result(code);
}

CDPoint CrossAny(CVect* v, CObject* b, int& code, CDPoint* ref, double tol)
{
    NearestCrossing nearest(ref);
    CStroke* entity = AsStroke(b);
    if (v && entity) {
        const bool segment = GetObKind(b) == 1;
        for (int k = 0;; ++k) {
            std::unique_ptr<CVect> chord = Chord(entity, k, 1);
            if (!chord)
                break;
            // Parallel lines leave the point unwritten: it is then the origin.
            CDPoint crossing(0.0, 0.0);
            const int result = CrossLL(tol, v, chord.get(), crossing);
            if (segment || result == 2 || result == 3)
                nearest.Offer(crossing, result);
        }
    }
    return nearest.Result(code);
}
