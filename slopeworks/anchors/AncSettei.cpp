// CAncSettei: defaults, copies, the profile section "Anc_Settei" and the settings file "ancsystem.xml".
#include "slopeworks/anchors/AncSettei.h"

#include "core/ipc/Paths.h"
#include "core/ipc/XmlNode.h"
#include "platform/window/Application.h"

#include <algorithm>
#include <iterator>

namespace {

// Holds the anchor suite's settings and moves them between memory, the host application's profile
// and an XML file. The constructor sets the defaults through InitData; LoadSettei and WriteSettei
// both run through ExchangeProfile, whose single list of keys keeps reading and writing in step.
// WriteXmlAnc builds a node tree from the current fields, so LoadSettei has to run first if the
// file is to carry the stored settings.
constexpr int kAncCad1Default[kAncCad1Count] = {1, 1, 1, 1, 0, 0, 1};
constexpr int kAncCad2Default[kAncCad2Count] = {1, 1, 1, 1, 1, 0, 1};
constexpr int kAncCad3Default[kAncCad3Count] = {1, 1, 1, 1, 1, 1};
constexpr int kTypeCad1Default[kTypeCad1Count] = {1, 0, 0, 1};
constexpr int kTypeCad2Default[kTypeCad2Count] = {1, 1, 1, 1, 1, 1};

// One entry of the section: read with the default's value or written.
class ProfileEntries {
public:
    // The direction is fixed for the object's whole life, so a caller names each field once, and
    // Int and String either store the value or overwrite it. The fallback counts only when
    // reading.
    ProfileEntries(CWinApp* app, bool save) : m_app(app), m_save(save) {}

    void Int(const char* key, int& value, int fallback)
    {
        if (m_save)
            m_app->WriteProfileInt(kAncSetteiSection, key, value);
        else
            value = (int)m_app->GetProfileInt(kAncSetteiSection, key, fallback);
    }
    void String(const char* key, CString& value, const CString& fallback)
    {
        if (m_save)
            m_app->WriteProfileString(kAncSetteiSection, key, value);
        else
            value = m_app->GetProfileString(kAncSetteiSection, key, fallback);
    }
    // Elements under key + "_1", key + "_2", ...
    template <int N>
    void Ints(const char* key, int (&values)[N], const int (&fallback)[N])
    {
        // Keys count from 1 while the array counts from 0: ancCad1[0] is kept under ancCad1_1 and
        // ancCad1[6] under ancCad1_7. A switch inserted in the middle would shift stored values
        // onto the wrong elements.
        for (int i = 0; i < N; i++) {
            CString name;
            name.Format("%s_%d", key, i + 1);
            Int(name, values[i], fallback[i]);
        }
    }

private:
    CWinApp* m_app;
    bool m_save;
};

}  // namespace

CAncSettei::CAncSettei()
{
    // A virtual call in a constructor runs this class's InitData, not an override in a derived
    // class.
    InitData();
}

CAncSettei::~CAncSettei() = default;

void CAncSettei::InitData()
{
    useKind = 2;
    start_Num = 1;
    start_alpha = "A";
    start_iroha = "い";
    small = 0;
    katakana = 0;
    ancName = 0;
    yobina = " タイプ";
    eda = 1;
    hanTogo = 1;
    sakuTogo = 1;
    zissoku = 0;
    InitAncCadOut();
    InitAncTypeCadOut();
}

void CAncSettei::InitAncCadOut()
{
    std::copy(std::begin(kAncCad1Default), std::end(kAncCad1Default), ancCad1);
    std::copy(std::begin(kAncCad2Default), std::end(kAncCad2Default), ancCad2);
    std::copy(std::begin(kAncCad3Default), std::end(kAncCad3Default), ancCad3);
}

void CAncSettei::InitAncTypeCadOut()
{
    std::copy(std::begin(kTypeCad1Default), std::end(kTypeCad1Default), TypeCad1);
    std::copy(std::begin(kTypeCad2Default), std::end(kTypeCad2Default), TypeCad2);
}

CAncSettei* CAncSettei::Copy() const
{
    return new CAncSettei(*this);
}

void CAncSettei::Copy(const CAncSettei* from)
{
    // A null source leaves the settings as they are.
    if (from != nullptr && from != this)
        *this = *from;
}

void CAncSettei::ExchangeProfile(bool save)
{
    CWinApp* app = AfxGetApp();
    // Without an application object there is no profile to use: a load leaves the fields unchanged
    // and a save stores nothing.
    if (app == nullptr)
        return;
    // A freshly built object supplies the fallbacks, so the defaults are defined by InitData
    // alone. A missing key therefore resets its field rather than keeping the value it held before
    // the load.
    const CAncSettei defaults;
    ProfileEntries entries(app, save);
    entries.Int("useKind", useKind, defaults.useKind);
    entries.Int("start_Num", start_Num, defaults.start_Num);
    entries.String("start_alpha", start_alpha, defaults.start_alpha);
    entries.String("start_iroha", start_iroha, defaults.start_iroha);
    entries.Int("small", small, defaults.small);
    entries.Int("katakana", katakana, defaults.katakana);
    entries.Int("ancName", ancName, defaults.ancName);
    entries.String("yobina", yobina, defaults.yobina);
    entries.Int("eda", eda, defaults.eda);
    entries.Int("hanTogo", hanTogo, defaults.hanTogo);
    entries.Int("sakuTogo", sakuTogo, defaults.sakuTogo);
    entries.Ints("ancCad1", ancCad1, defaults.ancCad1);
    entries.Ints("ancCad2", ancCad2, defaults.ancCad2);
    entries.Ints("ancCad3", ancCad3, defaults.ancCad3);
    entries.Ints("TypeCad1", TypeCad1, defaults.TypeCad1);
    entries.Ints("TypeCad2", TypeCad2, defaults.TypeCad2);
    entries.Int("zissoku", zissoku, defaults.zissoku);
}

void CAncSettei::LoadSettei()
{
    ExchangeProfile(false);
}

void CAncSettei::WriteSettei()
{
    ExchangeProfile(true);
}

void CAncSettei::WriteXmlAnc()
{
    CXmlNode root(nullptr);
    WriteXmlHead(&root);
    WriteXmlInfo(&root);
    WriteXmlSuturyoku(&root);
    root.FileSave(_GetSystemFilePath() + kAncSystemFileName);
}

void CAncSettei::WriteXmlHead(CXmlNode* root)
{
    root->SetTag("ZELVA5_TO_VELDOR_SYSTEMDATA", 1);
    root->AddNodeData("FILE_VERSION", 1.0, "%.2lf");
}

void CAncSettei::WriteXmlInfo(CXmlNode* root)
{
    // Only the hole numbering fields and ancName go into this node; yobina, the branch and merge
    // flags, zissoku and the table switches are kept in the profile alone.
    CXmlNode* info = root->AddNodeTag("ANCSYSTEM_INFO");
    info->AddNodeData("useKind", useKind, "%d");
    info->AddNodeData("start_Num", start_Num, "%d");
    info->AddNodeData("start_alpha", start_alpha);
    info->AddNodeData("start_iroha", start_iroha);
    info->AddNodeData("small", small, "%d");
    info->AddNodeData("katakana", katakana, "%d");
    info->AddNodeData("ancName", ancName, "%d");
}

void CAncSettei::WriteXmlSuturyoku(CXmlNode* root)
{
}
