/*
** A deliberately plain model of the anagram search, for differential
** testing: string scans at every level, sorted insertion into vectors, no
** pruning at all. Slow, but so simple that it can be checked by reading.
** The engine must print exactly what this prints.
*/
#ifndef ANAGRAM_REFERENCE_H
#define ANAGRAM_REFERENCE_H

#include <array>
#include <string>
#include <vector>

struct RefWord {
    bool capital;
    int score;
    std::string text;
};

using RefLists = std::array<std::vector<RefWord>, 26>;

/* The first-letter lists made from word-file lines of the simple forms
** "word" and "word score" (no other line forms are handled). */
RefLists refLoad(const std::vector<std::string> &mainLines,
                 const std::vector<std::string> &suppLines);

/* The output of "-a letters count" on those lists. */
std::string refAnagrams(const RefLists &head, std::string letters, const std::string &count);

#endif
