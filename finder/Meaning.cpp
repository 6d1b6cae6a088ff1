// The meaning view. The meaning button (Start, or where Start quits the
// stick's click) looks up the first word of the window's first line of
// words (the top one as the list scrolls) with `wordmill -D` and shows what
// the engine prints in the window: the word, its base forms and a short
// gloss of each sense, wrapped to the window's width. It stays until the
// next press, which puts the list back and does what it always does, so
// that no button means anything else meanwhile; the meaning button itself
// steps on to the next word of an anagram line, then to the next line's
// words, so that every word of the window is a press or a few away (a list
// shorter than the window does not scroll), and at the list's end puts the
// list back. The search on show is not touched: it goes on filling the list
// below the meaning, as it does below the help.
#include "finder/Gridwise.h"

#include <algorithm>
#include <sys/wait.h>

enum { WINDOW_CELLS = 29 };

bool isWordLine(std::string_view line)
{
	return line.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
	                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ<> 0123456789-") ==
	       std::string_view::npos;
}

// The words of a list line: a points column and the brackets of a scored
// word are not part of them.
static std::vector<std::string> lineWords(std::string_view line)
{
	std::vector<std::string> words;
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

// The first line of words at or after `from` and up to the list's last
// line; 0 for none. Its words are left in `words`.
int Gridwise::wordLine(int from, std::vector<std::string> &words) const
{
	for (int i = std::max(1, from); i <= search.lineCount(); i++) {
		std::string_view line = results[size_t(i)];
		if (!isWordLine(line))
			continue;
		words = lineWords(line);
		if (!words.empty())
			return i;
	}
	return 0;
}

// The first word of the window's first line of words; then, press by press,
// the next word of its line, the words of the lines below, and at the end
// of the list the list again. Over the help there is no word.
void Gridwise::showMeaning()
{
	if (meaning.shown) {
		if (meaning.line == 0) // no word: nothing to step on to
			closeMeaning();
		else if (meaning.at + 1 < meaning.words.size())
			lookUp(meaning.at + 1);
		else if ((meaning.line = wordLine(meaning.line + 1, meaning.words)))
			lookUp(0);
		else
			closeMeaning();
		return;
	}
	meaning.shown = true;
	meaning.listOffset = scrollOffset;
	meaning.line = showingHelp ? 0 : wordLine(scrollOffset, meaning.words);
	if (meaning.line > scrollOffset + VISIBLE_LINES - 1)
		meaning.line = 0; // below the window
	scrollOffset = 0;
	if (meaning.line == 0) {
		meaning.lines = {"No word in the window to", "look up."};
		meaning.version++;
	} else {
		lookUp(0);
	}
}

// The view's first line: which word, of how many on its line.
static std::string heading(const Meaning &meaning)
{
	std::string head = "\"" + meaning.words[meaning.at] + "\"";
	if (meaning.words.size() > 1)
		head += " " + std::to_string(meaning.at + 1) + " of " +
		        std::to_string(meaning.words.size());
	return head.substr(0, WINDOW_CELLS);
}

void Gridwise::lookUp(size_t word)
{
	meaning.at = word;
	meaning.lines = {heading(meaning), "Looking it up..."};
	meaning.version++;
	startMeaning(meaning.words[word]);
}

// The list where it was, or, should the words looked up have gone below
// the window, scrolled to the last of them.
void Gridwise::closeMeaning()
{
	meaning.run.stop();
	meaning.output.clear();
	meaning.shown = false;
	meaning.version++;
	scrollOffset = meaning.listOffset;
	if (!showingHelp && meaning.line >= scrollOffset + VISIBLE_LINES) {
		scrollOffset = 0;
		scrollBy(meaning.line);
	}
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

// The view's lines once the engine has ended with wait status `status`
// (-1: unknown, as when it was stopped).
void Gridwise::meaningLines(int status)
{
	meaning.version++;
	std::vector<std::string> lines = {heading(meaning)};
	// A base form stands at the line's start, each of its senses below it
	// ("  n. gloss"), the gloss's lines under the gloss.
	std::string_view out = meaning.output;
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
	// What the window cannot hold ends in a line that says so.
	if (lines.size() > VISIBLE_LINES) {
		lines.resize(VISIBLE_LINES);
		lines.back() = "...";
	}
	meaning.lines = lines;
}

// Asks the engine for the meaning of a word, its complaints dropped (no
// definitions file: its status says so). A search that runs goes on.
void Gridwise::startMeaning(const std::string &word)
{
	meaning.output.clear();
	if (!meaning.run.start({"wordmill", "-D", word}, EngineRun::DROPPED,
	                       false) ||
	    meaning.run.pid() == -1) {
		meaning.run.stop();
		meaningLines(-1);
	}
}

// Reads what the meaning's engine has written, never waiting, and shows it
// once the engine has ended (or, its output ended, has had EXIT_GRACE_MS
// to). What goes past MEANING_BYTES stops it.
void Gridwise::meaningStep()
{
	if (!meaning.run.active())
		return;
	TextSink sink(meaning.output, MEANING_BYTES);
	if (meaning.run.fd() != -1) {
		RunRead read = meaning.run.read(sink);
		if (read == RunRead::WAITING)
			return;
		meaning.run.closeOutput(); // all it has to say, or all that is kept
	}
	if (!meaning.run.settle())
		return;
	meaningLines(meaning.run.status());
	meaning.output.clear();
}
