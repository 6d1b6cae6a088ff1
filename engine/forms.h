// The forms of a word that -H hides (or keeps) with it: its plural, its
// -ed, -ing, -er and -ers forms and its -'s, spelt as English spells them.
// The engine applies it to the player's HIDE; tools/mkhide to the project's
// own list. Header only.
//
// For a word w: w itself; w's plural (-es after s, x, z, ch and sh; -ies for
// a y after a consonant; else -s); w-'s; and -ed, -ing, -er, -ers: after a
// final e, -d, -ing in its place, -r, -rs; after a y that follows a
// consonant, -ied, -ying, -ier, -iers; else the endings as they are, and
// also with the last consonant doubled when w ends in a consonant, a vowel
// and a consonant other than w, x or y (shitting as well as visiting).
#ifndef ENGINE_FORMS_H
#define ENGINE_FORMS_H

#include <stddef.h>
#include <string.h>

#include <initializer_list>

enum { FORM_MOST = 40 }; // bytes of a form, terminator included, at most

static inline int form_vowel(char c)
{
	return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Whether w's plural takes -es: after s, x, z, ch and sh.
static inline int form_takes_es(char last, char before)
{
	return last == 's' || last == 'x' || last == 'z' ||
	       (last == 'h' && (before == 'c' || before == 's'));
}

// Whether w, len bytes (more than one), doubles its last consonant before
// an ending: it ends in a consonant, a vowel and a consonant other than w,
// x or y.
static inline int form_doubles(const char *w, size_t len)
{
	char last = w[len - 1];
	return len > 2 && !form_vowel(last) && last != 'w' && last != 'x' &&
	       last != 'y' && form_vowel(w[len - 2]) && !form_vowel(w[len - 3]);
}

// The -ed, -ing, -er and -ers forms of w, len bytes, through put(keep, end).
template <class Put>
static void each_verb_form(const char *w, size_t len, int consonant_y, Put put)
{
	static const char *const endings[] = {"ed", "ing", "er", "ers"};
	char last = w[len - 1];
	if (last == 'e') {
		for (const char *e : {"d", "r", "rs"})
			put(len, e);
		put(len - 1, "ing");
	} else if (consonant_y) {
		for (const char *e : {"ied", "ier", "iers"})
			put(len - 1, e);
		put(len, "ing");
	} else {
		for (const char *e : endings)
			put(len, e);
		if (form_doubles(w, len)) {
			char doubled[3] = {last, '\0', '\0'};
			for (const char *e : endings) {
				char end[8];
				memcpy(end, doubled, 1);
				memcpy(end + 1, e, strlen(e) + 1);
				put(len, end);
			}
		}
	}
}

// Calls add(form, len) for each form of the lower-case word w, len bytes
// (fewer than FORM_MOST - 5); a form may come more than once.
template <class Add>
static void each_form(const char *w, size_t len, Add add)
{
	if (!len || len + 5 >= FORM_MOST)
		return;
	char f[FORM_MOST];
	auto put = [&](size_t keep, const char *end) {
		memcpy(f, w, keep);
		size_t n = strlen(end);
		memcpy(f + keep, end, n + 1);
		add(f, keep + n);
	};
	char last = w[len - 1], before = len > 1 ? w[len - 2] : '\0';
	int consonant_y = last == 'y' && len > 1 && !form_vowel(before);
	put(len, "");
	put(len, "'s");
	if (form_takes_es(last, before))
		put(len, "es");
	else if (consonant_y)
		put(len - 1, "ies");
	else
		put(len, "s");
	each_verb_form(w, len, consonant_y, put);
}

#endif
