// The load plan, set up from the query: the lists a search reads and the
// tests a word of the main file must pass to be kept.
#include "load_plan.h"

static void plan_outline(mask_outline *o, const char *mask)
{
	size_t len = strlen(mask), stars = 0, lead = len, last = len;
	for (size_t i = 0; i < len; i++) {
		if (mask[i] != '*')
			continue;
		stars++;
		if (lead == len)
			lead = i;
		last = i;
	}
	o->fixed_len = len - stars;
	o->exact = stars == 0;
	o->lead = lead;
	o->tail = 0;
	if (stars && !strchr(mask + last, '+'))
		o->tail = len - last - 1;
	o->tail_at = mask + len - o->tail;
	o->letters = 0;
	for (size_t i = lead; i < len - o->tail; i++)
		if (mask[i] >= 'a' && mask[i] <= 'z')
			o->letters |= (uint32_t)1 << (mask[i] - 'a');
}

// Which first letters the lists must hold, and the bag a word must come from.
static void plan_wanted(load_plan *plan, query *q)
{
	if (q->option == 'l') {
		int c = q->mask[0];
		for (int i = 0; i < 26; i++)
			plan->wanted[i] = c == '+' || c == '*' || c == 'a' + i;
	} else {
		// A blank may stand for any first letter.
		for (int i = 0; i < 26; i++)
			plan->wanted[i] = q->bag.count['a' + i] != 0 || q->bag.blanks;
		plan->bag = &q->bag;
		plan->blanks = q->bag.blanks != 0;
	}
	for (int i = 0; i < 26; i++) {
		plan->wanted_by['a' + i] = (char)plan->wanted[i];
		plan->wanted_by['A' + i] = (char)(plan->wanted[i] && !q->no_names);
	}
}

// The mask a kept word must fit, left out when "*" alone fits every word.
static void plan_mask(load_plan *plan, query *q)
{
	int all = q->mask[0] && !q->mask[strspn(q->mask, "*")];
	plan->mask = all ? NULL : q->mask;
	plan->keeps_all = plan->keeps_all && all;
	plan_outline(&plan->outline, q->mask);
}

void plan_load(load_plan *plan, query *q, const hide_set *hide)
{
	memset(plan, 0, sizeof *plan);
	if (q->refused)
		return;
	plan->min_len = (size_t)q->min_len;
	plan->hide = q->hide ? hide : NULL;
	plan_wanted(plan, q);
	// -l and -s print just the words kept, in list order; -L sorts them by
	// length, -P by points.
	plan->text = q->option != 'a';
	plan->by_length = (q->best_first || q->points) && plan->text;
	plan->streamable = q->option == 'l' && plan->text && !plan->by_length;
	plan->keeps_all = !plan->bag && !plan->hide;
	if (q->option != 'a')
		plan_mask(plan, q);
}
