// The example drawing document examples/slope-leaders.zdoc: the slope face with a row of ground anchors
// and their labels as leaders: a rebar-mark leader across the first two anchors with the anchor's symbol
// in its circle, balloon leaders with the numbers of the others (circle, square, triangle) and a
// numbered balloon without a leg at the berm. Built with the libraries in a host of its own, the leaders
// with the host's dimension line types, and saved as the host saves.
#pragma once

#include "tests/support/example_parts/ExampleDocument.h"

#include <filesystem>
#include <string>

namespace example_parts {

// The anchor heads: circles of radius kAnchorRadius on the row y = kAnchorRow, in paper millimetres at
// 1:100.
constexpr double kAnchorRow = 0.0;
constexpr double kAnchorRadius = 2.0;
constexpr double kAnchorX[] = {-120.0, -80.0, -40.0, 0.0};
// The texts of the leaders (in the libraries' Shift-JIS): the rebar-mark leader's main text, label and
// sub text, the balloons' main text and their numbers, and the berm's balloon.
constexpr char kAnchorText[] = "アンカー L=8.0m";
constexpr char kAnchorSymbol[] = "A1";
constexpr char kAnchorSubText[] = "2";
constexpr char kBalloonText[] = "受圧板";
constexpr const char* kBalloonNumbers[] = {"3", "4"};
constexpr char kBermBalloon[] = "B";
constexpr PaperPoint kBermBalloonAt{-60.0, 70.0};

// Writes folder/slope-leaders.zdoc. False with the cause in why.
bool WriteSlopeLeadersDocument(const std::filesystem::path& folder, std::string& why);

} // namespace example_parts
