// Starts a program and waits, without polling, for its first pixels to reach
// the X server: every top-level window it creates gets an X DAMAGE object the
// moment the server announces the window, and the first damage report ends
// the wait. Then the program is stopped and its figures read from /proc:
//
//   firstpixels PROGRAM [ARGUMENT...]
//
// prints one line "first_pixels_ms=... cpu_ms=... peak_rss_kib=... threads=..."
// (time from just before exec, CPU time of all its threads, peak resident
// memory of it and of any processes it started, and its live threads at that
// moment) and kills the program. FIRSTPIXELS_MAPS=FILE also keeps its memory
// map of that moment.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double milliseconds(const timespec &t)
{
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

timespec now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

// A window may be gone before its damage object is made; that is no error.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

long statusField(pid_t pid, const std::string &field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

// The parent of every process, from /proc.
std::multimap<pid_t, pid_t> childrenOfAll()
{
    std::multimap<pid_t, pid_t> children;
    DIR *proc = opendir("/proc");
    if (proc == nullptr)
        return children;
    while (const dirent *entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
        if (pid > 0)
            children.emplace(static_cast<pid_t>(statusField(pid, "PPid")), pid);
    }
    closedir(proc);
    return children;
}

// The peak resident memory of a process and of all it started, which a
// launcher such as Wine's may have run the program in.
long treePeakRss(pid_t root)
{
    const std::multimap<pid_t, pid_t> children = childrenOfAll();
    std::vector<pid_t> pending{root};
    long total = 0;
    while (!pending.empty()) {
        const pid_t pid = pending.back();
        pending.pop_back();
        total += std::max(0L, statusField(pid, "VmHWM"));
        const auto [first, last] = children.equal_range(pid);
        for (auto it = first; it != last; ++it)
            pending.push_back(it->second);
    }
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: firstpixels PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "firstpixels: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "firstpixels: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = XDefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const timespec started = now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "firstpixels: cannot start %s\n", argv[1]);
        return 1;
    }

    timespec painted{};
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // The program draws only after mapping the window and seeing it
            // exposed, which takes it many requests after this one.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == damageEvent + XDamageNotify) {
            painted = now();
            break;
        }
    }
    kill(pid, SIGSTOP);
    int status = 0;
    waitpid(pid, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) {
        std::fprintf(stderr, "firstpixels: %s ended before its first pixels (%s %d)\n", argv[1],
                     WIFSIGNALED(status) ? "signal" : "exit status",
                     WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        return 1;
    }

    clockid_t cpuClock{};
    timespec cpu{};
    if (clock_getcpuclockid(pid, &cpuClock) != 0 || clock_gettime(cpuClock, &cpu) != 0) {
        std::fprintf(stderr, "firstpixels: cannot read the CPU time\n");
        return 1;
    }
    const long peakRss = treePeakRss(pid);
    // FIRSTPIXELS_MAPS names a file for the program's memory map at this
    // moment: the modules it has loaded to show its window.
    if (const char *mapsFile = std::getenv("FIRSTPIXELS_MAPS")) {
        std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
        std::ofstream(mapsFile) << maps.rdbuf();
    }
    const long threads = statusField(pid, "Threads");
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);

    std::printf("first_pixels_ms=%.3f cpu_ms=%.3f peak_rss_kib=%ld threads=%ld\n",
                milliseconds(painted) - milliseconds(started), milliseconds(cpu), peakRss, threads);
    XCloseDisplay(display);
    return 0;
}
