#include "slopeworks/area/FigureCutting.h"

std::vector<FigureTriangle> CutFigure(const std::vector<CDPoint>&, const std::vector<std::pair<CDPoint, CDPoint>>&)
{
    return {};
}
