// ResultList: the list on show (the help text, or a search's lines), kept
// as one text buffer with where each line begins and ends in it, so that
// listing a line costs no allocation of its own: a search copies what it
// reads into the text whole, then lists the lines in it (appendText,
// addLine), leaving the newlines and score columns between them. A search
// of ninety thousand lines was a string each before. It reads like the
// vector of strings it replaced: size(), [] and back() give a line as a
// string_view, valid until the list next changes. The runner keeps the
// text far below the 4 GB the offsets reach.
#pragma once
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class ResultList {
public:
	// Lines in order, for range-for and the tests' printing.
	class const_iterator {
	public:
		using iterator_category = std::forward_iterator_tag;
		using value_type = std::string_view;
		using difference_type = std::ptrdiff_t;
		using pointer = const std::string_view *;
		using reference = std::string_view;
		const_iterator(const ResultList &list, size_t i) : list(&list), i(i) {}
		std::string_view operator*() const { return (*list)[i]; }
		const_iterator &operator++()
		{
			i++;
			return *this;
		}
		bool operator==(const const_iterator &o) const { return i == o.i; }
		bool operator!=(const const_iterator &o) const { return i != o.i; }

	private:
		const ResultList *list;
		size_t i;
	};
	using iterator = const_iterator;
	using value_type = std::string_view;

	size_t size() const { return lines.size(); }
	bool empty() const { return lines.empty(); }
	std::string_view operator[](size_t i) const
	{
		return std::string_view(text.data() + lines[i].begin,
		                        lines[i].end - lines[i].begin);
	}
	std::string_view back() const { return (*this)[size() - 1]; }
	const_iterator begin() const { return const_iterator(*this, 0); }
	const_iterator end() const { return const_iterator(*this, size()); }

	void push_back(std::string_view line)
	{
		size_t begin = appendText(line.data(), line.size());
		addLine(begin, text.size());
	}
	// Empties the list and keeps its memory for the next one (bounded by
	// what the runner lets a list hold): memory given back and taken again
	// is faulted in again page by page, which on some machines cost more
	// than listing the lines.
	void clear()
	{
		text.clear();
		lines.clear();
	}
	// Room for this much text and this many lines before any is moved.
	void reserve(size_t textBytes, size_t lineCount)
	{
		text.reserve(textBytes);
		lines.reserve(lineCount);
	}

	// Appends n bytes to the text, no line yet; returns where they begin.
	size_t appendText(const char *bytes, size_t n)
	{
		size_t at = text.size();
		text.append(bytes, n);
		return at;
	}
	// Lists the text from begin to end, which appendText has put there.
	void addLine(size_t begin, size_t end)
	{
		lines.push_back(Span{uint32_t(begin), uint32_t(end)});
	}
	// Drops the text after the last line, which no line shows.
	void dropUnlisted() { text.resize(empty() ? 0 : lines.back().end); }
	// What the list would hold in memory with one more line, its text
	// ending at `end`: the text to there and the offsets.
	size_t bytesWith(size_t end) const
	{
		return end + sizeof(Span) * (size() + 1);
	}

	// A copy as the vector it stands for, where one is wanted.
	operator std::vector<std::string>() const;
	friend bool operator==(const ResultList &a,
	                       const std::vector<std::string> &b);
	friend bool operator==(const std::vector<std::string> &a,
	                       const ResultList &b)
	{
		return b == a;
	}
	friend bool operator!=(const ResultList &a,
	                       const std::vector<std::string> &b)
	{
		return !(a == b);
	}

private:
	struct Span {
		uint32_t begin, end;
	};
	std::string text;        // the lines, in order, perhaps with bytes between
	std::vector<Span> lines; // where each line begins and ends in text
};
