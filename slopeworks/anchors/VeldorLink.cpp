// The VELDOR program's path setting, its start command line and the reading of its material answer.
#include "slopeworks/anchors/VeldorLink.h"

#include "platform/window/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

CString VeldorProgramPath()
{
    CWinApp* app = AfxGetApp();
    // Without an application object the result is empty, the same as for an entry that was never
    // set.
    return app ? app->GetProfileString(kVeldorSection, kVeldorProgramEntry, "") : CString();
}

CString VeldorFolderOf(const CString& programPath)
{
    // ReverseFind gives -1 for a separator that is absent, so the larger index is the last
    // separator of either kind.
    const int slash = std::max(programPath.ReverseFind('/'), programPath.ReverseFind('\\'));
    return slash < 0 ? CString() : programPath.Left(slash + 1);
}

bool VeldorStartCommandLine(const CString& programPath, CString& commandLine)
{
    // The switch brings its own leading blank. Quotes and switch take 10 bytes, which leaves 245
    // for the path; commandLine is filled even when the result is false.
    commandLine = "\"" + programPath + "\"" + kVeldorStartSwitch;
    return commandLine.GetLength() <= kVeldorCommandLineBytes;
}

bool ParseVeldorReply(const CString& reply, VeldorReply& out)
{
    out = VeldorReply();
    if (reply.IsEmpty())
        return false;
    CString pieces[9];
    int start = 0;
    for (CString& field : pieces) {
        // Only text before a comma counts as a field: "A,B" yields one field, and B is dropped.
        const int comma = reply.Find(',', start);
        if (comma < 0)
            break;
        field = reply.Mid(start, comma - start);
        field.Trim();
        start = comma + 1;
        out.fields++;
    }
    if (pieces[0].IsEmpty())
        return false;
    for (int i = 0; i < 4; i++)
        out.texts[i] = pieces[i];
    for (int i = 0; i < 5; i++) {
        double value = 0.0;
        // sscanf takes a leading number and ignores what follows, so "12.5mm" reads as 12.5. It
        // also accepts "inf" and "nan", which isfinite turns away.
        if (std::sscanf(pieces[4 + i].GetString(), "%lf", &value) == 1 && std::isfinite(value)) {
            out.numbers[i] = value;
            out.read[i] = true;
        }
    }
    return true;
}
