// The display's key repeat. An X server repeats a held key by sending a
// release and a press for every repeat, and SDL 1.2 lets those through
// whenever the press has not arrived with the release, so a held button
// would start anew every 40 ms or so and never reach its repeat delay. XKB
// can make the server send the repeats as presses alone ("detectable" key
// repeat), which SDL drops, since they change no key's state: the key then
// stays pressed from the press to the real release. On the console the
// kernel repeats keys as presses alone already.
//
// The XKB call is looked up at run time in the X library SDL uses, so that
// the front end needs no X library of its own to link against.
#include "frame/KeyRepeat.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <dlfcn.h>

void ignoreDisplayKeyRepeat()
{
#ifdef SDL_VIDEO_DRIVER_X11
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
		return;
	using SetDetectable = Bool (*)(Display *, Bool, Bool *);
	auto set = reinterpret_cast<SetDetectable>(
	    dlsym(RTLD_DEFAULT, "XkbSetDetectableAutoRepeat"));
	if (!set)
		return;
	Bool supported = False;
	info.info.x11.lock_func();
	set(info.info.x11.display, True, &supported);
	info.info.x11.unlock_func();
#endif
}
