// Exchanging two numbers, or the contents of two point objects.
#include "core/geometry/Swap.h"

#include <utility>

void Swap(int& a, int& b)
{
    std::swap(a, b);
}

void Swap(double& a, double& b)
{
    std::swap(a, b);
}

void Swap(CDPoint& a, CDPoint& b)
{
    std::swap(a, b);
}

void Swap(CDPoint* a, CDPoint* b)
{
    if (a == nullptr || b == nullptr)
        return;
    std::swap(*a, *b);
}
