// CCom130Setting: the net parts library. Part files ("*.ccp") in the folder "RocknetParts" beside the host
// program are sorted into the nine part kinds by the type name their file name starts with; a file is
// read into a new block, the part, through the part file reader.
//
// File names are Shift-JIS strings here and UTF-8 on disk: a path is converted when a file or folder is
// opened, and a listed name back. A name that does not convert both ways keeps its bytes.
#include "slopeworks/nets/Com130Setting.h"

#include "core/entities/Block.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "core/operations/PatternFile.h"
#include "platform/base/Exception.h"
#include "platform/base/CurrentDirectory.h"
#include "platform/base/File.h"
#include "platform/window/Application.h"

#include <algorithm>
#include <vector>

CStringArray CCom130Setting::m_parts_name[kPartKinds];

namespace {

// The type name a part file's name starts with, by part kind.
const char* const kPartTypeNames[kPartKinds] = {"クロスクリップ", "クロスクリップ", "クロスクリップ", "グリップ", "グリップ",
                                                "アンカー",       "結合コイル",     "支柱",           "ターンバックル"};
constexpr char kPartExtension[] = ".ccp";
constexpr int kPartExtensionLength = 4;
constexpr char kPartsFolder[] = "RocknetParts";

bool ValidKind(int kind)
{
    return kind >= 0 && kind < kPartKinds;
}

// The path on disk of a Shift-JIS path.
CString DiskPath(const CString& path)
{
    const std::string utf8 = Utf8FromCp932(path.str());
    return Cp932FromUtf8(utf8) == path.str() ? CString(utf8) : path;
}

// The Shift-JIS name of a name read from disk.
CString ListedName(const std::string& name)
{
    const std::string cp932 = Cp932FromUtf8(name);
    return Utf8FromCp932(cp932) == name ? CString(cp932) : CString(name);
}

// True when the name's last characters are the part extension. Names are cut by characters, as the
// string searches them: after a lead byte, ".ccp" is the trail of a double-byte character and "ccp".
bool EndsWithPartExtension(const CString& name)
{
    const int at = name.GetLength() - kPartExtensionLength;
    return at >= 0 && name.Find(kPartExtension, at) == at;
}

// The same in any case of the extension, as the folder's listing takes part files.
bool HasPartExtension(const CString& name)
{
    CString lower = name;
    return EndsWithPartExtension(lower.MakeLower());
}

// The current folder, native; empty when it cannot be asked.
CString CurrentFolder()
{
    const DWORD needed = GetCurrentDirectory(0, nullptr);
    if (needed == 0)
        return CString();
    std::vector<char> buffer(needed + 1, '\0');
    if (GetCurrentDirectory((DWORD)buffer.size(), buffer.data()) == 0)
        return CString();
    return CString(buffer.data());
}

// The view's current layer; 0 without a view.
int ViewLayer()
{
    CWnd* view = GetViewPtr();
    return view ? (int)view->SendMessage(WM_CAD_GET_PROPERTY, 1, 0) : 0;
}

// The box of a block's source list; false for an empty list.
bool SourceBox(CBlock* block, CDPoint& low, CDPoint& high)
{
    CMyObList* source = block ? block->GetSourceList() : nullptr;
    if (source == nullptr || source->IsEmpty())
        return false;
    source->GetMinMax(&low, &high);
    return true;
}

} // namespace

const char* CCom130Setting::PartSuffix(int kind)
{
    switch (kind) {
    case kPartClipMain:
    case kPartGripMain: return "#MAIN";
    case kPartClipSub:
    case kPartGripSub: return "#SUB";
    case kPartClipEdge: return "#EXT";
    default: return "";
    }
}

CString CCom130Setting::GetPartsPath()
{
    return ListedName(AfxGetModuleFolder().str()) + kPartsFolder;
}

CString CCom130Setting::SeparatePartsName(CString name, int index)
{
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int separator = name.Find('#', start);
        if (separator < 0)
            return CString();
        start = separator + 1;
    }
    // The extension ends the file name, so only the last field carries it: a field before a separator
    // keeps a ".ccp" of its own, and the first field alone gives the kind whatever follows it.
    const int end = name.Find('#', start);
    if (end >= 0)
        return name.Mid(start, end - start);
    CString field = name.Mid(start);
    if (EndsWithPartExtension(field))
        field = field.Left(field.GetLength() - kPartExtensionLength);
    return field;
}

int CCom130Setting::GetPartsTypeFromName(CString name)
{
    const CString type = SeparatePartsName(name, 0);
    for (int kind = 0; kind < kPartKinds; ++kind) {
        if (type == kPartTypeNames[kind])
            return kind;
    }
    return -1;
}

void CCom130Setting::QueryPartsName()
{
    // 1. The folder's part files, listed from within it; the current folder is put back.
    std::vector<CString> names;
    const CString before = CurrentFolder();
    if (SetCurrentDirectory(DiskPath(GetPartsPath()))) {
        CFileFind find;
        BOOL more = find.FindFile();
        while (more) {
            more = find.FindNextFile();
            if (find.IsDirectory())
                continue;
            const CString name = ListedName(find.GetFileName().str());
            if (HasPartExtension(name))
                names.push_back(name);
        }
        find.Close();
        if (!before.IsEmpty())
            SetCurrentDirectory(before);
    }
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });

    // 2. Sorted into the kinds by their type names.
    for (CStringArray& list : m_parts_name)
        list.RemoveAll();
    for (const CString& name : names) {
        const int kind = GetPartsTypeFromName(name);
        if (kind >= 0)
            m_parts_name[kind].Add(name);
    }
    // 3. The cross clips serve kinds 1 and 2 too, the grips kind 4.
    m_parts_name[kPartClipSub].Append(m_parts_name[kPartClipMain]);
    m_parts_name[kPartClipEdge].Append(m_parts_name[kPartClipMain]);
    m_parts_name[kPartGripSub].Append(m_parts_name[kPartGripMain]);
}

CBlock* CCom130Setting::LoadPartBlock(const CString& path, const CString& name)
{
    CVect extent;
    OwnedList list;
    try {
        list.reset(ReadPartFileList(DiskPath(path), extent, nullptr));
    } catch (const CException&) {
        // Whatever follows is of the version the system writes again.
        AnnouncePartFileVersion(nullptr, kVersionBanner300);
        throw;
    }
    // The part is the file's first entity, a block; a file that starts with anything else holds no part.
    CStroke* first = list->GetFirstStroke();
    CBlock* part = nullptr;
    if (first != nullptr && first->GetStrokeType() == kStrokeBlock) {
        CDPoint zero(0.0, 0.0);
        part = static_cast<CBlock*>(first->Copy(&zero));
        part->SetProperty(kPropLayer, ViewLayer());
        part->SetEntName(name);
    }
    list.reset();
    AnnouncePartFileVersion(nullptr, kVersionBanner300);
    return part;
}

CBlock* CCom130Setting::CreateParts(int kind, int index)
{
    if (!ValidKind(kind) || index < 0)
        return nullptr;
    if (m_parts_name[kind].IsEmpty())
        QueryPartsName();
    if (index >= m_parts_name[kind].GetSize())
        return nullptr;
    const CString file = m_parts_name[kind][index];
    const CString name = file.Left(file.GetLength() - kPartExtensionLength) + PartSuffix(kind);
    return LoadPartBlock(GetPartsPath() + "/" + file, name);
}

CBlock* CCom130Setting::CreateParts2(int kind, CString spec, unsigned align, double rotation, double scale)
{
    if (!ValidKind(kind))
        return nullptr;
    CBlock* part = nullptr;
    if (spec.IsEmpty() || spec == "-") {
        // The kind's first file, turned, scaled and based as a named spec is.
        part = CreateParts(kind, 0);
    } else {
        CString rel = CString(kPartTypeNames[kind]) + "#" + spec;
        if (!EndsWithPartExtension(rel))
            rel += kPartExtension;
        const CString name = rel.Left(rel.GetLength() - kPartExtensionLength) + PartSuffix(kind);
        part = LoadPartBlock(GetPartsPath() + "/" + rel, name);
    }
    if (part == nullptr)
        return nullptr;
    part->m_dRotate = rotation;
    part->m_dScaleX = scale;
    part->m_dScaleY = scale;
    CDPoint low, high;
    if (SourceBox(part, low, high)) {
        const double x = (align & kAlignLeft) ? -low.x : (align & kAlignCentre) ? 0.0 : (align & kAlignRight) ? -high.x : 0.0;
        const double y = (align & kAlignBottom) ? -low.y : (align & kAlignMiddle) ? 0.0 : (align & kAlignTop) ? -high.y : 0.0;
        part->m_ptBase = CDPoint(x, y);
    }
    return part;
}

int CCom130Setting::PreparePartsSource()
{
    for (int kind = 0; kind < kPartKinds; ++kind) {
        delete m_partSource[kind];
        m_partSource[kind] = nullptr;
        m_partSource[kind] = CreateParts(kind, GetProfValue(2, m_patternId, kind));
        if (m_partSource[kind] == nullptr)
            return 0;
        m_partSource[kind]->SetScale(EntityScale());
    }
    return 1;
}

void CCom130Setting::ClearPartsSource()
{
    for (CBlock*& part : m_partSource) {
        delete part;
        part = nullptr;
    }
}

double CCom130Setting::GetPartWd(int kind, int useHeight, double) const
{
    if (!ValidKind(kind))
        return 0.0;
    CDPoint low, high;
    if (!SourceBox(m_partSource[kind], low, high))
        return 0.0;
    const double extent = useHeight ? high.y - low.y : high.x - low.x;
    return extent * PartSizeFactor(kind);
}
