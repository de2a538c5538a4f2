// Intersections of entities with each other: any two entities (or a line and an entity) through the
// chords their GetVect hands out. Two circles by centre and radius: CrossAA beside CArc.
#pragma once

#include "core/geometry/DPoint.h"

#include <cstdint>

class CObject;
class CVect;

// Kind of an entity for intersection: 1 for CVect and its descendants, 2 for CArc and its
// descendants, 0 for anything else (a polyline too) and for null.
int16_t GetObKind(CObject* obj);

// The intersection of two entities nearest to ref. A segment on either side is taken as its infinite
// line against the other entity (the line form below). Otherwise both are walked in coarse chords of
// five; only under a pair of coarse chords that cross are the fine chords compared, and only crossings
// on both fine chords count (code 3). code receives the CrossLL code of the chosen point; with nothing
// found the result is ref itself and code 0. A null ref counts as the origin.
CDPoint CrossAny(CObject* a, CObject* b, int& code, CDPoint* ref, double tol);

// The intersection of the infinite line through v with the entity b nearest to ref. b's fine chords
// count where the crossing lies on the chord (code 2 or 3); when b is itself a segment any code counts,
// so two segments give the crossing of their lines (parallel ones -1 and the point (0, 0)).
CDPoint CrossAny(CVect* v, CObject* b, int& code, CDPoint* ref, double tol);
