// App: the frame loop. Each frame draws with the screen locked and pushes
// the whole screen to the display, lets the application update, then drains
// the event queue into button presses and releases. A frame that would look
// like the last one is not drawn, and when the application has nothing to
// do the loop sleeps until an event, input on the application's descriptor
// or its time comes. The key map in use says what each key and joystick
// button gives: a console button, a keyboard action (passed on as the key
// that gives it on a desktop), quitting, or nothing; keys with no action,
// and with Shift any key, type what they print where the map types. The
// joystick's first two axes and its hat are the stick. Quitting belongs
// here alone: a quit request, a quit key's release, a quit button's press
// (each first offered to the application, which may close a view of its
// own with it), or Select and Start held together where the map has that
// chord. A held
// key is one press until its release, whatever the display's own key
// repeat (KeyRepeat.h).
#include "frame/App.h"
#include "frame/AppInterface.h"
#include "frame/Controls.h"
#include "frame/Font.h"
#include "frame/KeyLearner.h"
#include "frame/KeyRepeat.h"
#include "frame/Screen.h"
#include "frame/Wait.h"

#include <cstdlib>

enum { STICK_UP = 1, STICK_DOWN = 2, STICK_LEFT = 4, STICK_RIGHT = 8 };
// An axis gives its direction past PRESS_AT, and lets it go within
// RELEASE_AT, so that a stick at the edge does not flicker.
enum { PRESS_AT = 16384, RELEASE_AT = 8192 };

static const int STICK_BUTTONS[] = {BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT};

void App::pressed(Controls &controls, int action)
{
	if (action < BUTTON_COUNT) {
		controls.press(action);
		impl_.button(controls, action);
	} else if (action == ACTION_FULL_SCREEN) {
		screen_->toggleFullScreen();
	} else if (actionKey(action) != SDLK_UNKNOWN) {
		impl_.key(actionKey(action), 0);
	}
}

void App::released(Controls &controls, int action)
{
	if (action < BUTTON_COUNT) {
		controls.release(action);
		impl_.button(controls, action);
	}
}

// The stick as the axes and the hat hold it together.
void App::moveStick(Controls &controls, unsigned directions)
{
	unsigned changed = stick_ ^ directions;
	stick_ = directions;
	for (int i = 0; i < 4; i++)
		if (changed & (1u << i)) {
			if (directions & (1u << i))
				pressed(controls, STICK_BUTTONS[i]);
			else
				released(controls, STICK_BUTTONS[i]);
		}
}

// The directions an axis value gives, from those it gave before.
static unsigned axisDirections(int value, unsigned before, unsigned less,
                               unsigned more)
{
	if (value <= -PRESS_AT || (before & less && value < -RELEASE_AT))
		return less;
	if (value >= PRESS_AT || (before & more && value > RELEASE_AT))
		return more;
	return 0;
}

static unsigned hatDirections(int hat)
{
	return (hat & SDL_HAT_UP ? STICK_UP : 0) |
	       (hat & SDL_HAT_DOWN ? STICK_DOWN : 0) |
	       (hat & SDL_HAT_LEFT ? STICK_LEFT : 0) |
	       (hat & SDL_HAT_RIGHT ? STICK_RIGHT : 0);
}

// Turns one event into presses and releases. A quit is neither recorded
// nor passed on.
App::Outcome App::handleEvent(const SDL_Event &event, Controls &controls)
{
	const KeyMap &map = currentKeyMap();
	int action = BTN_NONE;
	bool down = false; // a key or button went down
	switch (event.type) {
	case SDL_KEYDOWN: {
		const SDL_keysym &key = event.key.keysym;
		action = map.key(key.sym);
		down = true;
		rawHeld_++;
		if (action == ACTION_QUIT) // a quit key, on its way up
			break;
		if (int c = controls.typedCharacter(key)) {
			impl_.key(key.sym, c);
			action = BTN_NONE;
		}
		break;
	}
	case SDL_KEYUP:
		rawHeld_ = rawHeld_ > 0 ? rawHeld_ - 1 : 0;
		action = map.key(event.key.keysym.sym);
		if (action == ACTION_QUIT)
			return impl_.closeView() ? GO_ON : QUIT;
		released(controls, action);
		return GO_ON;
	case SDL_JOYBUTTONDOWN:
		action = map.joy(event.jbutton.button);
		down = true;
		rawHeld_++;
		break;
	case SDL_JOYBUTTONUP:
		rawHeld_ = rawHeld_ > 0 ? rawHeld_ - 1 : 0;
		released(controls, map.joy(event.jbutton.button));
		return GO_ON;
	case SDL_JOYAXISMOTION:
	case SDL_JOYHATMOTION: stickEvent(event, controls); return GO_ON;
	case SDL_QUIT: return QUIT;
	default: return GO_ON;
	}
	return down ? pressOutcome(event, controls, action) : GO_ON;
}

// The joystick's axes and hat moved: the stick's directions.
void App::stickEvent(const SDL_Event &event, Controls &controls)
{
	if (event.type == SDL_JOYAXISMOTION && event.jaxis.axis == 0)
		axisStick_ = (axisStick_ & ~(STICK_LEFT | STICK_RIGHT)) |
		             axisDirections(event.jaxis.value, axisStick_, STICK_LEFT,
		                            STICK_RIGHT);
	else if (event.type == SDL_JOYAXISMOTION && event.jaxis.axis == 1)
		axisStick_ =
		    (axisStick_ & ~(STICK_UP | STICK_DOWN)) |
		    axisDirections(event.jaxis.value, axisStick_, STICK_UP, STICK_DOWN);
	else if (event.type == SDL_JOYHATMOTION && event.jhat.hat == 0)
		hatStick_ = hatDirections(event.jhat.value);
	moveStick(controls, axisStick_ | hatStick_);
}

// A key or button went down, giving `action`.
App::Outcome App::pressOutcome(const SDL_Event &event, Controls &controls,
                               int action)
{
	// Two held at once just after the start: the player asks to learn the
	// buttons anew, before any of them acts.
	if (relearnable_) {
		if (rawHeld_ >= 2 && uint32_t(frameTicks() - startedAt_) <= RELEARN_MS)
			return RELEARN;
		if (uint32_t(frameTicks() - startedAt_) > RELEARN_MS)
			relearnable_ = false;
	}
	// A button quits on its press, a key on its release.
	if (action == ACTION_QUIT)
		return event.type == SDL_JOYBUTTONDOWN && !impl_.closeView() ? QUIT
		                                                             : GO_ON;
	pressed(controls, action);
	if (currentKeyMap().chord && controls.isDown(BTN_SELECT) &&
	    controls.isDown(BTN_START))
		return QUIT;
	return GO_ON;
}

// The learning screen until the player has given every button (false when
// the system asks to quit meanwhile). The map learned is used and kept in
// the run folder's keys file; one the player wrote is replaced only when
// they asked to learn anew.
bool App::learn(Screen &screen, Controls &controls, bool relearn)
{
	Font font("font");
	KeyLearner learner;
	bool redraw = true;
	SDL_Event event;
	while (!learner.done()) {
		if (redraw) {
			screen.lock();
			learner.draw(screen, font);
			screen.unlock();
			screen.refresh();
			redraw = false;
		}
		frameWait(-1, -1);
		while (!learner.done() && SDL_PollEvent(&event)) {
			if (event.type == SDL_QUIT)
				return false;
			redraw |= event.type == SDL_VIDEOEXPOSE || learner.feed(event);
		}
	}
	KeyMap map = learner.map();
	writeKeyMap(sources_.keysFile, map, relearn);
	useKeyMap(map);
	controls.releaseAll();
	rawHeld_ = 0;
	axisStick_ = hatStick_ = stick_ = 0;
	return true;
}

// The key sources the caller gave, with the video driver and the joystick
// this run finds filled in where the caller left them empty.
KeySources App::foundSources(const Controls &controls) const
{
	KeySources sources = sources_;
	if (sources.driver.empty()) {
		char name[32] = "";
		SDL_VideoDriverName(name, sizeof name);
		sources.driver = name;
	}
	if (controls.joystick() && sources.joystick.empty())
		sources.joystick = SDL_JoystickName(0);
	return sources;
}

// One frame's picture: the application's scale applied, and the picture
// drawn when the display lacks it or it changed. Sets shown.
void App::showFrame(Screen &screen, bool &shown)
{
	// The application keeps a scale (a setting): a change is applied at
	// once, the one it kept before the first picture, unless the command
	// line gave one.
	if (impl_.scale() != scaleKept_) {
		scaleKept_ = impl_.scale();
		screen.setScale(scaleKept_);
	}
	if (!shown || impl_.changed()) {
		screen.lock();
		impl_.draw(screen);
		screen.unlock();
		screen.refresh();
		shown = true;
	}
}

// Drains the event queue; false when the run ends. Clears shown when the
// display lost the picture or the keys were learned anew.
bool App::drainEvents(Screen &screen, Controls &controls, bool &shown)
{
	SDL_Event event;
	while (SDL_PollEvent(&event)) {
		// The display lost the picture (a window uncovered, say).
		if (event.type == SDL_VIDEOEXPOSE)
			shown = false;
		// The player resized the window: the picture at the largest
		// whole scale it holds, which the application may keep (and the
		// window stays as the player made it).
		if (event.type == SDL_VIDEORESIZE && !screen.fullScreen()) {
			screen.resize(event.resize.w, event.resize.h);
			impl_.rescaled(screen.scale());
			scaleKept_ = impl_.scale();
		}
		Outcome outcome = handleEvent(event, controls);
		if (outcome == QUIT)
			return false;
		if (outcome == RELEARN) {
			relearnable_ = false;
			if (!learn(screen, controls, true))
				return false;
			impl_.keysChanged();
			shown = false;
		}
	}
	return true;
}

void App::run()
{
	Screen screen(320, 240, scaleGiven_);
	screen_ = &screen;
	SDL_ShowCursor(SDL_DISABLE);
	SDL_EnableUNICODE(1); // the characters keys type, for AppInterface::key
	ignoreDisplayKeyRepeat();
	Controls controls;
	KeySources sources = foundSources(controls);
	KeyChoice choice = chooseKeyMap(sources);
	useKeyMap(choice.map);
	if (choice.learn && !learn(screen, controls, false))
		return;
	impl_.init(screen);
	scaleKept_ = scaleGiven_ != AUTO_SCALE ? impl_.scale() : AUTO_SCALE;
	startedAt_ = frameTicks();
	relearnable_ = sources.driver == "fbcon";
	bool shown = false; // the display holds the last picture drawn
	do {
		showFrame(screen, shown);
		impl_.update(controls);
		if (!impl_.changed())
			frameWait(impl_.waitDescriptor(), impl_.waitTime(controls));
	} while (drainEvents(screen, controls, shown));
}
