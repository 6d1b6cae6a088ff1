// The engine's pattern look-up and sequence search against the plain model
// in reference.cpp, on random word lists and masks (seeded). Masks are
// short strings over a few letters, "+" and "*", in either case and now
// and then with a character the mask check refuses; the lists hold words
// in no particular order, some repeated, some merged from the
// supplementary file, so that every shortcut the engine takes while
// loading is checked against plain loading. The last test aims at the lines
// the loader passes over unread: rare and common letters, line ends with a
// carriage return, NUL bytes, blanks, capitals inside words and words too
// long to keep, with the options that narrow what a search keeps.
#include "Differential.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Word files over a, b, c and the odd B and apostrophe.
const WordShape WORDS = {
    10,    40,            // 10 to 49 texts
    "abc", "abcabcabcB'", // of these characters
    1,     6,             // 1 to 6 of them
    20,    25,            // with a capital, with a score (%)
    -2,    5,             // scores -2 to 2
    80,                   // in the main file (%)
};

Inputs lookupCase(Random &r)
{
	Inputs in = randomWordFiles(r, WORDS);
	std::string mask = r.chance(5) ? "" : r.word("abc+*A", "abc+*+*C", 1, 5);
	if (r.chance(5))
		mask.insert((size_t)r.below((int)mask.size() + 1), 1, r.pick("-1 ?"));
	in.args = {"-l", mask};
	return in;
}

Inputs sequenceCase(Random &r)
{
	Inputs in = randomWordFiles(r, WORDS);
	std::string sequence = r.chance(5) ? "" : r.word("abcA", "abcabcC", 1, 7);
	if (r.chance(5))
		sequence.insert((size_t)r.below((int)sequence.size() + 1), 1,
		                r.pick("1 '"));
	std::string mask = r.chance(40) ? "" : r.word("abc+*", "abc+*", 1, 4);
	if (r.chance(5))
		mask += '-';
	in.args = {"-s", sequence, mask};
	return in;
}

// A line of the odd kinds the loader must read in full or pass over
// rightly.
std::string oddLine(Random &r)
{
	std::string t = r.word("eatqzjxyETQZ", "eeatqzjxyy", 1, 8);
	switch (r.below(12)) {
	case 0: return t + "\r";
	case 1: return t + " " + std::to_string(r.below(5) - 1) + "\r";
	case 2: return t.insert((size_t)r.below((int)t.size() + 1), 1, '\0');
	case 3: return t.insert((size_t)r.below((int)t.size() + 1), 1, '\r');
	case 4: return t + " " + std::to_string(r.below(4));
	case 5: return t + "Q' " + r.word("ab", "ab", 1, 3);
	case 6: return t + std::string(22 + (size_t)r.below(4), 'e');
	default: return t;
	}
}

Inputs oddCase(Random &r)
{
	Inputs in;
	bool merged = r.chance(20);
	for (int n = 10 + r.below(40); n > 0; n--)
		(merged && r.chance(15) ? in.suppLines : in.mainLines)
		    .push_back(oddLine(r));
	std::vector<std::string> options[] = {{}, {"-L"}, {"-n"}, {"-m", "3"}};
	in.args = options[r.below(4)];
	std::string mask =
	    r.chance(10) ? "" : r.word("eqzx+*?", "eatqzjxy+*?", 1, 6);
	std::string letters = r.word("eatqzy?", "eeatqzjxyy?", 1, 8);
	switch (r.below(3)) {
	case 0: in.args.insert(in.args.end(), {"-l", mask}); break;
	case 1: in.args.insert(in.args.end(), {"-s", letters, mask}); break;
	default: in.args.insert(in.args.end(), {"-a", letters, "2"}); break;
	}
	return in;
}

TEST(LookupDifferential, OddLinesWithRareAndCommonLetters)
{
	expectAsModel(2929, 400, oddCase);
}

TEST(LookupDifferential, RandomMasksOnRandomLists)
{
	expectAsModel(31337, 150, lookupCase);
}

TEST(LookupDifferential, RandomSequencesOnRandomLists)
{
	expectAsModel(4711, 150, sequenceCase);
}

} // namespace
