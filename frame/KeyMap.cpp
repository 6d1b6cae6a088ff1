// KeyMap: the action names, a map's tables and labels, and the shipped maps
// (the keys file and the choice are in KeyChoice.cpp). A map is two small
// tables (key symbol -> action, joystick button -> action) with three
// flags; every input has at most one action, so giving a key a new one
// takes its old one away.
#include "frame/KeyMap.h"

#include <algorithm>
#include <cctype>

static const char *const ACTION_NAMES[ACTION_COUNT] = {
    "up",    "up-left",  "left",        "down-left", "down",      "down-right",
    "right", "up-right", "start",       "select",    "l",         "r",
    "a",     "b",        "y",           "x",         "vol+",      "vol-",
    "click", nullptr,    "delete",      "page-up",   "page-down", "home",
    "end",   "quit",     "full-screen",
};
// The console's names for its buttons, as the help shows them.
static const char *const BUTTON_LABELS[ACTION_COUNT] = {
    "Up",    nullptr, "Left",   nullptr, "Down",  nullptr, "Right",
    nullptr, "Start", "Select", "L",     "R",     "A",     "B",
    "Y",     "X",     "Vol+",   "Vol-",  "Click", nullptr, nullptr,
    nullptr, nullptr, nullptr,  nullptr, "Menu",  nullptr,
};

const char *actionName(int action)
{
	return action >= 0 && action < ACTION_COUNT ? ACTION_NAMES[action]
	                                            : nullptr;
}

static std::string lower(std::string s)
{
	for (char &c : s)
		c = char(tolower((unsigned char)c));
	return s;
}

int actionByName(const std::string &name)
{
	std::string n = lower(name);
	for (int a = 0; a < ACTION_COUNT; a++)
		if (ACTION_NAMES[a] && n == ACTION_NAMES[a])
			return a;
	return -1;
}

int actionKey(int action)
{
	switch (action) {
	case ACTION_DELETE: return SDLK_BACKSPACE;
	case ACTION_PAGE_UP: return SDLK_PAGEUP;
	case ACTION_PAGE_DOWN: return SDLK_PAGEDOWN;
	case ACTION_HOME: return SDLK_HOME;
	case ACTION_END: return SDLK_END;
	default: return SDLK_UNKNOWN;
	}
}

// A key SDL has no name for goes by its number, after a #.
std::string keyName(int sym)
{
	if (sym <= SDLK_UNKNOWN || sym >= SDLK_LAST)
		return "";
	std::string name = SDL_GetKeyName(SDLKey(sym));
	return name == "unknown key" ? "#" + std::to_string(sym) : name;
}

int keyByName(const std::string &name)
{
	std::string n = lower(name);
	// "#N": a key with no name of its own ("1" is the key 1).
	if (n.size() > 1 && n.size() < 5 && n[0] == '#' &&
	    n.find_first_not_of("0123456789", 1) == std::string::npos) {
		int sym = std::stoi(n.substr(1));
		return sym < SDLK_LAST ? sym : int(SDLK_UNKNOWN);
	}
	for (int sym = SDLK_FIRST + 1; sym < SDLK_LAST; sym++)
		if (lower(SDL_GetKeyName(SDLKey(sym))) == n && n != "unknown key")
			return sym;
	return SDLK_UNKNOWN;
}

KeyMap::KeyMap()
{
	std::fill(std::begin(keys), std::end(keys), int(BTN_NONE));
	std::fill(std::begin(joys), std::end(joys), int(BTN_NONE));
}

int KeyMap::key(int sym) const
{
	return sym > SDLK_UNKNOWN && sym < SDLK_LAST ? keys[sym] : BTN_NONE;
}

int KeyMap::joy(int button) const
{
	return button >= 0 && button < JOY_BUTTONS ? joys[button] : BTN_NONE;
}

void KeyMap::bindKey(int sym, int action)
{
	if (sym > SDLK_UNKNOWN && sym < SDLK_LAST)
		keys[sym] = action;
}

void KeyMap::bindJoy(int button, int action)
{
	if (button >= 0 && button < JOY_BUTTONS)
		joys[button] = action;
}

// The places of `table`'s n entries that hold `action`.
static std::vector<int> holding(const int *table, int n, int action)
{
	std::vector<int> found;
	for (int i = 0; i < n; i++)
		if (table[i] == action)
			found.push_back(i);
	return found;
}

std::vector<int> KeyMap::keysOf(int action) const
{
	return holding(keys, SDLK_LAST, action);
}

std::vector<int> KeyMap::joysOf(int action) const
{
	return holding(joys, JOY_BUTTONS, action);
}

bool KeyMap::bound(int action) const
{
	return std::count(std::begin(keys), std::end(keys), action) ||
	       std::count(std::begin(joys), std::end(joys), action);
}

// A key's name as a desktop user reads it on the keycap.
static std::string keycap(int sym)
{
	switch (sym) {
	case SDLK_PAGEUP: return "PgUp";
	case SDLK_PAGEDOWN: return "PgDn";
	case SDLK_UP: return "Up";
	case SDLK_DOWN: return "Down";
	case SDLK_LEFT: return "Left";
	case SDLK_RIGHT: return "Right";
	}
	std::string n = keyName(sym);
	if (n.size() > 1 || isalpha((unsigned char)n[0]) == 0)
		for (size_t i = 0; i < n.size(); i++)
			if (i == 0 || n[i - 1] == ' ')
				n[i] = char(toupper((unsigned char)n[i]));
	return n;
}

std::string KeyMap::label(int action) const
{
	if (action < 0 || action >= ACTION_COUNT || !bound(action))
		return "";
	if (!labels[action].empty())
		return labels[action];
	std::vector<int> k = keysOf(action);
	const char *button = BUTTON_LABELS[action];
	if (style == LABEL_BUTTONS && button)
		return button;
	if (k.empty())
		return button ? button : "joy " + std::to_string(joysOf(action)[0]);
	std::string text = keycap(k[0]);
	if (style == LABEL_KEYS_AND_BUTTONS && button)
		text += std::string(" (") + button + ")";
	return text;
}

std::string KeyMap::label(int first, int second) const
{
	std::string a = label(first), b = label(second);
	if (a.empty() || b.empty())
		return a + b;
	std::vector<int> ka = keysOf(first), kb = keysOf(second);
	// "l (L)" and "r (R)" as "l r (L R)".
	if (style == LABEL_KEYS_AND_BUTTONS && labels[first].empty() &&
	    labels[second].empty() && !ka.empty() && !kb.empty() &&
	    BUTTON_LABELS[first] && BUTTON_LABELS[second])
		return keycap(ka[0]) + " " + keycap(kb[0]) + " (" +
		       BUTTON_LABELS[first] + " " + BUTTON_LABELS[second] + ")";
	return a + " " + b;
}

std::string KeyMap::stickLabel() const
{
	static const int ARROW_KEYS[][2] = {{BTN_UP, SDLK_UP},
	                                    {BTN_DOWN, SDLK_DOWN},
	                                    {BTN_LEFT, SDLK_LEFT},
	                                    {BTN_RIGHT, SDLK_RIGHT}};
	bool arrows = true;
	for (const auto &a : ARROW_KEYS)
		arrows = arrows && key(a[1]) == a[0];
	if (style == LABEL_BUTTONS || !arrows)
		return "Stick";
	return style == LABEL_KEYS ? "arrows" : "arrows (stick)";
}

// --- the shipped maps

namespace {
struct Binding {
	int action;
	bool joystick; // code is a joystick button, else a key symbol
	int code;
	const char *label; // the device's name for it, or null
};
struct Shipped {
	const char *name;
	bool types, chord;
	LabelStyle style;
	std::vector<Binding> bindings;
	bool consoleJoystick; // joystick buttons 0..18 are the console's
};
} // namespace

static Binding K(int action, int sym, const char *label = nullptr)
{
	return {action, false, sym, label};
}
static Binding J(int action, int button, const char *label = nullptr)
{
	return {action, true, button, label};
}

// The arrow keys as the stick, which the keyboard devices send.
#define ARROWS                                                                 \
	K(BTN_UP, SDLK_UP), K(BTN_DOWN, SDLK_DOWN), K(BTN_LEFT, SDLK_LEFT),        \
	    K(BTN_RIGHT, SDLK_RIGHT)

// MiyooCFW's kernel keypad, layout 1 or (swapped) 2: the face buttons
// differ, the rest is the same. L2 and R2 send Page Up and Page Down; the
// pages are Select with L and R already, so they give the word limit,
// which would otherwise have no button. Menu is Right Ctrl.
static std::vector<Binding> miyoo(int a, int b, int x, int y)
{
	return {ARROWS,
	        K(BTN_A, a),
	        K(BTN_B, b),
	        K(BTN_X, x),
	        K(BTN_Y, y),
	        K(BTN_SELECT, SDLK_ESCAPE),
	        K(BTN_START, SDLK_RETURN),
	        K(BTN_L, SDLK_TAB, "L1"),
	        K(BTN_R, SDLK_BACKSPACE, "R1"),
	        K(BTN_VOLDOWN, SDLK_PAGEUP, "L2"),
	        K(BTN_VOLUP, SDLK_PAGEDOWN, "R2"),
	        K(ACTION_QUIT, SDLK_RCTRL, "Menu")};
}

static const Shipped SHIPPED[] = {
    // The console's joystick and the keyboard keys that stood in for it,
    // with Escape's release and the joystick's Start press quitting. Space,
    // the keyboard's Start, and the stick's click show a word's meaning.
    {"console",
     true,
     false,
     LABEL_KEYS_AND_BUTTONS,
     {ARROWS, K(BTN_START, SDLK_SPACE, "Space"), K(BTN_SELECT, SDLK_RETURN),
      K(BTN_L, SDLK_l), K(BTN_R, SDLK_r), K(BTN_A, SDLK_a), K(BTN_B, SDLK_b),
      K(BTN_Y, SDLK_y), K(BTN_X, SDLK_x), K(BTN_VOLUP, SDLK_EQUALS),
      K(BTN_VOLDOWN, SDLK_MINUS), K(ACTION_DELETE, SDLK_BACKSPACE),
      K(ACTION_PAGE_UP, SDLK_PAGEUP), K(ACTION_PAGE_DOWN, SDLK_PAGEDOWN),
      K(ACTION_HOME, SDLK_HOME), K(ACTION_END, SDLK_END),
      K(ACTION_QUIT, SDLK_ESCAPE, "Escape (Start)"), J(ACTION_QUIT, BTN_START)},
     true},
    // A desktop keyboard: every key that prints a letter types it, so the
    // actions sit on keys that print none; F4, beside the help and the
    // scroll keys, is Start (a word's meaning).
    {"desktop",
     true,
     false,
     LABEL_KEYS,
     {ARROWS, K(BTN_A, SDLK_SPACE), K(BTN_B, SDLK_RETURN),
      K(BTN_B, SDLK_KP_ENTER), K(BTN_SELECT, SDLK_TAB), K(BTN_Y, SDLK_F1),
      K(BTN_X, SDLK_DELETE), K(BTN_L, SDLK_F2), K(BTN_R, SDLK_F3),
      K(BTN_START, SDLK_F4), K(BTN_VOLUP, SDLK_EQUALS),
      K(BTN_VOLDOWN, SDLK_MINUS), K(ACTION_DELETE, SDLK_BACKSPACE),
      K(ACTION_PAGE_UP, SDLK_PAGEUP), K(ACTION_PAGE_DOWN, SDLK_PAGEDOWN),
      K(ACTION_HOME, SDLK_HOME), K(ACTION_END, SDLK_END),
      K(ACTION_QUIT, SDLK_ESCAPE), K(ACTION_FULL_SCREEN, SDLK_F11)},
     false},
    {"miyoo", false, true, LABEL_BUTTONS,
     miyoo(SDLK_LCTRL, SDLK_SPACE, SDLK_LALT, SDLK_LSHIFT), false},
    {"miyoo-swapped", false, true, LABEL_BUTTONS,
     miyoo(SDLK_LALT, SDLK_LSHIFT, SDLK_LCTRL, SDLK_SPACE), false},
    // Miyoo Mini and Mini+, as their launchers' own code has the keys: the
    // face buttons, L1 E and R1 T; L2 and R2 (Tab, Backspace) give the
    // word limit, as on MiyooCFW; Menu (Escape) quits. The volume keys
    // are the system's.
    {"miyoo-mini",
     false,
     true,
     LABEL_BUTTONS,
     {ARROWS, K(BTN_A, SDLK_SPACE), K(BTN_B, SDLK_LCTRL), K(BTN_X, SDLK_LSHIFT),
      K(BTN_Y, SDLK_LALT), K(BTN_SELECT, SDLK_RCTRL), K(BTN_START, SDLK_RETURN),
      K(BTN_L, SDLK_e, "L1"), K(BTN_R, SDLK_t, "R1"),
      K(BTN_VOLDOWN, SDLK_TAB, "L2"), K(BTN_VOLUP, SDLK_BACKSPACE, "R2"),
      K(ACTION_QUIT, SDLK_ESCAPE, "Menu")},
     false},
    // The Dingux family's keys, which MiyooCFW follows; no Menu key.
    {"dingux",
     false,
     true,
     LABEL_BUTTONS,
     {ARROWS, K(BTN_A, SDLK_LCTRL), K(BTN_B, SDLK_LALT), K(BTN_X, SDLK_LSHIFT),
      K(BTN_Y, SDLK_SPACE), K(BTN_START, SDLK_RETURN),
      K(BTN_SELECT, SDLK_ESCAPE), K(BTN_L, SDLK_TAB), K(BTN_R, SDLK_BACKSPACE)},
     false},
    // The console's joystick numbering with X and Y as its hardware labels
    // them (14 X, 15 Y); Start is a button, quitting the chord.
    {"console-labels",
     false,
     true,
     LABEL_BUTTONS,
     {J(BTN_X, BTN_Y), J(BTN_Y, BTN_X)},
     true},
    // An input-event joystick named pollux: A, X, B, Y, L, R, Home, Lock,
    // I, II are buttons 0-9; the stick is its axes. Home is the menu key;
    // I changes the mode, II is Start; Lock is a hold switch.
    {"pollux",
     false,
     true,
     LABEL_BUTTONS,
     {J(BTN_A, 0), J(BTN_X, 1), J(BTN_B, 2), J(BTN_Y, 3), J(BTN_L, 4),
      J(BTN_R, 5), J(ACTION_QUIT, 6, "Home"), J(BTN_SELECT, 8, "I"),
      J(BTN_START, 9, "II")},
     false},
};

const char *const SHIPPED_MAPS[] = {"console",        "desktop",    "miyoo",
                                    "miyoo-swapped",  "miyoo-mini", "dingux",
                                    "console-labels", "pollux",     nullptr};

bool shippedKeyMap(const std::string &name, KeyMap &map)
{
	for (const Shipped &s : SHIPPED) {
		if (lower(name) != s.name)
			continue;
		map = KeyMap();
		map.name = s.name;
		map.types = s.types;
		map.chord = s.chord;
		map.style = s.style;
		if (s.consoleJoystick)
			for (int b = 0; b < BUTTON_COUNT; b++)
				map.bindJoy(b, b);
		for (const Binding &b : s.bindings) {
			if (b.joystick)
				map.bindJoy(b.code, b.action);
			else
				map.bindKey(b.code, b.action);
			if (b.label)
				map.labels[b.action] = b.label;
		}
		return true;
	}
	return false;
}
