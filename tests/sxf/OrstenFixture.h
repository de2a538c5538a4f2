// What the tests of the SXF exchange library share: a scratch folder, both faces closed after each
// test, a file opened through the library with the tables the features name, and a written file read
// back whole through the SXF common library.
#pragma once

#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTransfer.h"
#include "sxf/SxfCodeTables.h"
#include "sxf/SxfFile.h"
#include "sxf/SxfRecordExports.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

class OrstenFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SXFclose_part21();
        SXFclose_AP202();
    }

    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    // Opens path to write with layer 1, the predefined colours, line types and widths, font 1 and the
    // sheet, so that features may name code 1 of every table.
    static void OpenWithTables(const std::string& path)
    {
        ASSERT_EQ(0, STEP_FileOpen(path.c_str(), 2, "", ""));
        ASSERT_EQ(1, STEP_WriteTableLayer("layer", 1));
        STEP_WriteTablePreColor();
        STEP_WriteTablePreLineType();
        CPtrArray widths;
        CreatePreWidthsSTEP(&widths);
        STEP_WriteTablePreLineWidth(&widths);
        for (int i = 0; i < widths.GetSize(); ++i)
            delete static_cast<double*>(widths[i]);
        ASSERT_EQ(1, STEP_WriteTableTextFont("font"));
    }

    // Closes the file written and reads it back through the face its name selects.
    static SxfHeldFile CloseAndRead(const std::string& path)
    {
        SxfHeldFile file;
        EXPECT_EQ(0, STEP_FileClose()) << SxfLastFailure(FaceOf(path));
        EXPECT_TRUE(SxfReadThroughCalls(FaceOf(path), path, file)) << SxfLastFailure(FaceOf(path));
        return file;
    }

    static SxfFace FaceOf(const std::string& path)
    {
        const std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
        return tail == ".sfc" || tail == ".SFC" ? SxfFace::FeatureComment : SxfFace::Ap202;
    }

    // The features of the first assembly of a kind ("sheet", "composite figure", "composite curve").
    static const SxfHeldAssembly* AssemblyOf(const SxfHeldFile& file, int type, int index = 0)
    {
        for (const SxfHeldAssembly& assembly : file.assemblies) {
            if (assembly.kind->code == type && index-- == 0)
                return &assembly;
        }
        return nullptr;
    }

    static STEP_TABLECODE Codes() { return {1, 1, 1, 1}; }

private:
    TempFolder m_folder{"orsten"};
};

// Both forms a drawing is written in.
inline const char* const kSxfForms[] = {".sfc", ".p21"};
