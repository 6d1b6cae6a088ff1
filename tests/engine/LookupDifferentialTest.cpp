// The engine's pattern look-up and sequence search against the plain model
// in reference.cpp, on random word lists and masks (seeded). Masks are
// short strings over a few letters, "+" and "*", in either case and now
// and then with a character the mask check refuses; the lists hold words
// in no particular order, some repeated, some merged from the
// supplementary file, so that every shortcut the engine takes while
// loading is checked against plain loading.
#include "Differential.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Random word lines split between the two files.
Inputs randomWords(Random &r)
{
	Inputs in;
	std::vector<std::string> texts;
	int n = 10 + r.below(40);
	for (int i = 0; i < n; i++) {
		std::string t = !texts.empty() && r.chance(10)
		                    ? texts[(size_t)r.below((int)texts.size())]
		                    : r.word("abc", "abcabcabcB'", 1, 6);
		texts.push_back(t);
		if (r.chance(20))
			t[0] = (char)(t[0] - 'a' + 'A');
		if (r.chance(25))
			t += " " + std::to_string(r.below(5) - 2);
		(r.chance(80) ? in.mainLines : in.suppLines).push_back(t);
	}
	return in;
}

Inputs lookupCase(Random &r)
{
	Inputs in = randomWords(r);
	std::string mask = r.chance(5) ? "" : r.word("abc+*A", "abc+*+*C", 1, 5);
	if (r.chance(5))
		mask.insert((size_t)r.below((int)mask.size() + 1), 1, r.pick("-1 ?"));
	in.args = {"-l", mask};
	return in;
}

Inputs sequenceCase(Random &r)
{
	Inputs in = randomWords(r);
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

TEST(LookupDifferential, RandomMasksOnRandomLists)
{
	expectAsModel(31337, 150, lookupCase);
}

TEST(LookupDifferential, RandomSequencesOnRandomLists)
{
	expectAsModel(4711, 150, sequenceCase);
}

} // namespace
