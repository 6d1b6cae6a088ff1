// 2wordmill: the front end's entry. Answers --help and --version without a
// window; else finds the folder to run in, starts SDL
// (refusing a text-mode driver nobody asked for), runs the word-finder
// screen in the frame loop until a quit event, and leaves SDL's shutdown to
// atexit so that it also runs on the exits made deeper down.
#include "finder/Gridwise.h"
#include "frame/App.h"

#include <SDL/SDL.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

// Without a display SDL falls back to drawing in the terminal (aalib,
// caca), where the program can neither be seen as it is nor quit; only a
// player who asked for such a driver gets one.
static bool textModeUnasked()
{
	char name[32] = "";
	const char *asked = getenv("SDL_VIDEODRIVER");
	if (!SDL_VideoDriverName(name, sizeof name) || (asked && *asked))
		return false;
	return strcmp(name, "aalib") == 0 || strcmp(name, "caca") == 0;
}

// -h, --help and --version are answered on standard output before SDL
// starts, so that they open no window and need no display. Returns whether
// the argument was one of them.
static bool answerHelp(const char *arg)
{
	if (!strcmp(arg, "--version")) {
		printf("2wordmill %s\n", WORDMILL_VERSION);
		return true;
	}
	if (strcmp(arg, "-h") != 0 && strcmp(arg, "--help") != 0)
		return false;
	fputs("Usage : 2wordmill [-h | --help | --version]\n"
	      "The word-puzzle aid's screen: letters on a grid, a search, the\n"
	      "words that fit. It runs in its run folder (font, 2wordmill.bmp,\n"
	      "wordmill, .dictionary/); F1 there shows the keys. More in\n"
	      "2wordmill(6) and wordmill(1).\n",
	      stdout);
	return true;
}

int main(int argc, char **argv)
{
	if (argc > 1 && answerHelp(argv[1]))
		return fflush(stdout) == 0 ? 0 : 1;
	findRunFolder();
	// No SDL_INIT_TIMER: nothing here uses SDL's timers, and its timer
	// thread would wake a thousand times a second (SDL_GetTicks needs none).
	if (SDL_Init(SDL_INIT_VIDEO) < 0) {
		fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
		exit(1);
	}
	atexit(SDL_Quit);
	if (textModeUnasked()) {
		fprintf(stderr, "2wordmill: no display\n");
		exit(1);
	}
	SDL_WM_SetCaption("2wordmill", "2wordmill");
	Gridwise gridwise;
	App(gridwise).run();
	return 0;
}
