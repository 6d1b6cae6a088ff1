// The sieve of the main file, set up from the load plan: which bytes end,
// fail or hold up a word, the lengths a kept word may have, and the mask's
// rarest letter to look for.
#include "sieve.h"

#include "load_plan.h"

#include <limits.h>

// How often each letter stands in an English word list, in lower case and
// (the first letter of a name) in upper case: bytes per 100,000 of the
// default list. Only the speed depends on them.
static const unsigned short lower_per_100k[26] = {
    6960, 1670, 3460, 3310, 10180, 1160, 2620, 2020, 7780, 160, 830, 4690, 2360,
    6320, 5460, 2420, 160,  6420,  7800, 5860, 2960, 890,  780, 230, 1400, 380};
static const unsigned short upper_per_100k[26] = {
    88, 83, 88, 46, 38, 30, 47, 54, 22, 31, 40, 57, 102,
    31, 23, 55, 5,  41, 92, 52, 8,  20, 28, 2,  9,  10};

// Where memchr is the C library's byte or word loop, a run of three or
// more letters of the group is looked for by skips: most bytes of a word
// list are never looked at.
static void plan_skip(line_sieve *s)
{
	s->skip_len = 0;
	if (SCAN_BY_LIBRARY)
		return;
	for (size_t k = 1, run = 0; k <= s->group_len; k++) {
		if (k < s->group_len && is_az(s->group[k])) {
			run++;
			continue;
		}
		if (run > s->skip_len && run >= 3) {
			s->skip_len = run;
			s->skip_at = k - run;
		}
		run = 0;
	}
	if (!s->skip_len)
		return;
	s->skip = s->group + s->skip_at;
	for (int c = 0; c < 256; c++)
		s->shift[c] = (unsigned char)s->skip_len;
	for (size_t j = 0; j + 1 < s->skip_len; j++)
		s->shift[(unsigned char)s->skip[j]] =
		    (unsigned char)(s->skip_len - 1 - j);
}

// Whether a wanted first letter's list is merged into another: the sieve
// then reads each line in full and has no rare letter to look for.
static int any_merged(const load_plan *plan)
{
	for (int i = 0; i < 26; i++)
		if (plan->wanted[i] && plan->merged_into[i])
			return 1;
	return 0;
}

// Sets s->rare (and s->rare_upper where its upper case may begin the word)
// to the mask's cheapest letter and *cost to its cost; returns where it
// stands in the mask.
static size_t choose_rare(line_sieve *s, const load_plan *plan, long *cost)
{
	const char *mask = plan->mask;
	long best = LONG_MAX;
	size_t best_at = 0;
	for (size_t k = 0, stars_only = 1; mask[k]; k++) {
		int c = mask[k];
		if (c >= 'a' && c <= 'z') {
			int upper_too = stars_only && plan->wanted_by[c - 'a' + 'A'];
			long cost = lower_per_100k[c - 'a'] +
			            (upper_too ? upper_per_100k[c - 'a'] : 0);
			if (cost < best) {
				best = cost;
				best_at = k;
				s->rare = c;
				s->rare_upper = upper_too ? c - 'a' + 'A' : -1;
			}
		}
		if (c != '*')
			stars_only = 0;
	}
	*cost = best;
	return best_at;
}

// The group of the mask between stars that holds the rare letter at
// rare_at, and where it stands.
static void plan_group(line_sieve *s, const char *mask, size_t rare_at)
{
	size_t g0 = rare_at, g1 = rare_at;
	while (g0 > 0 && mask[g0 - 1] != '*')
		g0--;
	while (mask[g1] && mask[g1] != '*')
		g1++;
	s->group = mask + g0;
	s->group_len = g1 - g0;
	s->rare_at = rare_at - g0;
	s->from_start = g0 == 0;
	s->to_end = mask[g1] == '\0';
}

// Chooses the mask's letter that is cheapest to look for: the rarest, its
// upper case counted too where it may begin the word.
static void plan_rare(line_sieve *s, const load_plan *plan)
{
	s->rare = s->rare_upper = -1;
	if (!plan->mask || any_merged(plan))
		return;
	long cost;
	size_t rare_at = choose_rare(s, plan, &cost);
	if (s->rare < 0)
		return;
	s->rare_cost = cost;
	plan_group(s, plan->mask, rare_at);
	plan_skip(s);
}

// What the sieve does with byte c at the start of a line.
static unsigned char sieve_first(const load_plan *plan, int c)
{
	const letter_bag *bag = plan->bag;
	if (!plan->wanted_by[c])
		return PASS_OVER;
	int lc = lower(c);
	return plan->merged_into[lc - 'a'] ? READ_IN_FULL
	       : bag && !bag->count[lc]    ? SIFT_BLANK
	                                   : SIFT;
}

// What byte c after the first of a line means for the word.
static unsigned char sieve_later(const letter_bag *bag, int c)
{
	if (c == ' ' || c == '\n')
		return ENDS;
	if (c == '\r' || c == '\0')
		return UNSURE;
	if (bag && !bag->count[c])
		return bag->blanks && is_az(c) ? BLANK : FAILS;
	return GOES_ON;
}

// The lengths a kept word may have: the mask's and the bag's tiles bound
// them.
static void plan_lengths(line_sieve *s, const load_plan *plan)
{
	const letter_bag *bag = plan->bag;
	s->min_len = plan->min_len;
	s->max_len = WORD_SIZE - 1;
	if (plan->mask) {
		const mask_outline *o = &plan->outline;
		if (o->fixed_len > s->min_len)
			s->min_len = o->fixed_len;
		if (o->exact && o->fixed_len < s->max_len)
			s->max_len = o->fixed_len;
	}
	if (bag) {
		size_t tiles = (size_t)bag->blanks;
		for (int c = 0; c < 256; c++)
			tiles += (size_t)bag->count[c];
		if (tiles < s->max_len)
			s->max_len = tiles;
	}
}

void plan_sieve(line_sieve *s, const load_plan *plan)
{
	const letter_bag *bag = plan->bag;
	memset(s, 0, sizeof *s);
	s->blanks = bag ? bag->blanks : 0;
	for (int c = 0; c < 256; c++) {
		s->first[c] = sieve_first(plan, c);
		s->later[c] = sieve_later(bag, c);
	}
	plan_lengths(s, plan);
	plan_rare(s, plan);
	// A sieve that passes few lines over would only cost: one that tests
	// lengths alone is used for a mask, not for -m alone.
	s->on = s->rare >= 0 || bag ||
	        (plan->mask && (s->min_len > 1 || s->max_len < WORD_SIZE - 1));
}
