// Where a long path is cut into the pieces the PNG image strokes it in (CairoPieces.h).
#include "platform/gdi/CairoPieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cairo_detail {

namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

double Distance(Vec a, Vec b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The line the piece from start on chain[first] -> chain[first + 1] ends near: the first from its
// kPieceLeastLines-th at which it has kPieceLines lines or its lines have crossed kPieceRows rows; kNone
// when the chain ends before.
size_t EndOfPiece(std::span<const Vec> chain, size_t first, Vec start)
{
    double rows = 0;
    for (size_t line = first; line + 1 < chain.size(); ++line) {
        rows += std::fabs(chain[line + 1].y - (line == first ? start.y : chain[line].y)) + 1;
        const size_t lines = line - first + 1;
        if (lines >= kPieceLeastLines && (rows >= kPieceRows || lines >= kPieceLines))
            return line;
    }
    return kNone;
}

// The line a piece that ends near from is cut on: the first from there long enough that the pen's caps
// at its middle stay on it, else the longest of the window; kNone when the chain ends before that is
// known.
size_t CutLine(std::span<const Vec> chain, size_t from, double capReach)
{
    const double enough = std::max(2 * capReach, 1.0);
    size_t longest = kNone;
    double longestLength = -1;
    for (size_t line = from; line < from + kPieceWindow; ++line) {
        if (line + 1 >= chain.size())
            return kNone;
        const double length = Distance(chain[line], chain[line + 1]);
        if (length >= enough)
            return line;
        if (length > longestLength) {
            longestLength = length;
            longest = line;
        }
    }
    return longest;
}

} // namespace

std::vector<PathPiece> CutIntoPieces(std::span<const Vec> chain, double capReach, double along)
{
    std::vector<PathPiece> pieces;
    if (chain.size() < 2) {
        const Vec only = chain.empty() ? Vec{0, 0} : chain.front();
        pieces.push_back(PathPiece{0, chain.empty() ? 0 : chain.size() - 1, only, only, along});
        return pieces;
    }
    PathPiece piece{0, chain.size() - 1, chain.front(), chain.back(), along};
    for (;;) {
        const size_t from = EndOfPiece(chain, piece.first, piece.start);
        const size_t cut = from == kNone ? kNone : CutLine(chain, from, capReach);
        if (cut == kNone)
            break;
        // The piece ends in the middle of the line and the next begins there; flat ends, which reach
        // nothing beyond, overlap by a unit where the line is that long.
        const Vec a = chain[cut], b = chain[cut + 1];
        const double length = Distance(a, b);
        const double overlap = capReach > 0 ? 0 : std::min(length / 2, 0.5);
        const double ends = length / 2 + overlap, begins = length / 2 - overlap;
        const double dx = length > 0 ? (b.x - a.x) / length : 0, dy = length > 0 ? (b.y - a.y) / length : 0;
        piece.last = cut + 1;
        piece.end = Vec{a.x + dx * ends, a.y + dy * ends};
        pieces.push_back(piece);

        double run = piece.along + Distance(piece.start, chain[piece.first + 1]);
        for (size_t line = piece.first + 1; line < cut; ++line)
            run += Distance(chain[line], chain[line + 1]);
        piece = PathPiece{cut, chain.size() - 1, Vec{a.x + dx * begins, a.y + dy * begins}, chain.back(), run + begins};
    }
    pieces.push_back(piece);
    return pieces;
}

}  // namespace cairo_detail
