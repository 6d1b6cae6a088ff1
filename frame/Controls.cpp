// Controls: the state of the console's 19 buttons and the keyboard map that
// lets a keyboard stand in for them. Times are unsigned 32-bit milliseconds
// and compared by difference, so the repeat test survives the clock's wrap.
#include "frame/Controls.h"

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

int Controls::mapKey(SDLKey sym) const
{
	// clang-format off
	switch (sym) {
	case SDLK_UP:     return BTN_UP;
	case SDLK_LEFT:   return BTN_LEFT;
	case SDLK_DOWN:   return BTN_DOWN;
	case SDLK_RIGHT:  return BTN_RIGHT;
	case SDLK_SPACE:  return BTN_START;
	case SDLK_RETURN: return BTN_SELECT;
	case SDLK_l:      return BTN_L;
	case SDLK_r:      return BTN_R;
	case SDLK_a:      return BTN_A;
	case SDLK_b:      return BTN_B;
	case SDLK_y:      return BTN_Y;
	case SDLK_x:      return BTN_X;
	case SDLK_EQUALS: return BTN_VOLUP;
	case SDLK_MINUS:  return BTN_VOLDOWN;
	default:          return BTN_NONE;
	}
	// clang-format on
}

// The character comes from SDL's key translation (App::run turns it on), so
// it follows the keyboard's layout; the button test reads the key itself.
int Controls::typedCharacter(const SDL_keysym &key) const
{
	int c = key.unicode;
	if (c <= ' ' || c > '~')
		return 0;
	if (mapKey(key.sym) != BTN_NONE && !(key.mod & KMOD_SHIFT))
		return 0;
	return c;
}
