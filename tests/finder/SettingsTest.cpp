// The player's side beyond the grid: letters typed on a keyboard, the
// settings above the grid (changed with the buttons, shown, passed to the
// engine, kept in .settings across starts, read without trust, a failed
// write costing only the keeping), and the window's position in the list
// with the jumps by page and to either end.
//
// 64-bit file numbers on 32-bit machines too: otherwise readdir fails on a
// file whose inode number does not fit 32 bits.
#define _FILE_OFFSET_BITS 64

#include "FinderTest.h"
#include "frame/Wait.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The settings' rows are above the grid: Up from row 0 reaches the list,
// three more the minimum length.
class SettingsTest : public FinderTest {
protected:
	void toSetting(int setting)
	{
		moveCursorTo(0);
		tap(BTN_UP, SETTING_COUNT - setting);
		ASSERT_EQ(GridwiseView::cursorRow(g), setting - SETTING_COUNT);
	}
};
using Lines = std::vector<std::string>;

// The names in the current folder.
std::set<std::string> folderNames()
{
	std::set<std::string> names;
	if (DIR *dir = opendir(".")) {
		while (const dirent *e = readdir(dir))
			names.insert(e->d_name);
		closedir(dir);
	}
	names.erase(".");
	names.erase("..");
	return names;
}

// The board's mark once only: the letters hold one rack and one board.
TEST_F(SettingsTest, KeysTypeLettersAndTheFourSymbolsOnly)
{
	struct Key {
		int sym, character;
	} keys[] = {
	    {SDLK_c, 'C'},     {SDLK_a, 'a'},       {SDLK_t, 't'},
	    {SDLK_SLASH, '?'}, {SDLK_KP_PLUS, '+'}, {SDLK_8, '*'},
	    {SDLK_1, '1'},     {SDLK_COMMA, '<'},   {SDLK_MINUS, '_'},
	    {SDLK_F1, 0},      {SDLK_BACKSPACE, 0}, {SDLK_z, 'z'},
	    {SDLK_SLASH, '/'}, {SDLK_SLASH, '/'},
	};
	for (const Key &k : keys)
		g.key(k.sym, k.character);
	EXPECT_EQ(GridwiseView::enteredLetters(g), "cat?+z/");
	for (int i = 0; i < 25; i++)
		g.key(SDLK_x, 'x');
	EXPECT_EQ(GridwiseView::enteredLetters(g).size(), size_t(MAX_LETTERS));
	for (int i = 0; i < 25; i++)
		g.key(SDLK_BACKSPACE, 0);
	EXPECT_EQ(GridwiseView::enteredLetters(g), "");
}

TEST_F(SettingsTest,
       ButtonsChangeTheSettingsTheSearchesPassAndTheNextStartReads)
{
	mkdir(".dictionary", 0755);
	for (const char *name :
	     {"DICTIONARY", "LARGE", "ABC", "SUPP", "HIDE", ".hidden"})
		std::ofstream(std::string(".dictionary/") + name) << "cat\n";
	mkdir(".dictionary/folder", 0755);
	writeEngine("printf '%s\\n' \"$@\" > args; echo word");
	typeLetters("listen");
	setMode(MODE_ANAGRAMS);
	setWordLimit(2);
	tap(BTN_B);
	// Every change runs the search again by itself.
	auto search = [&] {
		EXPECT_NE(GridwiseView::childPid(g), -1);
		EXPECT_TRUE(runUntilIdle());
		return readFile("args");
	};
	EXPECT_EQ(search(), "-a\nlisten\n2\n"); // the defaults add nothing

	struct Step {
		int setting, button, times;
		std::string args; // of the search that follows
	} steps[] = {
	    {SETTING_MIN_LENGTH, BTN_A, 2, "-m\n3\n-a\nlisten\n2\n"},
	    {SETTING_MIN_LENGTH, BTN_LEFT, 3, "-m\n9\n-a\nlisten\n2\n"},
	    {SETTING_MIN_LENGTH, BTN_RIGHT, 1, "-a\nlisten\n2\n"},
	    {SETTING_NAMES, BTN_A, 1, "-n\n-a\nlisten\n2\n"},
	    {SETTING_ORDER, BTN_RIGHT, 2, "-n\n-P\n-a\nlisten\n2\n"},
	    {SETTING_ORDER, BTN_LEFT, 1, "-n\n-L\n-a\nlisten\n2\n"},
	    {SETTING_LIST, BTN_A, 2,
	     "-n\n-L\n-d\n.dictionary/LARGE\n-a\nlisten\n2\n"},
	    {SETTING_LIST, BTN_RIGHT, 1, "-n\n-L\n-a\nlisten\n2\n"},
	    {SETTING_LIST, BTN_LEFT, 1,
	     "-n\n-L\n-d\n.dictionary/LARGE\n-a\nlisten\n2\n"},
	    {SETTING_MIN_LENGTH, BTN_RIGHT, 3,
	     "-m\n4\n-n\n-L\n-d\n.dictionary/LARGE\n"
	     "-a\nlisten\n2\n"},
	    {SETTING_HIDE, BTN_A, 2,
	     "-m\n4\n-n\n-L\n-d\n.dictionary/LARGE\n-a\nlisten\n2\n"},
	    {SETTING_HIDE, BTN_RIGHT, 1,
	     "-m\n4\n-n\n-L\n-H\n-d\n.dictionary/LARGE\n-a\nlisten\n2\n"},
	};
	for (const Step &s : steps) {
		toSetting(s.setting);
		tap(s.button, s.times);
		EXPECT_EQ(search(), s.args) << "setting " << s.setting;
	}
	EXPECT_EQ(GridwiseView::enteredLetters(g),
	          "listen"); // A on a setting enters nothing
	setWordLimit(3);
	EXPECT_EQ(search(), "-m\n4\n-n\n-L\n-H\n-d\n.dictionary/LARGE\n"
	                    "-a\nlisten\n3\n");
	EXPECT_EQ(
	    readFile(SETTINGS_FILE),
	    "min-length 4\nnames off\nbest-first on\nlist LARGE\n"
	    "points off\nmax-words 3\nhide on\nmode anagrams\nletters listen\n"
	    "scale fit\n");

	// The next start: the same settings, mode and letters, the same search.
	Gridwise next;
	next.init(*screen);
	EXPECT_EQ(GridwiseView::settings(next), GridwiseView::settings(g));
	next.runSearch();
	within(
	    PATIENCE_MS, [&] { return GridwiseView::readFd(next) == -1; },
	    [&] {
		    waitForInput(next.waitDescriptor(), 10);
		    next.update(*controls);
	    });
	EXPECT_EQ(readFile("args"), "-m\n4\n-n\n-L\n-H\n-d\n.dictionary/LARGE\n"
	                            "-a\nlisten\n3\n");
}

TEST_F(SettingsTest, AFileOfBadContentGivesDefaultsForWhatItGarbles)
{
	mkdir(".dictionary", 0755);
	std::ofstream(".dictionary/LARGE") << "cat\n";
	std::ofstream(".dictionary/LARGE2") << "cat\n";
	std::ofstream(".dictionary/LARGE\r") << "cat\n";
	Settings defaults, named = defaults;
	named.list = "LARGE";
	Settings four = defaults;
	four.minLength = 4;
	Settings points = defaults;
	points.points = true;
	points.maxWords = 5;
	Settings hidden = defaults;
	hidden.hide = true;
	Settings searching = defaults;
	searching.mode = MODE_ANAGRAMS;
	searching.letters = "cat?";
	Settings scaled = defaults;
	scaled.scale = 12;
	struct Case {
		std::string text;
		Settings expected;
	} cases[] = {
	    {"", defaults},
	    {std::string(1, '\0') + "\xff\n min-length 3\nmin-length3\n", defaults},
	    {"min-length 0\nmin-length 10\nmin-length x\nmin-length -3\n",
	     defaults},
	    {"min-length 4\r\nnames maybe\nbest-first yes\nlist\n", four},
	    {"list ../../etc/passwd\nlist SUPP\nlist .hidden\n", defaults},
	    {"list GONE\n", defaults}, // a list that is not there (any more)
	    // A name with a control character would not read back as written.
	    {"list LARGE\r\r\n", defaults},
	    {"names on\nlist LARGE\nsomething new 1\n", named},
	    {"max-words 0\nmax-words 10\nmax-words x\npoints yes\n", defaults},
	    {"points on\nmax-words 5\n", points},
	    {"hide yes\nhide\nhide 1\n", defaults},
	    {"hide on\n", hidden},
	    {"mode anagrams\nletters cat?\n", searching},
	    {"scale 12\n", scaled},
	    {"scale 0\nscale 17\nscale 3x\nscale 03\nscale 2\nscale fit\n",
	     defaults},
	    // Only the modes' names, and what the letters box could hold.
	    {"mode 0\nmode Anagrams\nmode anagrams2\nletters CAT\nletters a b\n"
	     "letters " +
	         std::string(MAX_LETTERS + 1, 'a') + "\n",
	     defaults},
	    {std::string(5000, 'x') + "\nmin-length 4\n",
	     defaults}, // past the bound
	    // The bound cuts the last line read to "list LARGE": not a value.
	    {std::string(4085, 'x') + "\nlist LARGE2\n", defaults},
	    {"list LARGE", named}, // a whole file without its last newline
	};
	for (const Case &c : cases) {
		std::ofstream(SETTINGS_FILE, std::ios::binary) << c.text;
		Gridwise fresh;
		fresh.init(*screen);
		EXPECT_EQ(GridwiseView::settings(fresh), c.expected) << c.text;
	}
	// Not a regular file: a FIFO nothing writes to must not hold the start.
	// An alarm bounds the wait should it: its signal breaks off the open.
	unlink(SETTINGS_FILE);
	ASSERT_EQ(mkfifo(SETTINGS_FILE, 0644), 0);
	struct sigaction ring = {}, saved;
	ring.sa_handler = [](int) {};
	sigaction(SIGALRM, &ring, &saved);
	alarm(5);
	Gridwise fresh;
	fresh.init(*screen);
	EXPECT_GT(alarm(0), 0u) << "the start waited on the FIFO";
	sigaction(SIGALRM, &saved, nullptr);
	EXPECT_EQ(GridwiseView::settings(fresh), defaults);
}

// The window's scale as the player last made it comes back at the next
// start; the file can say no scale the frame does not know.
TEST_F(SettingsTest, TheWindowsScaleIsKept)
{
	for (int made : {2, 1, 40}) {
		g.rescaled(made);
		EXPECT_EQ(g.scale(), std::min(made, (int)SCALE_MOST));
		Gridwise next;
		next.init(*screen);
		EXPECT_EQ(next.scale(), g.scale()) << made;
	}
	EXPECT_NE(readFile(SETTINGS_FILE).find("\nscale 16\n"), std::string::npos);
}

// A FAT card mounted shortname=lower shows the word files in lower case:
// DICTIONARY and SUPP are still themselves, and a kept list is found in
// any case, spelt as the folder spells it (what the engine is given).
TEST_F(SettingsTest, WordFilesAreKnownInAnyCase)
{
	mkdir(".dictionary", 0755);
	for (const char *name : {"dictionary", "large", "supp", "Notes"})
		std::ofstream(std::string(".dictionary/") + name) << "cat\n";
	EXPECT_EQ(wordLists(".dictionary"),
	          (Lines{"DICTIONARY", "Notes", "large"}));
	struct Case {
		const char *kept, *found;
	} cases[] = {
	    {"LARGE", "large"},     {"large", "large"},     {"NOTES", "Notes"},
	    {"Supp", "DICTIONARY"}, {"gone", "DICTIONARY"},
	};
	for (const Case &c : cases) {
		std::ofstream(SETTINGS_FILE) << "list " << c.kept << "\n";
		Gridwise fresh;
		fresh.init(*screen);
		EXPECT_EQ(GridwiseView::settings(fresh).list, c.found) << c.kept;
	}
	// The exact name first, where a folder holds both spellings.
	EXPECT_EQ(listNamed({"DICTIONARY", "LARGE", "large"}, "large"), "large");
	EXPECT_EQ(listNamed({"DICTIONARY", "LARGE", "large"}, "LARGE"), "LARGE");
	EXPECT_EQ(listNamed({"DICTIONARY", "LARGE", "large"}, "Large"), "LARGE");
	std::ofstream(SETTINGS_FILE) << "list LARGE\n";
	Gridwise kept;
	kept.init(*screen);
	// A word: no probe of an empty list runs the engine again.
	writeEngine("printf '%s\\n' \"$@\" > args; echo cat");
	kept.runSearch();
	within(
	    PATIENCE_MS, [&] { return GridwiseView::readFd(kept) == -1; },
	    [&] {
		    waitForInput(kept.waitDescriptor(), 10);
		    kept.update(*controls);
	    });
	EXPECT_EQ(readFile("args"), "-d\n.dictionary/large\n-l\n\n");
}

// The file is replaced by a rename; when that fails the setting still holds
// for the run, one line says why, the screen says it is not kept (below the
// settings, until a change is kept), and no half-written file stays behind.
TEST_F(SettingsTest, AFailedWriteLosesOnlyTheKeeping)
{
	uint32_t white = rgb(255, 255, 255);
	auto note = [&] {
		draw();
		return readText(250, 90, white) + "/" + readText(250, 100, white);
	};
	EXPECT_EQ(note(), "/");
	mkdir(SETTINGS_FILE, 0755); // nothing can be renamed over a folder
	toSetting(SETTING_NAMES);
	::testing::internal::CaptureStderr();
	tap(BTN_A);
	std::string said = ::testing::internal::GetCapturedStderr();
	EXPECT_EQ(said.rfind("Unable to keep the settings in .settings: ", 0), 0u)
	    << said;
	EXPECT_FALSE(GridwiseView::settings(g).names);
	EXPECT_TRUE(GridwiseView::notKept(g));
	EXPECT_EQ(note(), "Settings/not kept");
	std::set<std::string> left = folderNames();
	left.erase(".dictionary");
	EXPECT_EQ(left,
	          (std::set<std::string>{"2wordmill.bmp", "font", SETTINGS_FILE}));
	// A word: no probe of an empty list runs the engine again.
	writeEngine("printf '%s\\n' \"$@\" > args; echo word");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(readFile("args"), "-n\n-l\n\n");
	EXPECT_EQ(note(), "Settings/not kept");
	rmdir(SETTINGS_FILE);
	tap(BTN_A);
	EXPECT_FALSE(GridwiseView::notKept(g));
	EXPECT_EQ(note(), "/");
	EXPECT_NE(readFile(SETTINGS_FILE).find("\nnames on\n"), std::string::npos);
}

// Names beside the file that another program may hold or plant, at the
// names a save could take: none is followed, opened or waited on, and each
// stays as it was. An alarm bounds a wait on a FIFO should one come: its
// signal breaks off the open.
TEST_F(SettingsTest, ASaveGoesByWhatLiesAtTheNamesBesideTheFile)
{
	std::string own =
	    std::string(SETTINGS_FILE) + "." + std::to_string(getpid()) + ".tmp";
	Settings chosen;
	chosen.minLength = 5;
	const std::string written =
	    "min-length 5\nnames on\nbest-first off\nlist DICTIONARY\npoints "
	    "off\nmax-words 2\nhide off\nmode lookup\nletters \nscale fit\n";
	struct sigaction ring = {}, saved;
	ring.sa_handler = [](int) {};
	sigaction(SIGALRM, &ring, &saved);
	for (const std::string &name : {std::string(SETTINGS_FILE) + ".new", own}) {
		for (bool fifo : {true, false}) {
			SCOPED_TRACE(name + (fifo ? " FIFO" : " link"));
			unlink(SETTINGS_FILE);
			std::ofstream("target") << "mine\n";
			if (fifo)
				ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);
			else
				ASSERT_EQ(symlink("target", name.c_str()), 0);
			alarm(5);
			EXPECT_TRUE(saveSettings(chosen, SETTINGS_FILE)) << strerror(errno);
			EXPECT_GT(alarm(0), 0u) << "the save waited on the FIFO";
			struct stat st;
			ASSERT_EQ(lstat(SETTINGS_FILE, &st), 0);
			EXPECT_TRUE(S_ISREG(st.st_mode));
			EXPECT_EQ(readFile(SETTINGS_FILE), written);
			EXPECT_EQ(readFile("target"), "mine\n");
			ASSERT_EQ(lstat(name.c_str(), &st), 0);
			EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
			EXPECT_EQ(folderNames(),
			          (std::set<std::string>{"2wordmill.bmp", "font", "target",
			                                 SETTINGS_FILE, name}));
			unlink(name.c_str());
		}
	}
	sigaction(SIGALRM, &saved, nullptr);
}

// Two front ends in one run folder: every save of either lands, and a start
// at any moment reads one of the two files whole, never an empty or a cut
// one (it would bring back the defaults and save them over the choices).
TEST_F(SettingsTest, TwoProgramsSavingAtOnce)
{
	Settings a, b;
	a.minLength = 3;
	a.names = false;
	b.minLength = 7;
	b.bestFirst = true;
	ASSERT_TRUE(saveSettings(a, SETTINGS_FILE));
	pid_t writers[2];
	for (int k = 0; k < 2; k++) {
		writers[k] = fork();
		ASSERT_NE(writers[k], -1);
		if (writers[k] == 0) {
			int failed = 0;
			for (int i = 0; i < 200; i++)
				failed += !saveSettings(k ? b : a, SETTINGS_FILE);
			_exit(failed ? 1 : 0);
		}
	}
	int reads = 0, bad = 0, statuses[2];
	bool ended[2] = {false, false};
	while (!ended[0] || !ended[1]) {
		Settings got = loadSettings(SETTINGS_FILE);
		reads++;
		bad += got != a && got != b;
		for (int k = 0; k < 2; k++)
			ended[k] = ended[k] ||
			           waitpid(writers[k], &statuses[k], WNOHANG) == writers[k];
	}
	for (int status : statuses)
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
		    << "a save failed";
	EXPECT_EQ(bad, 0) << "of " << reads << " reads";
	EXPECT_EQ(folderNames(),
	          (std::set<std::string>{"2wordmill.bmp", "font", SETTINGS_FILE}));
}

TEST_F(SettingsTest, SettingsShownAboveTheGridWithTheCursor)
{
	mkdir(".dictionary", 0755);
	std::ofstream(".dictionary/LARGE") << "cat\n";
	uint32_t white = rgb(255, 255, 255), red = rgb(255, 0, 0);
	auto rows = [&] {
		draw();
		Lines shown;
		for (int k = 0; k < SETTING_COUNT; k++)
			shown.push_back(readText(250, 30 + 10 * k, white));
		return shown;
	};
	EXPECT_EQ(rows(),
	          (Lines{"Any word", "Min 1", "Names", "A to Z", "DICTIONA"}));
	EXPECT_EQ(readText(250, 80, white), "RY"); // the name goes on below
	EXPECT_EQ(countPixels(248, 30, 72, 50, red), 0);
	toSetting(SETTING_HIDE);
	tap(BTN_A);
	toSetting(SETTING_MIN_LENGTH);
	tap(BTN_A, 2);
	toSetting(SETTING_LIST);
	tap(BTN_A);
	toSetting(SETTING_NAMES);
	tap(BTN_A);
	toSetting(SETTING_ORDER);
	tap(BTN_A);
	EXPECT_EQ(rows(),
	          (Lines{"Family", "Min 3", "No names", "Best 1st", "LARGE"}));
	EXPECT_EQ(countPixels(250, 80, 64, 40, white), 0);
	// The row under the cursor is red across the column, and no grid cell.
	EXPECT_GT(countPixels(250, 60, 64, 8, red), 200);
	EXPECT_EQ(countPixels(0, 0, 320, 240, red),
	          countPixels(250, 60, 64, 8, red));
}

TEST_F(SettingsTest, PositionAndJumps)
{
	TestClock clock;
	fillResults(98); // 100 lines with the markers
	struct Step {
		std::vector<int> buttons; // pressed in order, released in reverse
		std::string position;
	} steps[] = {
	    // The words in the window, of the words: no marker counts.
	    {{}, "1-18/98"},
	    {{BTN_R}, "1-19/98"},
	    {{BTN_R}, "2-20/98"},
	    {{BTN_SELECT, BTN_R}, "21-39/98"},
	    {{BTN_SELECT, BTN_DOWN}, "81-98/98"},
	    {{BTN_SELECT, BTN_R}, "81-98/98"},
	    {{BTN_SELECT, BTN_L}, "62-80/98"},
	    {{BTN_SELECT, BTN_UP}, "1-18/98"},
	    {{BTN_SELECT, BTN_L}, "1-18/98"},
	};
	for (const Step &s : steps) {
		for (int b : s.buttons) {
			controls->press(b);
			g.button(*controls, b);
		}
		for (size_t i = s.buttons.size(); i-- > 0;) {
			controls->release(s.buttons[i]);
			g.button(*controls, s.buttons[i]);
		}
		EXPECT_EQ(g.position(), s.position);
	}
	// Select made jumps only: the mode and the cursor stayed.
	EXPECT_EQ(GridwiseView::mode(g), MODE_LOOKUP);
	EXPECT_EQ(GridwiseView::cursorRow(g), 0);

	// The page keys of a keyboard.
	struct Key {
		int sym;
		std::string position;
	} keys[] = {{SDLK_END, "81-98/98"},
	            {SDLK_PAGEUP, "62-80/98"},
	            {SDLK_HOME, "1-18/98"},
	            {SDLK_PAGEDOWN, "19-37/98"},
	            {SDLK_PAGEDOWN, "38-56/98"}};
	for (const Key &k : keys) {
		g.key(k.sym, 0);
		EXPECT_EQ(g.position(), k.position);
	}

	// R held with Select repeats a page at a time.
	testNow = 1000;
	controls->press(BTN_SELECT);
	g.button(*controls, BTN_SELECT);
	controls->press(BTN_R);
	g.button(*controls, BTN_R);
	testNow = 1501;
	g.update(*controls);
	EXPECT_EQ(g.position(), "76-94/98"); // the press and one repeat
	controls->release(BTN_R);
	g.button(*controls, BTN_R);
	controls->release(BTN_SELECT);
	g.button(*controls, BTN_SELECT);
	EXPECT_EQ(GridwiseView::mode(g), MODE_LOOKUP);

	// Shown right-aligned beside the letters box, the count below Delete
	// the same words; none over the help.
	uint32_t white = rgb(255, 255, 255);
	draw();
	EXPECT_EQ(readText(316 - 8 * 8, 10, white), "76-94/98");
	EXPECT_EQ(readText(250, 200, white), "98");
	tap(BTN_Y);
	draw();
	EXPECT_EQ(countPixels(180, 5, 140, 15, white), 0);
}

// The longest list keeps the position's form in the strip.
TEST_F(SettingsTest, PositionOfTheLongestList)
{
	fillResults(MAX_RESULTS);
	g.key(SDLK_END, 0);
	EXPECT_EQ(g.position(), "99982-99999/99999");
	draw();
	EXPECT_EQ(readText(316 - 8 * 17, 10, rgb(255, 255, 255)),
	          "99982-99999/99999");
}

} // namespace
