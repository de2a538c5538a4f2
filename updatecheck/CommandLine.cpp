// The update checker's command line.
#include "updatecheck/CommandLine.h"

// The text is walked once, and each pass of the outer loop consumes either one run of blanks or
// one word.
std::vector<CStringW> SplitCommandLine(const CStringW& text)
{
    std::vector<CStringW> words;
    const int length = text.GetLength();
    int pos = 0;
    while (pos < length) {
        if (text[pos] == u' ') {
            int runStart = pos;
            while (pos < length && text[pos] == u' ')
                ++pos;
            // "a b" followed by two blanks gives "a", "b" and an empty word; CReviskoApp counts
            // that third word as the wish to force the notice.
            if (pos == length && pos - runStart >= 2)
                words.push_back(CStringW());
            continue;
        }
        int wordStart = pos;
        while (pos < length && text[pos] != u' ')
            ++pos;
        words.push_back(text.Mid(wordStart, pos - wordStart));
    }
    return words;
}

CStringW CommandLineFromArguments(int argc, const char* const* argv)
{
    CStringW text;
    // argv[0] is the program name and stays out.
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += u' ';
        text += CStringW::FromUtf8(argv[i]);
    }
    return text;
}
