/*
** The engine's anagram search against the plain model in
** reference.cpp, on random small dictionaries and letters (seeded,
** so a failure repeats). Three families of input: few letters over a small
** alphabet with odd characters, repeated texts, capitals and scores; many
** short words over four letters, where lines are plentiful and the word
** limit prunes; and letters with dozens of distinct characters, which need
** more than one machine word of letter counts.
*/
#include "reference.h"
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> mainLines, suppLines;
    std::string letters;
    bool hasCount;
    std::string count;
};

std::string visible(const std::string &s)
{
    std::string v;
    for (unsigned char c : s) {
        if (c == '\n') {
            v += "\\n";
        } else if (c < 32 || c > 126) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            v += hex;
        } else {
            v += (char)c;
        }
    }
    return v;
}

std::string describe(const Case &c)
{
    std::string d = "letters '" + visible(c.letters) + "' count " +
                    (c.hasCount ? "'" + visible(c.count) + "'" : "(none)") + "\nDICTIONARY:";
    for (const std::string &l : c.mainLines)
        d += " " + visible(l);
    d += "\nSUPP:";
    for (const std::string &l : c.suppLines)
        d += " " + visible(l);
    return d;
}

class Generator {
public:
    explicit Generator(unsigned seed) : rng(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return below(100) < percent; }
    char pick(const std::string &from) { return from[(size_t)below((int)from.size())]; }

    std::string word(const std::string &first, const std::string &body, int minLen, int maxLen)
    {
        std::string w(1, pick(first));
        int len = minLen + below(maxLen - minLen + 1);
        while ((int)w.size() < len)
            w += pick(body);
        return w;
    }

    /* A word-file line for text: capital and score at random. */
    std::string line(std::string text)
    {
        if (chance(20))
            text[0] = (char)(text[0] - 'a' + 'A');
        if (chance(30))
            text += " " + std::to_string(below(9) - 3);
        return text;
    }

    /* Letters that some words use up, plus noise now and then, shuffled,
    ** some of them in upper case. */
    std::string letters(const std::vector<std::string> &texts, int words, const std::string &noise)
    {
        std::string s;
        for (int i = 0; i < words; i++)
            s += texts[(size_t)below((int)texts.size())];
        if (chance(30))
            s += pick(noise);
        std::shuffle(s.begin(), s.end(), rng);
        for (char &c : s)
            if (c >= 'a' && c <= 'z' && chance(15))
                c = (char)(c - 'a' + 'A');
        return s;
    }

    void count(Case &c, const std::vector<std::string> &choices)
    {
        c.hasCount = !chance(15);
        c.count = choices[(size_t)below((int)choices.size())];
    }

    std::mt19937 rng;
};

/* Texts with repeats, so that the first-record rule is exercised. */
std::vector<std::string> texts(Generator &g, int n, const std::string &first,
                               const std::string &body, int minLen, int maxLen)
{
    std::vector<std::string> t;
    for (int i = 0; i < n; i++)
        t.push_back(!t.empty() && g.chance(10) ? t[(size_t)g.below((int)t.size())]
                                               : g.word(first, body, minLen, maxLen));
    return t;
}

void fill(Generator &g, Case &c, const std::vector<std::string> &t)
{
    for (const std::string &text : t)
        (g.chance(85) ? c.mainLines : c.suppLines).push_back(g.line(text));
}

Case smallCase(Generator &g)
{
    Case c;
    std::vector<std::string> t = texts(g, 10 + g.below(30), "abcde", "abcdeabcdeabcde'1\xe9" "B", 1, 5);
    fill(g, c, t);
    c.letters = g.chance(75) ? g.letters(t, 1 + g.below(4), "abe1' \xe9")
                             : g.word("abcde ", "abcde '1", 0, 9);
    if (c.letters.size() > 0 && g.chance(10))
        c.letters[0] = ' ';
    g.count(c, {"", "0", "1", "2", "3", "4", "-1", "x", " 2", "9", "2x"});
    return c;
}

Case busyCase(Generator &g)
{
    Case c;
    std::vector<std::string> t = texts(g, 30 + g.below(40), "abcd", "abcd", 1, 4);
    fill(g, c, t);
    c.letters = g.letters(t, 3 + g.below(3), "abcd");
    if (c.letters.size() > 14)
        c.letters.resize(14);
    g.count(c, {"1", "2", "3", "4", "5", "", "-1"});
    return c;
}

Case wideCase(Generator &g)
{
    const std::string body =
        "abcdefghijklmnopqrstuvwxyz0123456789!#$%&()+,-./:;<=>?@[]^_{|}~\x80\xa0\xfe";
    Case c;
    std::vector<std::string> t = texts(g, 15 + g.below(20), "abcdefghijklmnopqrstuvwxyz", body, 4, 29);
    fill(g, c, t);
    do {
        c.letters = g.letters(t, 2 + g.below(5), body);
    } while (c.letters.size() > 119);
    g.count(c, {"1", "2", "3", "", "-1"});
    return c;
}

void compare(const Case &c)
{
    WordDir dir;
    std::string mainFile, suppFile;
    for (const std::string &l : c.mainLines)
        mainFile += l + "\n";
    for (const std::string &l : c.suppLines)
        suppFile += l + "\n";
    dir.writeMain(mainFile);
    dir.writeSupp(suppFile);

    std::vector<std::string> args = {"-a", c.letters};
    if (c.hasCount)
        args.push_back(c.count);
    RunResult r = dir.run(args);
    std::string expected = ref::output(c.mainLines, c.suppLines, args);
    ASSERT_EQ(r.out, expected) << describe(c);
    ASSERT_EQ(r.err, "");
    ASSERT_EQ(r.status, 0);
}

TEST(AnagramDifferential, SmallAlphabetWithOddCharacters)
{
    Generator g(20240611);
    for (int i = 0; i < 300; i++) {
        SCOPED_TRACE("case " + std::to_string(i));
        compare(smallCase(g));
        if (HasFatalFailure())
            return;
    }
}

TEST(AnagramDifferential, ManyLinesUnderAWordLimit)
{
    Generator g(777);
    for (int i = 0; i < 60; i++) {
        SCOPED_TRACE("case " + std::to_string(i));
        compare(busyCase(g));
        if (HasFatalFailure())
            return;
    }
}

TEST(AnagramDifferential, LettersWithManyDistinctCharacters)
{
    Generator g(4242);
    for (int i = 0; i < 60; i++) {
        SCOPED_TRACE("case " + std::to_string(i));
        compare(wideCase(g));
        if (HasFatalFailure())
            return;
    }
}

} // namespace
