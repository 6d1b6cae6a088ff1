// App: the frame loop. Owns the Screen and the Controls while it runs, picks
// the key map (KeyMap.h), turns keyboard and joystick events into button
// presses and releases through it, and returns on a quit: a quit request,
// the map's quit keys and buttons, or the Select+Start chord of a device.
#pragma once
#include "frame/KeyMap.h"
#include "frame/Screen.h"

#include <cstdint>

class AppInterface;
class Screen;

// A handheld's buttons are learned anew when two of them are held together
// within this long of the start, on the frame buffer.
enum { RELEARN_MS = 1000 };

class App {
public:
	// The application to run; the caller keeps it alive.
	explicit App(AppInterface &impl) : impl_(impl) {}
	// Where the key map comes from (the environment, the run folder's
	// `keys`, the input devices, SDL's video driver), for tests.
	void setKeySources(const KeySources &sources) { sources_ = sources; }
	// The window's scale at the start, where the display has windows
	// (AUTO_SCALE, the default: what fits the desktop, Screen.h); it
	// outranks the one the application keeps (AppInterface::scale).
	void setScale(int n) { scaleGiven_ = n; }
	void run();

private:
	enum Outcome { GO_ON, QUIT, RELEARN };
	Outcome handleEvent(const SDL_Event &event, Controls &controls);
	void stickEvent(const SDL_Event &event, Controls &controls);
	Outcome pressOutcome(const SDL_Event &event, Controls &controls,
	                     int action);
	void pressed(Controls &controls, int action);
	void released(Controls &controls, int action);
	void moveStick(Controls &controls, unsigned directions);
	bool learn(Screen &screen, Controls &controls, bool relearn);
	KeySources foundSources(const Controls &controls) const;
	void showFrame(Screen &screen, bool &shown);
	bool drainEvents(Screen &screen, Controls &controls, bool &shown);

	AppInterface &impl_;
	KeySources sources_;
	Screen *screen_ = nullptr;    // the loop's, while it runs
	int scaleGiven_ = AUTO_SCALE; // setScale's, AUTO_SCALE for none
	int scaleKept_ = AUTO_SCALE;  // the application's, as last applied
	unsigned axisStick_ = 0;      // stick directions the joystick's axes hold
	unsigned hatStick_ = 0;       // and its hat
	unsigned stick_ = 0;          // what the Controls were told of the two
	int rawHeld_ = 0;             // keys and buttons down, whatever they give
	uint32_t startedAt_ = 0;      // when the loop began, for RELEARN_MS
	bool relearnable_ = false; // on the frame buffer: the chord is looked for
};
