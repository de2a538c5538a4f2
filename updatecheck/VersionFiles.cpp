// The update checker's files and version texts.
#include "updatecheck/VersionFiles.h"

#include "updatecheck/FileReader.h"
#include "updatecheck/JsonFields.h"
#include "updatecheck/ReviskoConfig.h"

#include "platform/window/Application.h"

#include <climits>
#include <sys/stat.h>

namespace {

bool IsScanfSpace(WCHAR c) { return c == u' ' || (c >= 9 && c <= 13); }

// One "%d" conversion of sscanf at pos: blanks, an optional sign, at least one digit. Values beyond
// the range of int are clamped.
bool ScanInt(const CStringW& text, int& pos, int& value)
{
    const int length = text.GetLength();
    while (pos < length && IsScanfSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < length && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos >= length || text[pos] < u'0' || text[pos] > u'9')
        return false;
    long long magnitude = 0;
    for (; pos < length && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
        if (magnitude <= (long long)INT_MAX + 1)
            magnitude = magnitude * 10 + (text[pos] - u'0');
    }
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        signedValue = INT_MAX;
    if (signedValue < INT_MIN)
        signedValue = INT_MIN;
    value = (int)signedValue;
    return true;
}

CStringW InExeDir(const char16_t* fileName)
{
    return GetExeDir() + u"/" + fileName;
}

} // namespace

CStringW GetExeDir()
{
    // The layer keeps the module's file as a native path (UTF-8 bytes on Linux); its folder ends in "/".
    std::string folder = AfxGetModuleFolder().str();
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return CStringW::FromUtf8(folder);
}

bool FileExists(const CStringW& path)
{
    struct stat info;
    if (stat(path.ToUtf8().c_str(), &info) != 0)
        return false;
    return !S_ISDIR(info.st_mode);
}

CStringW GetIniPath()
{
    return InExeDir(Revisko::kIniFileName);
}

bool ParseVersion(const CStringW& text, int& major, int& minor)
{
    int pos = 0;
    int first = 0, second = 0;
    if (!ScanInt(text, pos, first))
        return false;
    major = first;
    if (pos >= text.GetLength() || text[pos] != u'.')
        return false;
    ++pos;
    if (!ScanInt(text, pos, second))
        return false;
    minor = second;
    return true;
}

bool IsNewerVersion(const CStringW& localVer, const CStringW& serverVer)
{
    int localMajor = 0, localMinor = 0, serverMajor = 0, serverMinor = 0;
    if (!ParseVersion(localVer, localMajor, localMinor) || !ParseVersion(serverVer, serverMajor, serverMinor))
        return false;
    if (localMajor != serverMajor)
        return localMajor < serverMajor;
    return localMinor < serverMinor;
}

bool ReadLocalVersion(UpdateInfo& local, const CStringW& tag, const CStringW& path)
{
    KLib::FileReader file;
    if (!file.Open(path.IsEmpty() ? InExeDir(Revisko::kVersionFileName) : path))
        return false;
    JsonReader reader(&file);
    reader.NextToken(); // the outer begin of object

    // Find the "softdata" entry whose tag is ours.
    for (;;) {
        if (!reader.FindKey(u"softdata"))
            return false;
        reader.NextToken(); // the begin of the entry
        if (!reader.FindKey(u"tag"))
            return false;
        if (reader.NextToken().text == tag)
            break;
    }

    // From the matching tag on, the last "softname", "ver" and "url" read win; a version that is no
    // "major.minor" ends the reading.
    auto versionReads = [&local](const CStringW* value) {
        int major = 0, minor = 0;
        return value != &local.ver || ParseVersion(local.ver, major, minor);
    };
    if (!ReadJsonFields(reader, {{u"softname", &local.softname}, {u"ver", &local.ver}, {u"url", &local.url}},
                        versionReads))
        return false;
    return !local.ver.IsEmpty() && !local.url.IsEmpty();
}
