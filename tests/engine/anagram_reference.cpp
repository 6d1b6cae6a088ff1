/*
** The plain model of the anagram search: candidate lists per initial
** letter, sorted by a walk that stops at the first greater text, and a
** depth-first walk that tests every candidate against the letters left
** with a string scan.
*/
#include "anagram_reference.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

// "Seat 2" gives text "seat", score 2 and capital true; without a blank the score stays 0. The
// line must start with a letter, since refLoad picks the list by the first character of the text.
RefWord parseLine(std::string line)
{
    RefWord w{false, 0, ""};
    if (line[0] >= 'A' && line[0] <= 'Z') {
        line[0] = (char)(line[0] - 'A' + 'a');
        w.capital = true;
    }
    size_t blank = line.find(' ');
    if (blank != std::string::npos) {
        w.score = atoi(line.c_str() + blank + 1);
        line.resize(blank);
    }
    w.text = line;
    return w;
}

// An equal text met on the way keeps its record, score and capital included, and rec is dropped.
// In an unsorted list an equal text can lie past the stop: adding "ate" to tea, ate stops at "tea"
// and leaves two.
void addEntry(std::vector<RefWord> &list, const RefWord &rec)
{
    size_t k = 0;
    for (; k < list.size(); k++) {
        int order = list[k].text.compare(rec.text);
        if (order == 0)
            return;
        if (order > 0)
            break;
    }
    list.insert(list.begin() + (long)k, rec);
}

// Each letter used is blanked in a copy, so a repeated letter needs as many copies: "tease" less
// "tea" leaves "se" in rest. On failure rest is untouched.
bool inWord(const std::string &letters, const std::string &word, std::string &rest)
{
    if (word.size() > letters.size())
        return false;
    std::string work = letters;
    for (char c : word) {
        size_t at = work.find(c);
        if (at == std::string::npos)
            return false;
        work[at] = ' ';
    }
    rest.clear();
    for (char c : work)
        if (c != ' ')
            rest += c;
    return true;
}

struct State {
    std::array<int, 26> lists; /* -1: none of that letter may be chosen */
    std::string letters;
    std::string prefix;
    long long total;
    int depth;
    int maxWords;
};

void mix(const RefLists &cand, const State &st, std::string &out)
{
    // A negative maxWords never equals depth, so it sets no limit.
    if (st.depth == st.maxWords)
        return;
    std::array<int, 26> own = st.lists;
    for (int i = 0; i < 26; i++) {
        if (st.letters.find((char)('a' + i)) != std::string::npos && st.lists[i] >= 0) {
            for (size_t k = (size_t)st.lists[i]; k < cand[i].size(); k++) {
                const RefWord &r = cand[i][k];
                std::string rest;
                if (!inWord(st.letters, r.text, rest))
                    continue;
                std::string word = r.text;
                if (r.capital)
                    word[0] = (char)(word[0] - 'a' + 'A');
                std::string line = st.prefix + (r.score > 0 ? "<" + word + ">" : word) + " ";
                if (rest.empty()) {
                    char total[32];
                    snprintf(total, sizeof total, "%-4lld ", st.total + r.score);
                    out += total + line + "\n";
                } else {
                    // Deeper levels start at this same word, so it may repeat, but earlier ones
                    // are barred. With ab and ba, "abab" gives "ab ab", "ab ba" and "ba ba", not
                    // "ba ab".
                    own[i] = (int)k;
                    mix(cand, State{own, rest, line, st.total + r.score, st.depth + 1, st.maxWords}, out);
                }
            }
        }
        own[i] = -1;
    }
}

} // namespace

// Main lines keep file order and repeats; only supplementary lines go through addEntry.
RefLists refLoad(const std::vector<std::string> &mainLines,
                 const std::vector<std::string> &suppLines)
{
    RefLists head;
    for (const std::string &line : mainLines) {
        RefWord w = parseLine(line);
        head[w.text[0] - 'a'].push_back(w);
    }
    for (const std::string &line : suppLines) {
        RefWord w = parseLine(line);
        addEntry(head[w.text[0] - 'a'], w);
    }
    return head;
}

std::string refAnagrams(const RefLists &head, std::string letters, const std::string &count)
{
    std::string out;
    if (letters.empty())
        return out;
    int maxWords = atoi(count.c_str());
    // Each word uses at least one letter, so this limit cuts nothing off.
    if (maxWords == 0)
        maxWords = (int)letters.size();
    for (char &c : letters)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    RefLists cand;
    State st{{}, letters, "", 0, 0, maxWords};
    for (int i = 0; i < 26; i++) {
        st.lists[i] = 0;
        if (letters.find((char)('a' + i)) == std::string::npos)
            continue;
        std::string rest;
        for (const RefWord &w : head[i])
            if (inWord(letters, w.text, rest))
                addEntry(cand[i], w);
    }
    mix(cand, st, out);
    return out;
}
