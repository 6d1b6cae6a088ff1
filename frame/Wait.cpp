// Waiting between frames. SDL 1.2 has no call that sleeps until an event:
// events reach its queue only when it is asked (SDL_PumpEvents). Under X the
// display connection is a descriptor, so the wait can sleep in poll on it
// and the application's descriptor together. Without one (the console's
// frame buffer), or with a joystick, which SDL reads only when asked, the
// wait is cut into short slices that look at the queue in between.
#include "frame/Wait.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <algorithm>
#include <cerrno>
#include <poll.h>

void (*frameWait)(int, int) = waitForInput;

// SLICE_MS keeps a button press from waiting noticeably; LONGEST_MS is only
// a guard for events that come by some other road than the display.
enum { SLICE_MS = 15, LONGEST_MS = 1000 };

// The X display connection, or -1 when there is none to wait on.
static int displayDescriptor()
{
#ifdef SDL_VIDEO_DRIVER_X11
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11)
		return ConnectionNumber(info.info.x11.display);
#endif
	return -1;
}

static bool eventQueued()
{
	SDL_PumpEvents();
	SDL_Event event;
	return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

void waitForInput(int fd, int timeoutMs)
{
	bool joystick = SDL_NumJoysticks() > 0 && SDL_JoystickOpened(0);
	int display = joystick ? -1 : displayDescriptor();
	Uint32 start = SDL_GetTicks();
	for (;;) {
		if (eventQueued())
			return;
		int left = LONGEST_MS;
		if (timeoutMs >= 0) {
			Uint32 passed = SDL_GetTicks() - start;
			if (passed >= Uint32(timeoutMs))
				return;
			left = std::min<int>(left, int(timeoutMs - passed));
		}
		if (display == -1)
			left = std::min<int>(left, SLICE_MS);
		pollfd fds[2] = {{fd, POLLIN, 0}, {display, POLLIN, 0}};
		int n = poll(fds, 2, left); // a descriptor of -1 is left out
		if (n > 0 && fds[0].revents)
			return;
		if (n == -1 && errno != EINTR)
			return; // no way to wait: let the loop go on
	}
}
