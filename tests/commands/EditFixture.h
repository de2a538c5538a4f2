// The fixture of the editing commands' tests: a drawing run through the host's command driver, with
// helpers that add polylines, select entities as a pick would, and read the drawing back as text so
// that a state before and after an operation can be compared, down to which objects stand in it.
#pragma once

#include "commandbase/ComBase.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "host/HostCommandDriver.h"
#include "host/HostDocument.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

class EditFixture : public DriverFixture {
protected:
    CObjManage& Manage() { return *Document()->m_pManage; }

    // A polyline of the drawing with the given group id, as one operation of its own.
    CLine* AddLine(const std::vector<CDPoint>& points, int group = 0)
    {
        auto* line = new CLine;
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        line->SetGroupID(group);
        return static_cast<CLine*>(Add(line));
    }
    CStroke* Add(CStroke* entity)
    {
        Manage().AddTail(entity, 0);
        Manage().CountOneUp();
        return entity;
    }
    // Selects the entities at one new level, as a pick step does.
    void Select(const std::vector<CStroke*>& entities)
    {
        const int level = Manage().GetSnapLev() + 1;
        for (CStroke* entity : entities)
            entity->SetSnap(level);
        Manage().SetSnapLev(level);
    }

    // One entity as text: kind, line type, layer, group and its points (a polyline's vertices,
    // another entity's bounding box) and a text's string.
    static std::string Describe(CStroke* entity)
    {
        char head[96];
        std::snprintf(head, sizeof head, "t%u lt%d ly%d g%d", entity->GetStrokeType(), entity->GetLineType(),
                      entity->GetProperty(kPropLayer), entity->GetGroupID());
        std::string text = head;
        auto point = [&text](const CDPoint& p) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, " (%.3f,%.3f)", p.x, p.y);
            text += buffer;
        };
        if (entity->GetStrokeType() == kStrokeLine) {
            auto* line = static_cast<CLine*>(entity);
            for (int i = 0; i < line->GetSize(); ++i)
                point(*line->GetPt(i));
        } else {
            CVect box = entity->GetMinMax();
            point(box.start);
            point(box.end);
        }
        if (entity->GetStrokeType() == kStrokeText)
            text += std::string(" \"") + static_cast<CText*>(entity)->GetString().GetString() + "\"";
        return text;
    }

    static std::vector<std::string> PointsOf(CStroke* entity)
    {
        std::vector<std::string> points;
        if (entity->GetStrokeType() != kStrokeLine)
            return points;
        auto* line = static_cast<CLine*>(entity);
        for (int i = 0; i < line->GetSize(); ++i) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "(%.3f,%.3f)", line->GetPt(i)->x, line->GetPt(i)->y);
            points.push_back(buffer);
        }
        return points;
    }

    struct Drawing {
        std::vector<CStroke*> entities;
        std::vector<std::string> described;
    };
    Drawing Take()
    {
        Drawing drawing;
        drawing.entities = Driver().Entities();
        for (CStroke* entity : drawing.entities)
            drawing.described.push_back(Describe(entity));
        return drawing;
    }
    // The entities of the deleted list that the operation op removed.
    std::vector<CStroke*> DeletedBy(int op)
    {
        std::vector<CStroke*> deleted;
        CMyObList* list = Manage().GetDeleteList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* entity = static_cast<CStroke*>(list->GetNext(pos));
            if (entity != nullptr && entity->GetDelID() == op)
                deleted.push_back(entity);
        }
        return deleted;
    }

    // The last operation was one step: the entities it removed are stamped with its number in the
    // deleted list, the ones it added carry it, one undo gives back exactly the drawing before (the
    // same objects in the same order with the same properties) and one redo the drawing after. The
    // drawing is left as it was before.
    void ExpectOneUndoStep(const Drawing& before, const std::vector<CStroke*>& removed)
    {
        const Drawing after = Take();
        const int op = Manage().GetSubOpCount();
        std::vector<CStroke*> gone;
        for (CStroke* entity : before.entities) {
            if (std::find(after.entities.begin(), after.entities.end(), entity) == after.entities.end())
                gone.push_back(entity);
        }
        EXPECT_EQ(gone, removed);
        const std::vector<CStroke*> deleted = DeletedBy(op);
        for (CStroke* entity : removed)
            EXPECT_NE(std::find(deleted.begin(), deleted.end(), entity), deleted.end()) << Describe(entity);
        for (CStroke* entity : after.entities) {
            const bool kept = std::find(before.entities.begin(), before.entities.end(), entity) != before.entities.end();
            if (!kept) {
                EXPECT_EQ(entity->GetAddID(), op) << Describe(entity);
            }
        }
        const int undo = Driver().UndoSteps();
        ASSERT_TRUE(Driver().Undo());
        EXPECT_EQ(Driver().UndoSteps(), undo - 1);
        const Drawing undone = Take();
        EXPECT_EQ(undone.entities, before.entities);
        EXPECT_EQ(undone.described, before.described);
        ASSERT_TRUE(Driver().Redo());
        const Drawing redone = Take();
        EXPECT_EQ(redone.entities, after.entities);
        EXPECT_EQ(redone.described, after.described);
        ASSERT_TRUE(Driver().Undo());
    }
};
