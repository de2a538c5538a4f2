// The message boxes a zelva-host run shows, printed one line each, and the ones that report a failure.
#include "host/program/RunMessages.h"

#include "commands/Com61.h"
#include "core/draw/Dib.h"
#include "host/HostFileErrors.h"
#include "host/program/ProgramDefaults.h"
#include "platform/base/Exception.h"
#include "platform/base/String.h"
#include "platform/dialogs/DialogTexts.h"
#include "slopeworks/anchors/Com120_CheckSheet.h"
#include "slopeworks/anchors/Com120_Dlg.h"
#include "slopeworks/area/Com100_Dlg.h"
#include "slopeworks/frames/Com106_Dlg3.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>

namespace {

// The reports of the libraries, by the first line of their text, that a file could not be saved or the
// check sheet could not be made: they come without an icon.
const char* const kFailureTexts[] = {kCheckSheetNoExcelMessage, kCheckSheetNoTemplateMessage,
                                     kCheckSheetWriteProtectedMessage, kCheckSheetFailedMessage};
// ... and those that end with a text after the file's path ("PATH の保存に失敗しました").
const char* const kFailureEndings[] = {kCom100SaveFailed};
// The refusals of a value typed into a dialog (its data exchange) or of values left out (the frame
// quantity input's OK), which come with the exclamation icon and keep the dialog open for another
// entry: "%1" and "%2" stand for the range's ends.
const char* const kValueRefusals[] = {DialogTexts::kEnterInteger, DialogTexts::kEnterNumber,
                                      DialogTexts::kIntegerRange, DialogTexts::kNumberRange, kWakuInputMissing};

// The reports of the libraries, by the first line of their text, that a file handed to them is of no
// form they read (the point file, the slope-area file, the anchor file, the picture at the head of a
// part file).
const char* const kFileRefusals[] = {kPointFileUnreadable, kCom100UnreadableFile, kAncFileWrongMessage,
                                     kAncFileUnreadMessage, kDibEndsInHeader, kDibEndsEarly, kDibInvalid};

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether text is the refusal, "%1" and "%2" matching any text.
bool IsRefusal(const std::string& text, const std::string& refusal)
{
    const std::size_t first = refusal.find("%1"), second = refusal.find("%2");
    if (first == std::string::npos || second == std::string::npos || second < first)
        return text == refusal;
    const std::string before = refusal.substr(0, first), between = refusal.substr(first + 2, second - first - 2),
                      after = refusal.substr(second + 2);
    return text.size() >= before.size() + between.size() + after.size() && text.compare(0, before.size(), before) == 0 &&
           EndsWith(text, after) &&
           text.find(between, before.size()) <= text.size() - after.size() - between.size();
}

const char* AnswerName(int answer)
{
    switch (answer) {
    case IDOK: return "ok";
    case IDCANCEL: return "cancel";
    case IDABORT: return "abort";
    case IDRETRY: return "retry";
    case IDIGNORE: return "ignore";
    case IDYES: return "yes";
    case IDNO: return "no";
    case IDTRYAGAIN: return "try again";
    case IDCONTINUE: return "continue";
    default: return "closed";
    }
}

// Whether two names of files name the same path, however each is spelled (relative or absolute, with
// "." and ".." in it).
bool NamesSameFile(const std::string& name, const std::string& other)
{
    std::error_code ignored;
    const std::filesystem::path first = std::filesystem::absolute(name, ignored).lexically_normal();
    const std::filesystem::path second = std::filesystem::absolute(other, ignored).lexically_normal();
    return first == second;
}

// The exception's own description; "" for none.
std::string DescriptionOf(const std::exception_ptr& failure)
{
    if (!failure)
        return "";
    try {
        std::rethrow_exception(failure);
    } catch (const CException& e) {
        return e.Describe();
    } catch (...) {
    }
    return "";
}

}  // namespace

std::string MessageBoxText(const MessageBoxRecord& box, const std::string& path)
{
    std::string text = box.text.GetString();
    // A file or archive exception the text describes in its own words is told in the host's, and one the
    // text leaves out (a report that the file could not be saved) is told after it.
    const std::string described = DescriptionOf(box.exception);
    const std::string hostWords = DescribeFileException(box.exception);
    const auto dropLineEnds = [&text] {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
    };
    if (!hostWords.empty() && !described.empty() && EndsWith(text, described)) {
        text = text.substr(0, text.size() - described.size()) + hostWords;
    } else if (!hostWords.empty()) {
        dropLineEnds();
        text += (text.empty() ? "" : "\n") + hostWords;
    }
    dropLineEnds();
    std::string line;
    bool first = true;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        if (path.empty() || part != path) {
            line += (first ? "" : " / ") + part;
            first = false;
        }
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return Utf8FromCp932(line);
}

std::string DescribeMessageBox(const MessageBoxRecord& box)
{
    return MessageBoxText(box) + " [" + AnswerName(box.answer) + "]";
}

std::string FileReadRefusal(const MessageBoxRecord& box, const std::string& path)
{
    if (box.exception) {
        std::string named;
        const char* cause = nullptr;
        try {
            std::rethrow_exception(box.exception);
        } catch (const CFileException& e) {
            named = e.m_strFileName;
            cause = DescribeFileFailure(e);
        } catch (const CArchiveException& e) {
            named = e.m_strFileName;
            cause = DescribeArchiveFailure(e);
        } catch (...) {
            return "";
        }
        // An exception about another file (one the command saves) is no refusal of this one. The class
        // library names a file as given or made absolute: the names are compared as absolute paths, and
        // the file is told as the script named it.
        return named.empty() || NamesSameFile(named, path) ? path + ": " + cause : "";
    }
    const std::string first = FirstLine(box.text.GetString());
    for (const char* refusal : kFileRefusals) {
        if (first == refusal)
            return path + ": cannot be read: " + MessageBoxText(box, path);
    }
    return "";
}

bool IsValueRefusal(const MessageBoxRecord& box)
{
    const std::string text = box.text.GetString();
    return std::any_of(std::begin(kValueRefusals), std::end(kValueRefusals),
                       [&text](const char* refusal) { return IsRefusal(text, refusal); });
}

bool ReportsFailure(const MessageBoxRecord& box)
{
    const std::string text = box.text.GetString();
    const UINT icon = box.type & MB_ICONMASK;
    if ((box.type & MB_TYPEMASK) == MB_OK && (icon == MB_ICONSTOP || icon == MB_ICONEXCLAMATION))
        return !IsValueRefusal(box);
    const std::string first = FirstLine(text);
    for (const char* failure : kFailureTexts) {
        if (first == failure)
            return true;
    }
    for (const char* ending : kFailureEndings) {
        if (EndsWith(first, ending))
            return true;
    }
    return false;
}

CRunMessageBoxes::CRunMessageBoxes(std::string script) : m_script(std::move(script))
{
    ClearMessageBoxLog();
}

void CRunMessageBoxes::Report(int line, std::size_t shown)
{
    std::vector<MessageBoxRecord> boxes = GetMessageBoxLog();
    ClearMessageBoxLog();
    if (boxes.size() > shown)
        boxes.resize(shown);
    const std::string where = line > 0 ? m_script + ":" + std::to_string(line) : m_script;
    for (const MessageBoxRecord& box : boxes) {
        const bool failure = ReportsFailure(box);
        m_failures += failure ? 1 : 0;
        std::fprintf(stderr, "%s: %s: %s: %s\n", kProgramName, where.c_str(), failure ? "failure" : "message",
                     DescribeMessageBox(box).c_str());
    }
}
