// The package of a workbook read and written with libzip in memory, and its relationships and XML parts.
#include "platform/office/XlsxPackage.h"

#include "platform/office/Workbook.h"

#include <libxml/parser.h>
#include <zip.h>

#include <algorithm>
#include <new>
#include <set>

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

void IgnoreError(void*, xmlErrorPtr) {}

// The first bytes of a part, watched for a document type declaration as they are unpacked, so that a
// part that holds one is refused before the rest of it is unpacked. The declaration can stand only
// before the root element: a push parser (which finds the part's encoding as the full parser does) is
// handed the bytes until it meets the root element, the declaration or anything that is no XML, and a
// prolog longer than kWatchedBytes is left to the full parser's own refusal.
class DocumentTypeWatch {
public:
    explicit DocumentTypeWatch(const std::string& part) : m_part(part)
    {
        m_sax.initialized = XML_SAX2_MAGIC;
        m_sax.internalSubset = &StopAtDocumentType;
        m_sax.startElementNs = &StopAtRoot;
        m_sax.serror = &IgnoreError;
    }

    // Looks at the next bytes of the part unpacked; throws CWorkbookException for a declaration.
    void Watch(const char* bytes, size_t size)
    {
        if (m_done)
            return;
        m_watched += size;
        if (!m_parser) {
            // The parser tells the encoding from the first four bytes it is made with.
            m_head.append(bytes, size);
            if (m_head.size() < 4)
                return;
            m_parser.reset(xmlCreatePushParserCtxt(&m_sax, nullptr, m_head.data(), (int)m_head.size(), nullptr));
            std::string().swap(m_head);
            if (!m_parser)
                throw std::bad_alloc();
            m_parser->_private = &m_documentType;
            xmlCtxtUseOptions(m_parser.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
            Parse(nullptr, 0);
        } else {
            Parse(bytes, size);
        }
        if (m_documentType)
            RefuseDocumentType(m_part);
        if (m_watched >= kWatchedBytes)
            m_done = true;
        if (m_done)
            m_parser.reset();
    }

private:
    static constexpr size_t kWatchedBytes = 64u << 10;

    static void StopAtRoot(void* context, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                           int, const xmlChar**)
    {
        xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    }

    // A parser stopped (at the root element or the declaration) or fallen on anything that is no XML
    // (its answer and wellFormed) has seen all it will.
    void Parse(const char* bytes, size_t size)
    {
        const int error = xmlParseChunk(m_parser.get(), bytes, (int)size, 0);
        m_done = m_documentType || error != 0 || !m_parser->wellFormed || m_parser->instate == XML_PARSER_EOF;
    }

    const std::string& m_part;
    xmlSAXHandler m_sax{};
    std::unique_ptr<xmlParserCtxt, ParserFree> m_parser;
    bool m_documentType = false;
    std::string m_head;
    size_t m_watched = 0;
    bool m_done = false;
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
