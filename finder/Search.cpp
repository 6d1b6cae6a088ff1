// The search runner: a search's engine command line, its list, and the
// probes of an empty list.
#include "finder/Search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>

const Mode MODES[MODE_COUNT] = {
    {"Anagrams", "-a", false, true},
    {"Look up word", "-l", true, false},
    {"Find words in sequence", "-s", false, false},
};
const char *const START_MARKER = "--- Start of list ---";
const char *const END_MARKER = "--- End of list ---";

// What a search's list has room for before it must grow.
enum { LIST_ROOM_BYTES = 1 << 20, LIST_ROOM_LINES = 1 << 17 };
// Reading stops for the frame after this long, so that a flood of output
// still leaves the loop drawing and answering buttons between its frames.
enum { READ_BUDGET_MS = 4 };

// The settings' options, then the search: the engine reads its options
// before the search option.
std::vector<std::string> engineArgs(const std::string &letters, int mode,
                                    const Settings &settings)
{
	std::vector<std::string> args = engineOptions(settings);
	args.insert(args.begin(), "wordmill");
	args.push_back(MODES[mode].option);
	args.push_back(letters);
	if (MODES[mode].wordLimit)
		args.push_back(std::to_string(settings.maxWords));
	return args;
}

// The list's last line for an engine that ended with wait status `status`
// (-1: unknown, or stopped by the front end after its output ended).
static std::string lastLine(int status)
{
	if (status == -1 || (WIFEXITED(status) && WEXITSTATUS(status) <= 1))
		return END_MARKER;
	if (WIFSIGNALED(status))
		return "--- Failed: " + signalName(WTERMSIG(status)) + " ---";
	return "--- Failed: status " + std::to_string(WEXITSTATUS(status)) + " ---";
}

size_t scoreEnd(std::string_view line)
{
	size_t i = 0;
	while (i < line.size() && (line[i] == ' ' || line[i] == '-' ||
	                           (line[i] >= '0' && line[i] <= '9')))
		i++;
	return i;
}

void SearchRun::start(const std::vector<std::string> &args, bool leadPoints)
{
	stop();
	points = leadPoints;
	results.clear();
	// Room for the usual long list (every word of the default list), so
	// that a flood of lines is not copied over and over as the list grows.
	// Memory holds only what is written into it.
	results.reserve(LIST_ROOM_BYTES, LIST_ROOM_LINES);
	results.push_back(START_MARKER);
	count = 0;
	if (!run.start(args, EngineRun::JOINED, true))
		perror("pipe");
}

void SearchRun::stop()
{
	run.stop();
	dropPartLine();
}

// An engine whose output has ended is given EXIT_GRACE_MS from the end of
// its output, looked at on every frame; one that closed its output and went
// on running is then stopped, and its list ends as a whole one. An
// unfinished last line is dropped.
void SearchRun::step()
{
	if (run.fd() == -1) {
		if (run.pid() != -1 && run.settle())
			results.push_back(lastLine(run.status()));
		return;
	}
	switch (run.read(*this, READ_BUDGET_MS)) {
	case RunRead::WAITING: break;
	case RunRead::REFUSED: cutList(); break;
	case RunRead::ENDED:
		dropPartLine();
		if (run.settle())
			results.push_back(lastLine(run.status()));
		break;
	}
}

// Lists the line that lies from begin to end in the list's text, or refuses
// it (false) when the list has no room for it.
inline bool SearchRun::listLine(size_t begin, size_t end)
{
	if (count == MAX_RESULTS || results.bytesWith(end) > MAX_LIST_BYTES)
		return false;
	results.addLine(begin, end);
	count++;
	return true;
}

// The lines' bytes go into the list's text in one copy, and each is listed
// where it lies there, from its words on: -P's points lead the line and are
// kept (no score column follows them). This is the loop a flood of output
// goes through.
bool SearchRun::lines(const char *text, size_t n)
{
	size_t base = results.appendText(text, n);
	const char *last = text + n - 1; // the last line's newline
	for (const char *line = text; line <= last;) {
		const char *nl = static_cast<const char *>(
		    memchr(line, '\n', size_t(last + 1 - line)));
		std::string_view words(line, size_t(nl - line));
		size_t at = base + size_t(line - text);
		if (!listLine(at + (points ? 0 : scoreEnd(words)), at + words.size()))
			return false;
		line = nl + 1;
	}
	results.dropUnlisted(); // the newline after the last line
	return true;
}

// The list has no room for the next line: it ends here, and so does the
// search.
void SearchRun::cutList()
{
	results.dropUnlisted();
	results.push_back("--- Cut at " + std::to_string(count) + " lines ---");
	stop();
}

void ProbeRun::start(const Searched &searched)
{
	stop();
	for (const SettingProbe &p : settingProbes(searched.settings))
		tries.push_back(
		    {engineArgs(searched.letters, searched.mode, p.settings),
		     p.reason});
	std::reverse(tries.begin(), tries.end()); // taken from the back
}

// Each probe's complaints (a list that has gone) are dropped.
void ProbeRun::step(std::string &reason)
{
	for (;;) {
		if (!run.active() && !tries.empty()) {
			if (!run.start(tries.back().first, EngineRun::DROPPED, false) ||
			    run.pid() == -1) {
				run.stop();
				tries.clear(); // no process to ask: the reason stands
			}
		}
		if (!run.active())
			return;
		std::string wrote;
		TextSink sink(wrote, 1);
		RunRead read = run.read(sink);
		if (read == RunRead::WAITING)
			return;
		if (read == RunRead::REFUSED) { // a word
			reason = tries.back().second;
			stop();
			return;
		}
		// Its output ended with no word: on to the next.
		tries.pop_back();
		run.stop();
	}
}

void ProbeRun::stop()
{
	run.stop();
	tries.clear();
}

bool TextSink::take(const char *bytes, size_t n)
{
	size_t room = most - std::min(most, text.size());
	text.append(bytes, std::min(n, room));
	return n < room;
}
