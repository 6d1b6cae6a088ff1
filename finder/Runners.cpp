// The screen's runners: each step reads its engines and writes the
// outcome into the state, so that the state alone says what is on show.
#include "finder/Runners.h"

#include "finder/Meaning.h"

void Runners::startSearch(ScreenState &state, const std::string &letters)
{
	search.stop();
	probe.stop();
	ListState &list = state.list;
	list.emptyReason.clear();
	std::vector<std::string> args =
	    engineArgs(letters, state.settings.mode, state.settings);
	list.searched = {true, letters, args, state.settings.mode, state.settings};
	state.scrollOffset = state.listOffset = 0;
	list.version++;
	search.start(args, state.settings.points);
	note(state);
}

void Runners::step(ScreenState &state)
{
	search.step();
	probeStep(state);
	meaningStep(state);
	note(state);
}

// The list's stamp and the search's progress, as the state holds them.
void Runners::note(ScreenState &state) const
{
	state.growth = {results.size(), search.lineCount()};
	state.list.searching = search.active();
}

// An ended search that listed nothing: "No words", and the probes that
// would tell which setting hid them.
void Runners::probeStep(ScreenState &state)
{
	ListState &list = state.list;
	bool ended = !search.active() && search.lineCount() == 0 &&
	             list.searched.any && !results.empty() &&
	             results.back() == END_MARKER;
	if (ended && list.emptyReason.empty()) {
		list.emptyReason = "No words";
		probe.start(list.searched);
	}
	probe.step(list.emptyReason);
}

// Asks the engine for the meaning of a word, its complaints dropped (no
// definitions file: its status says so). A search that runs goes on.
void Runners::startMeaning(ScreenState &state)
{
	MeaningView &view = state.meaning;
	view.lines = {meaningHeading(view), "Looking it up..."};
	meaningOut.clear();
	if (!meaning.start({"wordmill", "-D", view.words[view.at]},
	                   EngineRun::DROPPED, false) ||
	    meaning.pid() == -1) {
		meaning.stop();
		view.lines = meaningLines(view, meaningOut, -1);
	}
}

void Runners::stopMeaning()
{
	meaning.stop();
	meaningOut.clear();
}

// Reads what the meaning's engine has written, never waiting, and shows it
// once the engine has ended (or, its output ended, has had EXIT_GRACE_MS
// to). What goes past MEANING_BYTES stops it.
void Runners::meaningStep(ScreenState &state)
{
	if (!meaning.active())
		return;
	TextSink sink(meaningOut, MEANING_BYTES);
	if (meaning.fd() != -1) {
		if (meaning.read(sink) == RunRead::WAITING)
			return;
		meaning.closeOutput(); // all it has to say, or all that is kept
	}
	if (!meaning.settle())
		return;
	state.meaning.lines =
	    meaningLines(state.meaning, meaningOut, meaning.status());
	meaningOut.clear();
}

void Runners::stopAll()
{
	search.stop();
	probe.stop();
	stopMeaning();
}

int Runners::waitDescriptor() const
{
	return meaning.fd() != -1  ? meaning.fd()
	       : search.fd() != -1 ? search.fd()
	                           : probe.fd();
}

// While the search's engine runs, until its next check (whether it has
// ended with its output held open, or once its output has ended, whether
// it has ended within its grace); a meaning's engine whose output has
// ended, until it has ended too.
int Runners::checkIn() const
{
	int wait = -1;
	if (search.pid() != -1)
		wait = search.fd() == -1 ? int(EXIT_CHECK_MS) : int(ENGINE_CHECK_MS);
	if (meaning.pid() != -1 && meaning.fd() == -1 &&
	    (wait == -1 || wait > EXIT_CHECK_MS))
		wait = EXIT_CHECK_MS;
	return wait;
}
