// ResultList: what is not worth inlining.
#include "finder/ResultList.h"

void ResultList::clear()
{
	// A long search's text would otherwise stay held under the help.
	std::string().swap(text);
	std::vector<Span>().swap(lines);
}

ResultList::operator std::vector<std::string>() const
{
	return std::vector<std::string>(begin(), end());
}

bool operator==(const ResultList &a, const std::vector<std::string> &b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < b.size(); i++)
		if (a[i] != b[i])
			return false;
	return true;
}
