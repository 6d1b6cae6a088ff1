/*
** The engine's pattern look-up and sequence search against the plain model
** in reference.cpp, on random word lists and masks (seeded). Masks are
** short strings over a few letters, "+" and "*", in either case and now
** and then with a character the mask check refuses; the lists hold words
** in no particular order, some repeated, some merged from the
** supplementary file, so that every shortcut the engine takes while
** loading is checked against plain loading.
*/
#include "reference.h"
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Words {
    std::vector<std::string> mainLines, suppLines;
};

class Random {
public:
    explicit Random(unsigned seed) : rng(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return below(100) < percent; }
    char pick(const std::string &from) { return from[(size_t)below((int)from.size())]; }
    std::string text(const std::string &first, const std::string &body, int maxLen)
    {
        std::string s(1, pick(first));
        int len = below(maxLen);
        while ((int)s.size() <= len)
            s += pick(body);
        return s;
    }
    std::mt19937 rng;
};

Words randomWords(Random &r)
{
    Words w;
    std::vector<std::string> texts;
    int n = 10 + r.below(40);
    for (int i = 0; i < n; i++) {
        std::string t = !texts.empty() && r.chance(10) ? texts[(size_t)r.below((int)texts.size())]
                                                       : r.text("abc", "abcabcabcB'", 6);
        texts.push_back(t);
        if (r.chance(20))
            t[0] = (char)(t[0] - 'a' + 'A');
        if (r.chance(25))
            t += " " + std::to_string(r.below(5) - 2);
        (r.chance(80) ? w.mainLines : w.suppLines).push_back(t);
    }
    return w;
}

RunResult runOn(const Words &w, const std::vector<std::string> &args)
{
    WordDir dir;
    std::string mainFile, suppFile;
    for (const std::string &l : w.mainLines)
        mainFile += l + "\n";
    for (const std::string &l : w.suppLines)
        suppFile += l + "\n";
    dir.writeMain(mainFile);
    dir.writeSupp(suppFile);
    return dir.run(args);
}

std::string listing(const Words &w)
{
    std::string s = "DICTIONARY:";
    for (const std::string &l : w.mainLines)
        s += " " + l;
    s += "\nSUPP:";
    for (const std::string &l : w.suppLines)
        s += " " + l;
    return s;
}

TEST(LookupDifferential, RandomMasksOnRandomLists)
{
    Random r(31337);
    for (int i = 0; i < 150; i++) {
        Words w = randomWords(r);
        std::string mask = r.chance(5) ? "" : r.text("abc+*A", "abc+*+*C", 5);
        if (r.chance(5))
            mask.insert((size_t)r.below((int)mask.size() + 1), 1, r.pick("-1 ?"));
        RunResult got = runOn(w, {"-l", mask});
        int status = -1;
        ASSERT_EQ(got.out, ref::output(w.mainLines, w.suppLines, {"-l", mask}, &status))
            << "case " << i << " mask '" << mask << "'\n" << listing(w);
        ASSERT_EQ(got.status, status) << "case " << i;
    }
}

TEST(LookupDifferential, RandomSequencesOnRandomLists)
{
    Random r(4711);
    for (int i = 0; i < 150; i++) {
        Words w = randomWords(r);
        std::string sequence = r.chance(5) ? "" : r.text("abcA", "abcabcC", 7);
        if (r.chance(5))
            sequence.insert((size_t)r.below((int)sequence.size() + 1), 1, r.pick("1 '"));
        std::string mask = r.chance(40) ? "" : r.text("abc+*", "abc+*", 4);
        if (r.chance(5))
            mask += '-';
        RunResult got = runOn(w, {"-s", sequence, mask});
        int status = -1;
        ASSERT_EQ(got.out,
                  ref::output(w.mainLines, w.suppLines, {"-s", sequence, mask}, &status))
            << "case " << i << " sequence '" << sequence << "' mask '" << mask << "'\n"
            << listing(w);
        ASSERT_EQ(got.status, status) << "case " << i;
    }
}

} // namespace
