// The options and blank tiles against the plain model in reference.cpp, on
// random small word files (seeded, so a failure repeats). Every search
// gets options in random order: -n, -L, -P, -m with a small length, -d with
// the main lines in a file of their own, -H with a HIDE file of some of the
// words in either case (or none), and for -a now and then -w with a word of
// the lists or another one; masks and letters hold "?" now and then.
#include "Differential.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

char upper(char c)
{
	return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

// Texts over a few letters, some with an odd character.
const WordShape WORDS = {
    8,       30,            // 8 to 37 texts
    "abcde", "abcdeabcde'", // of these characters
    1,       5,             // 1 to 5 of them
    25,      25,            // with a capital, with a score (%)
    -2,      7,             // scores -2 to 4
    80,                     // in the main file (%)
};

// A word for -w: mostly one of the texts, when it is letters alone.
std::string mustWord(Random &r, const std::vector<std::string> &texts)
{
	std::string w = texts[(size_t)r.below((int)texts.size())];
	if (r.chance(20) || w.find('\'') != std::string::npos)
		w = r.word("abcde", "abcde", 1, 3);
	if (r.chance(20))
		w[0] = upper(w[0]);
	return w;
}

// The options, in random order, before the search.
void addOptions(Random &r, Inputs &in, const std::vector<std::string> &texts,
                bool anagram)
{
	std::vector<std::vector<std::string>> chosen;
	if (r.chance(30))
		chosen.push_back({"-n"});
	if (r.chance(40))
		chosen.push_back({"-L"});
	if (r.chance(30))
		chosen.push_back({"-P"});
	if (r.chance(30))
		chosen.push_back({"-m", std::to_string(1 + r.below(5))});
	if (r.chance(15))
		chosen.push_back({"-d", MAIN_BY_PATH});
	if (anagram && r.chance(40))
		chosen.push_back({"-w", mustWord(r, texts)});
	// HIDE: some of the texts, a capital now and then, a score or a
	// carriage return after some; and now and then no -H to read it
	if (r.chance(40)) {
		for (int n = r.below(4); n > 0; n--) {
			std::string w = texts[(size_t)r.below((int)texts.size())];
			if (r.chance(30))
				w[0] = upper(w[0]);
			if (r.chance(20))
				w += r.chance(50) ? " 3" : "\r";
			in.hideLines.push_back(w);
		}
		if (r.chance(85))
			chosen.push_back({"-H"});
	}
	std::shuffle(chosen.begin(), chosen.end(), r.rng);
	for (const auto &o : chosen)
		in.args.insert(in.args.end(), o.begin(), o.end());
}

Inputs lookupCase(Random &r)
{
	std::vector<std::string> texts;
	Inputs in = randomWordFiles(r, WORDS, &texts);
	addOptions(r, in, texts, false);
	std::string mask = r.chance(5) ? "" : r.word("abc+*?A", "abc+*?C", 1, 5);
	in.args.insert(in.args.end(), {"-l", mask});
	return in;
}

Inputs sequenceCase(Random &r)
{
	std::vector<std::string> texts;
	Inputs in = randomWordFiles(r, WORDS, &texts);
	addOptions(r, in, texts, false);
	std::string letters = r.word("abcde?A", "abcde??E", 1, 7);
	if (r.chance(5))
		letters += '1';
	std::string mask = r.chance(50) ? "" : r.word("abc+*?", "abc+*?", 1, 4);
	in.args.insert(in.args.end(), {"-s", letters, mask});
	return in;
}

// Letters that some texts use up, a few of them blanks, and now and then
// a blank more; at most 9 tiles, so that the exhaustive model stays quick.
Inputs anagramCase(Random &r)
{
	std::vector<std::string> texts;
	Inputs in = randomWordFiles(r, WORDS, &texts);
	addOptions(r, in, texts, true);
	std::string letters;
	for (int words = 1 + r.below(3); words > 0; words--)
		letters += texts[(size_t)r.below((int)texts.size())];
	for (char &c : letters)
		if (c >= 'a' && c <= 'z' && r.chance(15))
			c = '?';
	if (r.chance(30))
		letters += '?';
	std::shuffle(letters.begin(), letters.end(), r.rng);
	if (letters.size() > 9)
		letters.resize(9);
	in.args.insert(in.args.end(), {"-a", letters});
	if (!r.chance(20))
		in.args.push_back(std::to_string(r.below(5) - 1));
	return in;
}

TEST(OptionsDifferential, LookUp)
{
	expectAsModel(1901, 200, lookupCase);
}

TEST(OptionsDifferential, Sequence)
{
	expectAsModel(1902, 200, sequenceCase);
}

TEST(OptionsDifferential, Anagrams)
{
	expectAsModel(1903, 300, anagramCase);
}

} // namespace
