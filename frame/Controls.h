// Controls: the console's 19 buttons, the keys that give them in the key
// map in use (KeyMap.h), and each button's press time for auto-repeat. The frame loop records
// presses and releases here; applications only ask.
#pragma once
#include <SDL/SDL.h>
#include <cstdint>

enum {
	BTN_UP,
	BTN_UPLEFT,
	BTN_LEFT,
	BTN_DOWNLEFT,
	BTN_DOWN,
	BTN_DOWNRIGHT,
	BTN_RIGHT,
	BTN_UPRIGHT,
	BTN_START,
	BTN_SELECT,
	BTN_L,
	BTN_R,
	BTN_A,
	BTN_B,
	BTN_Y,
	BTN_X,
	BTN_VOLUP,
	BTN_VOLDOWN,
	BTN_CLICK,
	BTN_NONE
};
enum { BUTTON_COUNT = 19 };
// A button held past its delay repeats every REPEAT_INTERVAL ms by the
// clock (about 28 a second), however often the loop asks.
enum { REPEAT_INTERVAL = 35 };

// The millisecond clock the repeat logic reads: SDL_GetTicks, unless a test
// points it at a clock of its own.
extern uint32_t (*frameTicks)();

struct ButtonState {
	bool down = false;
	uint32_t delay = 500;
	uint32_t pressTime = 0;

	void press();
	void release();
	bool isDown() const { return down; }
	bool delayPassed() const;
	int repeatSteps() const;
	int untilRepeat() const;
};

class Controls {
public:
	// Resets every button and opens joystick 0 if there is one; exits with 1
	// when the joystick subsystem cannot be started.
	Controls();
	// Numbers outside 0..18 are ignored (press, release) or read as up.
	void press(int b);
	void release(int b);
	// Every button up, as after a change of the key map.
	void releaseAll();
	bool isDown(int b) const;
	bool isRepeating(int b) const;
	// Repeats due since the last press: none until the delay has passed,
	// then one at once and one more every REPEAT_INTERVAL ms. 0 when up.
	int repeatSteps(int b) const;
	// Milliseconds until the next repeat is due; -1 when up.
	int untilRepeat(int b) const;
	// Milliseconds since the last press; 0 when up.
	uint32_t heldFor(int b) const;
	// The button the key gives in the map in use, or BTN_NONE.
	int mapKey(SDLKey sym) const;
	// The printable character (33..126) a key press types, or 0: none in a
	// map that does not type. A key that has an action types only with
	// Shift held, so that the plain key keeps it: in the console map a is
	// A and Shift+a types "A", = is Vol +, Shift+= "+".
	int typedCharacter(const SDL_keysym &key) const;
	SDL_Joystick *joystick() const { return joystick_; }

private:
	void openJoystick();
	SDL_Joystick *joystick_ = nullptr;
	ButtonState buttons_[BUTTON_COUNT];
};
