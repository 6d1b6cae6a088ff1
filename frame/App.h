// App: the frame loop. Owns the Screen and the Controls while it runs, turns
// keyboard and joystick events into button presses and releases, and returns
// on a quit request, the release of Escape or the joystick's Start press.
#pragma once

class Impl;

class App {
public:
	// The application to run; the caller keeps it alive.
	explicit App(Impl &impl) : impl_(impl) {}
	void run();

private:
	Impl &impl_;
};
