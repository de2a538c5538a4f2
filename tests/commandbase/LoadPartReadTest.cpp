// The parts library reading the chosen file: the window given is told the versions and shown a file's one
// block, the entities come on its current layer at the dialog's zoom; and damaged files in the folder,
// which the listing, the cells and the reading survive.
#include "tests/commandbase/LoadPartFixture.h"

#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/draw/Dib.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "platform/base/Exception.h"
#include "tests/support/ExampleParts.h"
#include "tests/support/PointChecks.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace load_part_test {
namespace {

using point_checks::Points;

constexpr point_checks::PointsNear ExpectPoints{1e-9};

// The private messages of reading a part file that reached the view, in order: version banners and
// blocks shown.
std::vector<std::string> ReadingMessages(CHostView& view)
{
    std::vector<std::string> messages;
    for (const HostMessage& message : view.m_log.GetMessages()) {
        if (message.message == WM_CAD_SET_FILE_VERSION)
            messages.push_back(std::string("version ") + (const char*)message.text);
        else if (message.message == WM_CAD_BLOCK_LOADED)
            messages.push_back("block");
    }
    return messages;
}

class LoadPartReadTest : public LoadPartTest {
protected:
    // Opens the dialog of the extension on the file, sets the zoom as the user types it, accepts and
    // reads.
    OwnedList Read(const std::string& name, const char* zoom, CWnd* window, const char* ext = "ccp")
    {
        CLoadPart dialog(View(), "部品", ext, PathOf(name));
        ui.Drive<CLoadPart>([&](CDialogUser& user) {
            user.Type(IDC_LOADPART_ZOOM, zoom);
            user.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return OwnedList(dialog.CreateParts(window));
    }
};

// A file of one block: the window sees the block once, and the list holds the block's entities, at the
// zoom about the origin, on the window's current layer.
TEST_F(LoadPartReadTest, OneBlockIsShownThenUnwrapped)
{
    Write("anchor-head.ccp", example_parts::AnchorHeadPart());
    Document()->m_nLayer = 7;
    View()->m_log.Clear();
    OwnedList parts = Read("anchor-head.ccp", "50%", View());

    EXPECT_EQ(ReadingMessages(*View()),
              (std::vector<std::string>{"version ZELVA5 ver1.04 DATE 1998/03/17", "block",
                                        "version ZELVA5 ver4.00 DATE 2005/06/08"}));
    ASSERT_EQ(parts->GetCount(), 4);
    const std::vector<CStroke*> entities = ListEntities(*parts);
    for (CStroke* entity : entities) {
        EXPECT_EQ(entity->GetStrokeType(), (UINT)kStrokeLine);
        EXPECT_EQ(entity->GetProperty(1), 7);
    }
    ExpectPoints(*static_cast<CLine*>(entities[0]), Points{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}});
    ExpectPoints(*static_cast<CLine*>(entities[3]), Points{{0, -6}, {0, 6}});
    CDPoint low, high;
    parts->GetMinMax(&low, &high);
    EXPECT_DOUBLE_EQ(low.x, -6.0);
    EXPECT_DOUBLE_EQ(high.y, 6.0);
}

// A file of plain entities is taken as it is, nothing is shown; through the view as the window, the
// drawing's current layer and its version afterwards.
TEST_F(LoadPartReadTest, PlainEntitiesOnTheViewsLayer)
{
    Write("square.ccp", SquarePart(0x112233));
    Document()->m_nLayer = 3;
    View()->m_log.Clear();
    OwnedList parts = Read("square.ccp", "200%", View());

    EXPECT_EQ(View()->m_log.Count(WM_CAD_BLOCK_LOADED), 0);
    EXPECT_EQ(View()->m_log.Count(WM_CAD_SET_FILE_VERSION), 2);
    EXPECT_EQ(View()->m_log.Last(WM_CAD_SET_FILE_VERSION)->text, "ZELVA5 ver4.00 DATE 2005/06/08");
    EXPECT_EQ(View()->SendMessage(WM_CAD_GET_FILE_VERSION, 0, 0), kVersionOfBanner300);
    ASSERT_EQ(parts->GetCount(), 1);
    CStroke* square = parts->GetFirstStroke();
    EXPECT_EQ(square->GetProperty(1), 3);
    EXPECT_EQ(square->GetProperty(2), 50) << "the drawing scale follows the zoom";
    ExpectPoints(*static_cast<CLine*>(square), Points{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}});
}

// Damaged files beside good ones: each is listed under its name, a cell whose preview cannot be read
// stays black, a preview behind a banner shows; reading a damaged file throws the archive's exception
// and leaves the window at the version it would have after a good file.
TEST_F(LoadPartReadTest, DamagedFilesInTheFolder)
{
    const Bytes good = SquarePart(0x336699);
    const Bytes banner = archive_bytes::ShortText("ZELVA5 part") + good;
    struct File {
        const char* name;
        Bytes bytes;
        bool previewShows;
    };
    const std::vector<File> files = {
        {"a-good.ccp", good, true},
        {"b-banner.ccp", banner, true},
        {"c-garbage.ccp", Bytes{'h', 'e', 'l', 'l', 'o'}, false},
        {"d-empty.ccp", Bytes{}, false},
        {"e-picture-cut.ccp", Bytes(good.begin(), good.begin() + 30), false},
        {"f-entities-cut.ccp", Bytes(good.begin(), good.end() - 9), true},
        {"g-huge-banner.ccp", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false},
    };
    for (const File& file : files)
        Write(file.name, file.bytes);

    for (size_t first = 0; first < files.size(); first += 4) {
        CLoadPart dialog(View(), "部品", "ccp", PathOf(files[first].name));
        std::vector<CString> names;
        std::vector<unsigned> colours;
        int selected = -1;
        ui.Drive<CLoadPart>([&](CDialogUser& user) {
            selected = dialog.m_nSelect;
            names = Names(user);
            for (int cell = 0; cell < CLoadPart::kCells; ++cell)
                colours.push_back(CellColour(dialog, cell));
            user.Click(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.m_listFiles.GetCount(), (int)files.size());
        for (size_t i = first; i < files.size() && i < first + 4; ++i) {
            const int cell = (int)(i - 2 * dialog.m_nTopRow);
            ASSERT_GE(cell, 0);
            ASSERT_LT(cell, 4);
            SCOPED_TRACE(files[i].name);
            EXPECT_EQ(names[cell], files[i].name);
            unsigned want = files[i].previewShows ? 0x336699u : 0u;
            if ((int)i == selected)
                want = Inverted(want);
            EXPECT_EQ(colours[cell], want);
        }
    }

    for (const char* damaged : {"c-garbage.ccp", "d-empty.ccp", "e-picture-cut.ccp", "f-entities-cut.ccp"}) {
        SCOPED_TRACE(damaged);
        View()->m_log.Clear();
        EXPECT_THROW(Read(damaged, "100%", View()), CArchiveException);
        const std::vector<std::string> messages = ReadingMessages(*View());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), "version ZELVA5 ver4.00 DATE 2005/06/08");
        EXPECT_EQ(View()->SendMessage(WM_CAD_GET_FILE_VERSION, 0, 0), kVersionOfBanner300);
    }
}

// Bytes of no form, the same on every run.
Bytes Garbage(size_t size)
{
    std::mt19937 random(1998);
    Bytes bytes(size);
    for (BYTE& byte : bytes)
        byte = (BYTE)random();
    return bytes;
}

// A file of garbage and an empty file beside a good one, in a parts folder and in a pattern folder: the
// dialog opens on the good file without a word, leaves the neighbours' cells black under their names,
// and the good file reads. A damaged file chosen itself is refused with the archive's exception naming
// it, after the one box of the picture reader about it.
TEST_F(LoadPartReadTest, ADamagedNeighbourLeavesTheChosenFileReadable)
{
    for (const std::string ext : {"ccp", "hat"}) {
        SCOPED_TRACE(ext);
        std::filesystem::remove_all(folder.Folder());
        std::filesystem::create_directory(folder.Folder());
        Write("anchor." + ext, SquarePart(0x336699));
        Write("broken." + ext, Garbage(3000));
        Write("empty." + ext, Bytes{});

        CLoadPart dialog(View(), "部品", ext.c_str(), PathOf("anchor." + ext));
        std::vector<CString> names;
        std::vector<unsigned> colours;
        ui.Drive<CLoadPart>([&](CDialogUser& user) {
            names = Names(user);
            for (int cell = 0; cell < CLoadPart::kCells; ++cell)
                colours.push_back(CellColour(dialog, cell));
            user.Click(IDOK);
        });
        const size_t boxesBefore = ui.Boxes().size();
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(names, (std::vector<CString>{("anchor." + ext).c_str(), ("broken." + ext).c_str(),
                                               ("empty." + ext).c_str(), ""}));
        EXPECT_EQ(colours, (std::vector<unsigned>{Inverted(0x336699), 0, 0, 0}));
        OwnedList parts(dialog.CreateParts(View()));
        EXPECT_EQ(parts->GetCount(), 1);
        EXPECT_EQ(ui.Boxes().size(), boxesBefore) << "no box about the files beside the one chosen";

        const std::pair<const char*, const char*> damaged[] = {{"broken.", kDibInvalid}, {"empty.", kDibEndsInHeader}};
        for (const auto& [stem, refusal] : damaged) {
            const std::string name = stem + ext;
            SCOPED_TRACE(name);
            const size_t before = ui.Boxes().size();
            try {
                Read(name, "100%", View(), ext.c_str());
                ADD_FAILURE() << "a damaged file read";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_strFileName, PathOf(name).GetString());
            }
            ASSERT_EQ(ui.Boxes().size(), before + 1);
            EXPECT_EQ(ui.Boxes().back().text, refusal);
        }
    }
}

// A drawing that the zoom would carry beyond the numbers is refused as a file that cannot be read, at
// any zoom that does so; at 100% it reads as it is.
TEST_F(LoadPartReadTest, ADrawingTooLargeForTheZoomIsRefused)
{
    ObjectTags tags;
    Write("huge.ccp", OneColourPicture(0x808080) + Extent(0, 0, 1, 1) +
                          EntityList({tags.Line({{0, 0}, {1e308, -1e308}})}));
    for (const char* zoom : {"200%", "-250%", "1e300%"}) {
        SCOPED_TRACE(zoom);
        View()->m_log.Clear();
        EXPECT_THROW(Read("huge.ccp", zoom, View()), CArchiveException);
        EXPECT_EQ(View()->SendMessage(WM_CAD_GET_FILE_VERSION, 0, 0), kVersionOfBanner300);
    }
    OwnedList asItIs = Read("huge.ccp", "100%", View());
    ASSERT_EQ(asItIs->GetCount(), 1);
    ExpectPoints(*static_cast<CLine*>(asItIs->GetFirstStroke()), Points{{0, 0}, {1e308, -1e308}});
}

// With nothing selected there is no file to read: the file exception, and no version is announced.
TEST_F(LoadPartReadTest, NoFileToRead)
{
    CLoadPart dialog(View(), "部品", "ccp", PathOf("absent.ccp"));
    View()->m_log.Clear();
    EXPECT_THROW(dialog.CreateParts(View()), CFileException);
    EXPECT_TRUE(ReadingMessages(*View()).empty());
}

} // namespace
} // namespace load_part_test
