// App: the frame loop. Each frame draws with the screen locked and pushes
// the whole screen to the display, lets the application update, then drains
// the event queue into button presses and releases. A frame that would look
// like the last one is not drawn, and when the application has nothing to
// do the loop sleeps until an event, input on the application's descriptor
// or its time comes. Keys that stand for no button, and keys typed with
// Shift, go to the application as keys with the character they type.
// Quitting belongs here alone: a quit request, the release of Escape, or the
// joystick's Start. A held key is one press until its release, whatever the
// display's own key repeat (KeyRepeat.h).
#include "frame/App.h"
#include "frame/Controls.h"
#include "frame/Impl.h"
#include "frame/KeyRepeat.h"
#include "frame/Screen.h"
#include "frame/Wait.h"

// Turns one event into a press or release. Returns false when the event is a
// quit, which is then neither recorded nor passed on.
static bool handleEvent(const SDL_Event &event, Controls &controls, Impl &impl)
{
	int b;
	switch (event.type) {
	case SDL_KEYDOWN: {
		const SDL_keysym &key = event.key.keysym;
		if (key.sym == SDLK_ESCAPE) // the quit key, on its way up
			return true;
		int c = controls.typedCharacter(key);
		b = controls.mapKey(key.sym);
		if (c || b == BTN_NONE) {
			impl.key(key.sym, c);
			return true;
		}
		controls.press(b);
		break;
	}
	case SDL_KEYUP:
		if (event.key.keysym.sym == SDLK_ESCAPE)
			return false;
		b = controls.mapKey(event.key.keysym.sym);
		if (b == BTN_NONE)
			return true;
		controls.release(b);
		break;
	case SDL_JOYBUTTONDOWN:
		b = event.jbutton.button;
		if (b == BTN_START)
			return false;
		// A joystick with more buttons than the console has: not ours.
		if (b >= BUTTON_COUNT)
			return true;
		controls.press(b);
		break;
	case SDL_JOYBUTTONUP:
		b = event.jbutton.button;
		if (b >= BUTTON_COUNT)
			return true;
		controls.release(b);
		break;
	case SDL_QUIT: return false;
	default: return true;
	}
	impl.button(controls, b);
	return true;
}

void App::run()
{
	Screen screen(320, 240);
	SDL_ShowCursor(SDL_DISABLE);
	SDL_EnableUNICODE(1); // the characters keys type, for Impl::key
	ignoreDisplayKeyRepeat();
	Controls controls;
	impl_.init(screen);
	SDL_Event event;
	bool shown = false; // the display holds the last picture drawn
	for (;;) {
		if (!shown || impl_.changed()) {
			screen.lock();
			impl_.draw(screen);
			screen.unlock();
			screen.refresh();
			shown = true;
		}
		impl_.update(controls);
		if (!impl_.changed())
			frameWait(impl_.waitDescriptor(), impl_.waitTime(controls));
		while (SDL_PollEvent(&event)) {
			// The display lost the picture (a window uncovered, say).
			if (event.type == SDL_VIDEOEXPOSE)
				shown = false;
			if (!handleEvent(event, controls, impl_))
				return;
		}
	}
}
