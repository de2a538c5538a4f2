// Fuzz target: the anchor design program's answer to the material pull, any bytes as the advised text
// (taken up to its first zero byte, as the DDE callback takes it), read into its nine fields. An answer
// is taken only with a first field; no field keeps a comma or blanks at its ends; every number read is
// finite, so the tensioning extra length made from it is too.
#include "fuzz/FuzzSupport.h"
#include "slopeworks/anchors/VeldorLink.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t length = strnlen((const char*)data, size);
    CString reply((const char*)data, (int)length);
    reply.Trim();   // as the client gives it
    VeldorReply answer;
    const bool taken = ParseVeldorReply(reply, answer);
    if (reply.IsEmpty() && taken)
        fuzz::Fail("an empty answer was taken");
    if (!taken)
        return 0;
    if (answer.texts[0].IsEmpty())
        fuzz::Fail("an answer without a first field was taken");
    if (answer.fields < 1 || answer.fields > 9)
        fuzz::Fail("the count of fields is off");
    for (int i = answer.fields; i < 4; i++) {
        if (!answer.texts[i].IsEmpty())
            fuzz::Fail("a field the answer does not hold has a text");
    }
    for (const CString& text : answer.texts) {
        if (text.Find(',') >= 0)
            fuzz::Fail("a field keeps a comma");
        CString trimmed = text;
        if (trimmed.Trim() != text)
            fuzz::Fail("a field keeps blanks at its ends");
    }
    for (int i = 0; i < 5; i++) {
        if (answer.read[i] && !std::isfinite(answer.numbers[i] / 1000.0))
            fuzz::Fail("a number read is not finite");
    }
    return 0;
}
