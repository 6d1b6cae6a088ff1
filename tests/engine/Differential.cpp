// Differential runs: the engine in a fresh folder, the model on the same
// lines, and a failure message that shows every byte of the case.
#include "Differential.h"

#include "Text.h"
#include "WordmillRun.h"
#include "reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

std::string describe(const Inputs &in)
{
	std::string d = "arguments:";
	for (const std::string &a : in.args)
		d += " '" + quoted(a) + "'";
	d += "\nDICTIONARY:";
	for (const std::string &l : in.mainLines)
		d += " " + quoted(l);
	d += "\nSUPP:";
	for (const std::string &l : in.suppLines)
		d += " " + quoted(l);
	d += "\nHIDE:";
	for (const std::string &l : in.hideLines)
		d += " " + quoted(l);
	return d;
}

// The ASSERT macros return from this function alone, so the caller must check for a fatal failure
// itself.
void expectAsModel(const Inputs &in)
{
	WordDir dir;
	// Only this copy gets the real path; the model is handed in.args, with MAIN_BY_PATH still in
	// it.
	std::vector<std::string> args = in.args;
	auto named = std::find(args.begin(), args.end(), MAIN_BY_PATH);
	if (named != args.end()) {
		// The main lines in a file of their own; DICTIONARY holds words the
		// run must not read.
		*named = dir.path() + "/main words";
		// The temporary stream closes at the end of the statement, so the words are on disk before
		// the run.
		std::ofstream(*named, std::ios::binary) << joined(in.mainLines);
		dir.writeMain("a\nb\nc\nd\ne\nab\nba\nabc\nbad\ncab\n");
	} else {
		dir.writeMain(joined(in.mainLines));
	}
	dir.writeSupp(joined(in.suppLines));
	// Without hide lines no HIDE file is made at all, rather than an empty one.
	if (!in.hideLines.empty())
		std::ofstream(dir.path() + "/.dictionary/HIDE", std::ios::binary)
		    << joined(in.hideLines);
	RunResult r = dir.run(args);
	int status = -1;
	std::string expected =
	    ref::output(in.mainLines, in.suppLines, in.args, &status, in.hideLines);
	ASSERT_EQ(r.out, expected) << describe(in);
	ASSERT_EQ(r.err, "") << describe(in);
	ASSERT_EQ(r.status, status) << describe(in);
}

} // namespace

Inputs randomWordFiles(Random &r, const WordShape &shape,
                       std::vector<std::string> *texts)
{
	Inputs in;
	std::vector<std::string> made;
	// With least 3 and spread 4 this makes 3 to 6 texts; spread must be at least 1 for below.
	for (int n = shape.least + r.below(shape.spread); n > 0; n--) {
		// The empty test comes first, as below(0) has no valid range.
		std::string t =
		    !made.empty() && r.chance(10)
		        ? made[(size_t)r.below((int)made.size())]
		        : r.word(shape.first, shape.body, shape.minLen, shape.maxLen);
		// Kept before the capital and score are added, so a repeat is of the bare text and may be
		// dressed differently.
		made.push_back(t);
		if (r.chance(shape.capitalPercent) && t[0] >= 'a' && t[0] <= 'z')
			t[0] = (char)(t[0] - 'a' + 'A');
		if (r.chance(shape.scorePercent))
			t += " " +
			     std::to_string(shape.scoreLeast + r.below(shape.scoreSpread));
		(r.chance(shape.mainPercent) ? in.mainLines : in.suppLines)
		    .push_back(t);
	}
	if (texts)
		*texts = made;
	return in;
}

void expectAsModel(unsigned seed, int count,
                   const std::function<Inputs(Random &)> &make)
{
	// One generator serves all cases: a case depends on the draws of those before it, so repeating
	// case 7 means running from case 0.
	Random r(seed);
	for (int i = 0; i < count; i++) {
		SCOPED_TRACE("case " + std::to_string(i));
		expectAsModel(make(r));
		if (::testing::Test::HasFatalFailure())
			return;
	}
}
