// Launch to the first picture of the windowed game, as a player starts it: a new process with a
// fresh data folder, its window shown, until the game says its first frame was handed to the
// display ("Desktop: first picture shown" in its log, echoed by --verbose) and until the PNG of
// that frame (--screenshot) appears. The time is the wall clock from before the process is made,
// so the loading of the program and its libraries, the window, the GL context and the first
// draws all count.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/start/bench_start
// HM_GAME=PATH times another build of the game (one without the log line only with
// --benchmark_filter=screenshot:1).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

struct Launch {
    double firstPictureMs = -1;  // -1: not seen
    double screenshotMs = -1;
    std::string error;
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// With `screenshot`, until the PNG of the first frame is written (it is saved before the frame is
// shown); else until the game says the frame is shown.
Launch LaunchOnce(const std::string& game, bool screenshot) {
    Launch result;
    std::string pattern = (std::filesystem::temp_directory_path() / "hm-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return result.error = "cannot create a data folder", result;
    const std::string dir = pattern, shot = dir + "/first.png";
    int err[2];
    if (pipe(err) != 0) return result.error = "cannot make a pipe", result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> args = {game, "--frames", "1", "--mute", "--verbose", "--data-dir", dir};
    if (screenshot) args.insert(args.end(), {"--screenshot", shot});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    if (spawned != 0) {
        close(err[0]);
        std::filesystem::remove_all(dir);
        return result.error = "cannot start " + game, result;
    }
    std::string pending;
    bool open = true;
    while (Clock::now() - start < kGiveUpAfter) {
        struct stat st {};
        if (screenshot && stat(shot.c_str(), &st) == 0 && st.st_size > 0) {
            result.screenshotMs = MsSince(start);
            break;
        }
        if (result.firstPictureMs >= 0 || !open) break;
        pollfd p{err[0], POLLIN, 0};
        if (!open || poll(&p, 1, 1) <= 0) {
            if (!open) usleep(1000);
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(err[0], buffer, sizeof buffer);
        if (n <= 0) {
            open = false;
            continue;
        }
        pending.append(buffer, static_cast<size_t>(n));
        if (result.firstPictureMs < 0 && pending.find("Desktop: first picture shown") != std::string::npos)
            result.firstPictureMs = MsSince(start);
        if (pending.size() > 1 << 16) pending.erase(0, pending.size() - 256);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(err[0]);
    std::filesystem::remove_all(dir);
    if ((screenshot ? result.screenshotMs : result.firstPictureMs) < 0)
        result.error =
            "no first picture within 30 s (a build without the log line needs the screenshot "
            "benchmark): " +
            pending.substr(0, 300);
    return result;
}

// `screenshot`: 0 until shown (the game's log line), 1 until its PNG is written (any build).
void BM_Launch(benchmark::State& state) {
    const bool screenshot = state.range(0) != 0;
    const char* chosen = std::getenv("HM_GAME");
    const std::string game = chosen && *chosen ? chosen : HAULMARK_GAME;
    std::vector<double> ms;
    for (auto _ : state) {
        const Launch l = LaunchOnce(game, screenshot);
        if (!l.error.empty()) return state.SkipWithError(l.error.c_str());
        ms.push_back(screenshot ? l.screenshotMs : l.firstPictureMs);
        state.SetIterationTime(ms.back() / 1e3);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["fastest_ms"] = ms.front();
}
BENCHMARK(BM_Launch)
    ->ArgName("screenshot")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
