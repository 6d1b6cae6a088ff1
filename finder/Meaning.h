// The meaning view's words and text: which words of the list a meaning
// can be asked for, and the engine's answer (`wordmill -D WORD`: the word,
// its base forms and a short gloss of each sense) as the window's lines.
#pragma once
#include "finder/ScreenState.h"

#include <string>
#include <string_view>
#include <vector>

class ResultList;

// Whether a line of the list holds words only (an engine's message does
// not).
bool isWordLine(std::string_view line);
// The first line of words of `list` at or after `from` and up to its line
// `last`; 0 for none. Its words are left in `words`.
int wordLine(const ResultList &list, int last, int from,
             std::vector<std::string> &words);
// The view's first line: which word, of how many on its line.
std::string meaningHeading(const MeaningView &view);
// The window's lines for the engine's `output` once it has ended with wait
// status `status` (-1: unknown, as when it was stopped).
std::vector<std::string> meaningLines(const MeaningView &view,
                                      const std::string &output, int status);
