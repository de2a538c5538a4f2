// What every benchmark program shares: its command line, medians, the memory a step needs,
// steps run in a child process so that each starts from the same state, and the figures' formats.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// ---- Command line -------------------------------------------------------------------------------

// The options a program takes, as bits.
enum BenchOptionBits : unsigned {
    kTakesEntities = 1u << 0,   // --entities N
    kTakesRuns = 1u << 1,       // --runs R
    kTakesScaleCheck = 1u << 2, // --scale-check
};

struct BenchOptions {
    int entities = 100000;
    int runs = 5;
    bool scaleCheck = false;
};

// Reads the options the program takes over defaults; --help prints them and ends the program, and so
// does anything else with a usage line on standard error.
BenchOptions ParseBenchOptions(int argc, char** argv, const char* program, unsigned takes, BenchOptions defaults);

// Prints "program: what" on standard error and ends the program with status 1.
[[noreturn]] void BenchFail(const char* program, const std::string& what);

// ---- Figures ------------------------------------------------------------------------------------

// The median of the values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values);

// Bytes in a file; -1 when it cannot be looked at.
std::int64_t FileBytes(const std::string& path);

// A temporary folder, removed with whatever the benchmark left in it.
class BenchFolder {
public:
    explicit BenchFolder(const char* program);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // The path of the file of that name in the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// ---- Memory -------------------------------------------------------------------------------------

// The resident memory of this process, in bytes.
std::int64_t ResidentBytes();

// The highest resident memory reached while a step ran, above what the process held when it began.
// The kernel's high-water mark is reset at the start when it can be (/proc/self/clear_refs); where it
// cannot, the mark is the process's peak so far, which a step run in a fresh child makes its own.
class PeakProbe {
public:
    PeakProbe();
    std::int64_t PeakAboveStart() const;
    std::int64_t StartBytes() const { return m_startBytes; }

private:
    std::int64_t m_startBytes = 0;
};

// ---- Measured steps -----------------------------------------------------------------------------

// One run of a step: its time, the memory it needed and two counts the step may report (entities
// read, bytes written, ...).
struct StepSample {
    double seconds = 0.0;
    std::int64_t peakBytes = 0;     // above the process's memory when the step began
    std::int64_t heldBytes = 0;     // the process's memory when the step began
    std::int64_t count = 0;
    std::int64_t extra = 0;
};

// A step's work: false when it failed (the program then stops), with counts set as it likes.
using StepWork = std::function<bool(StepSample& sample)>;

// A step run in a child process: what makes its state ready (reading the drawing it writes, ...), not
// measured, then the measured work. Both run in the child, so what the first makes the second finds.
struct MeasuredStep {
    std::function<bool()> prepare;   // may be empty
    StepWork work;
    // When not empty, the child does not run prepare and work: it starts this program afresh with these
    // arguments, and the program's main runs the step through RunFreshStep. The step then starts where a
    // program of ours starts, with only its own start-up paged in; a forked child would page in again
    // every library page the parent had touched, and count it.
    std::vector<std::string> freshArguments = {};
};

// The main of a program whose steps may run afresh calls this first: when its arguments are those of a
// fresh step, it runs the work that workFor gives for the step's arguments (null: no such step) under
// the clock and a peak probe, hands the sample to the parent and returns the exit status; otherwise it
// returns -1 and the program goes on.
int RunFreshStep(int argc, char** argv,
                 const std::function<StepWork(const std::vector<std::string>& arguments)>& workFor);

// Runs work here, timed, with its peak memory.
StepSample MeasureHere(const char* program, const StepWork& work);
// Runs the step in a forked child, so that every run starts from this process's state and its memory
// is its own; the child ends without tearing its state down.
StepSample MeasureInChild(const char* program, const MeasuredStep& step);
// Runs of the step, each in a child.
std::vector<StepSample> MeasureRuns(const char* program, int runs, const MeasuredStep& step);

// Runs of ours and of a peer taken in turn (A B A B ...), each in a child.
struct PairedRuns {
    std::vector<StepSample> ours;
    std::vector<StepSample> peer;
    // The median of the per-pair ratios ours / peer of the times: paired runs share the machine's
    // moment, so the ratio holds even when the machine's speed drifts between pairs.
    double MedianRatio() const;
};
PairedRuns MeasurePaired(const char* program, int runs, const MeasuredStep& ours, const MeasuredStep& peer);

// The median time, and the largest peak and held memory, of runs; the counts of the first run.
StepSample Summary(const std::vector<StepSample>& runs);

// ---- Printing -----------------------------------------------------------------------------------

// One line of figures for a summary: median time, rates of bytes and of items (either 0 leaves its
// column empty), peak memory and the memory held before.
void PrintFigures(const char* label, const StepSample& summary, double bytes, double items);
// The header line of the figures' columns.
void PrintFiguresHeader(const char* itemName);
// What the memory columns mean, printed once by each program.
void PrintMemoryNote();
// Megabytes (10^6 bytes), as every figure shows them.
double Megabytes(double bytes);
