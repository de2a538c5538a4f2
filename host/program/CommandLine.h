// The command line of zelva-host: the command (convert, info, help) and its options, checked.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class ProgramCommand { Help, Convert, Info, Run };

struct ProgramRequest {
    ProgramCommand command = ProgramCommand::Help;
    // For help: the command whose help is asked for ("" for the program's own).
    std::string helpTopic;
    std::string input;
    // run: the script (the input is then optional).
    std::string script;
    // Not given: the document's current scale and the library's current unit factor.
    std::optional<int> scale;
    std::optional<double> unitFactor;
    // The archive version --save writes; not given: the drawing's own (the version it was read with,
    // the current one for a DXF input).
    std::optional<int> documentVersion;
    // Output files; empty when not asked for.
    std::string png, svg, pdf, dxf, save;
    // The drawing as SXF, its form by its extension; empty when not asked for.
    std::string sxf;
    // run --dialogs: the folder that takes a picture of each dialog the script answers; empty when not
    // asked for.
    std::string dialogs;
    int width = 0, height = 0;   // picture size in pixels
    // The stroke font file named by --stroke-font (info and convert); empty when not given.
    std::string strokeFont;
    // Set when the command line is wrong: one line saying why.
    std::string usageError;
};

// Reads the arguments after the program name.
ProgramRequest ParseCommandLine(const std::vector<std::string>& args);
