// Settings: what the player chose for every search beyond the mode and the
// letters, kept in the run folder across starts, and the word lists there
// are to choose from. The file is a few "name value" lines; whatever it
// holds is read without trust, and it is replaced whole, never rewritten in
// place, so that a failed write leaves the last good file.
#pragma once
#include <string>
#include <vector>

extern const char *const SETTINGS_FILE; // the file, in the run folder
extern const char *const LIST_FOLDER;   // the folder of the word lists
extern const char *const DEFAULT_LIST;  // the list the engine reads unasked
enum { MIN_LENGTH_MOST = 9, MAX_WORDS_MOST = 9 };
// The anagram search's most words to a line at first: 2 finds "dirty room"
// for dormitory, where 1 finds dormitory alone.
enum { MAX_WORDS_DEFAULT = 2 };

// The search modes, in the order Select steps through them (Search.h's
// MODES says what sets each apart).
enum { MODE_ANAGRAMS, MODE_LOOKUP, MODE_SEQUENCE, MODE_COUNT };
// The most symbols the letters box holds.
enum { MAX_LETTERS = 20 };
// The largest scale of the window a settings file keeps (the frame's
// MAX_SCALE).
enum { SCALE_MOST = 16 };

// Equal when every row of SETTING_TABLE holds the same values. The mode and
// the letters box are kept with them, so that a start finds them as the
// last run left them.
struct Settings {
	int minLength = 1;      // words of at least this many letters (1..9)
	bool names = true;      // proper names listed too
	bool bestFirst = false; // longest words, fewest-word anagrams first
	bool points = false;    // most tile points first (before bestFirst)
	std::string list = DEFAULT_LIST;  // a file name of LIST_FOLDER
	int maxWords = MAX_WORDS_DEFAULT; // most words to an anagram (1..9)
	bool hide = false;      // offensive words and .dictionary/HIDE's left out
	int mode = MODE_LOOKUP; // the search B starts
	std::string letters;    // the letters entered (MAX_LETTERS)
	int scale = 0; // the desktop window's scale, 0 the largest that fits

	bool operator==(const Settings &o) const;
	bool operator!=(const Settings &o) const { return !(*this == o); }
};

// The settings' rows stand above the grid in this order (the cursor's rows
// run from -SETTING_COUNT, the first setting, to the grid's last); the word
// list stands last, its name going on in the rows below it. The most words
// of an anagram has no row (the volume keys change it): it comes after
// them in SETTING_TABLE, and after it the mode and the letters box, which
// the screen shows elsewhere, and the window's scale, which the window's
// size shows.
enum {
	SETTING_HIDE,
	SETTING_MIN_LENGTH,
	SETTING_NAMES,
	SETTING_ORDER,
	SETTING_LIST,
	SETTING_COUNT,
	SETTING_MAX_WORDS = SETTING_COUNT,
	SETTING_MODE,
	SETTING_LETTERS,
	SETTING_SCALE,
	SETTING_ROWS
};

// A line of the settings file: its key, its place in the file, and the
// member of Settings it keeps: an on/off flag, a number from 1 to `most`
// (or from 0, named by `names`), or a text that `valid` takes.
struct SettingKey {
	const char *key;       // the line's first word
	int line;              // its line in the file, from 0
	bool Settings::*flag;  // "on" or "off", or null
	int Settings::*number; // one digit, or null
	int most;              // the number's largest value, or its names' count
	std::string Settings::*text;         // a text, or null
	bool (*valid)(const std::string &s); // the texts it takes
	const char *const *names;            // the number's names (from 0), or null
};

// A search like an empty one with one setting no longer hiding words, and
// what the list says when it finds some.
struct SettingProbe {
	Settings settings;
	std::string reason;
};
// At most this many word lists are asked for a word an empty list lacks.
enum { MAX_LIST_PROBES = 3 };

// One setting, whole: the lines that keep it, what its row shows (the
// word list's name going on in the rows below), how A, left and right step
// it round its values, the engine options that ask for it (the rows'
// options go in the order of their ranks), the searches that find what it
// hides from an empty list, and its lines in the help. Equality, the file,
// the options, the probes and the help are all read off the rows.
struct SettingRow {
	SettingKey keys[2]; // the second's key null when one line keeps it
	std::string (*label)(const Settings &s);
	bool wraps; // the label goes on in the rows below its own
	// One value on (1) or back (-1); the word list's reads the folder.
	void (*step)(Settings &s, int by);
	int rank; // where its options stand among the others'
	void (*options)(const Settings &s, std::vector<std::string> &args);
	// The same settings with this one hiding no words, if it hides any.
	void (*probes)(const Settings &s, std::vector<SettingProbe> &probes);
	const char *help[7]; // null after the last
};
extern const SettingRow SETTING_TABLE[SETTING_ROWS];
// The setting on the screen's row k (0 the top), for k < SETTING_COUNT.
inline const SettingRow &settingOnRow(int k)
{
	return SETTING_TABLE[k];
}
// The setting with no row, which the volume keys step.
inline const SettingRow &volumeSetting()
{
	return SETTING_TABLE[SETTING_COUNT];
}

// The settings in `path`; defaults for a missing file, and for every line
// that is not one of the table's with a sound value.
Settings loadSettings(const std::string &path);
// Writes `path` through a new file renamed over it. False, with errno set,
// when that failed; the old file is then left as it was.
bool saveSettings(const Settings &settings, const std::string &path);
// The word lists of `folder`: DEFAULT_LIST first, always, then its other
// regular files in byte order, but for SUPP (read beside every list) and
// hidden files. DEFAULT_LIST and SUPP are known in any case of letters.
std::vector<std::string> wordLists(const std::string &folder);
// The list of `lists` that `name` names: the same bytes, else the same
// letters in another case (as the folder spells it); empty for none.
std::string listNamed(const std::vector<std::string> &lists,
                      const std::string &name);
// The engine options that ask for `settings`: none for the defaults.
std::vector<std::string> engineOptions(const Settings &settings);
// The searches that would find the words `settings` hide: each row's, in
// the order of the rows' ranks, then those of two rows at once ("Min 4 and
// Family hide them"), for words that it takes two settings to hide.
std::vector<SettingProbe> settingProbes(const Settings &settings);
