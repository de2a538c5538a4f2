// A file of every table, assembly type and feature, each record filled with values its checks take: the
// round trips of both faces write and read it.
#pragma once

#include "tests/platform/sxf/SxfTestSupport.h"

#include "platform/sxf/SxfTables.h"
#include "platform/sxf/SxfTransfer.h"

#include <functional>

namespace sxf_every {

// Called on every assembly and feature record once it is filled, to fit its values to a form.
using Fit = std::function<void(const SxfKind& kind, void* record, int seed)>;

inline SxfRecordPtr TableEntry(int code, const char* name, double width = 0.0)
{
    SxfRecordPtr entry = SxfMakeRecord(*SxfTableKind(code));
    switch (code) {
    case 3:
        *static_cast<SxfUserColourTable*>(entry.get()) = SxfUserColourTable{1, 128, 255};
        break;
    case 5: {
        auto* lineType = static_cast<SxfUserLineTypeTable*>(entry.get());
        SetName(lineType->name, name);
        lineType->segments = kSxfMaxPitches;
        for (int i = 0; i < kSxfMaxPitches; ++i)
            lineType->pitch[i] = 0.25 * (i + 1);
        break;
    }
    case 6:
        static_cast<SxfWidthTable*>(entry.get())->width = width;
        break;
    default:   // every table whose record starts with its name
        SetName(static_cast<char*>(entry.get()), name);
        if (code == 1)
            static_cast<SxfLayerTable*>(entry.get())->flag = 1;
        break;
    }
    return entry;
}

// The tables the filled records name: layers 1 and 2, colours 2 ("red") and 17, line types 2
// ("dashed") and 17, widths 4 (0.35) and 11 (0.3), font 1.
inline void AddTables(SxfHeldFile& file)
{
    file.tables[1].push_back(TableEntry(1, "外形"));
    file.tables[1].push_back(TableEntry(1, "寸法"));
    file.tables[2].push_back(TableEntry(2, "red"));
    file.tables[3].push_back(TableEntry(3, nullptr));
    file.tables[4].push_back(TableEntry(4, "dashed"));
    file.tables[5].push_back(TableEntry(5, "利用者線種"));
    file.tables[6].push_back(TableEntry(6, nullptr, 0.35));
    file.tables[6].push_back(TableEntry(6, nullptr, 0.3));
    file.tables[7].push_back(TableEntry(7, "ＭＳ 明朝"));
}

// A record of kind with every field set to a value its checks take; arrays of points values.
inline SxfRecordPtr Filled(const SxfKind& kind, int seed, int points)
{
    SxfRecordPtr record = SxfMakeRecord(kind);
    void* at = record.get();
    const bool odd = seed % 2 != 0;
    int index = 0;
    for (const SxfField& field : kind.fields) {
        ++index;
        switch (field.value) {
        case SxfValue::Layer:
            SxfFieldAt<int>(at, field.offset) = odd ? 2 : 1;
            break;
        case SxfValue::Colour:
            SxfFieldAt<int>(at, field.offset) = odd ? 17 : 2;
            break;
        case SxfValue::LineType:
            SxfFieldAt<int>(at, field.offset) = odd ? 17 : 2;
            break;
        case SxfValue::Width:
            SxfFieldAt<int>(at, field.offset) = odd ? 11 : 4;
            break;
        case SxfValue::Font:
        case SxfValue::TextFont:
        case SxfValue::Curve:
            SxfFieldAt<int>(at, field.offset) = 1;
            break;
        case SxfValue::Int:
            SxfFieldAt<int>(at, field.offset) = seed + index;
            break;
        case SxfValue::Length:
            SxfFieldAt<double>(at, field.offset) = seed * 1.25 + index * 0.001 - 100.5;
            break;
        case SxfValue::Fine:
            SxfFieldAt<double>(at, field.offset) = (seed + index) / 7.0;
            break;
        case SxfValue::Name:
            SetName(&SxfFieldAt<char>(at, field.offset), ("名前" + std::to_string(seed * 100 + index)).c_str());
            break;
        case SxfValue::FigureName:
            SetName(&SxfFieldAt<char>(at, field.offset), "部品");
            break;
        case SxfValue::Lengths: {
            auto& values = SxfFieldAt<CArray<double>>(at, field.offset);
            for (int i = 0; i < points; ++i)
                values.Add(i * 0.5 - seed - index / 3.0);
            SxfFieldAt<int>(at, field.aux) = points;
            break;
        }
        case SxfValue::Curves: {
            auto& curves = SxfFieldAt<CArray<int>>(at, field.offset);
            for (int curve : {2, 1})
                curves.Add(curve);
            SxfFieldAt<int>(at, field.aux) = 2;
            break;
        }
        case SxfValue::HatchSets: {
            auto& hatch = *static_cast<SxfUserHatchFeature*>(at);
            hatch.sets = 1 + seed % kSxfHatchSets;
            for (int i = 0; i < hatch.sets; ++i) {
                hatch.colour[i] = i % 2 ? 17 : 2;
                hatch.lineType[i] = 2;
                hatch.width[i] = 11;
                hatch.startX[i] = i * 3.5;
                hatch.startY[i] = -i * 2.25;
                hatch.spacing[i] = 4.0 + i;
                hatch.angle[i] = 45.0 * i + 1.0 / 3.0;
            }
            break;
        }
        case SxfValue::Count:   // set with its array
        case SxfValue::Rgb:
        case SxfValue::Pitches:
            break;
        }
    }
    return record;
}

inline SxfHeldAssembly Assembly(int type, const char* name, int number)
{
    SxfHeldAssembly assembly;
    assembly.kind = SxfAssemblyKind(type);
    assembly.number = number;
    assembly.record = SxfMakeRecord(*assembly.kind);
    if (type == 3)
        *static_cast<SxfCurveAssembly*>(assembly.record.get()) = SxfCurveAssembly{17, 2, 4, number % 2};
    else
        SetName(static_cast<char*>(assembly.record.get()), name);
    if (type == 1)
        static_cast<SxfSheetAssembly*>(assembly.record.get())->width = 841;
    return assembly;
}

inline void AddFeature(SxfHeldAssembly& assembly, const SxfKind& kind, int seed, int points, const Fit& fit = {})
{
    SxfHeldFeature feature;
    feature.kind = &kind;
    feature.record = Filled(kind, seed, points);
    if (fit)
        fit(kind, feature.record.get(), seed);
    assembly.features.push_back(std::move(feature));
}

// Two composite curves of every piece a curve takes, a figure, and the sheet with every feature at 0,
// 1 and 1,000 points.
inline SxfHeldFile EveryRecord(const Fit& fit = {})
{
    SxfHeldFile file;
    AddTables(file);
    int seed = 0;
    for (int number : {1, 2}) {
        SxfHeldAssembly curve = Assembly(3, nullptr, number);
        for (const char* piece : {"POLYLINE", "ARC", "ELLIPSE_ARC", "SPLINE"})
            AddFeature(curve, *SxfFeatureKind(piece), ++seed, 3, fit);
        file.assemblies.push_back(std::move(curve));
    }
    SxfHeldAssembly figure = Assembly(2, "部品", 1);
    if (fit)
        fit(*figure.kind, figure.record.get(), 0);
    AddFeature(figure, *SxfFeatureKind("LINE"), ++seed, 0, fit);
    file.assemblies.push_back(std::move(figure));
    SxfHeldAssembly sheet = Assembly(1, "図面", 1);
    for (const SxfKind& kind : SxfFeatureKinds())
        if (!kind.emptyRecord)
            for (int points : {0, 1, 1000})
                AddFeature(sheet, kind, ++seed, points, fit);
    file.assemblies.push_back(std::move(sheet));
    return file;
}

// Every table entry, assembly and feature read holds what was written, within what the form shows.
inline void ExpectReadsBackEqual(const SxfHeldFile& written, const SxfHeldFile& read)
{
    for (int code = 1; code <= 7; ++code) {
        ASSERT_EQ(read.tables[code].size(), written.tables[code].size()) << "table " << code;
        for (std::size_t i = 0; i < written.tables[code].size(); ++i)
            EXPECT_TRUE(SxfRecordsEqual(*SxfTableKind(code), written.tables[code][i].get(),
                                        read.tables[code][i].get(), true))
                << "table " << code << " entry " << i;
    }
    ASSERT_EQ(read.assemblies.size(), written.assemblies.size());
    for (std::size_t a = 0; a < written.assemblies.size(); ++a) {
        const SxfHeldAssembly& out = written.assemblies[a];
        const SxfHeldAssembly& in = read.assemblies[a];
        SCOPED_TRACE(out.kind->name);
        EXPECT_EQ(in.kind, out.kind);
        EXPECT_EQ(in.number, out.number);
        EXPECT_TRUE(SxfRecordsEqual(*out.kind, out.record.get(), in.record.get(), true));
        ASSERT_EQ(in.features.size(), out.features.size());
        for (std::size_t f = 0; f < out.features.size(); ++f) {
            SCOPED_TRACE(::testing::Message() << out.features[f].kind->name << " #" << f);
            EXPECT_EQ(in.features[f].kind, out.features[f].kind);
            EXPECT_TRUE(SxfRecordsEqual(*out.features[f].kind, out.features[f].record.get(),
                                        in.features[f].record.get(), true));
        }
    }
}

}  // namespace sxf_every
