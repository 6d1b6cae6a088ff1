// The key map's sources: the keys file (read, written safely, kept
// quittable), the device's input names, the choice among them all, and the
// map in use.
#include "frame/KeyMap.h"

#include "files/WholeFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

static std::string lower(std::string s)
{
	for (char &c : s)
		c = char(tolower((unsigned char)c));
	return s;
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

// What the player should hear of the keys: on stderr, and in the map for
// the help to show.
static void note(KeyMap &map, const std::string &what)
{
	fprintf(stderr, "%s\n", what.c_str());
	map.notes.push_back(what);
}

// The first KEYS_FILE_MOST bytes of a regular file, read without waiting:
// a FIFO, a device or a link to one is passed over, never opened for
// long. False, with errno set, when it cannot be read or is no file.
static bool readSmallFile(const std::string &path, std::string &text, bool &cut)
{
	int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (fd == -1)
		return false;
	struct stat st;
	if (fstat(fd, &st) == -1 || !S_ISREG(st.st_mode)) {
		close(fd);
		errno = EINVAL;
		return false;
	}
	char bytes[KEYS_FILE_MOST];
	size_t got = 0;
	ssize_t n = 1;
	while (got < sizeof bytes && n > 0) {
		n = read(fd, bytes + got, sizeof bytes - got);
		if (n > 0)
			got += size_t(n);
		else if (n == -1 && errno == EINTR)
			n = 1;
	}
	int saved = errno;
	char more;
	cut = n > 0 && read(fd, &more, 1) == 1;
	close(fd);
	errno = saved;
	if (n == -1)
		return false;
	text.assign(bytes, got);
	// A line the cut went through is not read.
	if (cut)
		text.resize(
		    text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
	return true;
}

bool readKeyMap(const std::string &path, KeyMap &map)
{
	std::string text;
	bool cut = false;
	if (!readSmallFile(path, text, cut)) {
		if (errno == EINVAL)
			note(map, path + ": not a file: passed over");
		else if (errno != ENOENT)
			note(map, "Unable to read " + path + ": " + strerror(errno));
		return false;
	}
	// Noted at the end: a map line starts the map anew.
	KeyMap said;
	said.notes = map.notes;
	std::istringstream in(text);
	std::string line;
	bool first = true; // no line with a meaning read yet
	for (int n = 1; std::getline(in, line); n++) {
		std::string t = trim(line);
		if (t.empty() || t[0] == '#')
			continue;
		if (readLine(t, map, first))
			first = false;
		else
			note(said, path + ":" + std::to_string(n) + ": passed over: " + t);
	}
	if (cut)
		note(said, path + ": only its first " + std::to_string(KEYS_FILE_MOST) +
		               " bytes read");
	map.notes = said.notes;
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
		const char *name = actionName(a);
		if (!name)
			continue;
		for (int sym : map.keysOf(a))
			text += std::string(name) + " key " + keyName(sym) + "\n";
		for (int b : map.joysOf(a))
			text += std::string(name) + " joy " + std::to_string(b) + "\n";
	}
	return text;
}

bool writeKeyMap(const std::string &path, const KeyMap &map, bool replace)
{
	std::string text =
	    "# The buttons, as 2wordmill learned them.\n" + keyMapText(map);
	bool ok = writeWholeFile(path, text,
	                         replace ? Existing::REPLACE : Existing::KEEP);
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
	std::vector<std::string> notes;
	if (sources.env && *sources.env) {
		if (shippedKeyMap(sources.env, choice.map)) {
			choice.from = "WORDMILL_KEYS";
			return choice;
		}
		note(choice.map,
		     std::string("WORDMILL_KEYS: no map named ") + sources.env);
	}
	notes = choice.map.notes;
	// The map without a keys file: the device's, else the video driver's.
	std::string device = inputDevicesMap(sources.devices);
	if (device.empty())
		device = deviceKeyMap(sources.joystick);
	if (!device.empty()) {
		shippedKeyMap(device, choice.map);
		choice.from = "the device";
	} else {
		shippedKeyMap(sources.driver == "x11" ? "desktop" : "console",
		              choice.map);
		choice.learn = sources.driver == "fbcon";
		choice.from = "the video driver";
	}
	choice.map.notes = notes;
	// A keys file builds on it, or, without a map line, on nothing where
	// the buttons would be learned (a learned file is a map of its own).
	KeyMap fromFile;
	if (!choice.learn)
		fromFile = choice.map;
	fromFile.notes = notes;
	if (readKeyMap(sources.keysFile, fromFile)) {
		choice.map = fromFile;
		choice.learn = false;
		choice.from = sources.keysFile;
		if (ensureQuit(choice.map))
			note(choice.map, sources.keysFile +
			                     ": no way to quit was left: the default's "
			                     "is back");
		return choice;
	}
	choice.map.notes = fromFile.notes;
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
