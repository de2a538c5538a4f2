// The fuzz run of the slope frames from centre lines on a few inputs of each kind its bytes make:
// crossing polylines, arcs, doubles far out and a span past the auxiliary anchors' ceiling; every
// promise kept (here a broken one fails the test) and, in the sanitizer build, nothing leaked.
#include "fuzz/SlopeFramesCentreLines.h"
#include "slopeworks/frames/Com106.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace fuzz {
void Fail(const std::string& what) { throw std::runtime_error(what); }
}  // namespace fuzz

namespace {

void Short(std::vector<uint8_t>& bytes, int tenths)
{
    bytes.push_back((uint8_t)(tenths & 0xFF));
    bytes.push_back((uint8_t)((tenths >> 8) & 0xFF));
}

void Wide(std::vector<uint8_t>& bytes, double value)
{
    uint8_t raw[8];
    std::memcpy(raw, &value, sizeof raw);
    bytes.insert(bytes.end(), raw, raw + 8);
}

TEST(SlopeFramesFuzzTest, InputsOfEachKindKeepThePromises)
{
    // The build tells the quantity command whether drip lines were made.
    StaticGuard<int> mizukiriOn(CCom106::MizukiriOn);
    std::vector<std::vector<uint8_t>> inputs;
    // A # of four polylines at 1:100 with drip lines and haunches.
    std::vector<uint8_t> hash{2 | 4 | 8};
    const int lines[4][4] = {{900, 1000, 1300, 1000}, {1300, 1200, 900, 1200}, {1000, 900, 1000, 1300},
                             {1200, 900, 1200, 1300}};
    for (const auto& line : lines) {
        hash.push_back(0);
        for (int v : line)
            Short(hash, v);
    }
    inputs.push_back(hash);
    // Two arcs across a line.
    std::vector<uint8_t> arcs{2 | 4 | 8, 0};
    for (int v : {500, 1000, 1500, 1000})
        Short(arcs, v);
    for (int k = 0; k < 2; ++k) {
        arcs.push_back(0x80);
        Short(arcs, 1000 + 100 * k);
        Short(arcs, 1000);
        Short(arcs, 300);
        arcs.push_back(0);
        arcs.push_back(40);
    }
    inputs.push_back(arcs);
    // Doubles far out, one of them not a number, and a span past the ceiling at 1:1.
    std::vector<uint8_t> wide{0 | 4 | 8, 0x40};
    for (double v : {-1e9, 0.0, 1e9, 0.0})
        Wide(wide, v);
    wide.push_back(0x40);
    for (double v : {0.0, -10.0, std::nan(""), 10.0})
        Wide(wide, v);
    wide.push_back(0x40);
    for (double v : {1e9, -10.0, 1e9, 10.0})
        Wide(wide, v);
    inputs.push_back(wide);
    // Garbage.
    std::vector<uint8_t> garbage(700);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = (uint8_t)(i * 37 + 11);
    inputs.push_back(garbage);

    for (const std::vector<uint8_t>& input : inputs)
        EXPECT_NO_THROW(FuzzCentreLineFrames(input.data(), input.size()));
}

} // namespace
