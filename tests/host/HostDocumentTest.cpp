// The host document with its object manager: entities handed over by message, the modified flag that
// follows undo, and the drawing file saved and loaded back, whole or damaged.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/operations/Hatch.h"
#include "host/HostMainFrame.h"
#include "host/exchange/DocumentFile.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/frames/Com101Settings.h"
#include "slopeworks/frames/Com102_Dlg.h"
#include "slopeworks/frames/FrameEdgeLineType.h"
#include "slopeworks/nets/Com130Setting.h"
#include "tests/host/TempFolder.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ExampleParts.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using archive_bytes::Bytes;

CLine* Polyline(int layer, std::initializer_list<std::pair<double, double>> points)
{
    auto* line = new CLine(0, layer, 100, 0);
    for (const auto& [x, y] : points)
        line->AddPt(x, y);
    return line;
}

// The record of one entity as an object of the archive (class tag and its own record).
Bytes EntityRecord(CObject* entity)
{
    return archive_bytes::Stored([entity](CArchive& ar) { ar << entity; });
}

std::vector<Bytes> Records(CMyObList* list)
{
    std::vector<Bytes> records;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        records.push_back(EntityRecord(list->GetNext(pos)));
    return records;
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

// A line whose class cannot be stored.
class CUnsavableLine : public CLine {
    ZV_DECLARE_DYNAMIC(CUnsavableLine)
public:
    CUnsavableLine() : CLine(0, 0, 100, 0) {}
};
ZV_IMPLEMENT_DYNAMIC(CUnsavableLine, CLine)

class HostDocumentTest : public HostFixture, protected TempFolder {
protected:
    HostDocumentTest() : TempFolder("host-document") {}

    CObjManage* Manage() { return Document()->m_pManage; }

    // A small drawing: two line types, a renamed layer, three polylines on two layers.
    void FillDrawing()
    {
        const double dashes[kMaxSegments] = {2.0, 1.0, 0.5, 1.0};
        CLTypeArray* types = Document()->m_pLTypes;
        types->Add(new CLineType2("solid", kStyleSolid, 1, RGB(255, 0, 0), RGB(0, 255, 255), 0));
        types->Add(new CLineType2("dash", kStyleDashDot, 3, 0.35, RGB(0, 0, 255), RGB(0, 255, 255), 4, dashes, 1));
        Document()->m_pLayers->SetLayerCaption(2, "walls");
        Document()->m_pLayers->SetActive(2);
        Manage()->AddTail(Polyline(0, {{0, 0}, {10, 0}, {10, 10}}), 0);
        Manage()->AddTail(Polyline(2, {{5, 5}, {6, 7}}), 0);
        Manage()->AddTail(Polyline(2, {{-1, -2}, {3, 4}, {5, 6}, {7, 8}}), 0);
        Manage()->CountOneUp();
        // The tables were changed behind the host's back: its line-type bar must show them, as the host
        // itself refreshes it whenever it replaces them.
        CHostMainFrame::UpdateLTypeBarOfMainFrame();
    }
};

}  // namespace

// The view hands out its own manager; entities sent by message join it as one new operation.
TEST_F(HostDocumentTest, EntitiesSentByMessageJoinTheManager)
{
    ASSERT_EQ(View()->SendMessage(WM_CAD_GET_MANAGE), (LRESULT)&Document()->m_manage);
    ASSERT_EQ(Manage(), &Document()->m_manage);

    CLine* single = Polyline(0, {{0, 0}, {1, 1}});
    View()->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)single);
    auto* list = new CMyObList;
    CLine* first = Polyline(1, {{0, 0}, {2, 2}});
    CLine* second = Polyline(1, {{0, 0}, {3, 3}});
    list->AddTail(first);
    list->AddTail(second);
    View()->m_log.Clear();
    View()->SendMessage(WM_CAD_ADD_LIST, (WPARAM)list);
    EXPECT_EQ(list->GetCount(), 2);
    delete list;   // the sender deletes only the list object

    CMyObList* strokes = Manage()->GetStrokeList();
    ASSERT_EQ(strokes->GetCount(), 3);
    EXPECT_EQ(strokes->GetHead(), single);
    EXPECT_EQ(strokes->GetTail(), second);
    for (CLine* entity : {single, first, second})
        EXPECT_EQ(entity->GetAddID(), 1);
    // The manager puts only the single entity into the region list; the list is announced to the
    // view, which rebuilds the region list, so that all three can be picked at once.
    EXPECT_EQ(View()->m_log.Count(WM_CAD_LIST_ADDED), 1);
    ASSERT_EQ(Manage()->GetRgnList()->GetCount(), 3);
    EXPECT_EQ(Manage()->GetRgnList()->GetHead(), single);
    EXPECT_EQ(Manage()->GetRgnList()->GetTail(), second);
    EXPECT_TRUE(Document()->GetTakenStrokes().IsEmpty());
}

// Closing an operation marks the document modified; undoing back to nothing marks it clean again.
TEST_F(HostDocumentTest, TheModifiedFlagFollowsTheHistory)
{
    Document()->SetModifiedFlag(FALSE);
    Manage()->AddTail(Polyline(0, {{0, 0}, {1, 0}}), 0);
    Manage()->CountOneUp();
    EXPECT_TRUE(Document()->IsModified());
    ASSERT_EQ(Manage()->OnUndo(), 1);
    Manage()->AddUndoCount();
    EXPECT_FALSE(Document()->IsModified());
    ASSERT_EQ(Manage()->OnRedo(), 1);
    Manage()->SubUndoCount();
    EXPECT_TRUE(Document()->IsModified());
}

// A saved drawing loads back equal: version, line types, layers and every entity's record; saving
// it again gives the same file.
TEST_F(HostDocumentTest, ASavedDrawingLoadsBackEqual)
{
    for (int version : {500, 300, 100}) {
        SCOPED_TRACE(version);
        Document()->m_pLTypes->InitLType();
        Document()->m_pLayers->SetLayerCaption(2, "LAYER");
        Manage()->ClearUndoList();
        Manage()->GetRgnList()->RemoveAll();
        Manage()->GetStrokeList()->DeleteAll();
        Document()->m_nDocumentVersion = version;
        Document()->m_nArchiveVersion = version;
        FillDrawing();
        const std::vector<Bytes> before = Records(Manage()->GetStrokeList());
        const std::string saved = PathOf("saved.zv");
        ASSERT_TRUE(SaveDocumentFile(*Document(), saved.c_str()));

        Document()->m_nArchiveVersion = 400;
        Document()->m_nDocumentVersion = 400;
        Manage()->AddTail(Polyline(5, {{1, 1}, {2, 2}}), 0);   // replaced by the load
        Document()->m_pLayers->SetLayerCaption(2, "other");
        ASSERT_TRUE(LoadDocumentFile(*Document(), saved.c_str()));

        EXPECT_EQ(Document()->m_nArchiveVersion, version);
        EXPECT_EQ(Document()->m_nDocumentVersion, version);
        EXPECT_EQ(Records(Manage()->GetStrokeList()), before);
        EXPECT_EQ(Manage()->GetOpCount(), 0);
        EXPECT_TRUE(Manage()->GetRgnList()->IsEmpty());
        CLTypeArray* types = Document()->m_pLTypes;
        ASSERT_EQ(types->GetSize(), 2);
        auto* dash = static_cast<CLineType2*>(types->GetAt(1));
        EXPECT_EQ(dash->m_name, CString("dash"));
        EXPECT_EQ(dash->m_style, kStyleDashDot);
        EXPECT_EQ(dash->m_segCount, 4);
        EXPECT_DOUBLE_EQ(dash->m_segments[2], 0.5);
        EXPECT_DOUBLE_EQ(dash->m_widthMm, 0.35);
        EXPECT_EQ(dash->m_stdColor, RGB(0, 0, 255));
        EXPECT_EQ(Document()->m_pLayers->GetLayer(2)->m_name, CString("walls"));

        const std::string again = PathOf("again.zv");
        ASSERT_TRUE(SaveDocumentFile(*Document(), again.c_str()));
        EXPECT_EQ(ReadFile(again), ReadFile(saved));
    }
}

// The layer settings a file holds replace the drawing's; an older file, which holds none, leaves them as
// they were. A current line type or layer the loaded tables do not have falls back to 0.
TEST_F(HostDocumentTest, LoadingKeepsWhatTheFileDoesNotHold)
{
    struct Case {
        int version;
        int active;          // afterwards
        int hostSetting1;    // afterwards
    };
    for (const Case& c : {Case{500, 2, 5}, Case{100, 7, 9}}) {
        SCOPED_TRACE(c.version);
        Document()->m_pLTypes->InitLType();
        Document()->m_nDocumentVersion = c.version;
        FillDrawing();
        Document()->m_pLayers->m_hostSetting1 = 5;
        const std::string saved = PathOf("saved.zv");
        ASSERT_TRUE(SaveDocumentFile(*Document(), saved.c_str()));

        Document()->m_pLayers->SetActive(7);
        Document()->m_pLayers->m_hostSetting1 = 9;
        Document()->m_nLineType = 4;
        Document()->m_nLayer = Document()->m_pLayers->GetCount();
        ASSERT_TRUE(LoadDocumentFile(*Document(), saved.c_str()));
        EXPECT_EQ(Document()->m_pLayers->GetActive(), c.active);
        EXPECT_EQ(Document()->m_pLayers->m_hostSetting1, c.hostSetting1);
        EXPECT_EQ(Document()->m_nLineType, 0);
        EXPECT_EQ(Document()->m_nLayer, 0);
    }
}

// Every cut of a good file, and files that are no drawings, fail and leave the document as it was.
TEST_F(HostDocumentTest, DamagedFilesLeaveTheDocumentAsItWas)
{
    FillDrawing();
    const std::string saved = PathOf("saved.zv");
    ASSERT_TRUE(SaveDocumentFile(*Document(), saved.c_str()));
    const Bytes good = ReadFile(saved);
    const std::vector<Bytes> entities = Records(Manage()->GetStrokeList());

    std::vector<std::pair<std::string, Bytes>> damaged;
    // Every cut inside the head (version and line types) and the tail (the entities), and cuts through
    // the layer table between them.
    for (size_t length = 0; length < good.size(); length += (length < 96 || length + 320 >= good.size()) ? 1 : 37)
        damaged.emplace_back("cut at " + std::to_string(length), Bytes(good.begin(), good.begin() + (long)length));
    using archive_bytes::Le32;
    using archive_bytes::operator+;
    damaged.emplace_back("version 0", Le32(0) + Bytes(good.begin() + 4, good.end()));
    damaged.emplace_back("version 9999", Le32(9999) + Bytes(good.begin() + 4, good.end()));
    damaged.emplace_back("negative line-type count", Le32(500) + Le32(0xFFFFFFFF));
    damaged.emplace_back("huge line-type count", Le32(500) + Le32(0x7FFFFFFF));
    {
        // One line type whose segment count is beyond the pattern's room.
        Bytes bytes = archive_bytes::Stored([](CArchive& ar) {
            ar << 500 << 1 << CString("x") << 0 << 1 << (DWORD)0 << (DWORD)0 << 0.13 << 9;
        });
        damaged.emplace_back("nine segments", bytes);
    }
    {
        // A document record that holds a layer where an entity belongs.
        Bytes bytes = archive_bytes::Stored([this](CArchive& ar) {
            ar << 500 << 0;
            CLayerActivation layers;
            layers.Serialize(ar);
            ar.WriteCount(1);
            CLayer layer("intruder");
            ar << static_cast<CObject*>(&layer);
        });
        damaged.emplace_back("not an entity", bytes);
    }
    std::mt19937 random(26);
    for (int i = 0; i < 20; i++) {
        Bytes noise(good.size());
        for (BYTE& b : noise)
            b = (BYTE)random();
        damaged.emplace_back("noise " + std::to_string(i), noise);
        Bytes tail = good;
        for (size_t k = 8; k < tail.size(); k += 1 + random() % 16)
            tail[k] = (BYTE)random();
        damaged.emplace_back("flipped bytes " + std::to_string(i), tail);
    }

    const std::string path = PathOf("damaged.zv");
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        WriteFile(path, bytes);
        BOOL loaded = LoadDocumentFile(*Document(), path.c_str());
        if (loaded) {
            // A flipped byte inside a coordinate still makes a readable drawing; put the good one back.
            ASSERT_TRUE(name.rfind("flipped", 0) == 0);
            ASSERT_TRUE(LoadDocumentFile(*Document(), saved.c_str()));
            continue;
        }
        EXPECT_EQ(Document()->m_nArchiveVersion, kArchiveVersionCurrent);
        EXPECT_EQ(Document()->m_nDocumentVersion, kArchiveVersionCurrent);
        EXPECT_EQ(Records(Manage()->GetStrokeList()), entities);
        EXPECT_EQ(Document()->m_pLTypes->GetSize(), 2);
        EXPECT_EQ(Document()->m_pLayers->GetLayer(2)->m_name, CString("walls"));
    }
    EXPECT_FALSE(LoadDocumentFile(*Document(), PathOf("missing.zv").c_str()));
}

// The overloads with an error: one line with the path and the cause, the document as it was.
TEST_F(HostDocumentTest, DamagedFilesNameTheirCause)
{
    FillDrawing();
    const std::string saved = PathOf("saved.zv");
    CString error;
    ASSERT_TRUE(SaveDocumentFile(*Document(), saved.c_str(), &error)) << error.GetString();
    EXPECT_TRUE(error.IsEmpty());
    const Bytes good = ReadFile(saved);
    const std::vector<Bytes> entities = Records(Manage()->GetStrokeList());

    using archive_bytes::Le32;
    using archive_bytes::operator+;
    Bytes badClass = good;
    // The first class tag of the document record names a class nobody registered.
    const std::string tag = "CLine";
    auto at = std::search(badClass.begin(), badClass.end(), tag.begin(), tag.end());
    ASSERT_NE(at, badClass.end());
    at[1] = 'X';
    struct Case {
        const char* name;
        Bytes bytes;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"empty", Bytes(), "truncated"},
        {"cut in the entities", Bytes(good.begin(), good.end() - 5), "truncated"},
        {"cut in the line types", Bytes(good.begin(), good.begin() + 10), "truncated"},
        {"version 9999", Le32(9999) + Bytes(good.begin() + 4, good.end()), "unknown version 9999"},
        {"version 7", Le32(7), "unknown version 7"},
        {"unknown class", badClass, "bad class"},
        // A document record that names one entity twice: the second time as a back-reference.
        {"one entity twice", archive_bytes::Stored([](CArchive& ar) {
             ar << 500 << 0;
             CLayerActivation layers;
             layers.Serialize(ar);
             ar.WriteCount(2);
             CLine line(0, 0, 100, 0);
             line.AddPt(0.0, 0.0);
             line.AddPt(1.0, 1.0);
             ar << static_cast<CObject*>(&line);
             ar << static_cast<CObject*>(&line);
         }),
         "bad object index"},
    };
    const std::string path = PathOf("damaged.zv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.bytes);
        EXPECT_FALSE(LoadDocumentFile(*Document(), path.c_str(), &error));
        EXPECT_EQ(std::string(error.GetString()), path + ": " + c.cause);
        EXPECT_EQ(Records(Manage()->GetStrokeList()), entities);
        EXPECT_EQ(Document()->m_nArchiveVersion, kArchiveVersionCurrent);
    }
    EXPECT_FALSE(LoadDocumentFile(*Document(), PathOf("missing.zv").c_str(), &error));
    EXPECT_EQ(std::string(error.GetString()), PathOf("missing.zv") + ": no such file or folder");
    EXPECT_FALSE(LoadDocumentFile(*Document(), Folder().c_str(), &error));
    EXPECT_EQ(std::string(error.GetString()), Folder().string() + ": is a folder");

    ASSERT_TRUE(LoadDocumentFile(*Document(), saved.c_str(), &error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(Records(Manage()->GetStrokeList()), entities);
}

// Saving goes through a temporary file: a save that fails leaves nothing new, and an existing file
// under the name is either replaced whole or left as it was.
TEST_F(HostDocumentTest, AFailedSaveLeavesNothingUnderTheName)
{
    FillDrawing();
    CString error;
    const std::string missingFolder = PathOf("missing/drawing.zv");
    EXPECT_FALSE(SaveDocumentFile(*Document(), missingFolder.c_str(), &error));
    EXPECT_EQ(std::string(error.GetString()).rfind(missingFolder + ": ", 0), 0u) << error.GetString();
    EXPECT_FALSE(SaveDocumentFile(*Document(), missingFolder.c_str()));

    // A folder under the target name cannot be replaced; nothing else appears beside it.
    const std::string folder = PathOf("folder.zv");
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(SaveDocumentFile(*Document(), folder.c_str(), &error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), std::filesystem::directory_iterator()), 1);

    // An old file is replaced by the whole new one.
    const std::string path = PathOf("drawing.zv");
    WriteFile(path, Bytes(100000, 0xEE));
    ASSERT_TRUE(SaveDocumentFile(*Document(), path.c_str(), &error)) << error.GetString();
    const Bytes saved = ReadFile(path);
    EXPECT_LT(saved.size(), 100000u);
    ASSERT_TRUE(LoadDocumentFile(*Document(), path.c_str(), &error)) << error.GetString();
    EXPECT_EQ(Manage()->GetStrokeList()->GetCount(), 3);
}

// A drawing that cannot be stored is reported as such, even where no file could be written: the
// archive's failure comes before the file's, as when the archive was made whole before the file.
TEST_F(HostDocumentTest, ADrawingThatCannotBeStoredIsReportedBeforeTheFile)
{
    FillDrawing();
    auto* line = new CUnsavableLine;
    line->AddPt(0.0, 0.0);
    line->AddPt(1.0, 1.0);
    Manage()->AddTail(line, 0);
    for (const std::string& path : {PathOf("drawing.zv"), PathOf("missing/drawing.zv")}) {
        SCOPED_TRACE(path);
        CString error;
        EXPECT_FALSE(SaveDocumentFile(*Document(), path.c_str(), &error));
        EXPECT_EQ(std::string(error.GetString()), path + ": cannot be saved: not supported");
    }
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

// Reading a hatch's pattern file leaves the archive version at the file's 300 (its banners say so); the
// drawing is still saved at its own version, and loads back whole with the hatch and what it generated.
TEST_F(HostDocumentTest, ADrawingIsSavedAtItsOwnVersionAfterAPatternFileWasRead)
{
    const std::string pattern = PathOf("anchor.hat");
    WriteFile(pattern, example_parts::AnchorPattern());
    for (int version : {500, 400}) {
        SCOPED_TRACE(version);
        Document()->m_pLTypes->InitLType();
        Manage()->ClearUndoList();
        Manage()->GetStrokeList()->DeleteAll();
        Document()->m_nDocumentVersion = version;
        Document()->m_nArchiveVersion = version;
        FillDrawing();
        CLine* outline = Polyline(2, {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}});
        auto* hatch = new CHatch(0, 2, 100, 0);
        ASSERT_EQ(hatch->Create(outline, pattern.c_str(), 1.0, 2.0, 0.0), 1);
        delete outline;
        const int generated = hatch->m_pHatchList->GetCount();
        ASSERT_GT(generated, 0);
        Manage()->AddTail(hatch, 0);
        ASSERT_EQ(Document()->m_nArchiveVersion, 300);

        const std::string saved = PathOf("hatched.zv");
        CString error;
        ASSERT_TRUE(SaveDocumentFile(*Document(), saved.c_str(), &error)) << error.GetString();
        const Bytes bytes = ReadFile(saved);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), archive_bytes::Le32((unsigned long)version));
        // The records as the drawing's version writes them.
        Document()->m_nArchiveVersion = version;
        const std::vector<Bytes> before = Records(Manage()->GetStrokeList());

        Document()->m_nArchiveVersion = 300;
        Document()->m_nDocumentVersion = 300;
        ASSERT_TRUE(LoadDocumentFile(*Document(), saved.c_str(), &error)) << error.GetString();
        EXPECT_EQ(Document()->m_nDocumentVersion, version);
        EXPECT_EQ(Records(Manage()->GetStrokeList()), before);
        auto* loaded = dynamic_cast<CHatch*>(Manage()->GetStrokeList()->GetTail());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->m_pHatchList->GetCount(), generated);
        EXPECT_EQ(loaded->GetPatternName(), CString(pattern.c_str()));
    }
}

// A new drawing's standard line types: every line style in three widths and thin solid lines in
// colours, and every line type the commands take by default names one of them (the net's sub ropes
// dashed, the frames' centre lines a chain line, the slope area drawing's outline thick).
TEST_F(HostDocumentTest, TheStandardLineTypesNameEveryDefaultOfTheCommands)
{
    Document()->UseStandardLineTypes();
    CLTypeArray& types = *Document()->m_pLTypes;
    ASSERT_GE(types.GetSize(), 12);
    std::set<std::pair<int, int>> styleWidths;
    std::set<COLORREF> colours;
    for (int i = 0; i < types.GetSize(); ++i) {
        const CLineType2& type = *types.GetLtype(i);
        EXPECT_EQ(type.m_id, i);
        EXPECT_FALSE(type.m_name.IsEmpty());
        EXPECT_EQ(type.m_segCount == 0, type.m_style == kStyleSolid) << i;
        styleWidths.insert({type.m_style, type.m_width});
        colours.insert(type.m_stdColor);
    }
    for (int style : {kStyleSolid, kStyleDashed, kStyleDotted, kStyleDashDot, kStyleDashDotDot}) {
        for (int width : {1, 3, 5})
            EXPECT_EQ(styleWidths.count({style, width}), 1u) << style << " " << width;
    }
    EXPECT_GE(colours.size(), 3u);

    // The commands' defaults: the slope area drawing, the slope frames, the net's ropes of every type.
    std::vector<int> defaults{CCom100::defLType1, CCom100::defLType2, CCom100::defLType3,
                              CCom100::defLType4, CCom100::defLType5, CCom100::defLType6};
    const Com101Settings frames;
    const Com102Settings range;
    defaults.insert(defaults.end(), {frames.ancLType, frames.gridLType, frames.mizukiriLType, range.ancLType,
                                     range.centerLType, range.mizukiriLType, FrameEdgeLineType()});
    std::istringstream ropes(CCom130Setting::profstr_linetype.GetString());
    for (std::string index; std::getline(ropes, index, ',');)
        defaults.push_back(std::stoi(index));
    for (int index : defaults) {
        ASSERT_GE(index, 0);
        EXPECT_LT(index, types.GetSize());
    }
    EXPECT_EQ(types.GetLtype(CCom100::defLType1)->m_width, 5);
    EXPECT_EQ(types.GetLtype(frames.gridLType)->m_style, kStyleDashDot);
    EXPECT_EQ(types.GetLtype(1)->m_style, kStyleDashed) << "the net's sub ropes";

    // The table stands in place of the one the drawing had.
    const int size = types.GetSize();
    Document()->UseStandardLineTypes();
    EXPECT_EQ(types.GetSize(), size);
}
