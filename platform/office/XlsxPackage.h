// The package of a workbook: its parts by name in the package's order, read from and written to a zip
// archive (libzip) within the engine's ceilings; the relationships of a part; part names resolved; and
// the XML documents (libxml2) of the parts the engine edits.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct XlsxPart {
    std::string name;     // without a leading '/'
    std::string bytes;
};

// The parts of the zip archive in the bytes; throws CWorkbookException for an archive that cannot be
// read, an encrypted entry, a name twice, an archive beyond the ceilings, or a part that holds a
// document type declaration, which is looked for in the first bytes of each part as it is unpacked
// (before its root element, in the part's encoding), so that such a part is refused before the rest of
// it is unpacked; a part whose bytes before its root element cannot be read in its encoding (one of 32
// bits, EBCDIC, one the system does not know) is refused as well, naming the part and the encoding.
std::vector<XlsxPart> ReadPackage(const void* bytes, size_t size);
// The parts as a zip archive (deflated), in their order.
std::string WritePackage(const std::vector<XlsxPart>& parts);

// One relationship of a part's ".rels" part.
struct XlsxRelationship {
    std::string id;
    std::string type;
    std::string target;
    bool external = false;
};
// The relationships of the ".rels" part named part, charged to the element budget as ParseXml does.
std::vector<XlsxRelationship> ParseRelationships(const std::string& bytes, const std::string& part, size_t& elementBudget);
std::string WriteRelationships(const std::vector<XlsxRelationship>& relationships);
// "xl/worksheets/sheet1.xml" -> "xl/worksheets/_rels/sheet1.xml.rels"; "" -> "_rels/.rels".
std::string RelationshipsPartOf(const std::string& part);
// The part a relative or absolute target of source names; empty when it leaves the package.
std::string ResolveTarget(const std::string& source, const std::string& target);
// The part whose ".rels" part this is ("" for the package's own); false for no ".rels" part name.
bool SourceOfRelationships(const std::string& relsPart, std::string& source);

// An XML document owned.
struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;
// The nodes a document of the part's XML would hold, counted from its markup alone and never fewer:
// every '<' that does not close an element (elements, comments, instructions, declarations; one inside
// a comment or a CDATA section counts too), and every '=' of a start tag outside its quoted values
// (attributes and namespace declarations). Throws CWorkbookException for an element of more than
// WorkbookCeilings::kMaxAttributes attributes and for a document type declaration, which no part of a
// workbook holds (its entities would make nodes that no markup shows).
size_t CountElements(std::string_view xml, const std::string& part);
// The part's XML without network access, entity expansion or document type; throws CWorkbookException
// when it is no well-formed XML, holds a document type declaration (in any encoding), when one of its
// elements holds more than WorkbookCeilings::kMaxAttributes attributes, or when its elements
// (CountElements) are more than what is left of elementBudget, which they use up (counted before
// anything is read, so a refused part costs no memory).
XmlDoc ParseXml(const std::string& bytes, const std::string& part, size_t& elementBudget);
std::string WriteXml(xmlDoc* doc);

// Element helpers by local name (namespaces are not compared).
bool IsElement(const xmlNode* node, const char* localName);
xmlNode* FirstChild(xmlNode* parent, const char* localName);
std::string Attribute(const xmlNode* node, const char* name);
std::string NodeText(const xmlNode* node);
// XML text with &, <, >, " and characters XML cannot hold escaped.
void AppendEscaped(std::string& out, std::string_view text);
