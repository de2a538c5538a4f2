// The feature-comment form (.sfc): an ISO 10303-21 file whose DATA section holds one comment block per
// instance, "/*SXF", "#10 = line_feature('2','8','1','3',...)", "SXF*/" and a blank line, numbered
// 10, 20, ... Every argument is quoted: numbers '12.500000', texts \'...\', arrays '(a,b)'. The file is
// Shift_JIS with CR LF line ends. Written in this order: the colour, line-type, width and font tables;
// each assembly's features followed by its own instance (composite curve, composite figure, sheet);
// the layers last. Read: tables wherever they stand, features belonging to the assembly after them.
#include "platform/base/String.h"
#include "platform/sxf/SxfForm.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfStep.h"
#include "platform/sxf/SxfTables.h"
#include "platform/sxf/SxfValues.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char kLineEnd[] = "\r\n";
// Header lines after the first of an entry begin with this.
constexpr char kHeaderIndent[] = "        ";
// The writer hands its bytes on in pieces of about this size.
constexpr std::size_t kFlushBytes = 1 << 20;

// ---------------------------------------------------------------------------------------------------
// Writing

void AppendInt(std::string& out, int value)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// One argument after the others of its instance.
class Arguments {
public:
    explicit Arguments(std::string& out) : m_out(out) {}
    std::string& Next()
    {
        if (m_any)
            m_out += ',';
        m_any = true;
        return m_out;
    }
    void Int(int value)
    {
        Next() += '\'';
        AppendInt(m_out, value);
        m_out += '\'';
    }
    void Length(double value)
    {
        Next() += '\'';
        AppendSxfLength(m_out, value);
        m_out += '\'';
    }
    void Fine(double value)
    {
        Next() += '\'';
        AppendSxfFine(m_out, value);
        m_out += '\'';
    }
    void Text(const char* field)
    {
        Next() += "\\'";
        m_out.append(field, strnlen(field, kSxfNameSize));
        m_out += "\\'";
    }
    template <class Each>
    void List(int count, Each each)
    {
        Next() += "'(";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                m_out += ',';
            each(i);
        }
        m_out += ")'";
    }

private:
    std::string& m_out;
    bool m_any = false;
};

// keyword(arguments) of a record that the session's checks accepted; a text that would end its text or
// its comment early here is refused.
void AppendInstanceBody(std::string& out, const SxfKind& kind, const void* record)
{
    out += kind.keyword;
    out += '(';
    Arguments arguments(out);
    for (const SxfField& field : kind.fields) {
        switch (field.value) {
        case SxfValue::Length:
            arguments.Length(SxfFieldAt<double>(record, field.offset));
            break;
        case SxfValue::Fine:
            arguments.Fine(SxfFieldAt<double>(record, field.offset));
            break;
        case SxfValue::Name:
        case SxfValue::FigureName: {
            const char* text = &SxfFieldAt<char>(record, field.offset);
            const std::string problem = SxfCommentTextProblem(text);
            if (!problem.empty())
                SxfRefuse(FormatString("%s holds %s", field.name, problem.c_str()));
            arguments.Text(text);
            break;
        }
        case SxfValue::Lengths: {
            const auto& values = SxfFieldAt<CArray<double>>(record, field.offset);
            arguments.List(values.GetSize(), [&](int i) { AppendSxfLength(out, values[i]); });
            break;
        }
        case SxfValue::Curves: {
            const auto& curves = SxfFieldAt<CArray<int>>(record, field.offset);
            arguments.List(curves.GetSize(), [&](int i) { AppendInt(out, curves[i]); });
            break;
        }
        case SxfValue::Pitches: {
            const double* pitch = &SxfFieldAt<double>(record, field.offset);
            arguments.List(SxfFieldAt<int>(record, field.aux), [&](int i) { AppendSxfLength(out, pitch[i]); });
            break;
        }
        case SxfValue::HatchSets: {
            const auto& hatch = *static_cast<const SxfUserHatchFeature*>(record);
            arguments.Int(hatch.sets);
            for (int set = 0; set < hatch.sets; ++set) {
                arguments.List(1, [&](int) {
                    AppendInt(out, hatch.colour[set]);
                    out += ',';
                    AppendInt(out, hatch.lineType[set]);
                    out += ',';
                    AppendInt(out, hatch.width[set]);
                    out += ',';
                    AppendSxfLength(out, hatch.startX[set]);
                    out += ',';
                    AppendSxfLength(out, hatch.startY[set]);
                    out += ',';
                    AppendSxfLength(out, hatch.spacing[set]);
                    out += ',';
                    AppendSxfFine(out, hatch.angle[set]);
                });
            }
            break;
        }
        default:   // every int field
            arguments.Int(SxfFieldAt<int>(record, field.offset));
            break;
        }
    }
    out += ')';
}

class SfcWriter final : public SxfFormWriter {
public:
    SfcWriter(const SxfFileHeader& header, SxfSink sink) : m_sink(std::move(sink))
    {
        m_out.reserve(kFlushBytes + kFlushBytes / 8);
        m_out += SxfStepHeader(SxfFileMode::FeatureComment, header, kHeaderIndent);
        m_out += kLineEnd;
    }

    void Table(const SxfKind& kind, const void* record) override
    {
        std::string body;
        AppendInstanceBody(body, kind, record);
        if (kind.code == 1)
            m_layers.push_back(std::move(body));
        else if (!m_assemblyBegun)
            m_heldTables[HeldGroup(kind.code)].push_back(std::move(body));
        else
            Emit(body);
    }

    void Assembly(const SxfKind& kind, const void* record) override
    {
        EndAssembly();
        m_pendingAssembly.clear();
        AppendInstanceBody(m_pendingAssembly, kind, record);
    }

    void Feature(const SxfKind& kind, const void* record) override
    {
        m_body.clear();
        AppendInstanceBody(m_body, kind, record);
        Emit(m_body);
    }

    void Finish() override
    {
        EndAssembly();
        for (const std::string& layer : m_layers)
            Emit(layer);
        m_out += kSxfStepEnd;
        m_sink(m_out);
        m_out.clear();
    }

private:
    // Colours, line types, widths, fonts: the order in which the tables held back are written.
    static int HeldGroup(int code) { return code <= 3 ? 0 : code <= 5 ? 1 : code == 6 ? 2 : 3; }

    // The assembly before the features that follow now: the tables held back before the first one,
    // else the instance of the assembly whose features came before.
    void EndAssembly()
    {
        if (!m_assemblyBegun) {
            for (const auto& group : m_heldTables)
                for (const std::string& body : group)
                    Emit(body);
            m_assemblyBegun = true;
            return;
        }
        if (!m_pendingAssembly.empty())
            Emit(m_pendingAssembly);
        m_pendingAssembly.clear();
    }

    void Emit(const std::string& body)
    {
        m_out += "/*SXF\r\n#";
        AppendInt(m_out, m_number);
        m_out += " = ";
        m_out += body;
        m_out += "\r\nSXF*/\r\n\r\n";
        m_number += 10;
        if (m_out.size() >= kFlushBytes) {
            m_sink(m_out);
            m_out.clear();
        }
    }

    SxfSink m_sink;
    std::string m_out;
    std::string m_body;
    int m_number = 10;
    bool m_assemblyBegun = false;
    std::vector<std::string> m_heldTables[4];
    std::vector<std::string> m_layers;
    std::string m_pendingAssembly;
};

std::unique_ptr<SxfFormWriter> MakeSfcWriter(const SxfFileHeader& header, SxfSink sink)
{
    return std::make_unique<SfcWriter>(header, std::move(sink));
}

// ---------------------------------------------------------------------------------------------------
// Reading

// One argument as the file gives it: the text between \' and \', or between ' and '.
struct Argument {
    std::string_view text;
    bool isText = false;
};

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Reads the instance of one /*SXF block: "#N = keyword(arguments)".
class InstanceReader {
public:
    explicit InstanceReader(std::string_view text) : m_text(text) {}

    void Read(std::uint64_t& number, std::string_view& keyword, std::vector<Argument>& arguments)
    {
        SkipSpace();
        if (!Take('#'))
            Refuse("the comment holds no instance \"#N = ...\"");
        const std::size_t digits = m_at;
        while (m_at < m_text.size() && m_at - digits < 19 && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            number = number * 10 + (std::uint64_t)(m_text[m_at++] - '0');
        if (m_at == digits)
            Refuse("the instance has no number");
        SkipSpace();
        if (!Take('='))
            Refuse("no \"=\" after the instance number");
        SkipSpace();
        const std::size_t start = m_at;
        while (m_at < m_text.size() && ((m_text[m_at] >= 'a' && m_text[m_at] <= 'z') ||
                                        (m_text[m_at] >= '0' && m_text[m_at] <= '9') || m_text[m_at] == '_'))
            ++m_at;
        keyword = m_text.substr(start, m_at - start);
        if (keyword.empty())
            Refuse("the instance has no feature name");
        SkipSpace();
        if (!Take('('))
            Refuse("no \"(\" after the feature name");
        SkipSpace();
        if (!Take(')')) {
            for (;;) {
                arguments.push_back(ReadArgument(arguments.size() + 1));
                SkipSpace();
                if (Take(')'))
                    break;
                if (!Take(','))
                    Refuse("the arguments are neither separated by \",\" nor closed by \")\"");
                SkipSpace();
            }
        }
        SkipSpace();
        if (m_at != m_text.size())
            Refuse("text after the instance");
    }

private:
    [[noreturn]] void Refuse(const char* what) { SxfRefuse(what); }

    void SkipSpace()
    {
        while (m_at < m_text.size() && IsSpace(m_text[m_at]))
            ++m_at;
    }
    bool Take(char ch)
    {
        if (m_at < m_text.size() && m_text[m_at] == ch) {
            ++m_at;
            return true;
        }
        return false;
    }

    Argument ReadArgument(std::size_t index)
    {
        if (m_text.substr(m_at, 2) == "\\'") {
            // A text runs to the next \' that is no trail byte of a double-byte character.
            const std::size_t start = m_at + 2;
            for (std::size_t at = start; at + 1 < m_text.size(); ++at) {
                if (IsDBCSLeadByte((BYTE)m_text[at])) {
                    ++at;
                    continue;
                }
                if (m_text[at] == '\\' && m_text[at + 1] == '\'') {
                    m_at = at + 2;
                    return Argument{m_text.substr(start, at - start), true};
                }
            }
            SxfRefuse(FormatString("argument %d: a text is never closed", (int)index));
        }
        if (!Take('\''))
            SxfRefuse(FormatString("argument %d is not quoted", (int)index));
        const std::size_t end = m_text.find('\'', m_at);
        if (end == std::string_view::npos)
            SxfRefuse(FormatString("argument %d: a quote is never closed", (int)index));
        const Argument argument{m_text.substr(m_at, end - m_at), false};
        m_at = end + 1;
        return argument;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

int IntFrom(std::string_view text, const char* what)
{
    text = Trimmed(text);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        SxfRefuse(FormatString("%s is not an integer", what));
    return value;
}

double DoubleFrom(std::string_view text, const char* what)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        SxfRefuse(FormatString("%s is not a finite number", what));
    return value;
}

// The elements of an array argument "(a,b,c)".
template <class Each>
int ForEachElement(std::string_view text, const char* what, Each each)
{
    text = Trimmed(text);
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        SxfRefuse(FormatString("%s is not an array \"(...)\"", what));
    text = text.substr(1, text.size() - 2);
    if (Trimmed(text).empty())
        return 0;
    int count = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        each(count++, text.substr(0, comma));
        if (comma == std::string_view::npos)
            return count;
        text.remove_prefix(comma + 1);
    }
}

// Assigns the arguments of an instance to a new record of its kind.
class ArgumentTaker {
public:
    ArgumentTaker(const SxfKind& kind, const std::vector<Argument>& arguments) : m_kind(kind), m_arguments(arguments) {}

    void Fill(void* record)
    {
        for (const SxfField& field : m_kind.fields)
            Take(field, record);
        if (m_next != m_arguments.size())
            CountRefused();
    }

private:
    [[noreturn]] void CountRefused()
    {
        std::size_t expected = m_kind.fields.size() + (std::size_t)m_extraSets;
        SxfRefuse(FormatString("%d arguments where %s takes %d", (int)m_arguments.size(), m_kind.keyword,
                               (int)expected));
    }

    const Argument& Next(const SxfField& field, bool isText)
    {
        if (m_next >= m_arguments.size())
            CountRefused();
        const Argument& argument = m_arguments[m_next++];
        if (argument.isText != isText)
            SxfRefuse(FormatString("%s is %s", field.name, isText ? "not a text \\'...\\'" : "a text where a number belongs"));
        return argument;
    }

    void Take(const SxfField& field, void* record)
    {
        switch (field.value) {
        case SxfValue::Length:
        case SxfValue::Fine:
            SxfFieldAt<double>(record, field.offset) = DoubleFrom(Next(field, false).text, field.name);
            break;
        case SxfValue::Name:
        case SxfValue::FigureName: {
            const std::string_view text = Next(field, true).text;
            if (text.size() >= (std::size_t)kSxfNameSize)
                SxfRefuse(FormatString("%s is longer than %d bytes", field.name, kSxfNameSize - 1));
            const std::string problem = SxfTextProblem(text);
            if (!problem.empty())
                SxfRefuse(FormatString("%s holds %s", field.name, problem.c_str()));
            SxfSetFieldText(&SxfFieldAt<char>(record, field.offset), text);
            break;
        }
        case SxfValue::Lengths: {
            auto& values = SxfFieldAt<CArray<double>>(record, field.offset);
            ForEachElement(Next(field, false).text, field.name,
                           [&](int, std::string_view element) { values.Add(DoubleFrom(element, field.name)); });
            break;
        }
        case SxfValue::Curves: {
            auto& curves = SxfFieldAt<CArray<int>>(record, field.offset);
            ForEachElement(Next(field, false).text, field.name,
                           [&](int, std::string_view element) { curves.Add(IntFrom(element, field.name)); });
            break;
        }
        case SxfValue::Pitches: {
            double* pitch = &SxfFieldAt<double>(record, field.offset);
            const int given = ForEachElement(Next(field, false).text, field.name, [&](int i, std::string_view element) {
                if (i >= kSxfMaxPitches)
                    SxfRefuse(FormatString("more than %d pitches", kSxfMaxPitches));
                pitch[i] = DoubleFrom(element, field.name);
            });
            const int count = SxfFieldAt<int>(record, field.aux);
            if (given != count)
                SxfRefuse(FormatString("segment count %d differs from the %d pitches given", count, given));
            break;
        }
        case SxfValue::HatchSets:
            TakeHatchSets(field, *static_cast<SxfUserHatchFeature*>(record));
            break;
        default:   // every int field
            SxfFieldAt<int>(record, field.offset) = IntFrom(Next(field, false).text, field.name);
            break;
        }
    }

    // The set count, then one array of seven values per set: colour, line type and width codes, start
    // x and y, spacing, angle.
    void TakeHatchSets(const SxfField& field, SxfUserHatchFeature& hatch)
    {
        hatch.sets = IntFrom(Next(field, false).text, field.name);
        if (hatch.sets < 1 || hatch.sets > kSxfHatchSets)
            SxfRefuse(FormatString("hatch set count %d is outside 1-%d", hatch.sets, kSxfHatchSets));
        m_extraSets = hatch.sets;
        for (int set = 0; set < hatch.sets; ++set) {
            const int values = ForEachElement(Next(field, false).text, "hatch set", [&](int i, std::string_view element) {
                switch (i) {
                case 0:
                    hatch.colour[set] = IntFrom(element, "hatch set colour");
                    break;
                case 1:
                    hatch.lineType[set] = IntFrom(element, "hatch set line type");
                    break;
                case 2:
                    hatch.width[set] = IntFrom(element, "hatch set width");
                    break;
                case 3:
                    hatch.startX[set] = DoubleFrom(element, "hatch set start x");
                    break;
                case 4:
                    hatch.startY[set] = DoubleFrom(element, "hatch set start y");
                    break;
                case 5:
                    hatch.spacing[set] = DoubleFrom(element, "hatch set spacing");
                    break;
                case 6:
                    hatch.angle[set] = DoubleFrom(element, "hatch set angle");
                    break;
                default:
                    SxfRefuse("a hatch set holds more than 7 values");
                }
            });
            if (values != 7)
                SxfRefuse(FormatString("a hatch set holds %d values, not 7", values));
        }
    }

    const SxfKind& m_kind;
    const std::vector<Argument>& m_arguments;
    std::size_t m_next = 0;
    int m_extraSets = 0;
};

// The marker that opens an instance's comment ("SXF" or "SXF3" after "/*") and closes it (before "*/").
std::string_view BlockMarker(std::string_view comment)
{
    for (std::string_view marker : {std::string_view("SXF3"), std::string_view("SXF")})
        if (comment.substr(0, marker.size()) == marker &&
            (comment.size() == marker.size() || IsSpace(comment[marker.size()])))
            return marker;
    return std::string_view();
}

// Every instance of a feature-comment file is read into a record or refused: none is passed over.
void ParseSfc(std::string_view bytes, std::vector<SxfInstance>& instances, std::map<std::string, int>&)
{
    const SxfHeaderFacts header = ReadSxfStepHeader(bytes);
    if (header.mode == SxfFileMode::Ap202)
        SxfRefuse("an AP202 file: the feature-comment calls read only feature-comment (.sfc) files");
    std::size_t at = header.dataStart;
    instances.reserve(bytes.size() / 128);   // about the shortest instance's block
    std::vector<Argument> arguments;
    for (;;) {
        while (at < bytes.size() && IsSpace(bytes[at]))
            ++at;
        if (at >= bytes.size())
            SxfRefuse(SxfLineOf(bytes, at) + ": the file ends before its DATA section does");
        if (bytes.substr(at, 2) != "/*") {
            if (bytes.substr(at, 7) != "ENDSEC;")
                SxfRefuse(SxfLineOf(bytes, at) + ": text outside the feature comments");
            std::size_t end = SkipSxfStepSpace(bytes, at + 7);
            if (bytes.substr(end, 17) != "END-ISO-10303-21;")
                SxfRefuse(SxfLineOf(bytes, end) + ": no \"END-ISO-10303-21;\" after the DATA section");
            end = SkipSxfStepSpace(bytes, end + 17);
            if (end != bytes.size())
                SxfRefuse(SxfLineOf(bytes, end) + ": text after \"END-ISO-10303-21;\"");
            return;
        }
        const std::size_t close = bytes.find("*/", at + 2);
        if (close == std::string_view::npos)
            SxfRefuse(SxfLineOf(bytes, at) + ": a comment is never closed");
        std::string_view comment = bytes.substr(at + 2, close - at - 2);
        const std::size_t blockStart = at;
        at = close + 2;
        const std::string_view marker = BlockMarker(comment);
        if (marker.empty())
            continue;   // a comment of other writers
        if (comment.size() < 2 * marker.size() || comment.substr(comment.size() - marker.size()) != marker)
            SxfRefuse(SxfLineOf(bytes, blockStart) + FormatString(": the comment does not end in \"%.*s*/\"",
                                                                  (int)marker.size(), marker.data()));
        comment = comment.substr(marker.size(), comment.size() - 2 * marker.size());

        std::uint64_t number = 0;
        std::string_view keyword;
        arguments.clear();
        try {
            InstanceReader(comment).Read(number, keyword, arguments);
            const SxfKind* kind = SxfKindByKeyword(keyword);
            if (kind == nullptr)
                SxfRefuse("unknown feature");
            SxfInstance instance;
            instance.number = number;
            instance.kind = kind;
            instance.record = SxfMakeRecord(*kind);
            ArgumentTaker(*kind, arguments).Fill(instance.record.get());
            instances.push_back(std::move(instance));
        } catch (const SxfRefusal& refusal) {
            std::string where = SxfLineOf(bytes, blockStart);
            if (number != 0 || !keyword.empty())
                where += FormatString(", #%llu %.*s", (unsigned long long)number, (int)keyword.size(), keyword.data());
            SxfRefuse(where + ": " + refusal.message);
        }
    }
}

}  // namespace

const SxfForm& SfcForm()
{
    static const SxfForm form{SxfFileMode::FeatureComment, &MakeSfcWriter, &ParseSfc};
    return form;
}
