// How fast and how light a windowed start is, next to a bare SDL window and a peer puzzle program
// (sgt-fifteen, installed by bench/setup.sh), on an X server (run it under Xvfb: bench/startup.sh).
// Each repetition starts a fresh process with a fresh data directory and measures, from the moment
// before it is started:
//   first_frame_ms  until its window first shows more than one colour (16 rows of it read every half
//                   millisecond: grabbing it whole so often would hold up the X server);
//   peak_mb         its peak resident memory (VmHWM) 1.5 s after the start;
//   idle_cpu_pct    (the program's picker, Heistgrid's home and play screens) its CPU time over 5 s on
//                   a screen waiting for the player, as a percentage of one core, from /proc/PID/stat.
// The program is measured on the game picker (no --game), on each game's home screen (--game NAME),
// on Heistgrid's first level (a script plays there), and after a round of the picker (each game
// played once from it and left again, startup_rounds.txt): there peak_mb is the peak over the round
// and rss_mb what it holds once back in the picker.
// The benchmark's time is the first painted frame. Read the medians (10 repetitions by default,
// PUZZLES_STARTUP_RUNS=N to change); a table of them, with our figures against the peer's and the
// bare window's, follows the benchmark's own report.
// Set PUZZLES_BENCH_GRABS=DIR to keep each run's first painted grab and its last one as PPM files.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Kind { BareWindow, Peer, Picker, GameHome, GamePlay, Rounds };
struct Subject {
    Kind kind;
    const char* game = "";  // the game of a home screen
};

// The peer: Debian's sgt-puzzles puts its programs in /usr/games.
const char* const kPeer = "/usr/games/sgt-fifteen";

fs::path BenchDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(".") : exe.parent_path();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Starts a program with its output thrown away; its process id, or -1.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (std::FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// A memory figure of /proc/PID/status in MB: VmHWM (the peak so far) or VmRSS (now).
double StatusMb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    return -1;
}
double PeakMb(pid_t pid) { return StatusMb(pid, "VmHWM"); }

// User and system CPU time so far, in seconds (fields 14 and 15 of /proc/PID/stat).
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3, utime field 14.
    for (int field = 3; field <= 15 && fields >> f; ++field) {
        if (field == 14) utime = std::stoull(f);
        if (field == 15) stime = std::stoull(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // a window not mapped yet cannot be grabbed

class XServer {
public:
    XServer() : display_(XOpenDisplay(nullptr)) {
        if (display_) {
            XSetErrorHandler(IgnoreXErrors);
            pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        }
    }
    ~XServer() {
        if (display_) XCloseDisplay(display_);
    }
    explicit operator bool() const { return display_ != nullptr; }

    // The process's shown top-level window, or 0.
    Window WindowOf(pid_t pid) {
        Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success &&
                data && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                // A toolkit's hidden leader window carries the process id too: only a shown one counts.
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
                    found = children[i];
            }
            if (data) XFree(data);
        }
        if (children) XFree(children);
        return found;
    }

    // The window's pixels as 0xRRGGBB; false when it cannot be grabbed (not shown yet).
    bool Grab(Window window, std::vector<std::uint32_t>& pixels, int& width, int& height) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return false;
        XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image) return false;
        width = image->width;
        height = image->height;
        pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
        XDestroyImage(image);
        return true;
    }

    // Whether the window shows more than one colour, from 16 rows across it. A whole grab of the
    // window every half millisecond would keep the X server (one thread) busy with it, ahead of the
    // very requests of the program being timed; a few rows cost it next to nothing.
    bool Painted(Window window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return false;
        bool seen = false, two = false;
        unsigned long first = 0;
        for (int k = 0; k < 16 && !two; ++k) {
            const int y = (attributes.height - 1) * k / 15;
            XImage* row = XGetImage(display_, window, 0, y, static_cast<unsigned>(attributes.width), 1, AllPlanes, ZPixmap);
            if (!row) return false;
            for (int x = 0; x < row->width && !two; ++x) {
                const unsigned long p = XGetPixel(row, x, 0) & 0xFFFFFF;
                if (!seen) first = p, seen = true;
                else two = p != first;
            }
            XDestroyImage(row);
        }
        return two;
    }

private:
    Display* display_;
    Atom pidAtom_ = 0;
};

void SavePpm(const fs::path& file, const std::vector<std::uint32_t>& pixels, int width, int height) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (std::uint32_t p : pixels) {
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
}

struct Sample {
    double firstFrame = -1, peakMb = -1, idleCpu = -1, rssMb = -1;
    std::string error;
};

// A subject's name in the table's lookups.
std::string Label(const Subject& subject) {
    switch (subject.kind) {
        case Kind::BareWindow: return "bare_window";
        case Kind::Peer: return "sgt_fifteen";
        case Kind::Picker: return "picker";
        case Kind::GameHome: return std::string(subject.game) + "_home";
        case Kind::GamePlay: return "heistgrid_play";
        case Kind::Rounds: return "picker_round";
    }
    return "";
}

// Every run's figures by subject, for the table at the end.
std::map<std::string, std::vector<Sample>>& Samples() {
    static std::map<std::string, std::vector<Sample>> samples;
    return samples;
}

Sample RunOnce(Subject subject, int run) {
    Sample s;
    XServer x;
    if (!x) {
        s.error = "no X display: run under Xvfb (bench/startup.sh)";
        return s;
    }
    const fs::path dir = BenchDir();
    const fs::path data = fs::temp_directory_path() / ("puzzles_startup_bench_" + std::to_string(getpid())) / std::to_string(run);
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<std::string> args;
    if (subject.kind == Kind::BareWindow) {
        args = {(dir / "sdl_bare_window").string()};
    } else if (subject.kind == Kind::Peer) {
        if (access(kPeer, X_OK) != 0) {
            s.error = std::string(kPeer) + " is not installed: bash bench/setup.sh";
            return s;
        }
        args = {kPeer};
    } else {
        args = {(dir.parent_path() / "puzzles").string(), "--data-dir", data.string()};
        if (subject.kind == Kind::GameHome) args.insert(args.end(), {"--game", subject.game});
        if (subject.kind == Kind::GamePlay)
            args.insert(args.end(), {"--game", "heistgrid", "--script", PUZZLES_BENCH_SOURCE_DIR "/startup_play.txt"});
        if (subject.kind == Kind::Rounds) args.insert(args.end(), {"--script", PUZZLES_BENCH_SOURCE_DIR "/startup_rounds.txt"});
    }
    const auto start = Clock::now();
    const pid_t pid = Spawn(args);
    if (pid < 0) {
        s.error = "cannot start " + args[0];
        return s;
    }
    const char* grabs = std::getenv("PUZZLES_BENCH_GRABS");
    const std::string name = subject.kind == Kind::BareWindow ? "bare"
                             : subject.kind == Kind::Peer   ? "peer"
                             : subject.kind == Kind::Picker ? "picker"
                             : subject.kind == Kind::GameHome ? std::string(subject.game) + "_home"
                             : subject.kind == Kind::GamePlay ? "play"
                                                              : "rounds";
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    Window window = 0;
    while (Clock::now() - start < std::chrono::seconds(10)) {
        if (Exited(pid)) {
            s.error = args[0] + " ended before showing a frame";
            return s;
        }
        if (!window) window = x.WindowOf(pid);
        if (window && x.Painted(window)) {
            s.firstFrame = Seconds(Clock::now() - start) * 1000;
            if (grabs) x.Grab(window, pixels, w, h);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (s.firstFrame < 0) {
        Stop(pid);
        s.error = "no painted frame within 10 s";
        return s;
    }
    if (grabs) SavePpm(fs::path(grabs) / (name + "_first_" + std::to_string(run) + ".ppm"), pixels, w, h);
    std::this_thread::sleep_until(start + std::chrono::milliseconds(1500));
    s.peakMb = PeakMb(pid);
    if (subject.kind == Kind::Rounds) {
        // The round's script ends with a dump into the data directory; a second later the picker is at rest.
        const fs::path done = data / "rounds_done.json";
        while (!fs::exists(done) && Clock::now() - start < std::chrono::seconds(90) && !Exited(pid))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(done)) {
            Stop(pid);
            s.error = "the round of the picker did not end within 90 s";
            return s;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        s.peakMb = PeakMb(pid);
        s.rssMb = StatusMb(pid, "VmRSS");
    }
    const bool idle = subject.kind == Kind::Picker || subject.kind == Kind::GamePlay ||
                      (subject.kind == Kind::GameHome && std::string(subject.game) == "heistgrid");
    if (idle) {
        // The picker and the home screen settle in a second; the play script reaches its level in about four, and
        // the tutorial hand there is gone three seconds later.
        const auto settle = subject.kind == Kind::GamePlay ? std::chrono::milliseconds(8000) : std::chrono::milliseconds(2500);
        std::this_thread::sleep_until(start + settle);
        const double before = CpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double after = CpuSeconds(pid);
        s.idleCpu = (after - before) / 5 * 100;
        if (grabs && x.Grab(window, pixels, w, h))
            SavePpm(fs::path(grabs) / (name + "_idle_" + std::to_string(run) + ".ppm"), pixels, w, h);
    }
    if (Exited(pid)) s.error = args[0] + " ended early";
    Stop(pid);
    fs::remove_all(data);
    return s;
}

void BM_Start(benchmark::State& state, Subject subject) {
    static int runs = 0;
    for (auto _ : state) {
        Sample s = RunOnce(subject, runs++);
        if (!s.error.empty()) {
            state.SkipWithError(s.error.c_str());
            break;
        }
        Samples()[Label(subject)].push_back(s);
        state.SetIterationTime(s.firstFrame / 1000);
        state.counters["first_frame_ms"] = s.firstFrame;
        state.counters["peak_mb"] = s.peakMb;
        if (s.idleCpu >= 0) state.counters["idle_cpu_pct"] = s.idleCpu;
        if (s.rssMb >= 0) state.counters["rss_mb"] = s.rssMb;
    }
}

// Ten runs of each; PUZZLES_STARTUP_RUNS=N for a quicker look.
int Runs() {
    const char* n = std::getenv("PUZZLES_STARTUP_RUNS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10;
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(Runs())->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Start, bare_window, Subject{Kind::BareWindow})->Apply(Configure);
BENCHMARK_CAPTURE(BM_Start, sgt_fifteen, Subject{Kind::Peer})->Apply(Configure);
BENCHMARK_CAPTURE(BM_Start, picker, Subject{Kind::Picker})->Apply(Configure);
BENCHMARK_CAPTURE(BM_Start, game_home, Subject{Kind::GameHome, "heistgrid"})->Apply(Configure);
BENCHMARK_CAPTURE(BM_Start, combtrail_home, Subject{Kind::GameHome, "combtrail"})->Apply(Configure);
BENCHMARK_CAPTURE(BM_Start, tileshift_home, Subject{Kind::GameHome, "tileshift"})->Apply(Configure);
BENCHMARK_CAPTURE(BM_Start, game_play, Subject{Kind::GamePlay})->Apply(Configure);
BENCHMARK_CAPTURE(BM_Start, picker_round, Subject{Kind::Rounds})->Apply(Configure);

// The median of one figure over a benchmark's runs, or -1 without any.
double Median(const std::string& prefix, double Sample::*figure) {
    std::vector<double> v;
    for (const auto& [name, samples] : Samples())
        if (name == prefix)
            for (const Sample& s : samples)
                if (s.*figure >= 0) v.push_back(s.*figure);
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The desktop figures side by side: ours, the peer's, the bare window's, and ours as a share of the peer's.
void PrintTable() {
    const double peerFrame = Median("sgt_fifteen", &Sample::firstFrame);
    const double peerPeak = Median("sgt_fifteen", &Sample::peakMb);
    std::printf("\nDesktop figures (medians of %d runs; the peer is sgt-fifteen)\n", Runs());
    std::printf("%-44s %10s %10s %10s %9s\n", "", "ours", "peer", "bare", "of peer");
    auto row = [&](const char* what, double ours, double peer, double bare) {
        auto cell = [](double v) {
            char b[32];
            if (v < 0) std::snprintf(b, sizeof b, "%10s", "-");
            else std::snprintf(b, sizeof b, "%10.1f", v);
            return std::string(b);
        };
        char share[32] = "        -";
        if (ours >= 0 && peer > 0) std::snprintf(share, sizeof share, "%9.2f", ours / peer);
        std::printf("%-44s %s %s %s %s\n", what, cell(ours).c_str(), cell(peer).c_str(), cell(bare).c_str(), share);
    };
    const double barePeak = Median("bare_window", &Sample::peakMb);
    const double bareFrame = Median("bare_window", &Sample::firstFrame);
    row("peak RSS at 1.5 s, MB: picker", Median("picker", &Sample::peakMb), peerPeak, barePeak);
    row("peak RSS at 1.5 s, MB: Heistgrid home", Median("heistgrid_home", &Sample::peakMb), peerPeak, barePeak);
    row("peak RSS at 1.5 s, MB: Heistgrid play", Median("heistgrid_play", &Sample::peakMb), peerPeak, barePeak);
    row("peak RSS over a round of the picker, MB", Median("picker_round", &Sample::peakMb), -1, -1);
    row("RSS back in the picker after it, MB", Median("picker_round", &Sample::rssMb), -1, -1);
    row("first painted frame, ms: picker", Median("picker", &Sample::firstFrame), peerFrame, bareFrame);
    row("first painted frame, ms: Heistgrid", Median("heistgrid_home", &Sample::firstFrame), peerFrame, bareFrame);
    row("first painted frame, ms: Combtrail", Median("combtrail_home", &Sample::firstFrame), peerFrame, bareFrame);
    row("first painted frame, ms: Tileshift", Median("tileshift_home", &Sample::firstFrame), peerFrame, bareFrame);
    row("idle CPU %: picker", Median("picker", &Sample::idleCpu), -1, -1);
    row("idle CPU %: Heistgrid home", Median("heistgrid_home", &Sample::idleCpu), -1, -1);
    row("idle CPU %: Heistgrid play", Median("heistgrid_play", &Sample::idleCpu), -1, -1);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
