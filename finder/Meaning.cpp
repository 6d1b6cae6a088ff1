// The meaning view's text. The words of a list line are its letters-only
// words (a points column and the brackets of a scored word are not part of
// them); the engine's answer is wrapped to the window's width, a base form
// at the line's start and each of its senses below it, whole: the window
// scrolls over one longer than it.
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

std::vector<WordSpan> wordSpans(std::string_view line)
{
	std::vector<WordSpan> words;
	for (size_t at = scoreEnd(line); at < line.size();) {
		size_t end = std::min(line.find(' ', at), line.size());
		WordSpan word = {at, end - at};
		at = end + 1;
		if (word.size > 2 && line[word.start] == '<' && line[end - 1] == '>')
			word = {word.start + 1, word.size - 2};
		if (word.size > 0 &&
		    line.substr(word.start, word.size)
		            .find_first_not_of("abcdefghijklmnopqrstuvwxyz"
		                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
		        std::string_view::npos)
			words.push_back(word);
	}
	return words;
}

int wordLine(const ResultList &list, int last, int from,
             std::vector<std::string> &words, int step)
{
	for (int i = step > 0 ? std::max(1, from) : std::min(last, from);
	     i >= 1 && i <= last; i += step) {
		std::string_view line = list[size_t(i)];
		if (!isWordLine(line))
			continue;
		std::vector<WordSpan> spans = wordSpans(line);
		if (spans.empty())
			continue;
		words.clear();
		for (const WordSpan &w : spans)
			words.emplace_back(line.substr(w.start, w.size));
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
	// ("  n. gloss"), the gloss's lines under the gloss. The engine's
	// complaints come on the same pipe, marked with its name: a failed
	// look-up shows why (a Family setting must not hide that its
	// definitions cannot be used), but for a missing file, which is plain.
	static const std::string_view COMPLAINT = "wordmill: ",
	                              NO_FILE = "wordmill: no definitions file";
	bool failed =
	    status != -1 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	std::vector<std::string> why;
	std::string_view out = output;
	while (!out.empty()) {
		size_t end = std::min(out.find('\n'), out.size());
		std::string_view line = out.substr(0, end);
		out.remove_prefix(std::min(end + 1, out.size()));
		size_t text = line.find_first_not_of(' ');
		if (text == std::string_view::npos)
			continue;
		if (line.substr(0, COMPLAINT.size()) == COMPLAINT) {
			if (line.substr(0, NO_FILE.size()) != NO_FILE)
				wrap(why, line.substr(COMPLAINT.size()), "", "");
		} else if (text == 0)
			wrap(lines, line, "", "  ");
		else
			wrap(lines, line.substr(text), " ", "    ");
	}
	if (failed && !why.empty())
		lines.insert(lines.end(), why.begin(), why.end());
	else if (lines.size() == 1)
		lines.push_back(failed ? "No definitions file." : "No meaning found.");
	return lines;
}
