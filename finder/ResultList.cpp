// ResultList: what is not worth inlining.
#include "finder/ResultList.h"

// Copies the lines into strings that outlive the list's next change, or compares them in place.
ResultList::operator std::vector<std::string>() const
{
	return std::vector<std::string>(begin(), end());
}

bool operator==(const ResultList &a, const std::vector<std::string> &b)
{
	// Equal sizes keep a[i] in range below.
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < b.size(); i++)
		if (a[i] != b[i])
			return false;
	return true;
}
