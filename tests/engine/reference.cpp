/*
** The plain model of the searches: lists per initial letter, merged by a
** walk that stops at the first greater text; a mask check and a matcher
** that follow the rules step by step; and for anagrams a depth-first walk
** that tests every candidate against the letters left with a string scan.
*/
#include "reference.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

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

char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

std::string printed(const RefWord &w)
{
    std::string word = w.text;
    if (w.capital)
        word[0] = (char)(word[0] - 'a' + 'A');
    return w.score > 0 ? "<" + word + ">" : word;
}

/* Empty when the mask is valid (and then shaped in place), else the message. */
std::string checkMask(std::string &mask)
{
    const std::string valid = "abcdefghijklmnopqrstuvwxyz+*";
    for (size_t i = 0; i < mask.size(); i++) {
        mask[i] = lowered(mask[i]);
        if (valid.find(mask[i]) == std::string::npos)
            return std::string("Invalid character (") + mask[i] + ") in mask\n";
        if (mask[i] == '*' && i + 1 < mask.size() && mask[i + 1] == '+') {
            mask[i] = '+';
            mask[i + 1] = '*';
        }
    }
    return "";
}

bool matches(const std::string &word, const std::string &mask)
{
    size_t w = 0, m = 0;
    while (m < mask.size()) {
        if (mask[m] == '*') {
            m++;
            if (m == mask.size())
                return true;
            size_t j = mask.find_first_of("+*", m);
            if (j == std::string::npos) {
                std::string seg = mask.substr(m);
                std::string rest = word.substr(w);
                return rest.size() >= seg.size() &&
                       rest.compare(rest.size() - seg.size(), seg.size(), seg) == 0;
            }
            size_t at = word.find(mask.substr(m, j - m), w);
            if (at == std::string::npos)
                return false;
            w = at + (j - m);
            m = j;
        } else if (mask[m] == '+') {
            m++;
            if (w == word.size())
                return false;
            w++;
        } else {
            if (w == word.size() || mask[m] != word[w])
                return false;
            m++;
            w++;
        }
    }
    return w == word.size();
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
                std::string line = st.prefix + printed(r) + " ";
                if (rest.empty()) {
                    char total[32];
                    snprintf(total, sizeof total, "%-4lld ", st.total + r.score);
                    out += total + line + "\n";
                } else {
                    own[i] = (int)k;
                    mix(cand, State{own, rest, line, st.total + r.score, st.depth + 1, st.maxWords}, out);
                }
            }
        }
        own[i] = -1;
    }
}

} // namespace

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

std::string refLookup(const RefLists &head, std::string mask)
{
    std::string message = checkMask(mask);
    if (!message.empty())
        return message;
    if (mask.empty())
        mask = "*";
    std::string out;
    for (int i = 0; i < 26; i++)
        for (const RefWord &w : head[i])
            if (matches(w.text, mask))
                out += printed(w) + "\n";
    return out;
}

std::string refSequence(const RefLists &head, std::string sequence, std::string mask)
{
    if (sequence.empty())
        return "";
    for (char &c : sequence) {
        c = lowered(c);
        if (!((c >= 'a' && c <= 'z')))
            return std::string("Invalid character (") + c + ")\n";
    }
    std::string message = checkMask(mask);
    if (!message.empty())
        return message;
    if (mask.empty())
        mask = "*";
    std::string out, rest;
    for (int i = 0; i < 26; i++)
        if (sequence.find((char)('a' + i)) != std::string::npos)
            for (const RefWord &w : head[i])
                if (inWord(sequence, w.text, rest) && matches(w.text, mask))
                    out += printed(w) + "\n";
    return out;
}
