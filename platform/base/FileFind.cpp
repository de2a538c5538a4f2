// CFileFind: the entries of one folder whose names match a pattern, in name order.
#include "platform/base/FileHelpers.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

using namespace file_detail;

namespace {

int CharLength(const char* text)
{
    // A lead byte that ends the string counts as a single byte, so stepping by this length never
    // passes the terminator.
    return (IsDBCSLeadByte((BYTE)text[0]) && text[1] != '\0') ? 2 : 1;
}

char FoldCase(char ch)
{
    // Only ASCII letters are folded, whatever the locale; bytes from 0x80 up come back as they
    // are.
    return (ch >= 'a' && ch <= 'z') ? (char)(ch - 'a' + 'A') : ch;
}

// One character of the name against one literal character of the pattern.
bool SameChar(const char* name, int nameLength, const char* pattern, int patternLength)
{
    if (nameLength != patternLength)
        return false;
    if (nameLength == 1)
        return FoldCase(name[0]) == FoldCase(pattern[0]);
    // Compared byte for byte, since the second byte of a double-byte character can have the value
    // of an ASCII letter, and folding it would make different characters equal.
    return name[0] == pattern[0] && name[1] == pattern[1];
}

// '*' matches any run of characters and '?' exactly one; a double-byte character counts as one.
// Backtracks only to the last '*', so the time stays proportional to name x pattern.
bool MatchWildcards(const char* name, const char* pattern)
{
    // The pattern just after the last '*', and the place in the name where that '*' stops. For
    // "abcbd" against "*bd", 'a' fails and the star takes it; "b" matches but 'c' fails, so the
    // star takes "ab", then "abc", and "bd" matches the rest.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            while (*pattern == '*')
                ++pattern;
            starPattern = pattern;
            starName = name;
            continue;
        }
        int nameLength = CharLength(name);
        // A pattern used up before the name is a mismatch too and falls through to the retry
        // below.
        if (*pattern != '\0') {
            int patternLength = CharLength(pattern);
            if ((*pattern == '?' && patternLength == 1) || SameChar(name, nameLength, pattern, patternLength)) {
                name += nameLength;
                pattern += patternLength;
                continue;
            }
        }
        if (starPattern == nullptr)
            return false;
        // Let the last '*' swallow one more character and retry from there.
        starName += CharLength(starName);
        name = starName;
        pattern = starPattern;
    }
    // The name is used up, so what is left of the pattern may only be stars, which match nothing
    // at all.
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

// A pattern ending in ".*" also matches names without any extension, as "*.*" matches every name.
bool MatchFileName(const char* name, const std::string& pattern)
{
    if (MatchWildcards(name, pattern.c_str()))
        return true;
    size_t length = pattern.size();
    // For "README" against "*.*" the first match fails for want of a dot; without ".*" the pattern
    // is "*", which matches.
    if (length >= 2 && pattern.compare(length - 2, 2, ".*") == 0 && std::strchr(name, '.') == nullptr)
        return MatchWildcards(name, pattern.substr(0, length - 2).c_str());
    return false;
}

// Name order of the folder listing: ASCII letters compared without case, then bytes.
bool NameBefore(const std::string& a, const std::string& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Taken as unsigned, so that bytes from 0x80 up sort after ASCII. Folding is to upper
        // case, which puts '_' after the letters.
        BYTE ca = (BYTE)FoldCase(a[i]);
        BYTE cb = (BYTE)FoldCase(b[i]);
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names that differ only in case, such as "A.txt" and "a.txt", can share a folder; comparing
    // the bytes gives them a fixed order.
    return a < b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CFileFind

CFileFind::CFileFind() = default;

CFileFind::~CFileFind() = default;

void CFileFind::Close()
{
    m_root.clear();
    m_entries.clear();
    m_next = 0;
    m_current = -1;
}

BOOL CFileFind::FindFile(const char* pattern, DWORD)
{
    Close();
    std::string full = (pattern == nullptr || *pattern == '\0') ? std::string("*.*") : std::string(pattern);
    size_t slash = full.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string(".") : full.substr(0, slash == 0 ? 1 : slash);
    std::string namePattern = slash == std::string::npos ? full : full.substr(slash + 1);
    if (namePattern.empty())
        return FALSE;

    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir)
        return FALSE;
    // The root is absolute, as every path the layer returns.
    std::string root = AbsolutePath(folder.c_str());
    // A pattern without a folder searches ".", which must not show as a trailing "/." in the root.
    if (root.size() > 2 && root.compare(root.size() - 2, 2, "/.") == 0)
        root.erase(root.size() - 2);
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();

    std::vector<Entry> entries;
    while (struct dirent* item = ::readdir(dir.get())) {
        if (!MatchFileName(item->d_name, namePattern))
            continue;
        Entry entry;
        entry.name = item->d_name;
        std::string path = folder + "/" + entry.name;
        struct stat info;
        // stat describes a link's target; lstat steps in for a link whose target is gone. If both
        // fail, the entry is still listed, with size 0 and no attributes.
        if (::stat(path.c_str(), &info) == 0 || ::lstat(path.c_str(), &info) == 0) {
            entry.attribute = AttributeOf(info);
            entry.size = S_ISDIR(info.st_mode) ? 0 : (ULONGLONG)info.st_size;
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        return FALSE;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return NameBefore(a.name, b.name); });
    // Set only once something matched, so a failed search leaves the object as Close left it.
    m_root = root;
    m_entries = std::move(entries);
    return TRUE;
}

// FindFile selects no entry, so this must be called before the getters. With two entries the calls
// return TRUE, then FALSE, and the second entry is still to be read after that FALSE; a loop must
// use the entry before it tests the result.
BOOL CFileFind::FindNextFile()
{
    if (m_next >= (int)m_entries.size())
        return FALSE;
    m_current = m_next++;
    return m_next < (int)m_entries.size();
}

const CFileFind::Entry* CFileFind::Current() const
{
    // Null before the first FindNextFile and after Close; the getters then give empty strings, 0
    // or FALSE. The pointer holds only until the next FindFile or Close.
    if (m_current < 0 || m_current >= (int)m_entries.size())
        return nullptr;
    return &m_entries[m_current];
}

CString CFileFind::GetFileName() const
{
    const Entry* entry = Current();
    return entry ? CString(entry->name.c_str()) : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* entry = Current();
    if (entry == nullptr)
        return CString();
    // The root folder already ends in its slash; adding another would give "//name".
    std::string path = m_root == "/" ? "/" + entry->name : m_root + "/" + entry->name;
    return CString(path.c_str());
}

CString CFileFind::GetFileTitle() const
{
    const Entry* entry = Current();
    return entry ? CString(TitleOf(entry->name.c_str()).c_str()) : CString();
}

CString CFileFind::GetRoot() const
{
    return CString(m_root.c_str());
}

ULONGLONG CFileFind::GetLength() const
{
    const Entry* entry = Current();
    return entry ? entry->size : 0;
}

BOOL CFileFind::IsDirectory() const
{
    const Entry* entry = Current();
    return entry && (entry->attribute & CFile::directory) ? TRUE : FALSE;
}

// Patterns such as "*" and "*.*" also list "." and "..", so a caller that descends into folders
// must skip them or it will never finish.
BOOL CFileFind::IsDots() const
{
    const Entry* entry = Current();
    return entry && (entry->name == "." || entry->name == "..") ? TRUE : FALSE;
}

BOOL CFileFind::IsReadOnly() const
{
    const Entry* entry = Current();
    return entry && (entry->attribute & CFile::readOnly) ? TRUE : FALSE;
}
