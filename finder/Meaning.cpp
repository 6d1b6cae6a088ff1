// The meaning view's text. The words of a list line are its letters-only
// words (a points column and the brackets of a scored word are not part of
// them); the engine's answer is wrapped to the window's width, a base form
// at the line's start and each of its senses below it, and what the window
// cannot hold ends in a line that says so.
#include "finder/Meaning.h"

#include "finder/Layout.h"
#include "finder/ResultList.h"

#include <algorithm>
#include <sys/wait.h>

bool isWordLine(std::string_view line)
{
	return line.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
	                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ<> 0123456789-") ==
	       std::string_view::npos;
}

static std::vector<std::string> lineWords(std::string_view line)
{
	std::vector<std::string> words;
	line.remove_prefix(scoreEnd(line));
	while (!line.empty()) {
		size_t end = std::min(line.find(' '), line.size());
		std::string_view word = line.substr(0, end);
		line.remove_prefix(std::min(end + 1, line.size()));
		if (!word.empty() && word.front() == '<' && word.back() == '>')
			word = word.substr(1, word.size() - 2);
		if (!word.empty() &&
		    word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
		                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
		        std::string_view::npos)
			words.emplace_back(word);
	}
	return words;
}

int wordLine(const ResultList &list, int last, int from,
             std::vector<std::string> &words)
{
	for (int i = std::max(1, from); i <= last; i++) {
		std::string_view line = list[size_t(i)];
		if (!isWordLine(line))
			continue;
		words = lineWords(line);
		if (!words.empty())
			return i;
	}
	return 0;
}

std::string meaningHeading(const MeaningView &view)
{
	std::string head = "\"" + view.words[view.at] + "\"";
	if (view.words.size() > 1)
		head += " " + std::to_string(view.at + 1) + " of " +
		        std::to_string(view.words.size());
	return head.substr(0, WINDOW_CELLS);
}

// Fills `lines` with `text` cut at blanks into lines of WINDOW_CELLS: the
// first begins with `first`, the others with `rest`.
static void wrap(std::vector<std::string> &lines, std::string_view text,
                 const std::string &first, const std::string &rest)
{
	std::string line = first;
	size_t start = lines.size();
	while (!text.empty()) {
		size_t room = WINDOW_CELLS - line.size();
		size_t cut = text.size() <= room ? text.size() : text.rfind(' ', room);
		if (cut == std::string_view::npos || cut == 0)
			cut = room; // a word longer than a line
		lines.push_back(line + std::string(text.substr(0, cut)));
		text.remove_prefix(cut);
		while (!text.empty() && text.front() == ' ')
			text.remove_prefix(1);
		line = rest;
	}
	if (lines.size() == start)
		lines.push_back(first);
}

std::vector<std::string> meaningLines(const MeaningView &view,
                                      const std::string &output, int status)
{
	std::vector<std::string> lines = {meaningHeading(view)};
	// A base form stands at the line's start, each of its senses below it
	// ("  n. gloss"), the gloss's lines under the gloss.
	std::string_view out = output;
	while (!out.empty()) {
		size_t end = std::min(out.find('\n'), out.size());
		std::string_view line = out.substr(0, end);
		out.remove_prefix(std::min(end + 1, out.size()));
		size_t text = line.find_first_not_of(' ');
		if (text == std::string_view::npos)
			continue;
		if (text == 0)
			wrap(lines, line, "", "  ");
		else
			wrap(lines, line.substr(text), " ", "    ");
	}
	bool failed =
	    status != -1 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	if (lines.size() == 1)
		lines.push_back(failed ? "No definitions file." : "No meaning found.");
	if (lines.size() > VISIBLE_LINES) {
		lines.resize(VISIBLE_LINES);
		lines.back() = "...";
	}
	return lines;
}
