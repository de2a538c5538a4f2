// The benchmarks' shared pieces: options, medians, peak memory, steps run in children, figures.
#include "bench/BenchSupport.h"

#include "platform/base/Time.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The largest --entities or --runs taken: ten times it (the scale check) still fits an int.
constexpr long kLargestNumber = 100000000L;
// The value "5" written to clear_refs resets the process's resident high-water mark (Linux 4.0 on).
constexpr char kResetPeak[] = "5";

// The same bits pick the options in the usage line and the lines describing them, so the text
// lists just what ParseBenchOptions accepts for this program.
void PrintUsage(std::FILE* out, const char* program, unsigned takes, const BenchOptions& defaults)
{
    std::fprintf(out, "Usage: %s", program);
    if (takes & kTakesEntities)
        std::fprintf(out, " [--entities N]");
    if (takes & kTakesRuns)
        std::fprintf(out, " [--runs R]");
    if (takes & kTakesScaleCheck)
        std::fprintf(out, " [--scale-check]");
    std::fprintf(out, "\n");
    if (takes & kTakesEntities)
        std::fprintf(out, "  --entities N   entities of the generated drawing (default %d)\n", defaults.entities);
    if (takes & kTakesRuns)
        std::fprintf(out, "  --runs R       runs of each measured step; the median is shown (default %d)\n",
                     defaults.runs);
    if (takes & kTakesScaleCheck)
        std::fprintf(out, "  --scale-check  also measure at ten times the entities, side by side\n");
}

// A whole number from 1 to kLargestNumber, or 0.
int PositiveNumber(const char* text)
{
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so a value left by an earlier
    // call would make a good number look bad.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // Text with no digits leaves end at text, and "5x" leaves it at the x; both give 0, as do an
    // overflow and a number out of range.
    if (errno != 0 || end == text || *end != '\0' || value <= 0 || value > kLargestNumber)
        return 0;
    return (int)value;
}

// A value in kB from /proc/self/status ("VmRSS:", "VmHWM:"); -1 when missing.
std::int64_t StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        // The field name must open the line; strtoll then skips the blanks and stops at the unit,
        // so "VmRSS:   1234 kB" gives 1234.
        if (line.compare(0, length, field) == 0)
            return std::strtoll(line.c_str() + length, nullptr, 10);
    }
    return -1;
}

// The process's resident high-water mark in bytes.
std::int64_t PeakResidentBytes()
{
    const std::int64_t kilobytes = StatusKilobytes("VmHWM:");
    if (kilobytes >= 0)
        return kilobytes * 1024;
    // Without the status line the peak comes from getrusage, whose ru_maxrss is also in kilobytes
    // on Linux, hence the same factor.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (std::int64_t)usage.ru_maxrss * 1024;
}

// A read from a pipe may return fewer bytes than asked, so this loops until size bytes are in. End
// of file before that counts as failure, which is how MeasureInChild notices a child that ended
// without sending its sample.
bool ReadWhole(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= (std::size_t)got;
    }
    return true;
}

// The sending side of ReadWhole: carries on after a partial write and retries one that a signal
// interrupted.
bool WriteWhole(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, bytes, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        size -= (std::size_t)put;
    }
    return true;
}

}  // namespace

// ---- Command line -------------------------------------------------------------------------------

BenchOptions ParseBenchOptions(int argc, char** argv, const char* program, unsigned takes, BenchOptions defaults)
{
    BenchOptions options = defaults;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout, program, takes, defaults);
            std::exit(0);
        }
        // Points at the field the next argument fills; it stays null for an unknown option and for
        // one whose bit is not in takes.
        int* number = nullptr;
        if (arg == "--entities" && (takes & kTakesEntities))
            number = &options.entities;
        else if (arg == "--runs" && (takes & kTakesRuns))
            number = &options.runs;
        else if (arg == "--scale-check" && (takes & kTakesScaleCheck)) {
            options.scaleCheck = true;
            // This option has no value, so it must skip the number handling below.
            continue;
        }
        // The order matters: the pointer and the presence of a next argument are checked before
        // the value is stored through the pointer. "--runs 7" stores 7 and goes on; "--runs 0" and
        // "--runs" alone both end here with status 2.
        if (number == nullptr || i + 1 >= argc || (*number = PositiveNumber(argv[i + 1])) == 0) {
            std::fprintf(stderr, "%s: unexpected or incomplete argument '%s'\n", program, arg.c_str());
            PrintUsage(stderr, program, takes, defaults);
            std::exit(2);
        }
        ++i;
    }
    return options;
}

void BenchFail(const char* program, const std::string& what)
{
    // Flushed first so that figures already printed come before the error when both streams go to
    // the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
    std::exit(1);
}

// ---- Figures --------------------------------------------------------------------------

double Median(std::vector<double> values)
{
    // Needed before the indexing below: with no values, middle - 1 would wrap around.
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // Five values give middle 2, the third one; four also give 2, and the mean is of values[1] and
    // values[2].
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::int64_t FileBytes(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (std::int64_t)info.st_size : -1;
}

BenchFolder::BenchFolder(const char* program)
{
    std::string pattern = std::filesystem::temp_directory_path().string() + "/" + program + ".XXXXXX";
    // mkdtemp replaces the X's in place, so pattern must be writable and holds the real folder
    // name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        BenchFail(program, "cannot make a temporary folder");
    m_path = pattern;
}

BenchFolder::~BenchFolder()
{
    // With an error code, a file that cannot be removed does not throw out of the destructor,
    // which would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

// ---- Memory -------------------------------------------------------------------------------------

std::int64_t ResidentBytes()
{
    const std::int64_t kilobytes = StatusKilobytes("VmRSS:");
    return kilobytes >= 0 ? kilobytes * 1024 : 0;
}

PeakProbe::PeakProbe()
{
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs(kResetPeak, clear);
        std::fclose(clear);
    }
    // Read after the reset, so that the mark and the start value describe the same moment; memory
    // the process used and gave back earlier then stays out of the peak.
    m_startBytes = ResidentBytes();
}

std::int64_t PeakProbe::PeakAboveStart() const
{
    // A start of 50 MB and a mark of 80 MB give 30 MB; a mark below the start gives 0 rather than
    // a negative size.
    return std::max<std::int64_t>(0, PeakResidentBytes() - m_startBytes);
}

// ---- Measured steps -----------------------------------------------------------------------------

namespace {

// Runs work under a fresh peak probe and the clock; false when the work failed.
bool RunMeasured(const StepWork& work, StepSample& sample)
{
    // The probe is built before the clock starts and read after it stops, so its own work on /proc
    // is not timed. Time and memory are stored after work returns and replace whatever it put
    // there; count and extra stay as work set them.
    const PeakProbe probe;
    const double start = MonotonicSeconds();
    const bool done = work(sample);
    sample.seconds = MonotonicSeconds() - start;
    sample.peakBytes = probe.PeakAboveStart();
    sample.heldBytes = probe.StartBytes();
    return done;
}

constexpr char kFreshStepOption[] = "--fresh-step-output";

// Starts this program again in this (child) process with arguments, the sample to go to output; returns
// only when it cannot.
void ExecFreshStep(const std::vector<std::string>& arguments, int output)
{
    // The pipe's descriptor number travels as text. The descriptor itself stays open across execv,
    // because pipe does not mark it close-on-exec.
    static const std::string outputText = std::to_string(output);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("bench"));
    argv.push_back(const_cast<char*>(kFreshStepOption));
    argv.push_back(const_cast<char*>(outputText.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv needs the closing null. The pointers before it refer to outputText and arguments,
    // which must both outlive the call.
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "cannot start /proc/self/exe again: %s\n", std::strerror(errno));
    // _exit, not exit: this is still the forked child, and the exit handlers it inherited belong
    // to the parent.
    _exit(1);
}

}  // namespace

int RunFreshStep(int argc, char** argv,
                 const std::function<StepWork(const std::vector<std::string>& arguments)>& workFor)
{
    // ExecFreshStep lays the arguments out as program name, option, descriptor, then the step's
    // own, which therefore begin at argv[3].
    if (argc < 3 || std::strcmp(argv[1], kFreshStepOption) != 0)
        return -1;
    const int output = std::atoi(argv[2]);
    const std::vector<std::string> arguments(argv + 3, argv + argc);
    const StepWork work = workFor(arguments);
    StepSample sample;
    // An empty work converts to false, so an unknown step is not run and the process ends with
    // status 1.
    const bool done = work && RunMeasured(work, sample);
    // _exit does not write out stdio buffers, so anything the step printed would be lost without
    // this.
    std::fflush(nullptr);
    // As in a forked child: tearing down what the step built is no part of it.
    _exit(done && WriteWhole(output, &sample, sizeof(sample)) ? 0 : 1);
}

StepSample MeasureHere(const char* program, const StepWork& work)
{
    StepSample sample;
    if (!RunMeasured(work, sample))
        BenchFail(program, "a measured step failed");
    return sample;
}

StepSample MeasureInChild(const char* program, const MeasuredStep& step)
{
    int channel[2];
    if (pipe(channel) != 0)
        BenchFail(program, "cannot make a pipe");
    std::fflush(nullptr);   // the child must not print again what this process buffered
    const pid_t child = fork();
    if (child < 0)
        BenchFail(program, "cannot start a child process");
    if (child == 0) {
        close(channel[0]);
        // ExecFreshStep does not come back, so the lines below run just for a step without fresh
        // arguments.
        if (!step.freshArguments.empty())
            ExecFreshStep(step.freshArguments, channel[1]);
        StepSample sample;
        // prepare runs before the probe and the clock exist, and its failure skips the work.
        const bool done = (!step.prepare || step.prepare()) && RunMeasured(step.work, sample);
        std::fflush(nullptr);
        // Tearing down what the step built is no part of it: the child ends here.
        _exit(done && WriteWhole(channel[1], &sample, sizeof(sample)) ? 0 : 1);
    }
    // The parent must close its own copy of the write end; otherwise ReadWhole would wait forever
    // for a child that died without writing.
    close(channel[1]);
    StepSample sample;
    // The sample crosses as raw bytes, which works because both ends are the same program and
    // StepSample holds plain numbers; a string or vector member would break it.
    const bool received = ReadWhole(channel[0], &sample, sizeof(sample));
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A full sample is not enough: a child killed by a signal fails WIFEXITED, and a failed step
    // exits with 1.
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        BenchFail(program, "a measured step failed in its child process");
    return sample;
}

std::vector<StepSample> MeasureRuns(const char* program, int runs, const MeasuredStep& step)
{
    std::vector<StepSample> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(MeasureInChild(program, step));
    return samples;
}

double PairedRuns::MedianRatio() const
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < peer.size(); ++i) {
        // A peer time of zero cannot be divided by, so that pair is left out. Times of 2, 3 and 8
        // against 1, 2 and 2 give ratios 2, 1.5 and 4, and the median is 2.
        if (peer[i].seconds > 0.0)
            ratios.push_back(ours[i].seconds / peer[i].seconds);
    }
    return Median(ratios);
}

PairedRuns MeasurePaired(const char* program, int runs, const MeasuredStep& ours, const MeasuredStep& peer)
{
    PairedRuns paired;
    for (int i = 0; i < runs; ++i) {
        paired.ours.push_back(MeasureInChild(program, ours));
        paired.peer.push_back(MeasureInChild(program, peer));
    }
    return paired;
}

StepSample Summary(const std::vector<StepSample>& runs)
{
    StepSample summary;
    if (runs.empty())
        return summary;
    std::vector<double> times;
    for (const StepSample& run : runs) {
        times.push_back(run.seconds);
        // Each maximum is taken on its own, so the peak and the held memory shown may come from
        // different runs.
        summary.peakBytes = std::max(summary.peakBytes, run.peakBytes);
        summary.heldBytes = std::max(summary.heldBytes, run.heldBytes);
    }
    summary.seconds = Median(times);
    summary.count = runs.front().count;
    summary.extra = runs.front().extra;
    return summary;
}

// ---- Printing -----------------------------------------------------------------------------------

double Megabytes(double bytes) { return bytes / 1e6; }

void PrintFiguresHeader(const char* itemName)
{
    // The column widths must match those in PrintFigures, or the headings no longer stand over
    // their figures.
    std::printf("%-32s %10s %9s %12s %9s %10s\n", "", "ms", "MB/s", (std::string(itemName) + "/s").c_str(),
                "peak MB", "before MB");
}

void PrintMemoryNote()
{
    std::printf("(peak MB: resident memory the step added to its process at its highest; before MB: what the\n"
                " process held when the step began. Times and rates are medians of the runs.)\n");
}

void PrintFigures(const char* label, const StepSample& summary, double bytes, double items)
{
    const double seconds = summary.seconds;
    char byteRate[32] = "";
    char itemRate[32] = "";
    // A rate that cannot be formed leaves its buffer empty and its column blank; this also covers
    // the -1 FileBytes gives. 50,000,000 bytes in 0.25 s print as 200.0.
    if (bytes > 0.0 && seconds > 0.0)
        std::snprintf(byteRate, sizeof(byteRate), "%.1f", Megabytes(bytes) / seconds);
    if (items > 0.0 && seconds > 0.0)
        std::snprintf(itemRate, sizeof(itemRate), "%.0f", items / seconds);
    std::printf("%-32s %10.1f %9s %12s %9.1f %10.1f\n", label, seconds * 1000.0, byteRate, itemRate,
                Megabytes((double)summary.peakBytes), Megabytes((double)summary.heldBytes));
}
