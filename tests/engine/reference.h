/*
** A deliberately plain model of the engine's searches, for differential
** testing: string scans at every level, sorted insertion into vectors, no
** pruning and no shortcuts while loading. Slow, but so simple that it can
** be checked by reading. The engine must print exactly what this prints.
*/
#ifndef WORDMILL_REFERENCE_H
#define WORDMILL_REFERENCE_H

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

/* The output of "-l mask" on those lists. */
std::string refLookup(const RefLists &head, std::string mask);

/* The output of "-s sequence mask" on those lists. */
std::string refSequence(const RefLists &head, std::string sequence, std::string mask);

#endif
