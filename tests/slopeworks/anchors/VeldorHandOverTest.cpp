// The hand-over to the anchor design program through the anchor dialog's button "VELDORにデータを転送し
// 数量計算書を作成": the exchange file byte for byte against hand-written files, and against the peer that
// plays the program in a process of its own: started with the exchange switch when none runs, told
// through its mail slot when one runs, refused when two run; the type limit, the path with a blank, the
// empty path, the command line and the exchange path at and beyond their limits.
#include "tests/slopeworks/anchors/VeldorPeerFixture.h"


#include <gtest/gtest.h>

namespace {

// The grid's material and lengths of two-types.xml.
void SetMaterial(CAncArray& grid)
{
    grid.m_dYotyou = 1.25;
    grid.m_dAncTai = 3.0;
    grid.m_dKajyuu = 300.0;
    grid.m_nSakukoukei = 135;
    grid.m_strKouzai = "PC鋼より線";
    grid.m_strKouhou = "工法A";
    grid.m_strKikaku = "規格1";
    grid.m_strYobina = "E5-4";
}

CAncType* NewType(const char* name, int count, double han, std::vector<double> soils, double length = 10.0)
{
    auto* type = new CAncType;
    type->m_dAncLen = length;
    type->m_strTypeName = name;
    type->m_nNum = count;
    type->m_dHan = han;
    for (int i = 0; i < SOIL_COUNT; i++)
        type->m_dSoil[i] = soils[(size_t)i];
    return type;
}

// The two types of two-types.xml in the order the type page keeps them (the longer first), and a totals
// record that must not be written.
void SetTwoTypes(CAncTypeArray& types)
{
    types.RemoveAllType();
    types.Add(NewType("A&B<1> タイプ", 4, 0.5, {5.0, 1.2, ANC_NODATA, 0.0, 3.0}, 14.0));
    types.Add(NewType("12.5m タイプ", 2, 0.3, {8.5, 0.0, 0.0, 0.0, 0.0}, 12.5));
    types.m_total.m_nNum = 6;
    types.m_total.m_dHan = 0.8;
}

// count types named T1, T2, ...
void SetManyTypes(CAncTypeArray& types, int count)
{
    types.RemoveAllType();
    for (int i = 1; i <= count; i++)
        types.Add(NewType(("T" + std::to_string(i)).c_str(), 1, 0.5, {1.0, 0.0, 0.0, 0.0, 0.0}));
}

class VeldorHandOverTest : public VeldorPeerFixture {
protected:
    // The anchor dialog opened on the type page, its button pressed, the dialog cancelled. The grid holds
    // no anchors, so the types given are the ones handed over.
    void PressHandOver()
    {
        m_ui.Drive(IDD_COM120, [](CDialogUser& user) {
            EXPECT_TRUE(user.Click(IDC_COM120_VELDOR));
            user.Click(IDCANCEL);
        });
        CCom120_Dlg dialog(nullptr);
        dialog.SetAncData(&CCom120::m_anchor, &CCom120::m_ancType, &CCom120::m_ancSettei, kCom120PageType);
        dialog.DoModal();
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const CString& text : m_ui.BoxTexts())
            texts.push_back(text.GetString());
        return texts;
    }
};

TEST_F(VeldorHandOverTest, TheExchangeFileIsWrittenByteForByte)
{
    const struct {
        const char* name;
        std::function<void()> data;
        const char* fixture;
    } cases[] = {
        {"material and two types",
         [] {
             SetMaterial(CCom120::m_anchor);
             SetTwoTypes(CCom120::m_ancType);
         },
         "two-types.xml"},
        {"everything unset, no types", [] {}, "unset.xml"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ResetStatics();
        entry.data();
        CCom120_Dlg dialog(nullptr);
        dialog.SetAncData(&CCom120::m_anchor, &CCom120::m_ancType, &CCom120::m_ancSettei, 0);
        dialog.WriteXmlAnc((m_folder.string() + "/").c_str());
        EXPECT_EQ(ReadBytes(m_folder / "tmpZL5.xml"), Fixture(entry.fixture));
    }
}

// No program runs: the file goes into the program's folder and the program starts with the exchange
// switch; it finds the file there. A folder with a blank names the program whole.
TEST_F(VeldorHandOverTest, WithNoProgramRunningTheProgramStartsOnTheFile)
{
    for (const char* folder : {"Veldor", "Program Files/Veldor 9"}) {
        SCOPED_TRACE(folder);
        fs::remove(m_record);
        SetMaterial(CCom120::m_anchor);
        SetTwoTypes(CCom120::m_ancType);
        const fs::path program = InstallProgram(folder);
        PressHandOver();
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(ReadBytes(program.parent_path() / "tmpZL5.xml"), Fixture("two-types.xml"));
        ASSERT_TRUE(WaitFor([&] { return Recorded("copy 1 " + (program.parent_path() / "tmpZL5.xml").string()); }));
        EXPECT_EQ(Record().front(), "command-line /ZELVA5");
        EXPECT_EQ(Copy(1), Fixture("two-types.xml"));
        OwnProcessSnapshot::EndOwnProcesses();
    }
}

// 100 types go ahead; 101 are refused before anything is written or started.
TEST_F(VeldorHandOverTest, MoreThanAHundredTypesAreRefusedBeforeAnythingIsWritten)
{
    const fs::path program = InstallProgram("Veldor");
    const fs::path file = program.parent_path() / "tmpZL5.xml";
    for (int count : {100, 101}) {
        SCOPED_TRACE(count);
        fs::remove(file);
        fs::remove(m_record);
        SetManyTypes(CCom120::m_ancType, count);
        const std::size_t before = m_ui.Boxes().size();
        PressHandOver();
        if (count == 100) {
            EXPECT_EQ(m_ui.Boxes().size(), before);
            EXPECT_TRUE(fs::exists(file));
            EXPECT_TRUE(WaitFor([&] { return Recorded("copy 1 " + file.string()); }));
            OwnProcessSnapshot::EndOwnProcesses();
        } else {
            ASSERT_EQ(m_ui.Boxes().size(), before + 1);
            EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), kVeldorTooManyTypesMessage);
            EXPECT_FALSE(fs::exists(file));
            EXPECT_TRUE(OwnProcessSnapshot::Named("VELDOR").empty());
            EXPECT_FALSE(fs::exists(m_record));
        }
    }
}

// A start that cannot be made writes the file all the same and says so: an empty path (the file goes into
// the current folder), and a command line of 256 bytes, which is refused whole rather than cut; 255 bytes
// still start the program.
TEST_F(VeldorHandOverTest, AStartThatCannotBeMadeWritesTheFileAndSaysSo)
{
    const std::string quoteAndSwitch = std::string("\"\"") + kVeldorStartSwitch;
    const auto programOfLine = [&](std::size_t lineBytes) {
        // Folders of 50-byte names below the test's folder, then "VELDOR", padded to the length wanted.
        const std::size_t pathBytes = lineBytes - quoteAndSwitch.size();
        fs::path dir = m_folder;
        while (dir.string().size() + 60 <= pathBytes)
            dir /= std::string(50, 'd');
        const std::size_t rest = pathBytes - dir.string().size() - 1 - 6 - 1;
        dir /= std::string(rest, 'e');
        fs::create_directories(dir);
        const fs::path program = dir / "VELDOR";
        if (!fs::exists(fs::symlink_status(program)))
            fs::create_symlink(ZELVA_VELDOR_PEER, program);
        EXPECT_EQ(program.string().size(), pathBytes);
        return program;
    };
    const struct {
        const char* name;
        std::size_t lineBytes;   // 0: an empty path
        bool starts;
    } cases[] = {
        {"empty path", 0, false},
        {"255 bytes", 255, true},
        {"256 bytes", 256, false},
    };
    const fs::path current = fs::current_path();
    fs::current_path(m_folder);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        fs::remove(m_record);
        SetMaterial(CCom120::m_anchor);
        SetTwoTypes(CCom120::m_ancType);
        fs::path file = m_folder / "tmpZL5.xml";
        if (entry.lineBytes == 0) {
            SetProgramPath("");
        } else {
            const fs::path program = programOfLine(entry.lineBytes);
            SetProgramPath(program.string());
            file = program.parent_path() / "tmpZL5.xml";
        }
        fs::remove(file);
        const std::size_t before = m_ui.Boxes().size();
        PressHandOver();
        EXPECT_EQ(ReadBytes(file), Fixture("two-types.xml"));
        if (entry.starts) {
            EXPECT_EQ(m_ui.Boxes().size(), before);
            EXPECT_TRUE(WaitFor([&] { return Recorded("command-line /ZELVA5"); }));
            OwnProcessSnapshot::EndOwnProcesses();
        } else {
            ASSERT_EQ(m_ui.Boxes().size(), before + 1);
            EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), kVeldorStartFailedMessage);
            EXPECT_TRUE(OwnProcessSnapshot::Named("VELDOR").empty());
        }
    }
    fs::current_path(current);
}

// One program runs: it is told through its mail slot where the file lies and reads it; an exchange path
// of 177 bytes does not fit the message, so the program is told nothing and the user is asked to open
// its screen. Two programs running are refused before anything is written.
TEST_F(VeldorHandOverTest, ARunningProgramIsToldThroughItsMailSlot)
{
    const auto folderOfPath = [&](std::size_t pathBytes) {
        // The folder (with its separator) and "tmpZL5.xml" make the exchange path.
        const std::size_t folderBytes = pathBytes - 10;
        fs::path dir = m_folder / std::string(folderBytes - m_folder.string().size() - 2, 'f');
        EXPECT_EQ(dir.string().size() + 1, folderBytes);
        return dir;
    };
    const struct {
        const char* name;
        std::size_t pathBytes;   // the exchange path (0: a short one)
        bool told;
    } cases[] = {
        {"short path", 0, true},
        {"176 bytes", 176, true},
        {"177 bytes", 177, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        fs::remove(m_record);
        SetMaterial(CCom120::m_anchor);
        SetTwoTypes(CCom120::m_ancType);
        const fs::path dir = entry.pathBytes ? folderOfPath(entry.pathBytes) : m_folder / "Veldor";
        const fs::path program = InstallProgram(fs::relative(dir, m_folder).string());
        const fs::path file = dir / "tmpZL5.xml";
        StartPeer(program);
        const std::size_t before = m_ui.Boxes().size();
        PressHandOver();
        EXPECT_EQ(ReadBytes(file), Fixture("two-types.xml"));
        if (entry.told) {
            EXPECT_EQ(m_ui.Boxes().size(), before);
            ASSERT_TRUE(WaitFor([&] { return Recorded("copy 1 " + file.string()); }));
            EXPECT_TRUE(Recorded("mail ZELVA5_XML " + file.string()));
            EXPECT_EQ(Copy(1), Fixture("two-types.xml"));
        } else {
            ASSERT_EQ(m_ui.Boxes().size(), before + 1);
            EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), kVeldorMailFailedMessage);
        }
        // Either way the running program is the only one: nothing was started.
        EXPECT_EQ(OwnProcessSnapshot::Named("VELDOR").size(), 1u);
        OwnProcessSnapshot::EndOwnProcesses();
        fs::remove_all(dir);
    }
}

TEST_F(VeldorHandOverTest, TwoRunningProgramsAreRefused)
{
    SetMaterial(CCom120::m_anchor);
    SetTwoTypes(CCom120::m_ancType);
    const fs::path program = InstallProgram("Veldor");
    StartPeer(program);
    StartPeer(program);
    ASSERT_TRUE(WaitFor([] { return OwnProcessSnapshot::Named("VELDOR").size() == 2; }));
    PressHandOver();
    EXPECT_EQ(Boxes(), std::vector<std::string>{kVeldorTwoRunningMessage});
    EXPECT_FALSE(fs::exists(program.parent_path() / "tmpZL5.xml"));
    EXPECT_EQ(OwnProcessSnapshot::Named("VELDOR").size(), 2u);
}

} // namespace
