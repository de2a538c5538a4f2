// Start-up: the built zelva-host run as a program, `zelva-host info FILE` on an empty DXF file, on
// the example slope plan and on a generated file of 40,000 curves and texts, R times each. Prints the median wall time from start to exit and the peak
// memory of the program, as the system reports it for the child. Beside them, `zelva-host run` of a
// closed curve of 200 clicks followed by 1,000 pointer movements (its preview redrawn at each), three
// times: its peak stays a few MB above the empty drawing's.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "platform/base/Time.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kProgram[] = "bench_startup";
constexpr char kHostProgram[] = ZELVA_HOST_PROGRAM;
constexpr char kExample[] = ZELVA_EXAMPLE_DXF;
// Splines, ellipses, texts and arcs, 10,000 of each.
constexpr int kCurvesEntities = 40000;

// One run of zelva-host command path, its output thrown away: the wall time and the program's peak.
StepSample RunInfo(const std::string& path, const char* word = "info")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string command = word;
    std::string program = kHostProgram;
    std::string file = path;
    char* const arguments[] = {program.data(), command.data(), file.data(), nullptr};

    StepSample sample;
    const double start = MonotonicSeconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, kHostProgram, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        BenchFail(kProgram, std::string("cannot run ") + kHostProgram);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    sample.seconds = MonotonicSeconds() - start;
    sample.peakBytes = (std::int64_t)usage.ru_maxrss * 1024;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        BenchFail(kProgram, std::string(kHostProgram) + " " + word + " " + path + " failed");
    return sample;
}

void Measure(const char* label, const std::string& path, int runs, const char* word = "info")
{
    std::vector<StepSample> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(RunInfo(path, word));
    const StepSample summary = Summary(samples);
    std::vector<double> times;
    for (const StepSample& sample : samples)
        times.push_back(sample.seconds);
    std::printf("%-36s %10.1f %10.1f %10.1f %9.1f\n", label, summary.seconds * 1000.0,
                *std::min_element(times.begin(), times.end()) * 1000.0,
                *std::max_element(times.begin(), times.end()) * 1000.0, Megabytes((double)summary.peakBytes));
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesRuns, BenchOptions{0, 20, false});
    const BenchFolder folder(kProgram);
    GeneratedDxf empty;
    std::string error;
    if (!GenerateDxf(folder.File("empty.dxf"), 0, DxfMix::Plain, empty, error))
        BenchFail(kProgram, error);

    std::printf("%s: zelva-host info FILE, %d runs each: wall time from start to exit and the program's own\n"
                "peak resident memory\n(%s)\n",
                kProgram, options.runs, kHostProgram);
    std::printf("%-36s %10s %10s %10s %9s\n", "", "median ms", "min ms", "max ms", "peak MB");
    Measure("empty DXF (tables, no entities)", empty.path, options.runs);
    Measure("examples/slope-plan.dxf", kExample, options.runs);
    // Measuring a drawing of curves works their extent out from every one of them.
    GeneratedDxf curves;
    if (!GenerateDxf(folder.File("curves.dxf"), kCurvesEntities, DxfMix::Curves, curves, error))
        BenchFail(kProgram, error);
    Measure("40,000 curves and texts", curves.path, options.runs);

    const std::string curve = folder.File("closed-curve.run");
    {
        std::FILE* script = std::fopen(curve.c_str(), "w");
        if (script == nullptr)
            BenchFail(kProgram, curve + ": cannot be written");
        std::fprintf(script, "command CCom08\n");
        for (int i = 0; i < 200; ++i) {
            const double angle = i * 0.0314159;     // most of a turn
            std::fprintf(script, "click %.3f %.3f\n", 150.0 + 100.0 * std::cos(angle), 150.0 + 100.0 * std::sin(angle));
        }
        for (int i = 0; i < 1000; ++i)
            std::fprintf(script, "move %.3f %.3f\n", 140.0 + i * 0.02, 145.0 + i * 0.01);
        std::fprintf(script, "cancel\n");
        if (std::fclose(script) != 0)
            BenchFail(kProgram, curve + ": cannot be written");
    }
    Measure("run CCom08: 200 clicks, 1000 moves", curve, 3, "run");
    return 0;
}
