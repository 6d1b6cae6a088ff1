// Input: what a button or a key does to the word-finder screen's state.
// Every button acts on its press only, but for Select. Select changes the
// mode, and held it is also the shift of the jumps (a page with L and R,
// the start and the end with Up and Down): a press made with it puts the
// mode back as it was. So the new mode searches the letters the box shows
// only at Select's release, when no jump was made with it (the display's
// key repeat sends no releases while a key is held: KeyRepeat.h). A change
// of a setting or of the word limit runs the list's search again at once;
// the letters do not, B does. The quit key first closes a meaning, or the
// help over a list. L and R repeat by the clock while held past their delay,
// a line at a time and after a few seconds, or with Select, a page at a
// time, the same on every machine. A keyboard types the letters straight
// in. The meaning button (Start, or the stick's click) picks the window's
// top word and shows its meaning; then the stick picks another word of the
// list (on red in it), A shows its meaning, B puts the list back where it
// was, and L, R and the jumps scroll the meaning (Input.cpp, pickPress).
#pragma once
#include "finder/Runners.h"
#include "finder/ScreenState.h"

class Controls;

extern const char GRID_SYMBOLS[]; // the letter grid, row by row
// Held this long, L and R scroll a page per repeat instead of a line.
enum { PAGE_REPEAT_AFTER = 3000 };
// A stick held over a picked word moves it on every this many repeats
// (REPEAT_INTERVAL apart), slow enough to stop on the word wanted.
enum { PICK_REPEAT_STEPS = 3 };

class Input {
public:
	// A press or a release (ask controls.isDown).
	void button(ScreenState &state, Runners &runners, const Controls &controls,
	            int button);
	// A key that is no button: its SDL symbol and the character it types.
	void key(ScreenState &state, Runners &runners, int sym, int character);
	// Takes the repeats of a held L or R that have come due, and of a held
	// stick while a word is picked.
	void repeat(ScreenState &state, const Runners &runners,
	            const Controls &controls);

private:
	bool press(ScreenState &state, Runners &runners, int button, bool shifted);
	bool pickPress(ScreenState &state, Runners &runners, int button,
	               bool shifted);
	bool pickStick(ScreenState &state, Runners &runners, int button,
	               bool shifted);
	void repeatScroll(ScreenState &state, const Controls &controls, int button,
	                  int direction);

	int repeatsDone[2] = {};   // repeats of L and R taken since their press
	int stickRepeats[4] = {};  // of the stick's directions (button / 2)
	int modeBeforeSelect = -1; // to put back if Select serves as a shift
};

// Shows the help in the window; the list stays as it is below it, and the
// search, if one runs, goes on filling it.
void showHelp(ScreenState &state);
// Searches the letters entered, the list in the window.
void runSearch(ScreenState &state, Runners &runners);
// Keeps the settings, the mode and the letters in the run folder's
// SETTINGS_FILE; the screen says so when it cannot.
void keepSettings(ScreenState &state);
// The quit key's first use: closes the meaning on show, or the help over
// a list. False when there was neither: the program is to end.
bool closeView(ScreenState &state, Runners &runners);
