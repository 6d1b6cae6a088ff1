// Controls: the state of the console's 19 buttons, and what the key map in
// use (KeyMap) makes of a key. Times are unsigned 32-bit milliseconds
// and compared by difference, so the repeat test survives the clock's wrap.
#include "frame/Controls.h"
#include "frame/KeyMap.h"

#include <cstdio>
#include <cstdlib>

uint32_t (*frameTicks)() = SDL_GetTicks;

void ButtonState::press()
{
	pressTime = frameTicks();
	// A second press while held (keyboard and joystick both report the same
	// button) means the player wants the repeat now.
	if (down)
		delay = 10;
	down = true;
}

void ButtonState::release()
{
	down = false;
	delay = 500;
}

bool ButtonState::delayPassed() const
{
	return uint32_t(frameTicks() - pressTime) > delay;
}

int ButtonState::repeatSteps() const
{
	uint32_t held = frameTicks() - pressTime;
	if (!down || held <= delay)
		return 0;
	return int((held - delay - 1) / REPEAT_INTERVAL + 1);
}

int ButtonState::untilRepeat() const
{
	if (!down)
		return -1;
	uint32_t held = frameTicks() - pressTime;
	uint32_t next = delay + 1 + uint32_t(repeatSteps()) * REPEAT_INTERVAL;
	return int(next - held);
}

static bool isButton(int b)
{
	return b >= 0 && b < BUTTON_COUNT;
}

Controls::Controls()
{
	for (ButtonState &s : buttons_)
		s = ButtonState();
	openJoystick();
}

// The console's controls are joystick 0; without it the keyboard serves.
void Controls::openJoystick()
{
	joystick_ = nullptr;
	if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == -1) {
		fprintf(stderr, "Unable to initialise joystick: %s\n", SDL_GetError());
		exit(1);
	}
	if (SDL_NumJoysticks() > 0)
		joystick_ = SDL_JoystickOpen(0);
	if (joystick_)
		SDL_JoystickEventState(SDL_ENABLE);
}

void Controls::press(int b)
{
	if (isButton(b))
		buttons_[b].press();
}

void Controls::release(int b)
{
	if (isButton(b))
		buttons_[b].release();
}

void Controls::releaseAll()
{
	for (ButtonState &s : buttons_)
		s.release();
}

bool Controls::isDown(int b) const
{
	return isButton(b) && buttons_[b].isDown();
}

bool Controls::isRepeating(int b) const
{
	return isButton(b) && buttons_[b].delayPassed() && buttons_[b].isDown();
}

int Controls::repeatSteps(int b) const
{
	return isButton(b) ? buttons_[b].repeatSteps() : 0;
}

int Controls::untilRepeat(int b) const
{
	return isButton(b) ? buttons_[b].untilRepeat() : -1;
}

uint32_t Controls::heldFor(int b) const
{
	return isDown(b) ? uint32_t(frameTicks() - buttons_[b].pressTime) : 0;
}

// The key's action in the map in use, when it is one of the console's
// buttons.
int Controls::mapKey(SDLKey sym) const
{
	int action = currentKeyMap().key(sym);
	return action < BUTTON_COUNT ? action : int(BTN_NONE);
}

// The character comes from SDL's key translation (App::run turns it on), so
// it follows the keyboard's layout; the action test reads the key itself.
int Controls::typedCharacter(const SDL_keysym &key) const
{
	int c = key.unicode;
	const KeyMap &map = currentKeyMap();
	if (!map.types || c <= ' ' || c > '~')
		return 0;
	if (map.key(key.sym) != BTN_NONE && !(key.mod & KMOD_SHIFT))
		return 0;
	return c;
}
