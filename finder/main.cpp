// 2wordmill: the front end's entry. Reads its options once (answering
// --help and --version without a window); else finds the folder to run in,
// starts SDL (refusing a text-mode driver nobody asked for), runs the
// word-finder screen in the frame loop until a quit event, and leaves SDL's
// shutdown to atexit so that it also runs on the exits made deeper down.
#include "finder/Gridwise.h"
#include "frame/App.h"

#include <SDL/SDL.h>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Started from another folder (a shell elsewhere, a menu that starts
// programs anywhere), the program runs in its own folder when that holds its
// files and the current one holds neither: the engine, the word lists and
// the settings are all found relative to the folder it runs in.
static void findRunFolder()
{
	if (access(FONT_FILE, F_OK) == 0 || access(BACKGROUND_FILE, F_OK) == 0)
		return;
	char exe[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
	if (n <= 0)
		return;
	std::string folder(exe, size_t(n));
	size_t slash = folder.rfind('/');
	if (slash == std::string::npos)
		return;
	folder.resize(slash ? slash : 1); // "/" for a program at the root
	if ((access((folder + "/" + FONT_FILE).c_str(), R_OK) == 0 ||
	     access((folder + "/" + BACKGROUND_FILE).c_str(), R_OK) == 0) &&
	    chdir(folder.c_str()) == 0)
		fprintf(stderr,
		        "2wordmill: no %s or %s here: running in %s, the program's "
		        "folder\n",
		        FONT_FILE, BACKGROUND_FILE, folder.c_str());
}

// The video drivers of SDL that show a picture, in SDL's own order of
// preference. Left to itself, SDL falls back to drawing in the terminal
// (aalib, caca), where the program can neither be seen as it is nor quit,
// and which writes to standard output or ends the process on its own
// without a terminal; only a player who names such a driver in
// SDL_VIDEODRIVER gets one.
static const char *const PICTURE_DRIVERS[] = {
    "x11",   "dga", "nanox", "qtopia", "wscons",  "fbcon", "directfb",
    "ps2gs", "ps3", "ggi",   "vgl",    "svgalib", nullptr};

// A device's own SDL may name its driver otherwise: SDL's choice, made in a
// child with nowhere to write, is taken unless it is a terminal's. The name
// it chose, or "".
static std::string driverSdlWouldChoose()
{
	int fds[2];
	if (pipe(fds) == -1)
		return "";
	pid_t pid = fork();
	if (pid == 0) {
		int null = open("/dev/null", O_RDWR);
		for (int fd : {0, 1, 2})
			dup2(null, fd);
		char name[32] = "";
		if (SDL_Init(SDL_INIT_VIDEO) == 0 &&
		    SDL_VideoDriverName(name, sizeof name))
			(void)!write(fds[1], name, strlen(name));
		_exit(0); // no exit handlers: the display is the parent's
	}
	close(fds[1]);
	std::string name;
	char bytes[32];
	// A terminal's driver may wait for a terminal: not for long.
	pollfd p = {fds[0], POLLIN, 0};
	while (pid > 0 && poll(&p, 1, 2000) == 1) {
		ssize_t n = read(fds[0], bytes, sizeof bytes);
		if (n <= 0)
			break;
		name.append(bytes, size_t(n));
	}
	close(fds[0]);
	if (pid > 0) {
		kill(pid, SIGKILL);
		waitpid(pid, nullptr, 0);
	}
	return name == "aalib" || name == "caca" ? "" : name;
}

// SDL's video, on the driver SDL_VIDEODRIVER names, else on the first of
// those that show a picture that works here. False when none does.
static bool startVideo()
{
	const char *asked = getenv("SDL_VIDEODRIVER");
	if (asked && *asked)
		return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
	bool started = false;
	for (const char *const *d = PICTURE_DRIVERS; *d && !started; d++) {
		setenv("SDL_VIDEODRIVER", *d, 1);
		started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
	}
	if (!started) {
		std::string own = driverSdlWouldChoose();
		if (!own.empty()) {
			setenv("SDL_VIDEODRIVER", own.c_str(), 1);
			started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
		}
	}
	// The engine and whatever else is started inherit nothing of this.
	unsetenv("SDL_VIDEODRIVER");
	return started;
}

static const char USAGE[] =
    "Usage : 2wordmill [--scale N] [-h | --help | --version]\n";

static void usage()
{
	fputs(USAGE, stderr);
	exit(1);
}

// -h, --help and --version are answered on standard output before SDL
// starts, so that they open no window and need no display; the program
// then ends. Any other argument is left to parseOptions.
static void answerIfAsked(const char *arg)
{
	if (!strcmp(arg, "--version")) {
		printf("2wordmill %s\n", WORDMILL_VERSION);
	} else if (!strcmp(arg, "-h") || !strcmp(arg, "--help")) {
		fputs(USAGE, stdout);
		fputs("The word-puzzle aid's screen: letters on a grid, a search, "
		      "the\n"
		      "words that fit. It runs in its run folder (font, "
		      "2wordmill.bmp,\n"
		      "wordmill, .dictionary/); the help on screen shows the keys.\n"
		      "--scale N opens the window N times 320x240. More in\n"
		      "2wordmill(6) and wordmill(1).\n",
		      stdout);
	} else {
		return;
	}
	exit(fflush(stdout) == 0 ? 0 : 1);
}

// The scale --scale's value gives (null when it has none); the usage line
// for anything but a whole number from 1 to MAX_SCALE.
static int scaleOf(const char *value)
{
	char *end = nullptr;
	long n = value ? strtol(value, &end, 10) : 0;
	if (!value || !*value || *end || n < 1 || n > MAX_SCALE)
		usage();
	return int(n);
}

// --scale N: the window N times 320x240 (as far as the desktop holds it),
// whatever is kept. Anything else than it and answerIfAsked's: the usage
// line.
static int parseOptions(int argc, char **argv)
{
	int scale = AUTO_SCALE;
	for (int i = 1; i < argc; i++) {
		const char *arg = argv[i];
		answerIfAsked(arg);
		const char *value = nullptr;
		if (!strcmp(arg, "--scale") && i + 1 < argc)
			value = argv[++i];
		else if (!strncmp(arg, "--scale=", 8))
			value = arg + 8;
		scale = scaleOf(value);
	}
	return scale;
}

int main(int argc, char **argv)
{
	int scale = parseOptions(argc, argv);
	findRunFolder();
	// No SDL_INIT_TIMER: nothing here uses SDL's timers, and its timer
	// thread would wake a thousand times a second (SDL_GetTicks needs none).
	if (SDL_Init(0) < 0) {
		fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
		exit(1);
	}
	atexit(SDL_Quit);
	const char *asked = getenv("SDL_VIDEODRIVER");
	std::string driver = asked ? asked : "";
	if (!startVideo()) {
		// A driver the player named says why it failed.
		if (!driver.empty())
			fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
		else
			fprintf(stderr, "2wordmill: no display\n");
		exit(1);
	}
	SDL_WM_SetCaption("2wordmill", "2wordmill");
	Gridwise gridwise;
	App app(gridwise);
	app.setScale(scale);
	app.run();
	gridwise.keep();
	return 0;
}
