// The work values and text that the SXF exchange gives a meaning (curve number, fill colour code,
// figure name) go with every copy of every entity kind: Copy and copy construction.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Ellipse.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/PointMark.h"
#include "core/entities/Spline.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "core/leaders/PulloutIron.h"
#include "core/leaders/PulloutLine.h"
#include "core/operations/Hatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Makes one entity of each listed kind, marks it with three values, duplicates it in up to two
// ways and checks the duplicates. Each table row supplies a factory and, where the kind has one, a
// copy constructor wrapped by Constructs; both return a new object that the caller must own. The
// loop sets the values on the original only, so whatever ExpectCarried finds must have come across
// in the copying. A new entity kind is covered by adding a row.
struct Kind {
    const char* name;
    std::function<CStroke*()> make;
    std::function<CStroke*(CStroke*)> construct;   // the copy constructor; null when the kind has none
};

// The cast is unchecked, so T must be the class that the same row's factory creates.
template <class T>
std::function<CStroke*(CStroke*)> Constructs()
{
    return [](CStroke* from) -> CStroke* { return new T(static_cast<T*>(from)); };
}

void ExpectCarried(CStroke* copy, const char* how)
{
    // A failed ASSERT leaves only this helper, which is enough to keep the lines below from using
    // a null copy; the caller's loop goes on.
    ASSERT_NE(nullptr, copy) << how;
    EXPECT_EQ(7, copy->GetSxfCurve()) << how;
    EXPECT_EQ(21, copy->GetSxfFillColor()) << how;
    EXPECT_STREQ("複合図形－3", copy->GetSxfFigureName().GetString()) << how;
}

TEST(StrokeWorkValuesTest, EveryCopyCarriesThem)
{
    // The factories return different pointer types, and std::function converts each to CStroke*. A
    // nullptr in the last place makes an empty function, which tests as false in the loop.
    const Kind kinds[] = {
        {"line",
         [] {
             auto* line = new CLine();
             line->AddPt(0.0, 0.0);
             line->AddPt(5.0, 5.0);
             return line;
         },
         Constructs<CLine>()},
        {"arc", [] { CDPoint c(1, 1); return new CArc(&c, 2.0, 1, 0.0, 1.0); }, Constructs<CArc>()},
        {"ellipse", [] { return new CEllipse(0, 0, 1, 0); }, Constructs<CEllipse>()},
        {"spline",
         [] {
             auto* spline = new CSpline();
             spline->AddPt(new CDPoint(0, 0, 0));
             spline->AddPt(new CDPoint(5, 2, 0));
             spline->AddPt(new CDPoint(9, 0, 0));
             return spline;
         },
         nullptr},
        {"closed spline", [] { return new CClosedSpline(); }, nullptr},
        {"text", [] { return new CText(); }, Constructs<CText>()},
        {"point mark", [] { return new CPointMark(); }, Constructs<CPointMark>()},
        {"mark", [] { return new CMarkPoint(); }, Constructs<CMarkPoint>()},
        {"hatch", [] { return new CHatch(); }, Constructs<CHatch>()},
        {"block", [] { return new CBlock("block", nullptr); }, nullptr},
        {"image", [] { return new CImageObject(); }, nullptr},
        {"linear dimension", [] { return new CSizeLine(); }, Constructs<CSizeLine>()},
        {"radius dimension", [] { return new CSizeRadius(); }, Constructs<CSizeRadius>()},
        {"arc dimension", [] { return new CSizeArc(); }, Constructs<CSizeArc>()},
        {"angle dimension", [] { return new CSizeAngle(); }, Constructs<CSizeAngle>()},
        {"jointed dimension", [] { return new CSizeJntLine(); }, Constructs<CSizeJntLine>()},
        {"leader", [] { return new CPulloutLine(); }, Constructs<CPulloutLine>()},
        {"rebar leader", [] { return new CPulloutIron(0, 0, 1, 0); }, Constructs<CPulloutIron>()},
        {"balloon", [] { return new CPulloutBalloon(0, 0, 1, 0); }, Constructs<CPulloutBalloon>()},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<CStroke> entity(kind.make());
        // A fresh entity holds -1 in both fields. Without this check, a 7 or 21 found later might
        // be a default and not a carried value.
        EXPECT_EQ(-1, entity->GetSxfCurve());
        EXPECT_EQ(-1, entity->GetSxfFillColor());
        entity->SetSxfCurve(7);
        entity->SetSxfFillColor(21);
        entity->SetSxfFigureName("複合図形－3");
        CDPoint shift(3.0, 4.0);
        // The original keeps its own owner, and the copy gets a separate one, which also accepts a
        // null result.
        std::unique_ptr<CStroke> copy(entity->Copy(&shift));
        // The name is a plain char pointer, so it is wrapped in a string to compare the text and
        // not the address.
        if (std::string(kind.name) != "mark")   // a mark is copied only by construction
            ExpectCarried(copy.get(), "Copy");
        if (kind.construct) {
            // Built from the original and not from the copy above, so a loss in Copy cannot hide
            // or cause a failure here.
            std::unique_ptr<CStroke> constructed(kind.construct(entity.get()));
            ExpectCarried(constructed.get(), "copy construction");
        }
    }
}

}  // namespace
