// What the screen's state says of the window: its lines, its position in
// the list and the letters the blanks stood for.
#include "finder/ScreenState.h"

#include "finder/Layout.h"
#include "finder/Meaning.h"
#include "finder/ResultList.h"

#include <algorithm>
#include <cctype>

size_t shownCount(const ScreenState &state)
{
	return state.meaning.shown ? state.meaning.lines.size()
	       : state.help        ? state.helpLines->size()
	                           : state.growth.lines;
}

std::string_view shownLine(const ScreenState &state, const ResultList &list,
                           size_t i)
{
	return state.meaning.shown ? std::string_view(state.meaning.lines[i])
	       : state.help        ? std::string_view((*state.helpLines)[i])
	                           : list[i];
}

std::string windowLine(const ScreenState &state, const ResultList &list,
                       size_t i)
{
	const std::string &searched = state.list.searched.letters;
	if (state.help || state.meaning.shown || i != 0 ||
	    searched == state.settings.letters)
		return std::string(shownLine(state, list, i));
	return "--- Searched \"" + searched + "\" ---";
}

// Line k of the list, for 1 <= k <= its count, is its k-th word; the
// start marker stands before them and the end line after.
std::string position(const ScreenState &state)
{
	int words = state.growth.count;
	int first = std::max(1, state.scrollOffset);
	int last = std::min(words, state.scrollOffset + VISIBLE_LINES - 1);
	if (state.help || state.meaning.shown || words <= 0 || first > last)
		return "";
	return std::to_string(first) + "-" + std::to_string(last) + "/" +
	       std::to_string(words);
}

std::vector<size_t> blankLetters(const Searched &searched,
                                 const std::string &line)
{
	std::vector<size_t> at;
	const std::string &rack = searched.letters;
	if (searched.mode == MODE_LOOKUP || rack.find('?') == std::string::npos)
		return at;
	// Only lines of words: an engine's message is no word.
	if (!isWordLine(line))
		return at;
	int have[26] = {};
	for (char c : rack)
		if (c >= 'a' && c <= 'z')
			have[c - 'a']++;
	// A points column leads the line with -P.
	size_t from = searched.settings.points ? scoreEnd(line) : 0;
	for (size_t i = from; i < line.size(); i++) {
		int c = tolower((unsigned char)line[i]);
		if (c < 'a' || c > 'z')
			continue;
		if (have[c - 'a'] > 0)
			have[c - 'a']--;
		else
			at.push_back(i);
	}
	return at;
}
