// Starts programs on an X server one at a time and measures, for each start,
// the time from exec to its top-level window being mapped, and its peak
// resident memory once it has gone idle. Rounds alternate the programs (each
// round in a rotated order) so that a drift of the machine hits all alike;
// prints medians and the ratios of the first program to each other one.
//
//   startup_watch [--runs N] [--warmup N] [--idle MS] [--verbose]
//                 -- NAME COMMAND [ARG...] [-- NAME COMMAND [ARG...]]...
//
// The window is recognised by _NET_WM_PID, which Qt and GTK set on their
// top-level windows before mapping them. Without a window manager a top-level
// window is a child of the root, so the root's substructure events report it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> ms;    // exec to mapped, per round
    std::vector<double> cpu;   // CPU time used by then, in ms
    std::vector<double> mib;   // peak resident memory when idle
};

struct Sample {
    double ms;
    double cpu;
    double mib;
};

struct Options {
    int runs = 30;
    int warmup = 3;
    std::chrono::milliseconds idle = 300ms;
    bool verbose = false;
    std::vector<Program> programs;
};

[[noreturn]] void Usage()
{
    std::fprintf(stderr, "usage: startup_watch [--runs N] [--warmup N] [--idle MS] [--verbose] "
                         "-- NAME COMMAND [ARG...] [-- NAME COMMAND [ARG...]]...\n");
    std::exit(2);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string arg = argv[i];
        const auto value = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : (Usage(), 0); };
        if (arg == "--runs")
            options.runs = value();
        else if (arg == "--warmup")
            options.warmup = value();
        else if (arg == "--idle")
            options.idle = std::chrono::milliseconds(value());
        else if (arg == "--verbose")
            options.verbose = true;
        else
            Usage();
    }
    while (i < argc) { // at "--"
        Program program;
        for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
            (program.name.empty() ? program.name : program.argv.emplace_back()) = argv[i];
        if (program.argv.empty())
            Usage();
        options.programs.push_back(std::move(program));
    }
    if (options.programs.empty() || options.runs < 1 || options.warmup < 0)
        Usage();
    return options;
}

std::optional<long> WindowPid(Display* display, Window window, Atom netWmPid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success
        && type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// Process CPU time in clock ticks, or -1 once the process is gone.
long CpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // Fields after the command name, which ends at the last ')': state is field 3,
    // utime and stime are fields 14 and 15.
    const auto rest = line.substr(line.rfind(')') + 2);
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (fields.size() < 13) {
        const std::size_t end = rest.find(' ', start);
        fields.push_back(rest.substr(start, end - start));
        if (end == std::string::npos)
            return -1;
        start = end + 1;
    }
    return std::atol(fields[11].c_str()) + std::atol(fields[12].c_str());
}

// CPU time of all the process's threads so far, in ms. Less disturbed than
// wall time by other work on a shared machine.
double CpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            double onCpu = 0;
            if (schedstat >> onCpu)
                ns += onCpu;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

long PeakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    return -1;
}

// Waits until the process has used no CPU time for `idle`, at most 5 s:
// by then it has painted its window and finished what start-up began.
void WaitIdle(pid_t pid, std::chrono::milliseconds idle)
{
    const auto deadline = Clock::now() + 5s;
    long last = CpuTicks(pid);
    auto since = Clock::now();
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        const long now = CpuTicks(pid);
        if (now != last) {
            last = now;
            since = Clock::now();
        } else if (Clock::now() - since >= idle) {
            return;
        }
    }
}

void Close(Display* display, Window window, pid_t pid)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);

    const auto deadline = Clock::now() + 5s;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "startup_watch: pid %d ignored WM_DELETE_WINDOW; killing it\n", int(pid));
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(5ms);
    }
}

std::optional<Sample> Measure(Display* display, Atom netWmPid, const Options& options, const Program& program)
{
    while (XPending(display)) {
        XEvent stale;
        XNextEvent(display, &stale);
    }

    std::vector<char*> argv;
    for (const std::string& arg : program.argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const auto start = Clock::now();
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)) {
        std::fprintf(stderr, "startup_watch: cannot start %s: %s\n", argv[0], std::strerror(error));
        return std::nullopt;
    }

    const auto deadline = start + 20s;
    Window window = None;
    Clock::time_point mapped;
    double cpu = 0;
    while (window == None) {
        while (window == None && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect
                && WindowPid(display, event.xmap.window, netWmPid) == pid) {
                mapped = Clock::now();
                cpu = CpuMs(pid);
                window = event.xmap.window;
            }
        }
        if (window != None)
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_watch: %s ended before showing a window\n", program.name.c_str());
            return std::nullopt;
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "startup_watch: %s showed no window within 20 s\n", program.name.c_str());
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }

    WaitIdle(pid, options.idle);
    const long kib = PeakResidentKiB(pid);
    Close(display, window, pid);
    return Sample{std::chrono::duration<double, std::milli>(mapped - start).count(), cpu, double(kib) / 1024.0};
}

double Quantile(std::vector<double> values, double q)
{
    std::ranges::sort(values);
    const double at = q * double(values.size() - 1);
    const auto low = std::size_t(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

std::vector<double> PairedRatios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ratios.push_back(a[i] / b[i]);
    return ratios;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_watch: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    XSync(display, False);

    std::vector<Program>& programs = options.programs;
    const std::size_t count = programs.size();
    for (int round = 0; round < options.warmup + options.runs; ++round) {
        const bool warmup = round < options.warmup;
        for (std::size_t k = 0; k < count; ++k) {
            Program& program = programs[(std::size_t(round) + k) % count];
            const std::optional<Sample> sample = Measure(display, netWmPid, options, program);
            if (!sample)
                return 1;
            if (options.verbose)
                std::fprintf(stderr, "%s %-10s %8.1f ms %8.1f ms CPU %8.1f MiB\n", warmup ? "warm-up" : "round  ",
                             program.name.c_str(), sample->ms, sample->cpu, sample->mib);
            if (!warmup) {
                program.ms.push_back(sample->ms);
                program.cpu.push_back(sample->cpu);
                program.mib.push_back(sample->mib);
            }
        }
    }
    XCloseDisplay(display);

    std::printf("%d runs of each program, alternating, after %d warm-up rounds; medians [quartiles]\n",
                options.runs, options.warmup);
    std::printf("%-10s %24s %24s %24s\n", "program", "exec to mapped (ms)", "CPU time by then (ms)",
                "peak resident (MiB)");
    const auto column = [](const std::vector<double>& v) {
        std::printf(" %8.1f [%6.1f, %6.1f]", Quantile(v, 0.5), Quantile(v, 0.25), Quantile(v, 0.75));
    };
    for (const Program& p : programs) {
        std::printf("%-10s", p.name.c_str());
        column(p.ms);
        column(p.cpu);
        column(p.mib);
        std::printf("\n");
    }
    // Each ratio twice: of the medians, and the median of the ratios within a round.
    const Program& first = programs.front();
    const auto ratio = [](const char* what, const std::vector<double>& a, const std::vector<double>& b) {
        std::printf(" %s %.2f (paired %.2f)", what, Quantile(a, 0.5) / Quantile(b, 0.5),
                    Quantile(PairedRatios(a, b), 0.5));
    };
    for (std::size_t k = 1; k < count; ++k) {
        const Program& other = programs[k];
        std::printf("%s/%s:", first.name.c_str(), other.name.c_str());
        ratio("time", first.ms, other.ms);
        ratio("CPU", first.cpu, other.cpu);
        ratio("memory", first.mib, other.mib);
        std::printf("\n");
    }
    return 0;
}
