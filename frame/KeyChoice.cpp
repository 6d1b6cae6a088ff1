// The key map's sources: the keys file (read, written safely, kept
// quittable), the device's input names, the choice among them all, and the
// map in use.
#include "frame/KeyMap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

int (*linkFile)(const char *, const char *) = link;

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
	if (lowered(word) == "map") {
		std::getline(in, rest);
		// Only first: a map line further down would undo the lines above.
		return first && shippedKeyMap(trim(rest), map);
	}
	int action = actionByName(word);
	if (action < 0 || !(in >> kind))
		return false;
	std::getline(in, rest);
	rest = trim(rest);
	if (lowered(kind) == "key") {
		int sym = keyByName(rest);
		if (sym == SDLK_UNKNOWN)
			return false;
		map.bindKey(sym, action);
		return true;
	}
	if (lowered(kind) == "joy") {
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

// The new file under `path` unless something is there already: link fails
// on a name that is taken, so the player's keys stay. A card's vfat has no
// links; there the name is looked at first, then taken by a rename.
static bool putInPlace(const std::string &tmp, const std::string &path)
{
	if (linkFile(tmp.c_str(), path.c_str()) == 0)
		return true;
	if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP)
		return false;
	struct stat st;
	if (lstat(path.c_str(), &st) == 0) {
		errno = EEXIST;
		return false;
	}
	return errno == ENOENT && rename(tmp.c_str(), path.c_str()) == 0;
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
		if (ok)
			ok = replace ? rename(tmp.c_str(), path.c_str()) == 0
			             : putInPlace(tmp, path);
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
	std::string n = lowered(inputName);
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
