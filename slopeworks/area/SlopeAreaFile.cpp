// The slope-area file: its writer (the site as text, replaced whole on disk) and its reader, a loop over
// keyword lines that fills a new array and refuses a line it cannot take instead of guessing.
#include "slopeworks/area/SlopeAreaFile.h"

#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/NumberText.h"
#include "slopeworks/shared/NoValue.h"

#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/ReplacementFile.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kLineEnd = "\r\n";

// A direction other than left is written as R, and the reader likewise takes a letter other than L
// as right.
char DirectionLetter(int direction)
{
    return direction == kTriangleLeft ? 'L' : 'R';
}

char StepLetter(int step)
{
    return step == kStepUp ? 'U' : step == kStepDown ? 'D' : 'N';
}

// D stands for the trapezoid here but for a step down in the column before, so the three letters
// can be told apart only by their order.
char ShapeLetter(int shape)
{
    return shape == kShapeTrapezoid ? 'D' : 'S';
}

void AppendLine(std::string& text, const std::string& line)
{
    text += line;
    text += kLineEnd;
}

// The order of the lines matters to FileReader: the values before BLOCKSIZE are collected first,
// BLOCKSIZE opens the block with them, and POINTSIZE closes it.
void AppendBlock(std::string& text, const CTriangleBlock& block)
{
    AppendLine(text, std::string(" BLOCKNAME ") + block.m_Name.GetString());
    // The angle is held in radians and written in degrees to three decimals: kPi / 2 becomes
    // 90.000.
    AppendLine(text, FormatString(" BLOCKANGLE %8.3lf", NormalizeAngle(block.m_Angle) / kPi * 180.0));
    AppendLine(text, FormatString(" BHEADFLAG %d", block.m_HeadFlag));
    AppendLine(text, FormatString(" BLOCKHEAD %d", block.m_Head));
    AppendLine(text, FormatString(" BLOCKGROUP %d", block.m_Group));
    AppendLine(text, FormatString(" BLOCKNUMSYMBOLCODE %d", block.m_NumSymbolCode));
    AppendLine(text, FormatString(" BLOCKNUMMOJICODE %d", block.m_NumMojiCode));
    AppendLine(text, FormatString(" BLOCKINPUTMODE %d", block.m_InputMode));
    const int count = (int)block.GetSize();
    AppendLine(text, FormatString(" BLOCKSIZE %d", count));
    for (int i = 0; i < count; ++i) {
        const CTriangle* t = block.GetTriangle(i);
        // Triangles are numbered on from the block's head, so a head of 5 gives 5, 6, 7. The sum
        // is made in long long because it could pass the int range before the cast.
        AppendLine(text, FormatString("  %3d %8.3lf %8.3lf %8.3lf %8.3lf %8.3lf %8.3lf %c %c %c",
                                      (int)((long long)block.m_Head + i), t->m_A, t->m_B, t->m_C, t->m_KakkoA,
                                      t->m_KakkoB, t->m_KakkoC, DirectionLetter(t->m_Direction),
                                      StepLetter(t->m_Step), ShapeLetter(t->m_Shape)));
    }
    const int points = block.GetPointCount();
    // Written for a block without points as well, since this line is what closes the block when
    // the file is read.
    AppendLine(text, FormatString(" POINTSIZE %d", points));
    for (int i = 0; i < points; ++i) {
        const CSurveyPoint& p = block.m_Points[i];
        AppendLine(text, FormatString("  %8.3lf %8.3lf %8.3lf", p.x, p.y, p.z));
    }
}

// ---- Reading ----------------------------------------------------------------------------------------

// What a refused file lacked, as the refusal message says it.
constexpr const char* kExpectOpen = "ファイルが開けません。";
constexpr const char* kExpectKeyword = "法面ﾌｧｲﾙのキーワード (GBNAME, BLOCKSIZE など) がありません。";
constexpr const char* kExpectScale = "1～10000 の縮尺が必要です。";
constexpr const char* kExpectAngle = "角度 (度) が必要です。";
constexpr const char* kExpectWholeNumber = "整数が必要です。";
constexpr const char* kExpectTriangleCount = "続く行の数を超えない三角形の数が必要です。";
constexpr const char* kExpectTriangleNumbers = "三角形の番号が整数の範囲を超えています。";
// The 200 in this text repeats kSlopeAreaMaxPoints and has to be changed along with it.
constexpr const char* kExpectPointCount = "続く行の数を超えない 0～200 の点の数が必要です。";
constexpr const char* kExpectTriangleLine = "三角形の行 (番号, 長さ 6 つ, 方向, 段差, 形状) が必要です。";
constexpr const char* kExpectGridSides = "表に入る辺長 (A, C は 0 以上, B は 0.001 以上) が必要です。";
constexpr const char* kExpectPointLine = "点の行 (x, y, z) が必要です。";

// The carriage return counts as a blank, so the last word of a CR LF line does not carry it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A run of blanks separates words once, and a blank line gives no words. The words are views into
// the line and are good only as long as the text behind it lives.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The value of a name line: the rest of the line after its keyword and one blank, without the carriage
// return of its line end, blanks and all.
std::string_view NameValue(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Only one blank after the keyword goes, because further ones belong to the name: " BLOCKNAME
    // A 1" gives " A 1". A keyword standing alone gives an empty name.
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    while (i < line.size() && !IsBlank(line[i]))
        ++i;
    if (i < line.size())
        ++i;
    return line.substr(i);
}

// The lines of the file, without their line feeds (a carriage return before one is a blank).
std::vector<std::string_view> Lines(std::string_view all)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A line feed at the very end opens no further line: "a", LF, "b", LF gives two lines, as does
    // the same text without the last LF. Empty lines in between are kept, so positions match the
    // line numbers reported.
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The values a block takes from the lines before its BLOCKSIZE or POINTSIZE; kept from block to block.
struct PendingBlock {
    // The starting values stand for a file that leaves the keyword out.
    CString name;
    double angle = 0.0;
    int head = 1;
    int headFlag = 1;
    int group = -1;
    int symbol = kNumSymbolCircle;
    int moji = kNumMojiDigits;
    int inputMode = 0;

    // The name is not handed over here: OpenBlock gives it to the block's constructor, so this can
    // be called again on an open block without renaming it.
    void GiveTo(CTriangleBlock& block) const
    {
        block.m_Angle = angle;
        block.m_Head = head;
        block.m_HeadFlag = headFlag;
        block.m_Group = group;
        block.m_NumSymbolCode = symbol;
        block.m_NumMojiCode = moji;
        block.m_InputMode = inputMode;
    }
};

// Reads the file in one pass with m_next as the shared place in it. Read takes a line and passes
// it to ReadKeyword, which stores a value, or hands over to ReadTriangles or ReadPoints for the
// rows that follow; these move m_next past their rows. A refusal records its line and text once,
// and the callers only pass the failure up.
class FileReader {
public:
    FileReader(std::string bytes, CBlockArray& into, SlopeAreaFileRead& result)
        : m_bytes(std::move(bytes)), m_lines(Lines(m_bytes)), m_into(into), m_result(result)
    {
    }

    bool Read()
    {
        bool keyword = false;
        while (m_next < m_lines.size()) {
            // Moved on before the keyword is handled, so that m_next already stands at the first
            // line after it, which the count checks and the row loops build on.
            const size_t index = m_next++;
            const std::vector<std::string_view> words = Words(m_lines[index]);
            if (words.empty())
                continue;
            const int known = ReadKeyword(words, m_lines[index], (int)index + 1);
            if (known < 0)
                return false;
            keyword = keyword || known == 1;
        }
        if (!keyword)
            return Refuse(0, kExpectKeyword);
        return true;
    }

private:
    bool Refuse(int line, const char* expected)
    {
        m_result.line = line;
        m_result.expected = expected;
        return false;
    }
    // The same inside ReadKeyword.
    int Refused(int line, const char* expected)
    {
        Refuse(line, expected);
        return -1;
    }

    // 1 for a keyword of the format, 0 for a line skipped, -1 for a refusal.
    int ReadKeyword(const std::vector<std::string_view>& words, std::string_view text, int line)
    {
        const std::string_view key = words[0];
        const std::string_view value = words.size() > 1 ? words[1] : std::string_view();
        const bool hasValue = words.size() > 1;
        // Fails for a keyword without a value, and leaves out as it was whenever it fails.
        auto number = [&](int& out) { return hasValue && ParseWholeNumber(value, out); };
        if (key == "GBNAME") {
            m_into.m_SiteName = CString(std::string(NameValue(text)).c_str());
            m_result.hasName = true;
        } else if (key == "GBSCALE") {
            double scale = 0.0;
            // A scale the settings dialog would refuse is refused here too: one below 0.0000005 was
            // saved as 0.000000, which no read takes.
            if (!hasValue || !ParseFiniteNumber(value, scale) || !(scale >= kMinSiteScale && scale <= kMaxSiteScale))
                return Refused(line, kExpectScale);
            m_into.m_Scale = scale;
            m_result.hasScale = true;
        } else if (key == "BLOCKNAME") {
            // Waits here for the next block to be opened; a later block without a BLOCKNAME of its
            // own gets the same name.
            m_pending.name = CString(std::string(NameValue(text)).c_str());
        } else if (key == "BLOCKANGLE") {
            double degrees = 0.0;
            if (!hasValue || !ParseFiniteNumber(value, degrees))
                return Refused(line, kExpectAngle);
            m_pending.angle = degrees / 180.0 * kPi;
        } else if (key == "BLOCKHEAD" || key == "BHEADFLAG" || key == "BLOCKGROUP" || key == "BLOCKNUMSYMBOLCODE" ||
                   key == "BLOCKNUMMOJICODE" || key == "BLOCKINPUTMODE") {
            // The branch lets in six keywords, so the last choice can only be BLOCKINPUTMODE.
            int& target = key == "BLOCKHEAD"            ? m_pending.head
                          : key == "BHEADFLAG"          ? m_pending.headFlag
                          : key == "BLOCKGROUP"         ? m_pending.group
                          : key == "BLOCKNUMSYMBOLCODE" ? m_pending.symbol
                          : key == "BLOCKNUMMOJICODE"   ? m_pending.moji
                                                        : m_pending.inputMode;
            if (!number(target))
                return Refused(line, kExpectWholeNumber);
        } else if (key == "BLOCKSIZE") {
            int count = 0;
            // ReadTriangles indexes the lines without a check of its own and relies on this one:
            // in a file of 10 lines with BLOCKSIZE on the fourth, m_next is 4 and at most 6 rows
            // are taken. The sign is tested before the cast, which would turn -1 into a huge
            // count.
            if (!number(count) || count < 0 || (size_t)count > m_lines.size() - m_next)
                return Refused(line, kExpectTriangleCount);
            // The number of the last triangle, worked out in long long: a head of INT_MAX goes
            // with one triangle, but a second would leave the int range.
            if ((long long)m_pending.head + count - 1 > INT_MAX)
                return Refused(line, kExpectTriangleNumbers);
            // The row that failed has already been recorded with its own line, which Refused would
            // overwrite with the line of the keyword.
            if (!ReadTriangles(count))
                return -1;
        } else if (key == "POINTSIZE") {
            int count = 0;
            if (!number(count) || count < 0 || count > kSlopeAreaMaxPoints ||
                (size_t)count > m_lines.size() - m_next)
                return Refused(line, kExpectPointCount);
            if (!ReadPoints(count))
                return -1;
        } else {
            // GBCOUNT, which the writer puts out, lands here as well: the number of blocks read
            // follows from the lines that open them.
            return 0;
        }
        return 1;
    }

    // The block goes into the array at once, so when a later line is refused it stays there with
    // what was read so far.
    CTriangleBlock* OpenBlock()
    {
        CTriangleBlock* block = new CTriangleBlock(m_pending.name);
        m_into.Add(block);
        m_pending.GiveTo(*block);
        return block;
    }

    // The block stays in m_open after the last row, waiting for its POINTSIZE; another BLOCKSIZE
    // before that simply opens the next block.
    bool ReadTriangles(int count)
    {
        m_open = OpenBlock();
        for (int i = 0; i < count; ++i) {
            // Taken before m_next moves: m_next counts from 0, the reported line from 1.
            const int line = (int)m_next + 1;
            const std::vector<std::string_view> words = Words(m_lines[m_next++]);
            int number = 0;
            double values[6] = {};
            // The number and the six lengths make seven words; with fewer, parsed is false and the
            // loop below does not reach past the end of words.
            bool parsed = words.size() >= 7 && ParseWholeNumber(words[0], number);
            for (int k = 0; parsed && k < 6; ++k)
                parsed = ParseFiniteNumber(words[(size_t)k + 1], values[k]);
            // The three letters, written apart or together.
            std::string letters;
            for (size_t k = 7; parsed && k < words.size(); ++k)
                letters += words[k];
            // "L U D" and "LUD" both join to LUD. Characters after the third are not looked at.
            if (!parsed || letters.size() < 3)
                return Refuse(line, kExpectTriangleLine);
            // Sides the input grid cannot show as a triangle would be dropped from the block when the
            // grid is read back (a save, any edit): the file is refused instead.
            if (!TakesSides(SideAsShown(values[0]), SideAsShown(values[1]), SideAsShown(values[2])))
                return Refuse(line, kExpectGridSides);
            // The number at the head of the row has to parse but is not stored.
            CTriangle* t = new CTriangle(values[0], values[1], values[2]);
            t->m_KakkoA = values[3];
            t->m_KakkoB = values[4];
            t->m_KakkoC = values[5];
            t->m_Direction = letters[0] == 'L' ? kTriangleLeft : kTriangleRight;
            // Another letter leaves the step as the constructor set it.
            if (letters[1] == 'U')
                t->m_Step = kStepUp;
            else if (letters[1] == 'D')
                t->m_Step = kStepDown;
            else if (letters[1] == 'N')
                t->m_Step = kStepNone;
            t->m_Shape = letters[2] == 'D' ? kShapeTrapezoid : kShapeTriangle;
            m_open->AddTriangle(t);
        }
        return true;
    }

    bool ReadPoints(int count)
    {
        // A POINTSIZE with no block open starts one without triangles from the values collected so
        // far.
        if (m_open == nullptr)
            m_open = OpenBlock();
        // Given a second time for the values that stand between BLOCKSIZE and POINTSIZE, which
        // came too late for OpenBlock.
        m_pending.GiveTo(*m_open);
        for (int i = 0; i < count; ++i) {
            const int line = (int)m_next + 1;
            const std::vector<std::string_view> words = Words(m_lines[m_next++]);
            CSurveyPoint p{};
            if (words.size() < 3 || !ParseFiniteNumber(words[0], p.x) || !ParseFiniteNumber(words[1], p.y) ||
                !ParseFiniteNumber(words[2], p.z))
                return Refuse(line, kExpectPointLine);
            // ReadKeyword has held count to kSlopeAreaMaxPoints, so i stays below it.
            m_open->m_Points[i] = p;
        }
        // Closes the block, so that a second POINTSIZE opens a new one instead of writing over
        // these points.
        m_open = nullptr;
        return true;
    }

    // Has to stay declared before m_lines: members are set up in this order, and the lines are
    // views into these bytes.
    std::string m_bytes;
    std::vector<std::string_view> m_lines;
    size_t m_next = 0;
    CBlockArray& m_into;
    SlopeAreaFileRead& m_result;
    PendingBlock m_pending;
    // The block still waiting for its points, owned by the array and not by the reader; null
    // between blocks.
    CTriangleBlock* m_open = nullptr;
};

// Through the platform's file: a device or a pipe named for a slope-area file is refused, not waited on.
bool FileBytes(const char* path, std::string& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    // A failed open is told by the return value, a failed read by an exception; the callers get
    // false for both.
    try {
        return ReadFileToEnd(file, bytes, ULLONG_MAX);
    } catch (const CFileException&) {
        return false;
    }
}

} // namespace

std::string SlopeAreaFileText(const CBlockArray& site)
{
    std::string text;
    // A site without a name writes no GBNAME line, so reading the file back leaves hasName false
    // and TakeSlopeAreaBlocks keeps the name the site has.
    if (!site.m_SiteName.IsEmpty())
        AppendLine(text, std::string("GBNAME ") + site.m_SiteName.GetString());
    AppendLine(text, FormatString("GBCOUNT %d", (int)site.GetSize()));
    AppendLine(text, FormatString("GBSCALE %lf", site.m_Scale));
    for (int i = 0; i < (int)site.GetSize(); ++i)
        AppendBlock(text, *site.GetBlock(i));
    return text;
}

bool WriteSlopeAreaFile(const char* path, const CBlockArray& site, std::exception_ptr* failure)
{
    try {
        // The whole text is made before the file is touched, so a failure while making it leaves
        // the disk alone.
        const std::string text = SlopeAreaFileText(site);
        ReplacementFile file(path);
        file.Write(text);
        file.Commit();
        return true;
    } catch (const CException&) {
        // Keeps the exception alive past this handler, so that the caller can rethrow it to learn
        // the reason. Exceptions not derived from CException go through to the caller.
        if (failure != nullptr)
            *failure = std::current_exception();
        return false;
    }
}

bool ReadSlopeAreaFile(const char* path, CBlockArray& into, SlopeAreaFileRead& result)
{
    // Clears what an earlier read left in result, since the reader only sets the flags it finds.
    result = SlopeAreaFileRead();
    std::string bytes;
    if (path == nullptr || !FileBytes(path, bytes)) {
        result.expected = kExpectOpen;
        return false;
    }
    FileReader reader(std::move(bytes), into, result);
    return reader.Read();
}

void TakeSlopeAreaBlocks(CBlockArray& site, CBlockArray& read, const SlopeAreaFileRead& found)
{
    // Deletes the blocks of site before the new ones come in, so site and read must be two
    // different arrays.
    site.RemoveAllBlocks();
    for (int i = 0; i < (int)read.GetSize(); ++i)
        site.Add(read.GetBlock(i));
    // Lets go of the pointers without deleting the blocks, which now belong to site; otherwise
    // both arrays would hold them.
    read.RemoveAll();
    if (found.hasName)
        site.m_SiteName = read.m_SiteName;
    if (found.hasScale)
        site.m_Scale = read.m_Scale;
}

CString ReadSlopeAreaSiteName(const char* path)
{
    std::string bytes;
    if (path == nullptr || !FileBytes(path, bytes))
        return CString();
    // Looks at names alone and stops at the first, so a file that ReadSlopeAreaFile would refuse
    // for a later line still gives its name.
    for (std::string_view line : Lines(bytes)) {
        const std::vector<std::string_view> words = Words(line);
        if (!words.empty() && words[0] == "GBNAME")
            return CString(std::string(NameValue(line)).c_str());
    }
    return CString();
}

CString SlopeAreaReadProblem(const SlopeAreaFileRead& found)
{
    if (found.line <= 0)
        return found.expected;
    CString text;
    text.Format("%d 行目: ", found.line);
    return text + found.expected;
}
