// ScreenState: everything the word-finder picture is drawn from, as one
// plain value. Input changes it, the runners write what their engines
// found into it, drawing reads it and nothing else (but for the list's
// text, which its runner keeps: the state holds the list's stamp), and the
// frame loop compares it whole with the state last drawn to know whether a
// frame would look any different. Its equality is written by the compiler's
// count of the fields (a structured binding of them all): a field added and
// not compared does not build.
#pragma once
#include "finder/Search.h"
#include "finder/Settings.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class ResultList;

// The meaning view: the words of the line picked from the list, the one
// shown, and what the window shows of its meaning (`wordmill -D WORD`).
struct MeaningView {
	bool shown = false;             // the window shows a meaning
	int line = 0;                   // the picked line; 0 for none
	std::vector<std::string> words; // its words
	size_t at = 0;                  // the word shown
	std::vector<std::string> lines; // what the window shows
	int listOffset = 0;             // the window's scroll to go back to

	auto fields() const
	{
		const auto &[a, b, c, d, e, f] = *this;
		return std::tie(a, b, c, d, e, f);
	}
	bool operator==(const MeaningView &o) const
	{
		return fields() == o.fields();
	}
};

// How far the list on show has grown. The list's text is its runner's; it
// only grows between two searches, so its length and the count of
// searches (ListState) name what it holds.
struct ListGrowth {
	size_t lines = 0; // the list's length
	int count = -1;   // engine lines listed; -1 before any search

	bool operator==(const ListGrowth &o) const
	{
		return lines == o.lines && count == o.count;
	}
};

// The list on show as its runner reports it, but for its growth.
struct ListState {
	unsigned version = 0;    // counts the times it was emptied
	bool searching = false;  // its engine still runs
	std::string emptyReason; // why an empty list is empty, once known
	Searched searched;       // what it was searched with

	auto fields() const
	{
		const auto &[a, b, c, d] = *this;
		return std::tie(a, b, c, d);
	}
	bool operator==(const ListState &o) const { return fields() == o.fields(); }
};

struct ScreenState {
	int cursorCol = 0;    // the cursor on the letter grid
	int cursorRow = 0;    // a grid row, or a setting's row when negative
	int scrollOffset = 0; // the line at the top of the window
	int listOffset = 0;   // the list's, while the help shows
	bool help = true;     // the window shows the help
	// The help's lines, replaced whole, never changed in place (so that a
	// frame copies no text).
	std::shared_ptr<const std::vector<std::string>> helpLines =
	    std::make_shared<const std::vector<std::string>>();
	bool limitWrapped = false; // the word limit went round at its last step
	Settings settings;         // what the searches pass besides
	// The word lists of the folder, as read at the start and at each
	// change of a setting: a name cut short is told apart by its number.
	std::vector<std::string> lists;
	bool notKept = false; // the last change of a setting could not be kept
	ListState list;       // the list on show
	MeaningView meaning;  // the meaning on show, if any
	ListGrowth growth;    // how far the list has grown: the last field

	// All but the growth.
	auto fields() const
	{
		const auto &[a, b, c, d, e, f, g, h, i, j, k, l, growth] = *this;
		(void)growth;
		return std::tie(a, b, c, d, e, f, g, h, i, j, k, l);
	}
	// Equal but for what a search has listed since.
	bool sameButGrowth(const ScreenState &o) const
	{
		return fields() == o.fields();
	}
	bool operator==(const ScreenState &o) const
	{
		return growth == o.growth && sameButGrowth(o);
	}
	bool operator!=(const ScreenState &o) const { return !(*this == o); }
};

// The window's lines: the meaning's, the help's or the list's.
size_t shownCount(const ScreenState &state);
std::string_view shownLine(const ScreenState &state, const ResultList &list,
                           size_t i);
// Line i as the window shows it: the start marker names the letters
// searched when the box holds others.
std::string windowLine(const ScreenState &state, const ResultList &list,
                       size_t i);
// The window's first and last word of all the list's words, as
// "first-last/total" ("1-18/4855"): the marker lines are not counted.
// Empty for a list without words, and while the help or a meaning shows.
std::string position(const ScreenState &state);
// The places of the letters in a line of the list that the blanks of the
// searched letters stood for (from the line's start on, each letter taken
// from the letters while they last); none when the search had no blank or
// was a look-up.
std::vector<size_t> blankLetters(const Searched &searched,
                                 const std::string &line);
