// Settings: the table of settings, the ".settings" file and the word-list
// folder. The file is read in one bounded piece, a line at a time; a line
// names one setting and its value ("min-length 3", "names off", "best-first
// on", "points off", "list LARGE", "max-words 2", "hide off", "mode
// anagrams", "letters cat", "scale 2": the table's keys, written in the
// order of their places), and a line that does not is passed over, so an old, cut or foreign file costs at most the settings it
// garbles.
//
// 64-bit file numbers on 32-bit machines too: otherwise readdir and stat
// fail on a file whose inode number does not fit 32 bits.
#define _FILE_OFFSET_BITS 64

#include "finder/Settings.h"

#include "files/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const SETTINGS_FILE = ".settings";
const char *const LIST_FOLDER = ".dictionary";
const char *const DEFAULT_LIST = "DICTIONARY";

// More than the seven lines ever take; the rest of a larger file is not read.
enum { MOST_BYTES = 4096 };

// File names are compared without regard to case: a FAT card may show them
// in lower case (mounted shortname=lower) and finds them in any.
static bool sameName(const std::string &a, const char *b)
{
	return strcasecmp(a.c_str(), b) == 0;
}

// A name that can only be a file of the list folder, and not SUPP or HIDE
// (the words -H leaves out); with no control character either, so that it
// reads back from its line as written.
static bool isListName(const std::string &name)
{
	if (name.empty() || name.size() > 255 || name[0] == '.' ||
	    sameName(name, "SUPP") || sameName(name, "HIDE"))
		return false;
	for (unsigned char c : name)
		if (c < ' ' || c == 127 || c == '/')
			return false;
	return true;
}

// Round the values 1 to most, one on or back.
static int stepRound(int value, int by, int most)
{
	return (value - 1 + by + most) % most + 1;
}

// A probe of `s` with one value changed.
template <class T>
static void probe(std::vector<SettingProbe> &probes, const Settings &s,
                  T Settings::*field, T value, std::string reason)
{
	Settings t = s;
	t.*field = value;
	probes.push_back({t, std::move(reason)});
}

static void noProbes(const Settings &, std::vector<SettingProbe> &) {}
static void noOptions(const Settings &, std::vector<std::string> &) {}

// The mode's names in the file, in the order of the modes.
static const char *const MODE_KEYS[MODE_COUNT] = {"anagrams", "lookup",
                                                  "sequence"};

// The window's scales in the file: "fit" the largest that fits, or a
// number.
static const char *const SCALE_KEYS[SCALE_MOST + 1] = {
    "fit", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
    "9",   "10", "11", "12", "13", "14", "15", "16"};

// What the letters box can hold: the grid's symbols, MAX_LETTERS at most.
static bool areLetters(const std::string &text)
{
	return text.size() <= MAX_LETTERS &&
	       text.find_first_not_of("abcdefghijklmnopqrstuvwxyz?+*") ==
	           std::string::npos;
}

const SettingRow SETTING_TABLE[SETTING_ROWS] = {
    {{{"hide", 6, &Settings::hide, nullptr, 0, nullptr, nullptr, nullptr}},
     [](const Settings &s) -> std::string {
	     return s.hide ? "Family" : "Any word";
     },
     false,
     [](Settings &s, int) { s.hide = !s.hide; },
     3,
     [](const Settings &s, std::vector<std::string> &args) {
	     if (s.hide)
		     args.push_back("-H");
     },
     [](const Settings &s, std::vector<SettingProbe> &probes) {
	     if (s.hide)
		     probe(probes, s, &Settings::hide, false, "Family hides its words");
     },
     {"Any word, Family  Family", " leaves out the words marked",
      " offensive in every sense", " and those of the file",
      " .dictionary/HIDE"}},
    {{{"min-length", 0, nullptr, &Settings::minLength, MIN_LENGTH_MOST, nullptr,
       nullptr, nullptr}},
     [](const Settings &s) { return "Min " + std::to_string(s.minLength); },
     false,
     [](Settings &s, int by) {
	     s.minLength = stepRound(s.minLength, by, MIN_LENGTH_MOST);
     },
     0,
     [](const Settings &s, std::vector<std::string> &args) {
	     if (s.minLength > 1)
		     args.insert(args.end(), {"-m", std::to_string(s.minLength)});
     },
     [](const Settings &s, std::vector<SettingProbe> &probes) {
	     if (s.minLength > 1)
		     probe(probes, s, &Settings::minLength, 1,
		           "Min " + std::to_string(s.minLength) +
		               " hides shorter words");
     },
     {"Min N  no words shorter than", " N letters, in every mode"}},
    {{{"names", 1, &Settings::names, nullptr, 0, nullptr, nullptr, nullptr}},
     [](const Settings &s) -> std::string {
	     return s.names ? "Names" : "No names";
     },
     false,
     [](Settings &s, int) { s.names = !s.names; },
     1,
     [](const Settings &s, std::vector<std::string> &args) {
	     if (!s.names)
		     args.push_back("-n");
     },
     [](const Settings &s, std::vector<SettingProbe> &probes) {
	     if (!s.names)
		     probe(probes, s, &Settings::names, true, "No names hides names");
     },
     {"Names, No names  proper", " names listed or left out"}},
    // A to Z, Best 1st, Points: points stand before best first. No order
    // hides a word.
    {{{"best-first", 2, &Settings::bestFirst, nullptr, 0, nullptr, nullptr,
       nullptr},
      {"points", 4, &Settings::points, nullptr, 0, nullptr, nullptr, nullptr}},
     [](const Settings &s) -> std::string {
	     return s.points ? "Points" : s.bestFirst ? "Best 1st" : "A to Z";
     },
     false,
     [](Settings &s, int by) {
	     int order = s.points ? 2 : s.bestFirst ? 1 : 0;
	     order = (order + 3 + by) % 3;
	     s.bestFirst = order == 1;
	     s.points = order == 2;
     },
     2,
     [](const Settings &s, std::vector<std::string> &args) {
	     if (s.bestFirst)
		     args.push_back("-L");
	     if (s.points)
		     args.push_back("-P");
     },
     noProbes,
     {"A to Z, Best 1st, Points", " the order: Best 1st puts",
      " longest words, fewest-word", " anagrams first; Points the",
      " most Scrabble tile points", " (shown before each line)"}},
    // The engine has always been given the word list last.
    {{{"list", 3, nullptr, nullptr, 0, &Settings::list, isListName, nullptr}},
     [](const Settings &s) { return s.list; },
     true,
     // The folder's lists as they are now: they may come and go.
     [](Settings &s, int by) {
	     std::vector<std::string> lists = wordLists(LIST_FOLDER);
	     size_t at = size_t(std::find(lists.begin(), lists.end(), s.list) -
	                        lists.begin());
	     size_t n = lists.size();
	     s.list = lists[at == n ? 0 : (at + n + size_t(by)) % n];
     },
     4,
     [](const Settings &s, std::vector<std::string> &args) {
	     if (s.list != DEFAULT_LIST)
		     args.insert(args.end(),
		                 {"-d", std::string(LIST_FOLDER) + "/" + s.list});
     },
     [](const Settings &s, std::vector<SettingProbe> &probes) {
	     int asked = 0;
	     for (const std::string &list : wordLists(LIST_FOLDER))
		     if (list != s.list && asked++ < MAX_LIST_PROBES)
			     probe(probes, s, &Settings::list, list,
			           "not in " + s.list + ": try " + list);
     },
     {"The word list of .dictionary"}},
    // Passed after the letters of an anagram search, not as an option.
    {{{"max-words", 5, nullptr, &Settings::maxWords, MAX_WORDS_MOST, nullptr,
       nullptr, nullptr}},
     [](const Settings &s) { return "words: " + std::to_string(s.maxWords); },
     false,
     [](Settings &s, int by) {
	     s.maxWords = stepRound(s.maxWords, by, MAX_WORDS_MOST);
     },
     5,
     noOptions,
     noProbes,
     {}},
    // The mode and the letters: the search's own, passed by it.
    {{{"mode", 7, nullptr, &Settings::mode, MODE_COUNT, nullptr, nullptr,
       MODE_KEYS}},
     [](const Settings &s) -> std::string { return MODE_KEYS[s.mode]; },
     false,
     [](Settings &s, int by) {
	     s.mode = (s.mode + MODE_COUNT + by) % MODE_COUNT;
     },
     6,
     noOptions,
     noProbes,
     {}},
    {{{"letters", 8, nullptr, nullptr, 0, &Settings::letters, areLetters,
       nullptr}},
     [](const Settings &s) { return s.letters; },
     false,
     [](Settings &, int) {},
     7,
     noOptions,
     noProbes,
     {}},
    // The desktop window's, kept as the player last made it.
    {{{"scale", 9, nullptr, &Settings::scale, SCALE_MOST + 1, nullptr, nullptr,
       SCALE_KEYS}},
     [](const Settings &s) -> std::string { return SCALE_KEYS[s.scale]; },
     false,
     [](Settings &s, int by) {
	     s.scale = (s.scale + SCALE_MOST + 1 + by) % (SCALE_MOST + 1);
     },
     8,
     noOptions,
     noProbes,
     {}},
};

// The rows in the order of their ranks.
static std::vector<const SettingRow *> byRank()
{
	std::vector<const SettingRow *> rows;
	for (const SettingRow &row : SETTING_TABLE)
		rows.push_back(&row);
	std::stable_sort(rows.begin(), rows.end(),
	                 [](const SettingRow *a, const SettingRow *b) {
		                 return a->rank < b->rank;
	                 });
	return rows;
}

bool Settings::operator==(const Settings &o) const
{
	for (const SettingRow &row : SETTING_TABLE)
		for (const SettingKey &key : row.keys)
			if (key.key &&
			    ((key.flag && this->*key.flag != o.*key.flag) ||
			     (key.number && this->*key.number != o.*key.number) ||
			     (key.text && this->*key.text != o.*key.text)))
				return false;
	return true;
}

// The value of `key` as its line holds it.
static std::string valueOf(const Settings &s, const SettingKey &key)
{
	if (key.flag)
		return s.*key.flag ? "on" : "off";
	if (key.number && key.names)
		return key.names[s.*key.number];
	if (key.number)
		return std::to_string(s.*key.number);
	return s.*key.text;
}

// Takes the value if it is a sound one for `key`.
static void readValue(Settings &s, const SettingKey &key,
                      const std::string &value)
{
	bool on = value == "on", off = value == "off";
	if (key.flag && (on || off))
		s.*key.flag = on;
	else if (key.names)
		for (int i = 0; i < key.most; i++) {
			if (value == key.names[i])
				s.*key.number = i;
		}
	else if (key.number && value.size() == 1 && value[0] >= '1' &&
	         value[0] <= '0' + key.most)
		s.*key.number = value[0] - '0';
	else if (key.text && key.valid(value))
		s.*key.text = value;
}

static void readLine(Settings &s, std::string line)
{
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	size_t blank = line.find(' ');
	if (blank == std::string::npos)
		return;
	std::string name = line.substr(0, blank), value = line.substr(blank + 1);
	for (const SettingRow &row : SETTING_TABLE)
		for (const SettingKey &key : row.keys)
			if (key.key && name == key.key)
				readValue(s, key, value);
}

// Only a regular file is read: opening does not wait (a FIFO would hold the
// start up until something wrote to it), and a device is not asked. A last
// line without its newline counts only when the read reached the file's end:
// one cut by the bound or a failed read could name another value ("list
// LARGE" of "list LARGE2").
Settings loadSettings(const std::string &path)
{
	Settings s;
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (fd == -1)
		return s;
	struct stat st;
	char bytes[MOST_BYTES];
	size_t got = 0;
	bool whole = false; // the read came to the end of the file
	if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
		while (got < sizeof bytes) {
			ssize_t n = read(fd, bytes + got, sizeof bytes - got);
			if (n == -1 && errno == EINTR)
				continue;
			whole = n == 0;
			if (n <= 0)
				break;
			got += size_t(n);
		}
	}
	close(fd);
	std::string text(bytes, got);
	if (!whole)
		text.resize(text.rfind('\n') + 1); // npos + 1: nothing
	for (size_t at = 0; at < text.size();) {
		size_t end = std::min(text.find('\n', at), text.size());
		readLine(s, text.substr(at, end - at));
		at = end + 1;
	}
	return s;
}

bool saveSettings(const Settings &s, const std::string &path)
{
	// The lines in the order of their places in the file.
	std::vector<std::string> lines;
	for (const SettingRow &row : SETTING_TABLE)
		for (const SettingKey &key : row.keys)
			if (key.key) {
				lines.resize(std::max(lines.size(), size_t(key.line) + 1));
				lines[size_t(key.line)] =
				    std::string(key.key) + " " + valueOf(s, key) + "\n";
			}
	std::string text;
	for (const std::string &line : lines)
		text += line;
	return writeWholeFile(path, text);
}

std::vector<std::string> wordLists(const std::string &folder)
{
	std::vector<std::string> lists;
	if (DIR *dir = opendir(folder.c_str())) {
		while (const dirent *e = readdir(dir)) {
			std::string name = e->d_name;
			struct stat st;
			if (isListName(name) && !sameName(name, DEFAULT_LIST) &&
			    stat((folder + "/" + name).c_str(), &st) == 0 &&
			    S_ISREG(st.st_mode))
				lists.push_back(name);
		}
		closedir(dir);
	}
	std::sort(lists.begin(), lists.end());
	lists.insert(lists.begin(), DEFAULT_LIST);
	return lists;
}

std::string listNamed(const std::vector<std::string> &lists,
                      const std::string &name)
{
	for (const std::string &list : lists)
		if (list == name)
			return list;
	for (const std::string &list : lists)
		if (sameName(list, name.c_str()))
			return list;
	return "";
}

std::vector<std::string> engineOptions(const Settings &s)
{
	std::vector<std::string> options;
	for (const SettingRow *row : byRank())
		row->options(s, options);
	return options;
}

// `to` as it is, but for the values of `row`'s keys, which are `from`'s.
static void takeRow(Settings &to, const Settings &from, const SettingRow &row)
{
	for (const SettingKey &key : row.keys) {
		if (key.flag)
			to.*key.flag = from.*key.flag;
		if (key.number)
			to.*key.number = from.*key.number;
		if (key.text)
			to.*key.text = from.*key.text;
	}
}

std::vector<SettingProbe> settingProbes(const Settings &s)
{
	std::vector<SettingProbe> probes;
	std::vector<const SettingRow *> rowOf; // each probe's row
	for (const SettingRow *row : byRank()) {
		row->probes(s, probes);
		rowOf.resize(probes.size(), row);
	}
	size_t singles = probes.size();
	for (size_t i = 0; i < singles; i++)
		for (size_t j = i + 1; j < singles; j++) {
			const SettingRow &a = *rowOf[i], &b = *rowOf[j];
			if (&a == &b)
				continue;
			Settings both = probes[i].settings;
			takeRow(both, probes[j].settings, b);
			probes.push_back(
			    {both, a.label(s) + " and " + b.label(s) + " hide them"});
		}
	return probes;
}
