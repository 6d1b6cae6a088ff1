// The frame loop with a recording application: init once before the first
// draw, the order of draw, update and button, key and joystick events turned
// into presses and releases, the three quit events, and the events a quit
// leaves behind. Events are queued with SDL_PushEvent before run(); the
// application ends the loop itself by queueing a quit in a later frame.
#include "frame/App.h"
#include "SdlFixture.h"
#include "frame/Controls.h"
#include "frame/Impl.h"
#include "frame/Wait.h"

namespace {

SDL_Event key(Uint8 type, SDLKey sym)
{
	SDL_Event e = {};
	e.type = type;
	e.key.type = type;
	e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
	e.key.keysym.sym = sym;
	return e;
}

// A key press that types `c` (SDL's translation), with the modifiers `mod`.
SDL_Event typed(SDLKey sym, Uint16 c, SDLMod mod = KMOD_NONE)
{
	SDL_Event e = key(SDL_KEYDOWN, sym);
	e.key.keysym.unicode = c;
	e.key.keysym.mod = mod;
	return e;
}

SDL_Event joy(Uint8 type, Uint8 button)
{
	SDL_Event e = {};
	e.type = type;
	e.jbutton.type = type;
	e.jbutton.which = 0;
	e.jbutton.button = button;
	e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
	return e;
}

SDL_Event quit()
{
	SDL_Event e = {};
	e.type = SDL_QUIT;
	return e;
}

// Logs every call: "b8+" is button 8 seen down, "b8-" seen up; "k99:c" is
// key 99 typing c, "k8" key 8 typing nothing; "update[12]" lists the
// buttons down at that update. Queues a quit in update of frame
// quitFrame, so a loop that is still running after the test's events ends.
class Recorder : public Impl {
public:
	std::string log;
	int frames = 0;
	int quitFrame = 2;

	void init(Screen &s) override
	{
		add("init");
		EXPECT_EQ(s.width(), 320);
	}
	void draw(Screen &) override { add("draw"); }
	void update(Controls &c) override
	{
		std::string held;
		for (int b = 0; b < BUTTON_COUNT; b++)
			if (c.isDown(b))
				held += (held.empty() ? "" : ",") + std::to_string(b);
		add(held.empty() ? "update" : "update[" + held + "]");
		if (++frames == quitFrame) {
			SDL_Event e = quit();
			SDL_PushEvent(&e);
		}
	}
	void button(Controls &c, int b) override
	{
		add("b" + std::to_string(b) + (c.isDown(b) ? "+" : "-"));
	}
	void key(int sym, int c) override
	{
		add("k" + std::to_string(sym) +
		    (c ? ":" + std::string(1, char(c)) : ""));
	}

private:
	void add(const std::string &s) { log += (log.empty() ? "" : " ") + s; }
};

class AppTest : public SdlTest {};

TEST_F(AppTest, EventsBecomeButtonsAndQuits)
{
	const std::string ONE = "init draw update"; // ended in frame 1
	struct Case {
		const char *name;
		std::vector<SDL_Event> events;
		std::string log;
	} cases[] = {
	    {"nothing", {}, "init draw update draw update"},
	    {"space press and release are button 8, not a quit",
	     {key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE)},
	     "init draw update b8+ b8- draw update"},
	    {"a held across frames",
	     {key(SDL_KEYDOWN, SDLK_a)},
	     "init draw update b12+ draw update[12]"},
	    {"events in queue order",
	     {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_x),
	      key(SDL_KEYUP, SDLK_a), key(SDL_KEYDOWN, SDLK_y)},
	     "init draw update b12+ b15+ b12- b14+ draw update[14,15]"},
	    {"release of a button that is not down",
	     {key(SDL_KEYUP, SDLK_b)},
	     "init draw update b13- draw update"},
	    {"keys without a button are keys; their release calls nothing",
	     {key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYUP, SDLK_q),
	      key(SDL_KEYDOWN, SDLK_F1)},
	     "init draw update k113 k282 draw update"},
	    {"typing: a button's key types only with Shift, blanks never",
	     {typed(SDLK_c, 'c'), typed(SDLK_a, 'a'),
	      typed(SDLK_a, 'A', KMOD_LSHIFT), key(SDL_KEYUP, SDLK_a),
	      typed(SDLK_r, 'R', KMOD_RSHIFT), typed(SDLK_SLASH, '?', KMOD_LSHIFT),
	      typed(SDLK_EQUALS, '='), typed(SDLK_EQUALS, '+', KMOD_LSHIFT),
	      typed(SDLK_KP_MULTIPLY, '*'), typed(SDLK_BACKSPACE, 8),
	      typed(SDLK_SPACE, ' ', KMOD_LSHIFT), typed(SDLK_UP, 0, KMOD_LSHIFT),
	      typed(SDLK_c, 0xE9)},
	     "init draw update k99:c b12+ k97:A b12- k114:R k47:? b16+ k61:+ "
	     "k268:* k8 b8+ b0+ k99 draw update[0,8,16]"},
	    {"holding escape changes nothing",
	     {key(SDL_KEYDOWN, SDLK_ESCAPE)},
	     "init draw update draw update"},
	    {"releasing escape quits; what follows is dropped",
	     {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
	      key(SDL_KEYDOWN, SDLK_a)},
	     ONE},
	    {"a quit request quits; what follows is dropped",
	     {key(SDL_KEYDOWN, SDLK_a), quit(), key(SDL_KEYUP, SDLK_a)},
	     "init draw update b12+"},
	    {"joystick start quits without a button call",
	     {joy(SDL_JOYBUTTONDOWN, BTN_START), joy(SDL_JOYBUTTONDOWN, BTN_A)},
	     ONE},
	    {"joystick start release is a plain release",
	     {joy(SDL_JOYBUTTONUP, BTN_START)},
	     "init draw update b8- draw update"},
	    {"joystick buttons",
	     {joy(SDL_JOYBUTTONDOWN, BTN_B), joy(SDL_JOYBUTTONDOWN, BTN_CLICK),
	      joy(SDL_JOYBUTTONUP, BTN_B)},
	     "init draw update b13+ b18+ b13- draw update[18]"},
	    {"joystick buttons beyond the console's are ignored",
	     {joy(SDL_JOYBUTTONDOWN, 19), joy(SDL_JOYBUTTONUP, 19),
	      joy(SDL_JOYBUTTONDOWN, 200), joy(SDL_JOYBUTTONDOWN, 255),
	      joy(SDL_JOYBUTTONUP, 255)},
	     "init draw update draw update"},
	};
	for (Case &c : cases) {
		SCOPED_TRACE(c.name);
		SDL_Event e;
		while (SDL_PollEvent(&e)) {
		} // what an earlier quit left behind
		for (SDL_Event &ev : c.events)
			ASSERT_EQ(SDL_PushEvent(&ev), 0);
		Recorder app;
		App frame(app);
		frame.run();
		EXPECT_EQ(app.log, c.log);
	}
}

// A keyboard-only loop frame after frame: update always sees the state the
// previous frame's events left.
TEST_F(AppTest, RunsUntilQuitFrameAfterFrame)
{
	Recorder app;
	app.quitFrame = 50;
	App frame(app);
	frame.run();
	EXPECT_EQ(app.frames, 50);
	EXPECT_EQ(app.log.find("init"), 0u);
	EXPECT_EQ(app.log.rfind("init"), 0u);
}

// An application whose picture changes only on a button: it is drawn once,
// then the loop sleeps with the application's descriptor and time, and a
// key that comes during the sleep is handled and drawn. A frame whose
// update changed the picture goes on without sleeping.
class Quiet : public Recorder {
public:
	bool dirty = false;
	bool updateChanges = false;
	void draw(Screen &s) override
	{
		Recorder::draw(s);
		dirty = false;
	}
	void update(Controls &c) override
	{
		Recorder::update(c);
		dirty |= updateChanges;
		updateChanges = false;
	}
	void button(Controls &c, int b) override
	{
		Recorder::button(c, b);
		dirty = true;
	}
	bool changed() override { return dirty; }
	int waitDescriptor() override { return 7; }
	int waitTime(const Controls &) override { return 250; }
};

Quiet *quiet;
int sleeps;
// The player presses a, then b, then quits, one event per sleep.
void playerWait(int fd, int timeoutMs)
{
	quiet->log +=
	    " wait(" + std::to_string(fd) + "," + std::to_string(timeoutMs) + ")";
	SDL_Event e = ++sleeps == 1 ? key(SDL_KEYDOWN, SDLK_a)
	              : sleeps == 2 ? key(SDL_KEYDOWN, SDLK_b)
	                            : quit();
	SDL_PushEvent(&e);
}

TEST_F(AppTest, NothingChangedNothingDrawnAndTheLoopSleeps)
{
	Quiet app;
	app.quitFrame = 0; // never
	app.updateChanges = true;
	quiet = &app;
	sleeps = 0;
	void (*saved)(int, int) = frameWait;
	frameWait = playerWait;
	App frame(app);
	frame.run();
	frameWait = saved;
	EXPECT_EQ(app.log, "init draw update draw update wait(7,250) b12+ "
	                   "draw update[12] wait(7,250) b13+ draw update[12,13] "
	                   "wait(7,250)");
}

// An application that never changes its picture nor waits for anything:
// the loop sleeps in the real wait, which returns for the queued events,
// and quits on Escape behind them.
TEST_F(AppTest, AStillApplicationSleepsUntilEventsAndQuits)
{
	struct Still : Impl {
		void init(Screen &) override {}
		void draw(Screen &) override {}
		void update(Controls &) override {}
		void button(Controls &, int) override {}
		bool changed() override { return false; }
	} app;
	SDL_Event events[] = {key(SDL_KEYDOWN, SDLK_a), joy(SDL_JOYBUTTONDOWN, 3),
	                      joy(SDL_JOYBUTTONUP, 3), key(SDL_KEYUP, SDLK_ESCAPE)};
	for (SDL_Event &e : events)
		ASSERT_EQ(SDL_PushEvent(&e), 0);
	App(app).run();
	SUCCEED();
}

} // namespace
