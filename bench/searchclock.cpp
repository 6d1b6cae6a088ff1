// bench/searchclock: preloaded into 2wordmill by bench/frontend, it times
// each search from inside the front end, so that neither xdotool's start
// nor the way to the key's delivery is counted. A search starts with the
// pipe made for its engine (as the front end handles B) and ends with the
// first display refresh after the engine is reaped: the frame that shows
// the end of the list. One line a search goes to the file $SEARCH_CLOCK:
//
//   wall_ms cpu_ms frames shortest_gap_ms
//
// wall_ms the time between the two, cpu_ms the front end's own CPU time
// meanwhile (all its threads; the engine is a process of its own), frames
// the display refreshes from start to end, and shortest_gap_ms the shortest
// time between two of them while the engine ran (-1 with fewer than two):
// how often the front end draws during a flood of output.
//
//   g++ -O2 -shared -fPIC -o searchclock.so bench/searchclock.cpp -ldl
#include <SDL/SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

static double nowMs(clockid_t clock)
{
	timespec t;
	clock_gettime(clock, &t);
	return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The search being timed.
static struct {
	bool reaped = false;   // the engine is reaped; the next refresh ends it
	bool timing = false;   // between the start and the end
	double wall0 = 0;      // monotonic ms at the start
	double cpu0 = 0;       // the process's CPU ms at the start
	double lastFrame = -1; // monotonic ms of the last refresh, or -1
	double shortestGap = -1;
	int frames = 0;
} search;

// The engine the front end starts is to run as it would without us. A
// launcher in front of the front end (valgrind) passes us on.
__attribute__((constructor)) static void leaveTheEngineAlone()
{
	if (!strcmp(program_invocation_short_name, "2wordmill"))
		unsetenv("LD_PRELOAD");
}

template <typename F>
static F next(const char *name)
{
	return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The start of a search: the pipe made for its engine, just before the
// engine is started (by fork or vfork, which cannot be wrapped).
static void started()
{
	search.reaped = false;
	search.timing = true;
	search.wall0 = nowMs(CLOCK_MONOTONIC);
	search.cpu0 = nowMs(CLOCK_PROCESS_CPUTIME_ID);
	search.lastFrame = -1;
	search.shortestGap = -1;
	search.frames = 0;
}

extern "C" int pipe2(int fds[2], int flags)
{
	static auto real = next<int (*)(int[2], int)>("pipe2");
	started();
	return real(fds, flags);
}

extern "C" int pipe(int fds[2])
{
	static auto real = next<int (*)(int[2])>("pipe");
	started();
	return real(fds);
}

// The front end waits for no child but its engine.
extern "C" pid_t waitpid(pid_t pid, int *status, int options)
{
	static auto real = next<pid_t (*)(pid_t, int *, int)>("waitpid");
	pid_t got = real(pid, status, options);
	if (got > 0 && search.timing)
		search.reaped = true;
	return got;
}

extern "C" void SDL_UpdateRect(SDL_Surface *screen, Sint32 x, Sint32 y,
                               Uint32 w, Uint32 h)
{
	static auto real =
	    next<void (*)(SDL_Surface *, Sint32, Sint32, Uint32, Uint32)>(
	        "SDL_UpdateRect");
	real(screen, x, y, w, h);
	if (!search.timing)
		return;
	double now = nowMs(CLOCK_MONOTONIC);
	if (search.lastFrame >= 0 && !search.reaped &&
	    (search.shortestGap < 0 || now - search.lastFrame < search.shortestGap))
		search.shortestGap = now - search.lastFrame;
	search.lastFrame = now;
	search.frames++;
	if (!search.reaped)
		return;
	search.timing = false;
	const char *path = getenv("SEARCH_CLOCK");
	FILE *out = path ? fopen(path, "a") : nullptr;
	if (!out)
		return;
	fprintf(out, "%.2f %.2f %d %.2f\n", now - search.wall0,
	        nowMs(CLOCK_PROCESS_CPUTIME_ID) - search.cpu0, search.frames,
	        search.shortestGap);
	fclose(out);
}
