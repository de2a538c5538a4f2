// The content of a PDF page as a test reads it back: the words of the file's streams, inflated.
#pragma once

#include <zlib.h>

#include <sstream>
#include <string>
#include <vector>

// Every word (operands and operators) of every stream of pdf that inflates, in order; a stream that
// does not inflate (an image, a font) gives none.
inline std::vector<std::string> PdfContentWords(const std::string& pdf)
{
    std::vector<std::string> found;
    for (size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at)) {
        const size_t start = pdf.find('\n', at) + 1;
        const size_t end = pdf.find("endstream", start);
        if (start == 0 || end == std::string::npos)
            break;
        at = end + 9;
        std::string inflated(1 << 20, '\0');
        uLongf size = (uLongf)inflated.size();
        if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                       reinterpret_cast<const Bytef*>(pdf.data() + start), (uLong)(end - start)) != Z_OK)
            continue;
        inflated.resize(size);
        std::istringstream words(inflated);
        for (std::string word; words >> word;)
            found.push_back(word);
    }
    return found;
}
