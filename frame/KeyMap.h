// KeyMap: which keyboard keys and joystick buttons give which action, as
// data. A handheld sends its buttons as keys or joystick buttons, each
// family its own way, and a desktop keyboard wants its letters to type; so
// the program's actions (the console's buttons, and a few the keyboard adds)
// are looked up here. Maps ship with the program (SHIPPED_MAPS), a `keys`
// file in the run folder can change one or hold one of its own, and the
// device's input names pick one when nothing else does (chooseKeyMap).
#pragma once
#include "frame/Controls.h"

#include <SDL/SDL.h>
#include <cstdlib>
#include <string>
#include <vector>

// Actions: the console's buttons 0..18 (BTN_*), then what a keyboard adds
// and quitting. The keyboard's own actions reach the application as the key
// that gives them on a desktop (actionKey), so that it handles them as keys.
enum {
	ACTION_DELETE = BTN_NONE + 1, // delete the last letter
	ACTION_PAGE_UP,               // the list a page up
	ACTION_PAGE_DOWN,             // a page down
	ACTION_HOME,                  // the start of the list
	ACTION_END,                   // its end
	ACTION_QUIT,                  // keys quit on release, buttons on press
	ACTION_FULL_SCREEN,           // a window full screen and back
	ACTION_COUNT
};
// Joystick buttons a map can name (SDL 1.2 numbers them from 0).
enum { JOY_BUTTONS = 32 };

// How the help names an action: by the keys (desktop), the keys with the
// console's button in parentheses (console), or the device's buttons.
enum LabelStyle { LABEL_KEYS, LABEL_KEYS_AND_BUTTONS, LABEL_BUTTONS };

struct KeyMap {
	std::string name;      // the shipped map it is or starts from
	int keys[SDLK_LAST];   // action of each key symbol, or BTN_NONE
	int joys[JOY_BUTTONS]; // action of each joystick button, or BTN_NONE
	bool types = false;    // keys with no action type what they print
	bool chord = false;    // Select and Start held together quit
	LabelStyle style = LABEL_BUTTONS; // how the help names the actions
	std::string labels[ACTION_COUNT]; // a device's own name for an action
	// What the player should know of how the map came about (a keys
	// file's lines passed over, say), for the help's first lines.
	std::vector<std::string> notes;

	KeyMap();
	int key(int sym) const;
	int joy(int button) const;
	// Gives the key or button this action alone (it no longer gives another).
	void bindKey(int sym, int action);
	void bindJoy(int button, int action);
	bool bound(int action) const;
	// What the help calls the action ("A", "Return (Select)"); empty when
	// nothing gives it.
	std::string label(int action) const;
	// Two actions named together ("l r (L R)", "L1 R1").
	std::string label(int first, int second) const;
	// The stick's four directions ("arrows (stick)", "Stick").
	std::string stickLabel() const;
	// The key symbols and joystick buttons that give the action.
	std::vector<int> keysOf(int action) const;
	std::vector<int> joysOf(int action) const;
};

extern const char *const SHIPPED_MAPS[]; // their names, null-ended
// The shipped map of that name (without regard to case); false if none.
bool shippedKeyMap(const std::string &name, KeyMap &map);

// Action names as a keys file writes them ("a", "select", "page-up").
const char *actionName(int action);
int actionByName(const std::string &name); // or -1
// The key symbol a keyboard action reaches the application as.
int actionKey(int action);
// SDL's name of a key ("left ctrl"; "#N" when SDL has none), and the
// key of a name or number, names compared without regard to case
// (SDLK_UNKNOWN for none). Needs SDL's video up.
std::string keyName(int sym);
int keyByName(const std::string &name);

// Reads a keys file: `map NAME` on its first line starts from a shipped
// map (without one the file builds on the map given; an empty one is a map
// of its own, with buttons named as a device's), then `ACTION key NAME`
// and `ACTION joy N` lines give an action its inputs. Blank lines and
// lines starting with # are passed over; a bad line is noted (stderr and
// map.notes). Only a regular file is read, without waiting, and only its
// first KEYS_FILE_MOST bytes. Returns false (and notes why, unless the
// file is simply not there) when it cannot be read.
enum { KEYS_FILE_MOST = 8192 };
bool readKeyMap(const std::string &path, KeyMap &map);
// Lines of a keys file that give the map (what readKeyMap reads back).
std::string keyMapText(const KeyMap &map);
// Writes the map to `path` through a fresh file of this process's own and a
// rename; with `replace` false an existing file stays as it is. Says why
// on stderr and returns false when it cannot.
bool writeKeyMap(const std::string &path, const KeyMap &map, bool replace);
// A map that cannot quit gets the quit of the shipped map it starts from
// (console for a map of its own) back: its quit keys and buttons, and its
// Select+Start chord with their buttons. True if it had to.
bool ensureQuit(KeyMap &map);

// The shipped map a device's input names ask for (a line of
// /proc/bus/input/devices, or the joystick's name), or "".
std::string deviceKeyMap(const std::string &inputName);

// What chooses the map, so that tests can give their own.
struct KeySources {
	const char *env = getenv("WORDMILL_KEYS"); // a shipped map's name
	std::string keysFile = "keys";
	std::string devices = "/proc/bus/input/devices";
	std::string joystick; // the joystick's name, if one is open
	std::string driver;   // SDL's video driver ("x11", "fbcon", "dummy")
};
struct KeyChoice {
	KeyMap map;
	bool learn = false; // no map found on a frame buffer: ask the player
	std::string from;   // what chose it, for messages
};
// WORDMILL_KEYS, else the keys file, else the device's names, else desktop
// on X11, learning on a frame buffer and console elsewhere. A keys file
// without a map line builds on the map the device or the driver would
// give (nothing where the buttons would be learned).
KeyChoice chooseKeyMap(const KeySources &sources);

// The map in use, for the help text; console until the frame sets one.
const KeyMap &currentKeyMap();
void useKeyMap(const KeyMap &map);
