// What the differential tests share: seeded random choices, so that a
// failure repeats, and the comparison of a run of the engine with the
// plain model on the same word files and arguments.
#ifndef WORDMILL_TESTS_DIFFERENTIAL_H
#define WORDMILL_TESTS_DIFFERENTIAL_H

#include <functional>
#include <random>
#include <string>
#include <vector>

class Random {
public:
	explicit Random(unsigned seed) : rng(seed) {}

	int below(int n)
	{
		return std::uniform_int_distribution<int>(0, n - 1)(rng);
	}
	bool chance(int percent) { return below(100) < percent; }
	char pick(const std::string &from)
	{
		return from[(size_t)below((int)from.size())];
	}

	// One character of first, then characters of body up to a length of
	// minLen to maxLen (at least 1).
	std::string word(const std::string &first, const std::string &body,
	                 int minLen, int maxLen)
	{
		std::string w(1, pick(first));
		int len = minLen + below(maxLen - minLen + 1);
		while ((int)w.size() < len)
			w += pick(body);
		return w;
	}

	std::mt19937 rng;
};

// An argument that stands for the path of a file holding mainLines, after
// -d; the run's DICTIONARY then holds other words.
const char MAIN_BY_PATH[] = "@main";

// The word files and the arguments of one run.
struct Inputs {
	std::vector<std::string> mainLines, suppLines;
	std::vector<std::string> hideLines; // .dictionary/HIDE, when any
	std::vector<std::string> args;
};

// How randomWordFiles makes word files: how many texts, made how, and
// how the lines that hold them are dressed.
struct WordShape {
	int least, spread;       // least + below(spread) texts
	std::string first, body; // each text: Random::word(first, body, ...)
	int minLen, maxLen;      // ... minLen, maxLen)
	int capitalPercent;      // lines whose first letter is a capital
	int scorePercent;        // lines with a score, of least + below(spread)
	int scoreLeast, scoreSpread;
	int mainPercent; // lines in DICTIONARY; the others are in SUPP
};

// Random word files of that shape. One text in ten repeats an earlier one,
// so that the first record of a text and the merge of repeats are
// exercised. The texts as made, before their capital and score, go to
// texts when given, for searches that use them.
Inputs randomWordFiles(Random &r, const WordShape &shape,
                       std::vector<std::string> *texts = nullptr);

// Runs count cases made by make on a Random of this seed through the engine
// and the model: the same output and exit status, and nothing on standard
// error. Stops at the first case that differs, and describes it.
void expectAsModel(unsigned seed, int count,
                   const std::function<Inputs(Random &)> &make);

#endif
