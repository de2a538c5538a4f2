// Reading zelva-host's command line: the command, its input, its options with their values checked.
#include "host/program/CommandLine.h"

#include "core/hostlink/ArchiveVersion.h"
#include "host/exchange/DxfArguments.h"
#include "host/program/ProgramDefaults.h"
#include "platform/gdi/GdiObjects.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <utility>

namespace {

bool IsHelp(const std::string& arg)
{
    return arg == "-h" || arg == "--help";
}

// A whole number in [low, high], written with nothing around it.
bool ParseInt(const std::string& text, long low, long high, int& out)
{
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

// A number written with nothing around it; beyond says that it lies beyond the range of a double
// (1e400, 1e-400), out then holding what strtod made of it.
bool ParseNumber(const std::string& text, double& out, bool& beyond)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    beyond = errno == ERANGE;
    return end != text.c_str() && *end == '\0';
}

// A finite number above 0, written with nothing around it.
bool ParsePositive(const std::string& text, double& out)
{
    double value = 0.0;
    bool beyond = false;
    if (!ParseNumber(text, value, beyond) || beyond || !std::isfinite(value) || value <= 0.0)
        return false;
    out = value;
    return true;
}

// A number above 0 that is too large or too small for a unit factor: beyond the range of a double, or
// not a usable factor (IsUsableDxfUnitFactor).
bool IsFactorOutOfRange(const std::string& text)
{
    double value = 0.0;
    bool beyond = false;
    if (!ParseNumber(text, value, beyond) || std::isnan(value) || std::signbit(value))
        return false;
    return beyond || (std::isfinite(value) && value > 0.0 && !IsUsableDxfUnitFactor(value));
}

// WIDTHxHEIGHT in pixels, each side 1 .. kMaxPictureSide.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos)
        return false;
    return ParseInt(text.substr(0, cross), 1, kMaxPictureSide, width) &&
           ParseInt(text.substr(cross + 1), 1, kMaxPictureSide, height);
}

// Options that take a value (info takes only --stroke-font).
bool TakesValue(const std::string& name)
{
    static const char* const names[] = {"--scale", "--unit-factor", "--png",  "--svg",        "--pdf",
                                        "--dxf",   "--save",        "--size", "--stroke-font",
                                        "--version", "--dialogs",
                                        "--sxf"};
    for (const char* known : names) {
        if (name == known)
            return true;
    }
    return false;
}

// Stores one option's value; false with the request's usage error set when the value is wrong.
bool TakeOption(ProgramRequest& request, const std::string& name, const std::string& value)
{
    if (value.empty()) {
        request.usageError = "option " + name + " needs a value";
        return false;
    }
    if (name == "--scale") {
        int scale = 0;
        if (!ParseInt(value, 1, INT_MAX, scale)) {
            request.usageError = "--scale wants a whole number above 0, not '" + value + "'";
            return false;
        }
        request.scale = scale;
    } else if (name == "--unit-factor") {
        // Factors whose paper lengths a double cannot hold are refused here, before the input is read
        // (DxfArguments.h says which are taken and why).
        double factor = 0.0;
        if (IsFactorOutOfRange(value)) {
            char range[64];
            std::snprintf(range, sizeof(range), "%g to %g", kMinDxfUnitFactor, kMaxDxfUnitFactor);
            request.usageError = "--unit-factor wants paper mm per DXF unit from " + std::string(range) +
                                 ", not '" + value + "'";
            return false;
        }
        if (!ParsePositive(value, factor)) {
            request.usageError = "--unit-factor wants a number above 0, not '" + value + "'";
            return false;
        }
        request.unitFactor = factor;
    } else if (name == "--size") {
        if (!ParseSize(value, request.width, request.height)) {
            request.usageError = "--size wants WIDTHxHEIGHT in pixels (1 to " +
                                 std::to_string(kMaxPictureSide) + " each), not '" + value + "'";
            return false;
        }
    } else if (name == "--version") {
        int version = 0;
        if (!ParseInt(value, kArchiveVersionOldest, kArchiveVersionCurrent, version)) {
            request.usageError = "--version wants a document version from " + std::to_string(kArchiveVersionOldest) +
                                 " to " + std::to_string(kArchiveVersionCurrent) + ", not '" + value + "'";
            return false;
        }
        request.documentVersion = version;
    } else if (name == "--png") {
        request.png = value;
    } else if (name == "--svg") {
        request.svg = value;
    } else if (name == "--pdf") {
        request.pdf = value;
    } else if (name == "--dxf") {
        request.dxf = value;
    } else if (name == "--save") {
        request.save = value;
    } else if (name == "--sxf") {
        request.sxf = value;
    } else if (name == "--stroke-font") {
        request.strokeFont = value;
    } else if (name == "--dialogs") {
        request.dialogs = value;
    }
    return true;
}

}  // namespace

ProgramRequest ParseCommandLine(const std::vector<std::string>& args)
{
    ProgramRequest request;
    request.width = kDefaultPictureWidth;
    request.height = kDefaultPictureHeight;
    if (args.empty()) {
        request.usageError = "no command given";
        return request;
    }
    const std::string& command = args[0];
    if (IsHelp(command)) {
        request.command = ProgramCommand::Help;
        return request;
    }
    if (command != "convert" && command != "info" && command != "run") {
        request.usageError = "unknown command '" + command + "'";
        return request;
    }
    request.command = command == "convert" ? ProgramCommand::Convert
                      : command == "run"   ? ProgramCommand::Run
                                           : ProgramCommand::Info;

    // Help anywhere among the arguments wins over everything else.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (IsHelp(args[i])) {
            request.command = ProgramCommand::Help;
            request.helpTopic = command;
            return request;
        }
    }

    std::map<std::string, std::string> given;   // the options read so far, with their values
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() > 1 && arg[0] == '-') {
            const std::size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            // info writes nothing: of the options only the stroke font applies to it.
            if (request.command == ProgramCommand::Info && name != "--stroke-font") {
                request.usageError = "info takes no option '" + arg + "'";
                return request;
            }
            if (!TakesValue(name)) {
                request.usageError = "unknown option '" + name + "'";
                return request;
            }
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            }
            // An option given twice would leave one of its values unused without a word (two --png
            // write only the last picture): each is given once.
            if (const auto [earlier, first] = given.emplace(name, value); !first) {
                request.usageError = "option " + name + " is given twice, '" + earlier->second + "' and '" + value +
                                     "': give it once";
                return request;
            }
            if (!TakeOption(request, name, value))
                return request;
            continue;
        }
        // run: the script first, then the input.
        if (request.command == ProgramCommand::Run && request.script.empty()) {
            if (arg.empty()) {
                request.usageError = "the script file name is empty";
                return request;
            }
            request.script = arg;
            continue;
        }
        if (!request.input.empty()) {
            request.usageError = "one input file only, not also '" + arg + "'";
            return request;
        }
        if (arg.empty()) {
            request.usageError = "the input file name is empty";
            return request;
        }
        request.input = arg;
    }
    if (request.command == ProgramCommand::Run && request.script.empty()) {
        request.usageError = "no script file given";
        return request;
    }
    if (request.input.empty() && request.command != ProgramCommand::Run) {
        request.usageError = "no input file given";
        return request;
    }
    if (!request.dialogs.empty() && request.command != ProgramCommand::Run) {
        request.usageError = "--dialogs applies to the dialogs a run script answers";
        return request;
    }
    // A PNG picture holds at most kMaxBitmapPixels: a larger one is refused before any work is done.
    if (!request.png.empty() && (long long)request.width * request.height > kMaxBitmapPixels) {
        request.usageError = "--size " + std::to_string(request.width) + "x" + std::to_string(request.height) +
                             " has more pixels than a PNG picture can hold (" + std::to_string(kMaxBitmapPixels) +
                             ")";
        return request;
    }
    if (request.documentVersion && request.save.empty()) {
        request.usageError = "--version applies to the document that --save writes";
        return request;
    }
    // One file for two outputs would hold only the one renamed last, and the other would be lost
    // although reported written. (Names are compared as given; two spellings of one path are not seen.)
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--png", &request.png}, {"--svg", &request.svg}, {"--pdf", &request.pdf},
        {"--dxf", &request.dxf}, {"--save", &request.save},
        {"--sxf", &request.sxf}};
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            if (!outputs[i].second->empty() && *outputs[i].second == *outputs[j].second) {
                request.usageError = std::string(outputs[i].first) + " and " + outputs[j].first +
                                     " name the same file '" + *outputs[i].second + "'";
                return request;
            }
        }
    }
    return request;
}
