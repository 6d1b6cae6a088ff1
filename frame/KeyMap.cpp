// KeyMap: the shipped maps, the keys file, the device's input names and the
// choice among them. A map is two small tables (key symbol -> action,
// joystick button -> action) with three flags; every input has at most one
// action, so giving a key a new one takes its old one away.
#include "frame/KeyMap.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

static const char *const ACTION_NAMES[ACTION_COUNT] = {
    "up",    "up-left",  "left",   "down-left", "down",      "down-right",
    "right", "up-right", "start",  "select",    "l",         "r",
    "a",     "b",        "y",      "x",         "vol+",      "vol-",
    "click", nullptr,    "delete", "page-up",   "page-down", "home",
    "end",   "quit",
};
// The console's names for its buttons, as the help shows them.
static const char *const BUTTON_LABELS[ACTION_COUNT] = {
    "Up",    nullptr, "Left",   nullptr, "Down",  nullptr, "Right",
    nullptr, "Start", "Select", "L",     "R",     "A",     "B",
    "Y",     "X",     "Vol+",   "Vol-",  nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr,  nullptr, "Menu",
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

std::vector<int> KeyMap::keysOf(int action) const
{
	std::vector<int> found;
	for (int sym = 0; sym < SDLK_LAST; sym++)
		if (keys[sym] == action)
			found.push_back(sym);
	return found;
}

std::vector<int> KeyMap::joysOf(int action) const
{
	std::vector<int> found;
	for (int b = 0; b < JOY_BUTTONS; b++)
		if (joys[b] == action)
			found.push_back(b);
	return found;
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
    // with Escape's release and the joystick's Start press quitting.
    {"console",
     true,
     false,
     LABEL_KEYS_AND_BUTTONS,
     {ARROWS, K(BTN_START, SDLK_SPACE), K(BTN_SELECT, SDLK_RETURN),
      K(BTN_L, SDLK_l), K(BTN_R, SDLK_r), K(BTN_A, SDLK_a), K(BTN_B, SDLK_b),
      K(BTN_Y, SDLK_y), K(BTN_X, SDLK_x), K(BTN_VOLUP, SDLK_EQUALS),
      K(BTN_VOLDOWN, SDLK_MINUS), K(ACTION_DELETE, SDLK_BACKSPACE),
      K(ACTION_PAGE_UP, SDLK_PAGEUP), K(ACTION_PAGE_DOWN, SDLK_PAGEDOWN),
      K(ACTION_HOME, SDLK_HOME), K(ACTION_END, SDLK_END),
      K(ACTION_QUIT, SDLK_ESCAPE, "Escape (Start)"), J(ACTION_QUIT, BTN_START)},
     true},
    // A desktop keyboard: every key that prints a letter types it, so the
    // actions sit on keys that print none.
    {"desktop",
     true,
     false,
     LABEL_KEYS,
     {ARROWS, K(BTN_A, SDLK_SPACE), K(BTN_B, SDLK_RETURN),
      K(BTN_B, SDLK_KP_ENTER), K(BTN_SELECT, SDLK_TAB), K(BTN_Y, SDLK_F1),
      K(BTN_X, SDLK_DELETE), K(BTN_L, SDLK_F2), K(BTN_R, SDLK_F3),
      K(BTN_VOLUP, SDLK_EQUALS), K(BTN_VOLDOWN, SDLK_MINUS),
      K(ACTION_DELETE, SDLK_BACKSPACE), K(ACTION_PAGE_UP, SDLK_PAGEUP),
      K(ACTION_PAGE_DOWN, SDLK_PAGEDOWN), K(ACTION_HOME, SDLK_HOME),
      K(ACTION_END, SDLK_END), K(ACTION_QUIT, SDLK_ESCAPE)},
     false},
    {"miyoo", false, true, LABEL_BUTTONS,
     miyoo(SDLK_LCTRL, SDLK_SPACE, SDLK_LALT, SDLK_LSHIFT), false},
    {"miyoo-swapped", false, true, LABEL_BUTTONS,
     miyoo(SDLK_LALT, SDLK_LSHIFT, SDLK_LCTRL, SDLK_SPACE), false},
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

const char *const SHIPPED_MAPS[] = {
    "console", "desktop",        "miyoo",  "miyoo-swapped",
    "dingux",  "console-labels", "pollux", nullptr};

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

// --- the keys file

static std::string trim(const std::string &s)
{
	size_t a = s.find_first_not_of(" \t\r");
	size_t b = s.find_last_not_of(" \t\r");
	return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// One line's meaning; false when it has none.
static bool readLine(const std::string &line, KeyMap &map, bool first)
{
	std::istringstream in(line);
	std::string word, kind;
	in >> word;
	std::string rest;
	if (lower(word) == "map") {
		std::getline(in, rest);
		// Only first: a map line further down would undo the lines above.
		return first && shippedKeyMap(trim(rest), map);
	}
	int action = actionByName(word);
	if (action < 0 || !(in >> kind))
		return false;
	std::getline(in, rest);
	rest = trim(rest);
	if (lower(kind) == "key") {
		int sym = keyByName(rest);
		if (sym == SDLK_UNKNOWN)
			return false;
		map.bindKey(sym, action);
		return true;
	}
	if (lower(kind) == "joy") {
		char *end = nullptr;
		long n = strtol(rest.c_str(), &end, 10);
		if (rest.empty() || *end || n < 0 || n >= JOY_BUTTONS)
			return false;
		map.bindJoy(int(n), action);
		return true;
	}
	return false;
}

bool readKeyMap(const std::string &path, KeyMap &map)
{
	std::ifstream in(path);
	if (!in) {
		if (errno != ENOENT)
			fprintf(stderr, "Unable to read %s: %s\n", path.c_str(),
			        strerror(errno));
		return false;
	}
	map = KeyMap();
	std::string line;
	bool first = true; // no line with a meaning read yet
	for (int n = 1; std::getline(in, line); n++) {
		std::string t = trim(line);
		if (t.empty() || t[0] == '#')
			continue;
		if (readLine(t, map, first))
			first = false;
		else
			fprintf(stderr, "%s:%d: passed over: %s\n", path.c_str(), n,
			        t.c_str());
	}
	// A file of its own starts from nothing: a device's buttons, learned.
	if (map.name.empty())
		map.chord = true;
	return true;
}

std::string keyMapText(const KeyMap &map)
{
	std::string text;
	if (!map.name.empty())
		text += "map " + map.name + "\n";
	for (int a = 0; a < ACTION_COUNT; a++) {
		if (!ACTION_NAMES[a])
			continue;
		for (int sym : map.keysOf(a))
			text +=
			    std::string(ACTION_NAMES[a]) + " key " + keyName(sym) + "\n";
		for (int b : map.joysOf(a))
			text += std::string(ACTION_NAMES[a]) + " joy " + std::to_string(b) +
			        "\n";
	}
	return text;
}

// A name of this process's own beside `path`, created here and nowhere
// else: a link or a file someone left there is never written through.
static int createTemporary(const std::string &path, std::string &tmp)
{
	for (int i = 0; i < 100; i++) {
		tmp =
		    path + ".new." + std::to_string(getpid()) + "." + std::to_string(i);
		int fd =
		    open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
		if (fd != -1 || errno != EEXIST)
			return fd;
	}
	return -1;
}

// Puts `tmp` in place of `path` unless that is there. A FAT card has no
// hard links (EPERM): a rename that does not replace does the same there
// (the system call itself: the C libraries of older firmware lack it).
static bool linkNew(const std::string &tmp, const std::string &path)
{
	if (link(tmp.c_str(), path.c_str()) == 0)
		return true;
#if defined(SYS_renameat2)
	if (errno == EPERM)
		return syscall(SYS_renameat2, AT_FDCWD, tmp.c_str(), AT_FDCWD,
		               path.c_str(), 1 /* RENAME_NOREPLACE */) == 0;
#endif
	return false;
}

bool writeKeyMap(const std::string &path, const KeyMap &map, bool replace)
{
	std::string tmp,
	    text = "# The buttons, as 2wordmill learned them.\n" + keyMapText(map);
	int fd = createTemporary(path, tmp);
	bool ok = fd != -1;
	if (ok) {
		ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
		ok = fsync(fd) == 0 && ok;
		ok = close(fd) == 0 && ok;
		// Without `replace`, link fails on a file that is there: the
		// player's keys stay.
		if (ok)
			ok = replace ? rename(tmp.c_str(), path.c_str()) == 0
			             : linkNew(tmp, path);
		int saved = errno;
		unlink(tmp.c_str());
		errno = saved;
	}
	if (!ok)
		fprintf(stderr, "Unable to keep the buttons in %s: %s\n", path.c_str(),
		        strerror(errno));
	return ok;
}

// Quitting needs a quit input, or the chord with both its buttons.
static bool canQuit(const KeyMap &map)
{
	return map.bound(ACTION_QUIT) ||
	       (map.chord && map.bound(BTN_SELECT) && map.bound(BTN_START));
}

// Gives the fallback's inputs of the action to the map: those free in it,
// or with `force`, all of them.
static void borrow(KeyMap &map, const KeyMap &fallback, int action, bool force)
{
	for (int sym : fallback.keysOf(action))
		if (force || map.key(sym) == BTN_NONE)
			map.bindKey(sym, action);
	for (int b : fallback.joysOf(action))
		if (force || map.joy(b) == BTN_NONE)
			map.bindJoy(b, action);
}

bool ensureQuit(KeyMap &map)
{
	if (canQuit(map))
		return false;
	KeyMap base;
	if (!shippedKeyMap(map.name, base))
		shippedKeyMap("console", base);
	borrow(map, base, ACTION_QUIT, true);
	map.chord |= base.chord || !canQuit(map);
	for (bool force : {false, true})
		for (int action : {int(BTN_SELECT), int(BTN_START)})
			if (!canQuit(map) && (force || !map.bound(action)))
				borrow(map, base, action, force);
	return true;
}

// --- the choice

std::string deviceKeyMap(const std::string &inputName)
{
	static const struct {
		const char *part, *map;
	} DEVICES[] = {{"miyoo", "miyoo"}, {"pollux", "pollux"}};
	std::string n = lower(inputName);
	for (const auto &d : DEVICES)
		if (n.find(d.part) != std::string::npos)
			return d.map;
	return "";
}

// The first device the input names ask for: the `N: Name="..."` lines.
static std::string inputDevicesMap(const std::string &path)
{
	std::ifstream in(path);
	std::string line;
	while (std::getline(in, line)) {
		if (line.compare(0, 8, "N: Name=") != 0)
			continue;
		std::string map = deviceKeyMap(line.substr(8));
		if (!map.empty())
			return map;
	}
	return "";
}

KeyChoice chooseKeyMap(const KeySources &sources)
{
	KeyChoice choice;
	if (sources.env && *sources.env) {
		if (shippedKeyMap(sources.env, choice.map)) {
			choice.from = "WORDMILL_KEYS";
			return choice;
		}
		fprintf(stderr, "WORDMILL_KEYS: no map named %s\n", sources.env);
	}
	if (readKeyMap(sources.keysFile, choice.map)) {
		choice.from = sources.keysFile;
		if (ensureQuit(choice.map))
			fprintf(stderr,
			        "%s: no way to quit was left: the default's "
			        "is back\n",
			        sources.keysFile.c_str());
		return choice;
	}
	std::string device = inputDevicesMap(sources.devices);
	if (device.empty())
		device = deviceKeyMap(sources.joystick);
	if (!device.empty()) {
		shippedKeyMap(device, choice.map);
		choice.from = "the device";
		return choice;
	}
	shippedKeyMap(sources.driver == "x11" ? "desktop" : "console", choice.map);
	choice.learn = sources.driver == "fbcon";
	choice.from = "the video driver";
	return choice;
}

static KeyMap &inUse()
{
	static KeyMap map = [] {
		KeyMap m;
		shippedKeyMap("console", m);
		return m;
	}();
	return map;
}

const KeyMap &currentKeyMap()
{
	return inUse();
}

void useKeyMap(const KeyMap &map)
{
	inUse() = map;
}
