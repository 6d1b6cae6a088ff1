// The engine's anagram search against the plain model in reference.cpp, on
// random small dictionaries and letters (seeded, so a failure repeats).
// Three families of input: few letters over a small alphabet with odd
// characters, repeated texts, capitals and scores; many short words over
// four letters, where lines are plentiful and the word limit prunes; and
// letters with dozens of distinct characters, which need more than one
// machine word of letter counts.
#include "Differential.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Letters that some words use up, plus noise now and then, shuffled, some
// of them in upper case.
std::string letters(Random &r, const std::vector<std::string> &texts, int words,
                    const std::string &noise)
{
	std::string s;
	for (int i = 0; i < words; i++)
		s += texts[(size_t)r.below((int)texts.size())];
	if (r.chance(30))
		s += r.pick(noise);
	std::shuffle(s.begin(), s.end(), r.rng);
	for (char &c : s)
		if (c >= 'a' && c <= 'z' && r.chance(15))
			c = (char)(c - 'a' + 'A');
	return s;
}

// Word files of texts of these letters and lengths: a capital on a fifth
// of the lines, a score on nearly a third, most in the main file.
Inputs files(Random &r, int least, int spread, const std::string &first,
             const std::string &body, int minLen, int maxLen,
             std::vector<std::string> &texts)
{
	return randomWordFiles(
	    r, {least, spread, first, body, minLen, maxLen, 20, 30, -3, 9, 85},
	    &texts);
}

// "-a" and the letters, then a word limit from choices or now and then none.
void search(Random &r, Inputs &in, const std::string &letters,
            const std::vector<std::string> &choices)
{
	in.args = {"-a", letters};
	bool hasCount = !r.chance(15);
	std::string count = choices[(size_t)r.below((int)choices.size())];
	if (hasCount)
		in.args.push_back(count);
}

Inputs smallCase(Random &r)
{
	std::vector<std::string> t;
	Inputs in = files(r, 10, 30, "abcde",
	                  "abcdeabcdeabcde'1\xe9"
	                  "B",
	                  1, 5, t);
	std::string s = r.chance(75) ? letters(r, t, 1 + r.below(4), "abe1' \xe9")
	                             : r.word("abcde ", "abcde '1", 0, 9);
	if (s.size() > 0 && r.chance(10))
		s[0] = ' ';
	search(r, in, s, {"", "0", "1", "2", "3", "4", "-1", "x", " 2", "9", "2x"});
	return in;
}

Inputs busyCase(Random &r)
{
	std::vector<std::string> t;
	Inputs in = files(r, 30, 40, "abcd", "abcd", 1, 4, t);
	std::string s = letters(r, t, 3 + r.below(3), "abcd");
	if (s.size() > 14)
		s.resize(14);
	search(r, in, s, {"1", "2", "3", "4", "5", "", "-1"});
	return in;
}

Inputs wideCase(Random &r)
{
	const std::string body = "abcdefghijklmnopqrstuvwxyz0123456789!#$%&()+,-./"
	                         ":;<=>?@[]^_{|}~\x80\xa0\xfe";
	std::vector<std::string> t;
	Inputs in = files(r, 15, 20, "abcdefghijklmnopqrstuvwxyz", body, 4, 29, t);
	std::string s;
	do {
		s = letters(r, t, 2 + r.below(5), body);
	} while (s.size() > 119);
	search(r, in, s, {"1", "2", "3", "", "-1"});
	return in;
}

TEST(AnagramDifferential, SmallAlphabetWithOddCharacters)
{
	expectAsModel(20240611, 300, smallCase);
}

TEST(AnagramDifferential, ManyLinesUnderAWordLimit)
{
	expectAsModel(777, 60, busyCase);
}

TEST(AnagramDifferential, LettersWithManyDistinctCharacters)
{
	expectAsModel(4242, 60, wideCase);
}

} // namespace
