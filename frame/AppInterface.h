// AppInterface: the application's interface, what it gives the frame loop.
// App::run calls init once, then draw and update every frame, button for
// every press and release (ask Controls::isDown to tell them apart) and key
// for the keys that type and the keyboard's actions (KeyMap.h). After
// update the loop asks whether anything is to be done before it sleeps: the
// device runs on a battery, so a frame that would look like the last one is
// not drawn.
#pragma once

class Screen;
class Controls;

class AppInterface {
public:
	virtual void init(Screen &screen) = 0;
	virtual void draw(Screen &screen) = 0;
	virtual void update(Controls &controls) = 0;
	virtual void button(Controls &controls, int button) = 0;
	// A key press that is no button: its SDL key symbol and the printable
	// character it types (see Controls::typedCharacter), or a keyboard
	// action as the key that gives it on a desktop (actionKey) and 0.
	virtual void key(int, int) {}
	// The key map changed (the player learned the buttons anew): whatever
	// names the keys is to name them afresh.
	virtual void keysChanged() {}
	// The window's scale the application keeps (a setting, 1 to MAX_SCALE):
	// the frame opens the window at it unless the command line gave one,
	// and applies a change at once; AUTO_SCALE (0) is the largest that
	// fits the desktop (Screen.h).
	virtual int scale() { return 0; }
	// The player resized the window, which now shows the picture `scale`
	// times: the scale to keep, if the application keeps one. (Full
	// screen and back is no choice of scale.)
	virtual void rescaled(int) {}
	// The map's quit key or button came: true when the application closed
	// a view of its own with it instead (a help, a page), so that the
	// program goes on.
	virtual bool closeView() { return false; }

	// Whether draw would paint a picture other than the one last drawn.
	virtual bool changed() { return true; }
	// A descriptor whose input the application waits for, or -1.
	virtual int waitDescriptor() { return -1; }
	// How long the loop may sleep before the next update, in ms; -1 until
	// an event or input on waitDescriptor comes.
	virtual int waitTime(const Controls &) { return -1; }

protected:
	~AppInterface() = default;
};
