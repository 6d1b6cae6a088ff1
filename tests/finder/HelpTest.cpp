// The help as the front end makes it from each shipped key map: the facts
// that matter, not its wording, so that a change of the text needs no copy
// of it here. Every line fits the window; every action the map gives is
// named, beside what it does; every mode is explained.
#include "FinderTest.h"

#include "frame/KeyMap.h"

#include <algorithm>
#include <cctype>

namespace {

enum { WINDOW_CELLS = 29 }; // the result window's width in characters

class HelpTest : public FinderTest {
protected:
	void TearDown() override
	{
		KeyMap console;
		shippedKeyMap("console", console);
		useKeyMap(console);
		FinderTest::TearDown();
	}

	// The help of the shipped map name, as the window shows it.
	std::vector<std::string> helpOf(const char *name, KeyMap &map)
	{
		EXPECT_TRUE(shippedKeyMap(name, map));
		useKeyMap(map);
		g.showHelp();
		return GridwiseView::help(g);
	}
};

// The line that starts with label, if any.
const std::string *lineOf(const std::vector<std::string> &help,
                          const std::string &label)
{
	for (const std::string &line : help)
		if (line.compare(0, label.size(), label) == 0)
			return &line;
	return nullptr;
}

bool contains(const std::vector<std::string> &help, const std::string &text)
{
	return std::any_of(help.begin(), help.end(), [&](const std::string &l) {
		return l.find(text) != std::string::npos;
	});
}

// The actions the help gives a line of their own: the action's label (or
// the pair's) first, then what it does, which speaks of this.
struct KeyLine {
	int action, second; // second: -1, or named together with action
	const char *topic;
};
const KeyLine KEY_LINES[] = {
    {BTN_A, -1, "symbol"},      {BTN_B, -1, "search"},
    {BTN_X, -1, "clear"},       {BTN_Y, -1, "help"},
    {BTN_L, BTN_R, "scroll"},   {BTN_SELECT, -1, "mode"},
    {BTN_START, -1, "meaning"}, {BTN_VOLUP, BTN_VOLDOWN, "words"},
    {ACTION_QUIT, -1, "quit"},  {ACTION_DELETE, -1, "delete"},
};

// The stick's directions, named as the stick, and its click, which only
// the console's map gives (as Start's "the same").
bool unnamed(int action)
{
	return action == BTN_UP || action == BTN_DOWN || action == BTN_LEFT ||
	       action == BTN_RIGHT || action == BTN_UPLEFT ||
	       action == BTN_DOWNLEFT || action == BTN_DOWNRIGHT ||
	       action == BTN_UPRIGHT || action == BTN_CLICK;
}

// How the help names an action: with its partner, when it has one ("l r
// (L R)", "PgUp PgDn").
std::string nameOf(const KeyMap &map, int action)
{
	static const int PAIRS[][2] = {{BTN_L, BTN_R},
	                               {BTN_VOLUP, BTN_VOLDOWN},
	                               {ACTION_PAGE_UP, ACTION_PAGE_DOWN},
	                               {ACTION_HOME, ACTION_END}};
	for (const auto &p : PAIRS)
		if (action == p[0] || action == p[1])
			return map.label(p[0], p[1]);
	return map.label(action);
}

TEST_F(HelpTest, EveryLineFitsTheWindow)
{
	for (int i = 0; SHIPPED_MAPS[i]; i++) {
		KeyMap map;
		for (const std::string &line : helpOf(SHIPPED_MAPS[i], map))
			EXPECT_LE(line.size(), (size_t)WINDOW_CELLS)
			    << SHIPPED_MAPS[i] << ": " << line;
	}
}

TEST_F(HelpTest, EveryActionOfTheMapIsNamedWithWhatItDoes)
{
	for (int i = 0; SHIPPED_MAPS[i]; i++) {
		SCOPED_TRACE(SHIPPED_MAPS[i]);
		KeyMap map;
		std::vector<std::string> help = helpOf(SHIPPED_MAPS[i], map);
		for (const KeyLine &k : KEY_LINES) {
			std::string label = k.second < 0 ? map.label(k.action)
			                                 : map.label(k.action, k.second);
			if (label.empty())
				continue;
			const std::string *line = lineOf(help, label + " ");
			ASSERT_TRUE(line) << label;
			EXPECT_NE(line->find(k.topic, label.size()), std::string::npos)
			    << *line;
		}
		EXPECT_TRUE(lineOf(help, map.stickLabel() + " ")) << map.stickLabel();
		if (map.chord) {
			EXPECT_TRUE(lineOf(help, map.label(BTN_SELECT) + "+" +
			                             map.label(BTN_START) + " "));
		}
		// Every action the map gives, whatever gives it, is in the help.
		for (int a = 0; a < ACTION_COUNT; a++) {
			if (map.bound(a) && !unnamed(a)) {
				EXPECT_TRUE(contains(help, nameOf(map, a)))
				    << actionName(a) << ": " << nameOf(map, a);
			}
		}
		// A map whose keys type says which letters take Shift to type:
		// those that give an action.
		EXPECT_EQ(contains(help, "TYPING"), map.types);
		const std::string *shift = lineOf(help, "Shift");
		for (int c = 'a'; c <= 'z' && map.types; c++) {
			if (map.key(c) != BTN_NONE) {
				EXPECT_TRUE(shift && shift->find(std::string(" ") + char(c)) !=
				                         std::string::npos)
				    << char(c);
			}
		}
	}
}

// Where keys type letters, the help never names the console's buttons by
// their letters ("then A"): a player would take them for the keys.
TEST_F(HelpTest, AMapWhoseKeysTypeNamesNoButtonByItsLetter)
{
	KeyMap map;
	for (std::string line : helpOf("desktop", map)) {
		// A setting of that name, not a button.
		size_t az = line.find("A to Z");
		if (az != std::string::npos)
			line.erase(az, 6);
		std::string word;
		line += "  ";
		for (size_t i = 0; i < line.size(); i++) {
			if (isalnum((unsigned char)line[i])) {
				word += line[i];
				continue;
			}
			// "A change": the article.
			bool article = word == "A" && line[i] == ' ' &&
			               islower((unsigned char)line[i + 1]);
			EXPECT_TRUE(word.size() != 1 || article ||
			            std::string("ABXYLR").find(word) == std::string::npos)
			    << line;
			word.clear();
		}
	}
}

// What went wrong with the keys (a keys file's bad lines) comes first,
// wrapped to the window.
TEST_F(HelpTest, TheKeyMapsNotesComeFirst)
{
	KeyMap map;
	shippedKeyMap("desktop", map);
	map.notes = {"keys:2: passed over: fly key f6 and more words than a "
	             "line holds"};
	useKeyMap(map);
	g.showHelp();
	std::vector<std::string> help = GridwiseView::help(g);
	ASSERT_GE(help.size(), 6u);
	EXPECT_EQ(help[2], "keys:2: passed over: fly key");
	EXPECT_EQ(help[3], "f6 and more words than a line");
	EXPECT_EQ(help[4], "holds");
	EXPECT_EQ(help[5], "");
}

TEST_F(HelpTest, ItExplainsEveryMode)
{
	KeyMap map;
	std::vector<std::string> help = helpOf("console", map);
	EXPECT_EQ(help.at(0), "2wordmill");
	for (const Mode &mode : MODES)
		EXPECT_TRUE(lineOf(help, std::string(mode.name) + ":")) << mode.name;
}

} // namespace
