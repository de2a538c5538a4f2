// The package of a workbook read and written with libzip in memory, and its relationships and XML parts.
#include "platform/office/XlsxPackage.h"

#include "platform/office/Workbook.h"

#include <iconv.h>
#include <libxml/parser.h>
#include <strings.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <set>
#include <string_view>

namespace {

struct ZipClose {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct FileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Parts are unpacked in pieces of this size.
constexpr size_t kUnpackPiece = 64u << 10;

[[noreturn]] void Refuse(const std::string& reason)
{
    throw CWorkbookException(reason);
}

std::string ZipReason(zip_error_t* error)
{
    return zip_error_strerror(error);
}

[[noreturn]] void RefuseDocumentType(const std::string& part)
{
    Refuse("the part " + part + " holds a document type declaration");
}

// The parser's answer to a document type declaration, in whatever encoding the part is written: it
// stops there, before the declarations and the content after it are read.
void StopAtDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    *static_cast<bool*>(parser->_private) = true;
    xmlStopParser(parser);
}

struct ParserFree {
    void operator()(xmlParserCtxtPtr parser) const { xmlFreeParserCtxt(parser); }
};

// The encoding a part is written in cannot be read: the watch cannot tell what its prolog holds.
[[noreturn]] void RefuseEncoding(const std::string& part, const std::string& encoding)
{
    Refuse("the part " + part + " cannot be read in its encoding " + encoding);
}

// The text converted from one encoding to another; false where either is unknown or the text is not
// whole characters of the first.
bool Convert(const char* from, const char* to, const std::string& text, std::string& converted)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == (iconv_t)-1)
        return false;
    std::string input = text;
    char* in = input.data();
    size_t left = input.size();
    converted.assign(input.size() * 8 + 16, '\0');
    char* out = converted.data();
    size_t room = converted.size();
    const bool whole = iconv(converter, &in, &left, &out, &room) != (size_t)-1 &&
                       iconv(converter, nullptr, nullptr, &out, &room) != (size_t)-1;
    converted.resize(converted.size() - room);
    iconv_close(converter);
    return whole;
}

bool IsEncodingName(const std::string& name, const char* spelled, const char* without)
{
    return strcasecmp(name.c_str(), spelled) == 0 || strcasecmp(name.c_str(), without) == 0;
}

// The prolog of a part, watched for a document type declaration as the part is unpacked, so that a part
// that holds one is refused before the rest of it is unpacked, however long the comments and processing
// instructions before it. A declaration can stand only before the root element, and nothing else of the
// part's markup is needed to find it, so the prolog is walked a character at a time with what it needs
// kept (a few bytes, the XML declaration) and never the part: the cost is the prolog's length.
// The characters are read in the part's encoding, told from its first four bytes and, where those are
// eight-bit bytes, from the XML declaration's. A prolog the watch cannot read is refused as a
// declaration is, naming the encoding, for another reader could find a declaration there: one of 32 bits
// or EBCDIC, an encoding the system does not know, one the XML declaration names that does not read the
// declaration's own bytes, bytes that are no characters of the encoding, or a null character after the
// first markup (the bytes are wider than they are read).
class DocumentTypeWatch {
public:
    explicit DocumentTypeWatch(const std::string& part) : m_part(part) {}
    ~DocumentTypeWatch()
    {
        if (m_decoder != kNoDecoder)
            iconv_close(m_decoder);
    }
    DocumentTypeWatch(const DocumentTypeWatch&) = delete;
    DocumentTypeWatch& operator=(const DocumentTypeWatch&) = delete;

    // Looks at the next bytes of the part unpacked; throws CWorkbookException for a declaration and for
    // a prolog that cannot be read.
    void Watch(const char* bytes, size_t size)
    {
        if (m_state == State::Done)
            return;
        if (m_head.size() < 4) {
            const size_t taken = std::min<size_t>(size, 4 - m_head.size());
            m_head.append(bytes, taken);
            bytes += taken;
            size -= taken;
            if (m_head.size() < 4)
                return;
            if (const Signature* signature = SignatureOf(m_head)) {
                if (!signature->read)
                    RefuseEncoding(m_part, signature->encoding);
                DecodeFrom(signature->encoding);
            }
            Feed(m_head.data(), m_head.size());
        }
        Feed(bytes, size);
        if (m_documentType)
            RefuseDocumentType(m_part);
    }

private:
    enum class State { Bom, Prolog, Open, Bang, CommentOpen, Comment, Instruction, Done };
    static inline const iconv_t kNoDecoder = (iconv_t)-1;
    static constexpr size_t kMaxDeclaration = 256;

    // The first bytes of XML whose encoding is not one of eight-bit bytes: a byte order mark, "<" in
    // 32 or 16 bits, or "<?xm" in EBCDIC. UTF-16 is told from "<" and any character after it, as some
    // readers tell it without a mark or an XML declaration.
    struct Signature {
        std::string_view bytes;
        const char* encoding;
        bool read;   // the watch reads the encoding
    };
    static const Signature* SignatureOf(const std::string& head)
    {
        using namespace std::string_view_literals;
        static const Signature kSignatures[] = {
            {"\0\0\xFE\xFF"sv, "UTF-32BE", false},
            {"\xFF\xFE\0\0"sv, "UTF-32LE", false},
            {"\0\0\xFF\xFE"sv, "UCS-4 (byte order 2143)", false},
            {"\xFE\xFF\0\0"sv, "UCS-4 (byte order 3412)", false},
            {"\0\0\0<"sv, "UTF-32BE", false},
            {"<\0\0\0"sv, "UTF-32LE", false},
            {"\0\0<\0"sv, "UCS-4 (byte order 2143)", false},
            {"\0<\0\0"sv, "UCS-4 (byte order 3412)", false},
            {"\x4C\x6F\xA7\x94"sv, "EBCDIC", false},
            {"\xFE\xFF"sv, "UTF-16BE", true},
            {"\xFF\xFE"sv, "UTF-16LE", true},
            {"\0<"sv, "UTF-16BE", true},
            {"<\0"sv, "UTF-16LE", true},
        };
        for (const Signature& signature : kSignatures) {
            if (std::string_view(head).substr(0, signature.bytes.size()) == signature.bytes)
                return &signature;
        }
        return nullptr;
    }

    // From here the bytes are read in the encoding (to UTF-8).
    void DecodeFrom(const char* encoding)
    {
        m_decoder = iconv_open("UTF-8", encoding);
        if (m_decoder == kNoDecoder)
            RefuseEncoding(m_part, encoding);
        m_encoding = encoding;
    }

    void Feed(const char* bytes, size_t size)
    {
        while (size > 0 && m_state != State::Done) {
            if (m_decoder != kNoDecoder) {
                Decode(bytes, size);
                return;
            }
            const size_t used = Scan(bytes, size);
            bytes += used;
            size -= used;
        }
    }

    // The bytes decoded a piece at a time; a character cut at the end waits for the next bytes.
    void Decode(const char* bytes, size_t size)
    {
        m_pending.append(bytes, size);
        char* in = m_pending.data();
        size_t left = m_pending.size();
        while (left > 0 && m_state != State::Done) {
            char out[4096];
            char* end = out;
            size_t room = sizeof out;
            const bool stopped = iconv(m_decoder, &in, &left, &end, &room) == (size_t)-1;
            const int error = errno;
            Scan(out, (size_t)(end - out));
            if (stopped && error == EINVAL)
                break;
            if (stopped && error != E2BIG && m_state != State::Done)
                RefuseEncoding(m_part, m_encoding);   // bytes of no character before the root element
        }
        m_pending.erase(0, m_pending.size() - left);
    }

    // Walks the characters (UTF-8, or an encoding of ASCII) and answers how many it took: all of them,
    // or those up to the end of an XML declaration that names the encoding of the rest.
    size_t Scan(const char* text, size_t size)
    {
        static constexpr char kBom[] = "\xEF\xBB\xBF";
        static constexpr char kDocumentType[] = "DOCTYPE";
        for (size_t i = 0; i < size; ++i) {
            const char c = text[i];
            if (c == '\0' && m_markup)
                RefuseEncoding(m_part, m_encoding);
            switch (m_state) {
            case State::Bom:
                if (c == kBom[m_matched]) {
                    if (++m_matched == 3)
                        m_state = State::Prolog;
                    break;
                }
                if (m_matched != 0)
                    return Stop(size);
                m_state = State::Prolog;
                [[fallthrough]];
            case State::Prolog:
                if (c == '<') {
                    m_state = State::Open;
                    m_markup = true;
                } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                    return Stop(size);   // no XML: no parser goes on to a declaration behind it
                } else {
                    m_first = false;
                }
                break;
            case State::Open:
                if (c == '?') {
                    m_state = State::Instruction;
                    m_question = false;
                } else if (c == '!') {
                    m_state = State::Bang;
                    m_matched = 0;
                    m_first = false;
                } else {
                    return Stop(size);   // the root element: nothing after it is prolog
                }
                break;
            case State::Bang:
                if (m_matched == 0 && c == '-') {
                    m_state = State::CommentOpen;
                } else if (c == kDocumentType[m_matched]) {
                    if (++m_matched == sizeof kDocumentType - 1) {
                        m_documentType = true;
                        return Stop(size);
                    }
                } else {
                    return Stop(size);
                }
                break;
            case State::CommentOpen:
                if (c != '-')
                    return Stop(size);
                m_state = State::Comment;
                m_matched = 0;
                break;
            case State::Comment:
                if (c == '>' && m_matched >= 2)
                    m_state = State::Prolog;
                m_matched = c == '-' ? m_matched + 1 : 0;
                break;
            case State::Instruction:
                if (m_first && m_declaration.size() <= kMaxDeclaration)
                    m_declaration += c;
                if (c == '>' && m_question) {
                    m_state = State::Prolog;
                    if (m_first) {
                        m_first = false;
                        const bool decoding = m_decoder != kNoDecoder;
                        TakeDeclaration();
                        if (!decoding && m_decoder != kNoDecoder)
                            return i + 1;   // the rest in the encoding the declaration names
                    }
                }
                m_question = c == '?';
                break;
            case State::Done:
                return size;
            }
        }
        return size;
    }

    size_t Stop(size_t size)
    {
        m_state = State::Done;
        return size;
    }

    // The first markup of the part read. Where it is an XML declaration that names an encoding, that
    // encoding must read the declaration's bytes as they were read: eight-bit bytes are then read on in
    // it, and UTF-16 bytes are read on as they are. UTF-16 named in eight-bit bytes is the exception, as
    // the parser reads it: the bytes are read on as they stand (a null character among them refuses the
    // part).
    void TakeDeclaration()
    {
        if (!IsXmlDeclaration(m_declaration))
            return;
        if (m_declaration.size() > kMaxDeclaration)
            Refuse("the XML declaration of the part " + m_part + " is longer than the engine reads (" +
                   std::to_string(kMaxDeclaration) + " characters)");
        const std::string named = DeclaredEncoding(m_declaration);
        if (named.empty() || (m_decoder == kNoDecoder && IsEncodingName(named, "UTF-8", "UTF8")))
            return;
        if (IsEncodingName(named, "UTF-16", "UTF16")) {
            if (m_decoder == kNoDecoder)
                m_encoding = named;   // read as the bytes stand
            return;
        }
        std::string bytes = m_declaration;
        std::string text;
        if ((m_decoder != kNoDecoder && !Convert("UTF-8", m_encoding.c_str(), m_declaration, bytes)) ||
            !Convert(named.c_str(), "UTF-8", bytes, text) || text != m_declaration)
            RefuseEncoding(m_part, named);
        if (m_decoder == kNoDecoder)
            DecodeFrom(named.c_str());
    }

    // The text of an instruction (after "<?") is an XML declaration.
    static bool IsXmlDeclaration(const std::string& instruction)
    {
        return instruction.compare(0, 3, "xml") == 0 && instruction.size() >= 4 &&
               (instruction[3] == ' ' || instruction[3] == '\t' || instruction[3] == '\r' || instruction[3] == '\n');
    }

    // The encoding an XML declaration (its text after "<?") names; empty where it names none.
    static std::string DeclaredEncoding(const std::string& declaration)
    {
        size_t at = declaration.find("encoding");
        if (at == std::string::npos)
            return std::string();
        at = declaration.find_first_not_of(" \t\r\n", at + 8);
        if (at == std::string::npos || declaration[at] != '=')
            return std::string();
        at = declaration.find_first_not_of(" \t\r\n", at + 1);
        if (at == std::string::npos || (declaration[at] != '"' && declaration[at] != '\''))
            return std::string();
        const size_t end = declaration.find(declaration[at], at + 1);
        if (end == std::string::npos)
            return std::string();
        return declaration.substr(at + 1, end - at - 1);
    }

    const std::string& m_part;
    State m_state = State::Bom;
    std::string m_head;                // the first four bytes
    iconv_t m_decoder = kNoDecoder;
    std::string m_encoding = "UTF-8";  // the encoding the part is read in
    std::string m_pending;             // bytes not yet decoded
    size_t m_matched = 0;              // of the byte order mark, "DOCTYPE" or a comment's closing dashes
    bool m_question = false;           // the last character of an instruction was '?'
    bool m_first = true;               // the markup is the first of the part (its XML declaration)
    bool m_markup = false;             // a '<' was read
    std::string m_declaration;
    bool m_documentType = false;
};

} // namespace

size_t CountElements(std::string_view xml, const std::string& part)
{
    size_t nodes = 0;
    const size_t end = xml.size();
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at)) {
        ++at;
        if (at < end && xml[at] == '/')
            continue;
        ++nodes;
        if (xml.compare(at, 8, "!DOCTYPE") == 0)
            RefuseDocumentType(part);
        if (at < end && (xml[at] == '!' || xml[at] == '?'))
            continue;
        size_t attributes = 0;
        char quote = 0;
        for (; at < end && (quote || xml[at] != '>'); ++at) {
            const char c = xml[at];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=' && ++attributes > WorkbookCeilings::kMaxAttributes) {
                Refuse("an element of the part " + part + " holds more than " +
                       std::to_string(WorkbookCeilings::kMaxAttributes) + " attributes");
            }
        }
        nodes += attributes;
    }
    return nodes;
}

std::vector<XlsxPart> ReadPackage(const void* bytes, size_t size)
{
    if (size > WorkbookCeilings::kMaxPackageBytes)
        Refuse("the package is larger than the engine takes");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes, size, 0, &error);
    if (!source) {
        const std::string reason = ZipReason(&error);
        zip_error_fini(&error);
        Refuse("no zip archive: " + reason);
    }
    std::unique_ptr<zip_t, ZipClose> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip) {
        zip_source_free(source);
        const std::string reason = ZipReason(&error);
        zip_error_fini(&error);
        Refuse("no zip archive: " + reason);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || (zip_uint64_t)count > WorkbookCeilings::kMaxParts)
        Refuse("the package has more parts than the engine takes");
    std::vector<XlsxPart> parts;
    std::set<std::string> names;
    size_t unpacked = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), (zip_uint64_t)i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE))
            Refuse("an entry of the package cannot be read");
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            Refuse("the package is encrypted");
        std::string name = stat.name;
        if (!name.empty() && name.back() == '/')
            continue;   // a folder entry
        if (!name.empty() && name.front() == '/')
            name.erase(0, 1);
        if (name.empty() || !names.insert(name).second)
            Refuse("the package names a part twice or without a name");
        if (stat.size > WorkbookCeilings::kMaxUnpackedBytes - unpacked)
            Refuse("the package unpacks to more than the engine takes");
        unpacked += (size_t)stat.size;
        std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(zip.get(), (zip_uint64_t)i, 0));
        if (!file)
            Refuse("the part " + name + " cannot be unpacked");
        // Unpacked a piece at a time into the room its declared size takes, its first pieces watched.
        XlsxPart part{name, std::string()};
        part.bytes.reserve((size_t)stat.size);
        DocumentTypeWatch watch(name);
        std::vector<char> piece(std::min<size_t>((size_t)stat.size, kUnpackPiece) + 1);
        bool failed = false;
        while (part.bytes.size() < (size_t)stat.size) {
            const size_t wanted = std::min(piece.size(), (size_t)stat.size - part.bytes.size());
            const zip_int64_t got = zip_fread(file.get(), piece.data(), wanted);
            if (got <= 0) {
                failed = true;
                break;
            }
            watch.Watch(piece.data(), (size_t)got);
            part.bytes.append(piece.data(), (size_t)got);
        }
        if (!failed && zip_fread(file.get(), piece.data(), 1) != 0)
            failed = true;   // more than the entry declared, or a damaged end
        if (failed)
            Refuse("the part " + name + " cannot be unpacked");
        parts.push_back(std::move(part));
    }
    return parts;
}

std::string WritePackage(const std::vector<XlsxPart>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        Refuse("the package cannot be made: " + ZipReason(&error));
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!zip) {
        zip_source_free(buffer);
        Refuse("the package cannot be made: " + ZipReason(&error));
    }
    zip_error_fini(&error);
    auto fail = [&](const std::string& reason) {
        zip_discard(zip);
        zip_source_free(buffer);
        Refuse(reason);
    };
    for (const XlsxPart& part : parts) {
        zip_source_t* data = zip_source_buffer(zip, part.bytes.data(), part.bytes.size(), 0);
        if (!data)
            fail("the part " + part.name + " cannot be packed");
        const zip_int64_t index = zip_file_add(zip, part.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            fail("the part " + part.name + " cannot be packed");
        }
        zip_set_file_compression(zip, (zip_uint64_t)index, ZIP_CM_DEFLATE, 6);
        zip_file_set_mtime(zip, (zip_uint64_t)index, 0x5A000000, 0);
    }
    if (zip_close(zip) != 0)
        fail("the package cannot be packed");
    std::string bytes;
    if (zip_source_open(buffer) != 0) {
        zip_source_free(buffer);
        Refuse("the package cannot be read back");
    }
    char chunk[65536];
    zip_int64_t got;
    while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, (size_t)got);
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (got < 0)
        Refuse("the package cannot be read back");
    return bytes;
}

std::vector<XlsxRelationship> ParseRelationships(const std::string& bytes, const std::string& part, size_t& elementBudget)
{
    XmlDoc doc = ParseXml(bytes, part, elementBudget);
    std::vector<XlsxRelationship> relationships;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!IsElement(root, "Relationships"))
        Refuse("a relationships part has no Relationships element");
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!IsElement(node, "Relationship"))
            continue;
        relationships.push_back({Attribute(node, "Id"), Attribute(node, "Type"), Attribute(node, "Target"),
                                 Attribute(node, "TargetMode") == "External"});
    }
    return relationships;
}

std::string WriteRelationships(const std::vector<XlsxRelationship>& relationships)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const XlsxRelationship& r : relationships) {
        out += "<Relationship Id=\"";
        AppendEscaped(out, r.id);
        out += "\" Type=\"";
        AppendEscaped(out, r.type);
        out += "\" Target=\"";
        AppendEscaped(out, r.target);
        out += r.external ? "\" TargetMode=\"External\"/>" : "\"/>";
    }
    out += "</Relationships>";
    return out;
}

std::string RelationshipsPartOf(const std::string& part)
{
    const size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

bool SourceOfRelationships(const std::string& relsPart, std::string& source)
{
    const std::string suffix = ".rels";
    if (relsPart.size() < suffix.size() || relsPart.compare(relsPart.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const size_t marker = relsPart.rfind("_rels/");
    if (marker == std::string::npos || (marker > 0 && relsPart[marker - 1] != '/'))
        return false;
    source = relsPart.substr(0, marker) + relsPart.substr(marker + 6, relsPart.size() - marker - 6 - suffix.size());
    return true;
}

std::string ResolveTarget(const std::string& source, const std::string& target)
{
    std::string path;
    if (!target.empty() && target.front() == '/') {
        path = target.substr(1);
    } else {
        const size_t slash = source.rfind('/');
        path = (slash == std::string::npos ? std::string() : source.substr(0, slash + 1)) + target;
    }
    std::vector<std::string> segments;
    size_t at = 0;
    while (at <= path.size()) {
        size_t next = path.find('/', at);
        if (next == std::string::npos)
            next = path.size();
        const std::string segment = path.substr(at, next - at);
        if (segment == "..") {
            if (segments.empty())
                return std::string();
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        at = next + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments)
        resolved += (resolved.empty() ? "" : "/") + segment;
    return resolved;
}

XmlDoc ParseXml(const std::string& bytes, const std::string& part, size_t& elementBudget)
{
    if (bytes.size() > (size_t)INT32_MAX)
        Refuse("the part " + part + " is too large");
    const size_t elements = CountElements(bytes, part);
    if (elements > elementBudget)
        Refuse("the part " + part + " takes the package beyond " + std::to_string(WorkbookCeilings::kMaxElements) +
               " elements");
    elementBudget -= elements;
    // Entities are never expanded nor an outside document type loaded (neither XML_PARSE_NOENT nor
    // XML_PARSE_DTDLOAD), and a document type declaration stops the parser where it stands.
    std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
    if (!parser || !parser->sax)
        throw std::bad_alloc();
    bool documentType = false;
    parser->_private = &documentType;
    parser->sax->internalSubset = &StopAtDocumentType;
    XmlDoc doc(xmlCtxtReadMemory(parser.get(), bytes.data(), (int)bytes.size(), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (documentType)
        RefuseDocumentType(part);
    if (!doc || !xmlDocGetRootElement(doc.get()))
        Refuse("the part " + part + " is no well-formed XML");
    return doc;
}

std::string WriteXml(xmlDoc* doc)
{
    xmlChar* text = nullptr;
    int length = 0;
    xmlDocDumpMemoryEnc(doc, &text, &length, "UTF-8");
    if (!text)
        Refuse("a part cannot be written");
    std::string out(reinterpret_cast<const char*>(text), (size_t)length);
    xmlFree(text);
    return out;
}

bool IsElement(const xmlNode* node, const char* localName)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST localName) == 0;
}

xmlNode* FirstChild(xmlNode* parent, const char* localName)
{
    for (xmlNode* node = parent ? parent->children : nullptr; node; node = node->next) {
        if (IsElement(node, localName))
            return node;
    }
    return nullptr;
}

std::string Attribute(const xmlNode* node, const char* name)
{
    // The attribute of that local name in any namespace (relationship ids are in their own).
    for (const xmlAttr* attr = node ? node->properties : nullptr; attr; attr = attr->next) {
        if (xmlStrcmp(attr->name, BAD_CAST name) == 0) {
            xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
            std::string out = value ? reinterpret_cast<const char*>(value) : "";
            xmlFree(value);
            return out;
        }
    }
    return std::string();
}

std::string NodeText(const xmlNode* node)
{
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

void AppendEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters other than tab and line ends cannot stand in XML.
            if ((unsigned char)c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                out += '?';
            else
                out += c;
        }
    }
}
