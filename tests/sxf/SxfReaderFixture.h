// What the reader's tests share: a running host, a line-type table of their own that the features'
// line types are found in or added to, and records filled for the converters.
#pragma once

#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/linetypes/LTypeArray.h"
#include "platform/sxf/SxfRecords.h"
#include "sxf/SxfAssemblyReader.h"
#include "sxf/SxfReaderTables.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

class SxfReaderTest : public HostFixture {
protected:
    ~SxfReaderTest() override
    {
        m_made.DeleteAll();
        m_types.InitLType();
    }

    // The entities made so far, in order.
    CMyObList& Made() { return m_made; }
    CStroke* MadeAt(int index) { return static_cast<CStroke*>(m_made.GetAt(m_made.FindIndex(index))); }
    // The line type an entity got, null for its layer's.
    CLineType2* LineTypeOf(CStroke* entity)
    {
        const int index = entity->GetLineType();
        return index >= 0 && index < m_types.GetSize() ? static_cast<CLineType2*>(m_types.GetAt(index)) : nullptr;
    }

public:
    static void Name(char (&to)[kSxfNameSize], const char* text)
    {
        std::memset(to, 0, sizeof to);
        std::strncpy(to, text, sizeof to - 1);
    }

protected:
    static void Points(CArray<double>& x, CArray<double>& y, int& count,
                       std::initializer_list<std::pair<double, double>> points)
    {
        for (const auto& [px, py] : points) {
            x.Add(px);
            y.Add(py);
        }
        count = (int)points.size();
    }

    CLTypeArray m_types;
    StaticGuard<CLTypeArray*> m_target{sxfTargetLTypes, &m_types};

private:
    CMyObList m_made;
};
