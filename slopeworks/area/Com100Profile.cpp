// The slope area command's settings in the application profile: every setting it keeps from run to run
// (the statics, the six line types also as their profile strings, the two add checks), one entry each in
// the section "Com100_Settei", read before a run and written after it, so that they outlive the process.
#include "slopeworks/area/Com100.h"

#include "slopeworks/area/NumberText.h"

#include "platform/window/Application.h"

#include <climits>
#include <type_traits>

namespace {

// A whole-number setting and the values it may take; a profile entry outside them is not taken.
struct IntEntry {
    const char* key;
    int* value;
    int low;
    int high;
};

struct DoubleEntry {
    const char* key;
    double* value;
    double low;
    double high;
};

struct StringEntry {
    const char* key;
    CString* value;
};

// The ranges are those the settings dialogs let a user type or choose.
constexpr int kAnyIndex = INT_MAX;
constexpr int kLastLayer = 255;

const IntEntry kIntEntries[] = {
    {"Keta1_1", &CCom100::defKeta1[0], 0, 3},      {"Keta1_2", &CCom100::defKeta1[1], 0, 3},
    {"Keta1_3", &CCom100::defKeta1[2], 0, 3},      {"Keta1_4", &CCom100::defKeta1[3], 0, 3},
    {"Keta2_1", &CCom100::defKeta2[0], 0, 3},      {"Keta2_2", &CCom100::defKeta2[1], 0, 3},
    {"Keta2_3", &CCom100::defKeta2[2], 0, 3},      {"Keta2_4", &CCom100::defKeta2[3], 0, 3},
    {"Marume_1", &CCom100::defMarume[0], 0, 2},    {"Marume_2", &CCom100::defMarume[1], 0, 2},
    {"Marume_3", &CCom100::defMarume[2], 0, 2},    {"Marume_4", &CCom100::defMarume[3], 0, 2},
    {"5Tan_1", &CCom100::def5Tan[0], 0, 1},        {"5Tan_2", &CCom100::def5Tan[1], 0, 1},
    {"5Tan_3", &CCom100::def5Tan[2], 0, 1},        {"5Tan_4", &CCom100::def5Tan[3], 0, 1},
    {"KakkoOn1", &CCom100::defKakkoOn1, 0, 1},     {"KakkoDisp1", &CCom100::defKakkoDisp1, 0, 1},
    {"KakkoPos", &CCom100::defKakkoPos, 0, 2},     {"KakkoOn2", &CCom100::defKakkoOn2, 0, 1},
    {"KakkoDisp2", &CCom100::defKakkoDisp2, 0, 1}, {"KakkoDisp3", &CCom100::defKakkoDisp3, 0, 1},
    {"CellTytle", &CCom100::defCellTytle, 0, 5},   {"HyouTytleOn", &CCom100::defHyouTytleOn, 0, 1},
    {"CharSet", &CCom100::defCharSet, -1, 255},
    {"LType1", &CCom100::defLType1, -1, kAnyIndex}, {"LType2", &CCom100::defLType2, -1, kAnyIndex},
    {"LType3", &CCom100::defLType3, -1, kAnyIndex}, {"LType4", &CCom100::defLType4, -1, kAnyIndex},
    {"LType5", &CCom100::defLType5, -1, kAnyIndex}, {"LType6", &CCom100::defLType6, -1, kAnyIndex},
    {"LayerNum1", &CCom100::defLayerNum1, 0, kLastLayer}, {"LayerNum2", &CCom100::defLayerNum2, 0, kLastLayer},
    {"LayerNum3", &CCom100::defLayerNum3, 0, kLastLayer}, {"LayerNum4", &CCom100::defLayerNum4, 0, kLastLayer},
    {"LayerNum5", &CCom100::defLayerNum5, 0, kLastLayer}, {"LayerNum6", &CCom100::defLayerNum6, 0, kLastLayer},
    {"LayerNum7", &CCom100::defLayerNum7, 0, kLastLayer},
    {"MaxRow", &CCom100::defMaxRow, 1, 500},       {"CopyCtoA", &CCom100::defCopyCtoA, 0, 1},
};

const DoubleEntry kDoubleEntries[] = {
    {"BangouSize", &CCom100::defBangouSize, 2.0, 100.0}, {"ZuTextW", &CCom100::defZuTextW, 1.0, 100.0},
    {"ZuTextH", &CCom100::defZuTextH, 1.0, 100.0},       {"CellH", &CCom100::defCellH, 1.0, 100.0},
    {"CellW", &CCom100::defCellW, 1.0, 100.0},           {"StrH", &CCom100::defStrH, 1.0, 100.0},
    {"StrW", &CCom100::defStrW, 1.0, 100.0},
};

const StringEntry kFontEntry = {"Font", &CCom100::defFont};
const StringEntry kLineTypeEntries[] = {
    {"LTypeStr1", &CCom100::defLTypeStr1}, {"LTypeStr2", &CCom100::defLTypeStr2},
    {"LTypeStr3", &CCom100::defLTypeStr3}, {"LTypeStr4", &CCom100::defLTypeStr4},
    {"LTypeStr5", &CCom100::defLTypeStr5}, {"LTypeStr6", &CCom100::defLTypeStr6},
};

constexpr const char* kAddDrawingKey = "AddDrawing";
constexpr const char* kAddTableKey = "AddTable";

// The entry's text; empty when the profile has none.
CString Entry(CWinApp& app, const char* key)
{
    return app.GetProfileString(kCom100ProfileSection, key, "");
}

// A number within [low, high] that is the whole text of the entry, else false.
template <class T>
bool ParseWithin(const CString& text, T low, T high, T& out)
{
    T value{};
    bool parsed = false;
    if constexpr (std::is_same_v<T, int>)
        parsed = ParseWholeNumber(text.GetString(), value);
    else
        parsed = ParseFiniteNumber(text.GetString(), value);
    if (!parsed || value < low || value > high)
        return false;
    out = value;
    return true;
}

void ReadInt(CWinApp& app, const char* key, int low, int high, int& value)
{
    int read = 0;
    if (ParseWithin(Entry(app, key), low, high, read))
        value = read;
}

void WriteInt(CWinApp& app, const char* key, int value)
{
    app.WriteProfileInt(kCom100ProfileSection, key, value);
}

// A string entry that is there and not empty replaces the setting.
bool ReadString(CWinApp& app, const StringEntry& entry)
{
    const CString text = Entry(app, entry.key);
    if (text.IsEmpty())
        return false;
    *entry.value = text;
    return true;
}

void WriteString(CWinApp& app, const StringEntry& entry)
{
    if (!entry.value->IsEmpty())
        app.WriteProfileString(kCom100ProfileSection, entry.key, *entry.value);
}

} // namespace

void CCom100::ReadProfile(CLTypeArray* types, Com100AddChecks* checks)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    for (const IntEntry& entry : kIntEntries)
        ReadInt(*app, entry.key, entry.low, entry.high, *entry.value);
    for (const DoubleEntry& entry : kDoubleEntries) {
        double read = 0.0;
        if (ParseWithin(Entry(*app, entry.key), entry.low, entry.high, read))
            *entry.value = read;
    }
    ReadString(*app, kFontEntry);
    bool lineTypes = false;
    for (const StringEntry& entry : kLineTypeEntries)
        lineTypes = ReadString(*app, entry) || lineTypes;
    // The strings name the line types themselves; the indices of another drawing's table may not.
    if (lineTypes && types != nullptr)
        RestoreCom100Linetypes(types);
    if (checks != nullptr) {
        ReadInt(*app, kAddDrawingKey, 0, 1, checks->drawing);
        ReadInt(*app, kAddTableKey, 0, 1, checks->table);
    }
}

void CCom100::WriteProfile(const Com100AddChecks& checks)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    for (const IntEntry& entry : kIntEntries)
        WriteInt(*app, entry.key, *entry.value);
    for (const DoubleEntry& entry : kDoubleEntries) {
        CString text;
        text.Format("%.17g", *entry.value);
        app->WriteProfileString(kCom100ProfileSection, entry.key, text);
    }
    WriteString(*app, kFontEntry);
    for (const StringEntry& entry : kLineTypeEntries)
        WriteString(*app, entry);
    WriteInt(*app, kAddDrawingKey, checks.drawing);
    WriteInt(*app, kAddTableKey, checks.table);
}
