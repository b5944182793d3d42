// Times a program's start and its exit on an X display, from outside, as a user sees them:
// starts the command, waits for a mapped window whose title holds a given text (the whole
// process's start to a visible window, title included), then asks that window to close as a
// window manager's close box does and waits for the process to end.
//
// Usage: start_probe [--close-after MS] TITLE-TEXT COMMAND [ARGUMENT...]
// Prints "visible <ms>" and, with --close-after, "exit <ms>" (from the close request to the
// process's end). Exit status 0, or 1 when the window did not appear within a minute.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr long kPollMicroseconds = 1000;
constexpr double kGiveUpMs = 60000;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

std::string Title(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// A viewable window anywhere under `parent` (a window manager puts clients into frames) whose
// title holds `text`.
std::optional<Window> FindViewable(Display* display, Window parent, const std::string& text) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) {
            continue;
        }
        if (Title(display, children[i]).find(text) != std::string::npos) {
            found = children[i];
        } else {
            found = FindViewable(display, children[i], text);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // windows come and go while we look

void AskToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    std::optional<double> closeAfterMs;
    if (argc > 2 && std::strcmp(argv[1], "--close-after") == 0) {
        closeAfterMs = std::atof(argv[2]);
        first = 3;
    }
    if (argc - first < 2) {
        std::fprintf(stderr, "usage: %s [--close-after MS] TITLE-TEXT COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::string text = argv[first];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first + 1], argv + first + 1);
        std::perror(argv[first + 1]);
        _exit(127);
    }
    std::optional<Window> window;
    while (!(window = FindViewable(display, DefaultRootWindow(display), text))) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child || NowMs() - start > kGiveUpMs) {
            std::fprintf(stderr, "%s: no window titled «%s» appeared\n", argv[0], text.c_str());
            kill(child, SIGKILL);
            return 1;
        }
        usleep(kPollMicroseconds);
    }
    std::printf("visible %.0f\n", NowMs() - start);
    std::fflush(stdout);

    int status = 0;
    if (closeAfterMs) {
        usleep(static_cast<useconds_t>(*closeAfterMs * 1000));
        const double asked = NowMs();
        AskToClose(display, *window);
        waitpid(child, &status, 0);
        std::printf("exit %.0f\n", NowMs() - asked);
    } else {
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
    }
    XCloseDisplay(display);
    return 0;
}
