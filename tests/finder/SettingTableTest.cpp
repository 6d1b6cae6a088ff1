// The table of settings without a display: every row steps round its
// values and back, each value is kept by the settings file and read back
// the same, and asks the engine for itself by its own options alone.
#include "finder/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class SettingTableTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		char name[] = "/tmp/settingtable-XXXXXX";
		ASSERT_NE(mkdtemp(name), nullptr);
		folder = name;
		startFolder = fs::current_path();
		fs::current_path(folder);
		fs::create_directory(LIST_FOLDER);
		for (const char *list : {DEFAULT_LIST, "LARGE", "OTHER"})
			std::ofstream(std::string(LIST_FOLDER) + "/" + list) << "word\n";
	}
	void TearDown() override
	{
		fs::current_path(startFolder);
		fs::remove_all(folder);
	}
	std::string folder, startFolder;
};

TEST_F(SettingTableTest, EveryRowStepsRoundItsValuesAndKeepsThem)
{
	struct Case {
		int row;
		Lines labels; // from the default on
	} cases[] = {
	    {SETTING_HIDE, {"Any word", "Family"}},
	    {SETTING_MIN_LENGTH,
	     {"Min 1", "Min 2", "Min 3", "Min 4", "Min 5", "Min 6", "Min 7",
	      "Min 8", "Min 9"}},
	    {SETTING_NAMES, {"Names", "No names"}},
	    {SETTING_ORDER, {"A to Z", "Best 1st", "Points"}},
	    {SETTING_LIST, {DEFAULT_LIST, "LARGE", "OTHER"}},
	    {SETTING_MAX_WORDS,
	     {"words: 2", "words: 3", "words: 4", "words: 5", "words: 6",
	      "words: 7", "words: 8", "words: 9", "words: 1"}},
	};
	for (const Case &c : cases) {
		const SettingRow &row = SETTING_TABLE[c.row];
		Settings s;
		Lines on, back;
		for (size_t i = 0; i <= c.labels.size(); i++) {
			on.push_back(row.label(s));
			// Kept and read back as it is.
			ASSERT_TRUE(saveSettings(s, ".settings"));
			EXPECT_EQ(loadSettings(".settings"), s) << on.back();
			// Its options are its row's alone: the others' are at their
			// defaults.
			std::vector<std::string> own, all = engineOptions(s);
			row.options(s, own);
			EXPECT_TRUE(std::is_permutation(own.begin(), own.end(), all.begin(),
			                                all.end()))
			    << on.back();
			// The most words follows the letters, as no option.
			bool none = s == Settings() || c.row == SETTING_MAX_WORDS;
			EXPECT_EQ(own.empty(), none) << on.back();
			row.step(s, 1);
		}
		for (size_t i = 0; i <= c.labels.size(); i++) {
			row.step(s, -1);
			back.insert(back.begin(), row.label(s));
		}
		Lines round = c.labels;
		round.push_back(c.labels[0]);
		EXPECT_EQ(on, round) << c.row;
		EXPECT_EQ(back, round) << c.row;
	}
}

} // namespace
