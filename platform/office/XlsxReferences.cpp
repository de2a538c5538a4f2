// A1 references: a formula is read as runs of name characters between operators; a run that is a cell
// name and is not followed by "(" is a reference, a run or quoted name followed by "!" names its sheet.
#include "platform/office/XlsxReferences.h"

#include "platform/office/Workbook.h"

namespace {

// Turns A1 names into column and row numbers and back, and rewrites the references inside a
// formula. EditReferences walks the formula once from left to right, copies what is no reference
// unchanged, and hands each cell name that ParseCellName accepts to the caller's edit. The edit
// changes the numbers, and ColumnName spells the column again. MoveReferences is that walk with an
// edit that adds a distance. Nothing is kept between calls; the sheet named last lives in locals
// of the walk.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Characters of a name run: letters, digits, '_', '.', '$' and the bytes of non-ASCII characters.
bool IsRunChar(char c)
{
    // '$' belongs to a run so that "$B$12" reaches ParseCellName whole; the bytes from 0x80 keep a
    // UTF-8 sheet name in one piece.
    return IsUpper(c) || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_' || c == '.' || c == '$' ||
           (unsigned char)c >= 0x80;
}

} // namespace

// The whole text must be the name: capital letters, then digits, each with an optional '$' before
// it. The outputs are written only after every check has passed, so on false they keep their old
// values.
bool ParseCellName(std::string_view text, int& col, int& row, bool* colAbsolute, bool* rowAbsolute)
{
    size_t i = 0;
    const bool colAbs = i < text.size() && text[i] == '$';
    if (colAbs)
        ++i;
    long c = 0;
    size_t letters = 0;
    // Letters count as base 26 with digits from 1 to 26: "AB" gives 1 * 26 + 2 = 28. A fourth
    // letter is read only so that the check below refuses it.
    while (i < text.size() && IsUpper(text[i]) && letters < 4) {
        c = c * 26 + (text[i] - 'A' + 1);
        ++i;
        ++letters;
    }
    if (letters == 0 || letters > 3)
        return false;
    const bool rowAbs = i < text.size() && text[i] == '$';
    if (rowAbs)
        ++i;
    long r = 0;
    size_t digits = 0;
    // Eight digits at most keep the value within a 32-bit long; a ninth stays unread and fails the
    // test for the end of the text.
    while (i < text.size() && IsDigit(text[i]) && digits < 8) {
        r = r * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i != text.size() || c > WorkbookCeilings::kMaxColumns || r < 1 ||
        r > WorkbookCeilings::kMaxRows)
        return false;
    col = (int)c;
    row = (int)r;
    if (colAbsolute)
        *colAbsolute = colAbs;
    if (rowAbsolute)
        *rowAbsolute = rowAbs;
    return true;
}

// The corners come back in the order written, so "B5:A2" gives 2, 5, 1, 2. When the second corner
// fails, col1 and row1 have already been set.
bool ParseRangeName(std::string_view text, int& col1, int& row1, int& col2, int& row2)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        if (!ParseCellName(text, col1, row1))
            return false;
        col2 = col1;
        row2 = row1;
        return true;
    }
    return ParseCellName(text.substr(0, colon), col1, row1) && ParseCellName(text.substr(colon + 1), col2, row2);
}

std::string ColumnName(int col)
{
    std::string name;
    // For 28, 27 % 26 = 1 gives 'B', then 27 / 26 = 1 gives 'A' in front: "AB". Taking 1 off first
    // makes 26 come out as "Z"; 0 gives an empty name.
    for (int c = col; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), (char)('A' + (c - 1) % 26));
    return name;
}

std::string CellName(int col, int row)
{
    return ColumnName(col) + std::to_string(row);
}

std::string EditReferences(std::string_view formula, const ReferenceEdit& edit)
{
    std::string out;
    out.reserve(formula.size() + 8);
    std::string sheet;          // the sheet named just before, for the reference that follows
    bool keepSheet = false;     // a range's second cell takes the first one's sheet
    size_t i = 0;
    const size_t n = formula.size();
    while (i < n) {
        const char c = formula[i];
        if (c == '"' || c == '\'' || c == '[') {
            // A text, a quoted sheet name or an external or structured part: copied as it stands.
            const char close = c == '[' ? ']' : c;
            size_t j = i + 1;
            std::string inner;
            while (j < n) {
                if (formula[j] == close) {
                    // A doubled quote stands for one: 'It''s' reaches the edit as It's, while the
                    // output keeps both.
                    if (close != ']' && j + 1 < n && formula[j + 1] == close) {
                        inner += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                inner += formula[j++];
            }
            j = j < n ? j + 1 : n;
            out.append(formula.substr(i, j - i));
            i = j;
            if (c == '\'' && i < n && formula[i] == '!') {
                out += '!';
                ++i;
                sheet = inner;
                keepSheet = true;
                continue;
            }
            keepSheet = false;
            continue;
        }
        if (IsRunChar(c)) {
            size_t j = i;
            while (j < n && IsRunChar(formula[j]))
                ++j;
            const std::string_view run = formula.substr(i, j - i);
            if (j < n && formula[j] == '!') {
                out.append(run);
                out += '!';
                sheet = std::string(run);
                keepSheet = true;
                i = j + 1;
                continue;
            }
            int col = 0, row = 0;
            bool colAbs = false, rowAbs = false;
            // LOG10 reads as a cell name too; the "(" after it tells that it is a function.
            if ((j >= n || formula[j] != '(') && ParseCellName(run, col, row, &colAbs, &rowAbs)) {
                const std::string named = keepSheet ? sheet : std::string();
                if (edit(named, col, row, colAbs, rowAbs)) {
                    out += colAbs ? "$" : "";
                    out += ColumnName(col);
                    out += rowAbs ? "$" : "";
                    out += std::to_string(row);
                } else {
                    out += "#REF!";
                }
                // "A1:B2" on one sheet: the second cell takes the sheet of the first.
                keepSheet = false;
                if (j < n && formula[j] == ':') {
                    out += ':';
                    ++j;
                    sheet = named;
                    keepSheet = !named.empty();
                }
                i = j;
                continue;
            }
            out.append(run);
            keepSheet = false;
            i = j;
            continue;
        }
        out += c;
        keepSheet = false;
        ++i;
    }
    return out;
}

std::string MoveReferences(std::string_view formula, int rows, int cols)
{
    return EditReferences(formula, [&](const std::string&, int& col, int& row, bool colAbs, bool rowAbs) {
        // A$1 moved by 2 rows and 1 column becomes B$1; A1 moved by -1 row would land in row 0 and
        // becomes #REF!.
        const long c = colAbs ? col : (long)col + cols;
        const long r = rowAbs ? row : (long)row + rows;
        if (c < 1 || c > WorkbookCeilings::kMaxColumns || r < 1 || r > WorkbookCeilings::kMaxRows)
            return false;
        col = (int)c;
        row = (int)r;
        return true;
    });
}
