// The pick switches of the entity classes as commands set, read and restore them.
#include "commandbase/ComBase.h"

#include "core/dimensions/SizeObj.h"
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutLine.h"
#include "core/operations/Hatch.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using Filter = std::array<int, kSnapFilterSize>;

// The switches as the classes hold them, in the order of the filter's elements 1..8.
Filter ClassSwitches()
{
    return {-1,
            CLine::bAbleSnap,
            CArc::bAbleSnap,
            CEllipse::bAbleSnap,
            CSpline::bAbleSnap,
            CText::bAbleSnap,
            CPulloutLine::bAbleSnap,
            CSizeObj::bAbleSnap,
            CHatch::bAbleSnap};
}

// Puts every switch back whatever a test does with them.
class SwitchGuards {
    StaticGuard<int> m_line{CLine::bAbleSnap}, m_arc{CArc::bAbleSnap}, m_ellipse{CEllipse::bAbleSnap},
        m_spline{CSpline::bAbleSnap}, m_text{CText::bAbleSnap}, m_leader{CPulloutLine::bAbleSnap},
        m_dimension{CSizeObj::bAbleSnap}, m_hatch{CHatch::bAbleSnap};
};

class FilterCommand : public CComBase {
public:
    using CComBase::GetSnapFilter;
    using CComBase::SetSnapFilter;
};

// A command that allows picking only texts and leaders while it lives, as the leader commands do: it
// saves the switches when it is built and restores them when it is deleted.
class TextOnlyCommand : public CComBase {
public:
    TextOnlyCommand()
    {
        GetSnapFilter(m_saved.data());
        Filter only = {0, 0, 0, 0, 0, 1, 1, 0, 0};
        SetSnapFilter(only.data());
    }
    ~TextOnlyCommand() override { SetSnapFilter(m_saved.data()); }

private:
    Filter m_saved{};
};

class ComBaseSnapFilterTest : public HostFixture {
protected:
    SwitchGuards m_guards;
};

TEST_F(ComBaseSnapFilterTest, SetAndGetPassElementsOneToEightAndLeaveElementZero)
{
    FilterCommand command;
    Filter set = {99, 0, 1, 0, 1, 0, 1, 0, 1};
    command.SetSnapFilter(set.data());
    Filter expected = {-1, 0, 1, 0, 1, 0, 1, 0, 1};
    EXPECT_EQ(ClassSwitches(), expected);

    Filter read;
    read.fill(7);
    command.GetSnapFilter(read.data());
    EXPECT_EQ(read, (Filter{7, 0, 1, 0, 1, 0, 1, 0, 1}));

    Filter others = {-5, 1, 0, 1, 0, 1, 0, 1, 0};
    command.SetSnapFilter(others.data());
    read[0] = 42;
    command.GetSnapFilter(read.data());
    EXPECT_EQ(read, (Filter{42, 1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST_F(ComBaseSnapFilterTest, ACommandEndedBeforeAnyEntryLeavesTheSwitchesAsItFoundThem)
{
    Filter start = {0, 1, 0, 1, 1, 1, 0, 1, 1};
    FilterCommand().SetSnapFilter(start.data());
    Filter found = ClassSwitches();

    auto command = std::make_unique<TextOnlyCommand>();
    EXPECT_EQ(ClassSwitches(), (Filter{-1, 0, 0, 0, 0, 1, 1, 0, 0}));
    command->OnCommandEnd();
    command.reset();   // ended from outside, no entry completed
    EXPECT_EQ(ClassSwitches(), found);
}

} // namespace
